#pragma once
#include "core/forms/MasterForm.h"

#include <QVariant>

#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
struct MembroImportazione;
class RigheEditorVendita;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
}

// The sales invoice editor: the current row of Table3 over six pages.
class TForm7 : public MasterForm {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    // The customer picker: returns the chosen customer's key, or an invalid value when the user
    // went back without choosing. Set by the wiring; the search button is disabled without it.
    static inline std::function<QVariant()> sceltaCliente;
    // Forms of the registries the buttons beside the fields open; a button whose form is not
    // there stays disabled. A detail button finds the key in its list query first.
    struct Anagrafiche {
        std::function<void()> nuovoCliente, dettaglioCliente, nuovoAgente, dettaglioAgente, nuovaModalita,
            dettaglioModalita, nuovoPorto, dettaglioPorto, nuovoAspetto, dettaglioAspetto, nuovoVettore,
            dettaglioVettore, dettaglioArticolo, nuovoArticolo;
    };
    static inline Anagrafiche anagrafiche;
    // Forms of other subsystems the imports open; a button whose form is not there stays disabled.
    // Each gets the invoice's customer and returns the chosen key, or an invalid value.
    static inline std::function<QVariant(qint64 cliente)> sceltaScadenzaContratto;  // ContrattiRighe.IDX
    static inline std::function<QVariant(qint64 cliente)> sceltaScontrino;          // fiscal receipt Id
    // Shows the order editor on a new order (modal).
    static inline std::function<void(qint64 ordine)> apriOrdineCliente;

    quint8 SalvataggioSilenzioso = 0;

    // Testata
    bv::DBLookupComboBox* DBSerie = nullptr;
    bv::DBEdit* DBEdit2 = nullptr;  // Num
    bv::DBEdit* DBEdit1 = nullptr;  // Data
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // customer
    bv::DBLookupComboBox* DBLookupComboBox8 = nullptr;  // agent
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // payment terms
    bv::DBGrid* DBGrid3 = nullptr;                      // instalments
    bv::DBEdit* TotImp = nullptr;
    bv::DBEdit* TotImposta = nullptr;
    bv::DBEdit* TotFattura = nullptr;
    bv::DBCheckBox* DBCheckBox2 = nullptr;  // NonNumerare
    bv::DBCheckBox* DBCheckBox3 = nullptr;  // EsportatoXml
    bv::DBEdit* DBEdit7 = nullptr;          // IdMarcaBollo
    bv::DBEdit* DBEdit8 = nullptr;          // ImportoMarcaBollo
    bv::DBCheckBox* DBCheckBox4 = nullptr;  // MarcaBolloVirtuale
    bv::DBEdit* DBEdit9 = nullptr;          // RitenutaAcconto
    bv::DBEdit* DBEdit13 = nullptr;
    bv::DBEdit* DBEdit12 = nullptr;
    // Righe
    RigheEditorVendita* paginaRighe = nullptr;
    bv::DBGrid* DBGrid2 = nullptr;
    QLineEdit* Edit1 = nullptr;  // article code
    QLineEdit* Edit2 = nullptr;  // barcode
    QToolButton* spdContrattiDett = nullptr;
    // Importazioni: a drop-down of the customer's documents not yet invoiced, the links, "Elimina Riga"
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // transport documents
    bv::DBGrid* DBGrid1 = nullptr;
    QPushButton* Button5 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // quotes
    bv::DBGrid* DBGrid5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;  // vouchers
    bv::DBGrid* DBGrid4 = nullptr;
    QPushButton* Button10 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox17 = nullptr;  // customer orders
    bv::DBGrid* DBGrid7 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QToolButton* SpeedButton17 = nullptr;  // new order
    bv::DBLookupComboBox* DBLookupComboBox12 = nullptr;  // receipts
    bv::DBGrid* DBGrid6 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QToolButton* SpeedButton19 = nullptr;  // receipt search
    QPushButton* Button7 = nullptr;        // counter unloadings
    // Accompagnatoria
    bv::DBLookupComboBox* DBLookupComboBox7 = nullptr;   // Porto
    bv::DBLookupComboBox* DBLookupComboBox9 = nullptr;   // Aspetto
    bv::DBLookupComboBox* DBLookupComboBox11 = nullptr;  // kind of transport
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr;  // carrier
    bv::DBCheckBox* DBCheckBox7 = nullptr;
    bv::DBEdit* DBEdit5 = nullptr;  // Colli
    bv::DBEdit* DBEdit4 = nullptr;  // DataTrasporto
    // Altro
    bv::DBEdit* DBEdit6 = nullptr;  // Causale
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBCheckBox* DBCheckBox5 = nullptr;
    bv::DBCheckBox* chkConaiAssolto = nullptr;
    bv::DBCheckBox* DBCheckBox1 = nullptr;
    bv::DBCheckBox* DBCheckBox6 = nullptr;

public slots:
    void DBLookupComboBox2Click();
    void DBLookupComboBox6Click();
    // Terms with more instalments than the schedule holds: nothing was generated.
    static void avvisaTroppeRate();
    void DBLookupComboBox4Click();
    void spdTrovaClick();
    void SpeedButton1Click();  // Stampa
    void SpeedButton3Click();  // totals
    void spdFatturaElettronicaClick();
    void ControllaDataNumeroFattura();
    void PageControl1Change(int pagina);
    void DBLookupComboBox3Click();
    void DBLookupComboBox1Click();
    void DBLookupComboBox5Click();
    void DBLookupComboBox17Click();
    void DBLookupComboBox12Click();
    void Button5Click();
    void BitBtn1Click();
    void Button10Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton17Click();
    void SpeedButton19Click();
    void Button7Click();
    void spdContrattiDettClick();
    // Rows
    void spdInserisciDettClick();
    void Edit2KeyPress();  // Enter in the barcode field
    void Edit1KeyPress();  // Enter in the code field
    void spdArticoloNonArchivioClick();
    void SpeedButton18Click();  // transport charge
    void SpeedButton25Click();  // collection charge
    void spdEliminaDettClick();
    void spdAvantiDettClick();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;

private:
    void svuotaCliente();
    void dettaglio(const std::function<void()>& apri, bv::Dataset* lista, const char* colonna, const char* chiave = "ID");
    void ricaricaScadenze();
    // The imports page and the rows page's "Contratti" (TForm7Importazioni.cpp).
    void creaPaginaImportazioni(QWidget* pagina);
    QToolButton* creaBottoneContratti(QWidget* pagina);
    void importa(const MembroImportazione& m, bv::DBLookupComboBox* scelta, const QString& messaggio);
    void rimuovi(const MembroImportazione& m, bool richiedeFattura);
    bool preparaImportazione();
    void dopoImportazione();
};

extern TForm7* Form7;
