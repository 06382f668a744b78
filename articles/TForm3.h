#pragma once
#include "core/forms/DetailForm.h"

#include <functional>

#include <QVariant>

class ImmagineProporzionata;
class RigheMaster;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
}

// The article form, on the current row of the shared article query: six pages, the save with its
// checks in order, the uniqueness probes, the prices and margins, the picture, the bill of materials.
class TForm3 : public DetailForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    // Page 0
    bv::DBEdit *DBEdit1 = nullptr /*Codice*/, *DBEdit2 = nullptr /*Descrizione*/, *DBEdit3 = nullptr /*Prezzo*/,
               *DBEdit4 = nullptr /*Giacenza*/, *DBEdit5 = nullptr /*Barre*/, *DBEdit6 = nullptr /*PrezzoCompleto*/,
               *DBEdit7 = nullptr /*Sconto*/, *DBEdit8 = nullptr /*NumColli*/, *DBEdit9 = nullptr /*DataInserimento*/,
               *DBEdit10 = nullptr /*Note*/, *DBEdit11 = nullptr /*Scaffale*/;
    bv::DBLookupComboBox *DBLookupComboBox1 = nullptr /*Fornitore*/, *DBLookupComboBox2 = nullptr /*Iva*/,
                         *DBLookupComboBox3 = nullptr /*Reparto*/, *DBLookupComboBox4 = nullptr /*TipoColli*/,
                         *DBLookupComboBox5 = nullptr /*Modello*/, *DBLookupComboBox6 = nullptr /*Taglia*/,
                         *DBLookupComboBox7 = nullptr /*Colore*/, *DBLookupComboBox8 = nullptr /*Marca*/,
                         *DBLookupComboBox9 = nullptr /*Categoria*/, *DBLookupComboBox10 = nullptr /*corrispondente*/;
    QLabel *Label21 = nullptr, *Label22 = nullptr;
    bv::DBCheckBox *DBCheckBox1 = nullptr /*Annullato*/, *DBCheckBox2 = nullptr /*PrezzoImposto*/;
    // Page 1
    bv::DBEdit *DBEdit12 = nullptr /*PrezzoFornitore*/, *DBEdit13 = nullptr /*Fornitore_ValoreUnitario*/,
               *DBEdit14 = nullptr, *DBEdit15 = nullptr, *DBEdit16 = nullptr, *DBEdit17 = nullptr /*sconti*/,
               *DBEdit18 = nullptr /*PercentualeRicarico*/;
    bv::DBLookupComboBox* DBLookupComboBox11 = nullptr; /*Fornitore_Iva_id*/
    // Pages 2 and 3: promotions, price lists
    bv::DBGrid *DBGrid1 = nullptr, *DBGrid4 = nullptr;
    // Page 4
    bv::DBGrid* DBGrid3 = nullptr;
    // Page 5
    bv::DBEdit *DBEdit19 = nullptr /*QuaMinima*/, *DBEdit20 = nullptr /*Peso*/, *DBEdit21 = nullptr /*Volume*/,
               *DBEdit22 = nullptr /*Immagine*/, *DBEdit23 = nullptr /*Scadenza*/;
    bv::DBMemo* DBMemo1 = nullptr;
    ImmagineProporzionata* Image1 = nullptr;

    // The picture folder applied to a stored picture path ('' : the path as stored).
    static QString percorsoImmagine(const QString& immagine, const QString& cartella);

    // The bill of materials' forms are the stock module's, reached through what the wiring sets at
    // start-up: the materials picker (the chosen Id, or null), the row dialog on a new row or on the
    // current one, a new material, and the current material's detail.
    static inline std::function<QVariant()> ScegliMateriale;
    static inline std::function<void(bool nuova)> ModificaRigaMateriale;
    static inline std::function<void()> NuovoMateriale;
    static inline std::function<void()> ApriMateriale;

public slots:
    // Prices and margins.
    void CalcoloClick();
    void BitBtn1Click();
    void CalcoloFornitoreClick();
    void BitBtn2Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Uniqueness probes on leaving the code and the barcode.
    void DBEdit1Exit();
    void DBEdit5Exit();
    // Picture.
    void btnImmagineClick();
    void Image1Click();
    void Button4Click();
    void PageControl1Change(int pagina);
    // Promotions and price lists: add, edit, delete.
    void spdInserisciDettClick();
    void spdAvantiDettClick();
    void spdEliminaDettClick();
    void SpeedButton19Click();
    void SpeedButton20Click();
    void SpeedButton18Click();
    // Bill of materials: add (through the materials picker), edit, delete a row; a new material;
    // the material of the current row.
    void SpeedButton24Click();
    void SpeedButton25Click();
    void DBGrid3DblClick() { SpeedButton25Click(); }
    void SpeedButton23Click();
    void SpeedButton22Click();
    void SpeedButton21Click();
    void DBGrid3TitleClick(const QString& campo);
    // Registries of page 0 ("new" / "edit").
    void spdInserisciPiccoloClick();
    void spdModificaPiccoloClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    // "Cerca il tipo di Conto" beside one of the four forced accounts: the column it fills.
    void scegliContoArticolo(const QString& colonna);
    void FormActivate();

public slots:
    void spdIndietroClick() override;

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void dopoSalvataggio() override;
    // Refuses a value of the firm's unique column that another article already has.
    bool salvaRiga() override;
    void uscitaCampo(QWidget* w) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* paginaGenerale();
    QWidget* paginaAcquisto();
    QWidget* paginaRighe(bool promozioni);
    QWidget* paginaMateriali();
    QWidget* paginaAltro();
    void collegaCopie();
    void sondaUnicita(const QString& colonna, const QString& valore, const QString& testo);
    bv::DBEdit* campo(QWidget* p, const char* nome, const char* colonna, int larghezza = 0, bool numero = false);
    bv::DBLookupComboBox* lista(QWidget* p, const char* nome, const char* colonna, const char* elenco,
                                const char* chiave, const char* mostra);
    QToolButton* piccolo(QWidget* p, const char* nome, const QString& testo, void (TForm3::*click)());
    // The barcode just stored is other articles' too: told once the save is over.
    void avvisoBarreSalvata();
    QString m_avvisoBarre;
    RigheMaster* m_promozioni = nullptr;
    RigheMaster* m_listini = nullptr;
};

extern TForm3* Form3;

// The card of a document row's article, as the rows pages' "Articolo" buttons show it: the article
// found by its Id in the article query under its present filter (a withdrawn one is not), the
// card on its first page unless `primaPagina` is false. False when there was nothing to show.
bool mostraSchedaArticolo(const QVariant& id, bool primaPagina = true);
