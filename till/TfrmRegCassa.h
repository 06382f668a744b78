#pragma once
#include "core/forms/MasterForm.h"

#include <functional>

class QLineEdit;
class QVBoxLayout;
class QToolButton;
class TastierinoVirtuale;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace bv

// The till "Registratore di Cassa": the receipt current in TableCassaTestata with its rows in
// TableCassaRighe (opened by the receipt list). Rows come by barcode, code, picker or as generic
// rows, each through the document engine on the kind scontrinoCassa(), which moves the stock and
// rewrites the totals in the row's transaction; the form stores its header first and re-reads it
// after. The receipt goes to the fiscal printer as a request file and its driver program.
class TfrmRegCassa : public MasterForm {
    Q_OBJECT
public:
    explicit TfrmRegCassa(QWidget* parent = nullptr);

    QLineEdit* Edit2 = nullptr;  // "Codice Barre"
    QLineEdit* Edit1 = nullptr;  // "Codice"
    bv::DBEdit* DBEdit1 = nullptr;  // Numero
    bv::DBEdit* DBEdit2 = nullptr;  // Data
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBEdit* DBEdit4 = nullptr;  // TotFattura, "Totale Scontrino"
    bv::DBEdit* DBEdit5 = nullptr;  // SoldiDati, "Totale di incasso"
    bv::DBEdit* DBEdit6 = nullptr;  // Resto
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // customer
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // payment method
    bv::DBCheckBox* DBCheckBox3 = nullptr;  // "Fatturato"
    bv::DBGrid* DBGrid2 = nullptr;
    TastierinoVirtuale* Tastierino = nullptr;

public slots:
    void Edit2KeyPress();
    void Edit1KeyPress();
    void F4KeyDown();
    void spdInserisciDettClick();
    void spdAvantiDettClick();
    void spdEliminaDettClick();
    void spdArticoloNonArchivioClick();
    void spdAggiungiVeloceClick();
    void SpeedButton6Click();  // quantity + 1
    void SpeedButton7Click();  // quantity - 1
    void SpeedButton4Click();  // new article
    void SpeedButton5Click();  // the row's article
    void spdTrovaClick();
    void DBLookupComboBox2Click();
    void SpeedButton1Click();  // new customer
    void SpeedButton2Click();  // the receipt's customer
    void SpeedButton9Click();  // "Apri cassetto"
    void SpeedButton30Click(); // "Stampa"
    bool SpeedButton8Click();  // "Scontrino": true when the request reached the driver
    void SpeedButton3Click();  // "Scontrino +"
    void RestoClick();
    void banconota(int valore);

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void uscitaCampo(QWidget* campo) override;
    bool lasciabile() override;

private:
    // The receipt's fields and states; the scanner's bar, the row buttons and the rows; the totals
    // with the banknotes and the keypad.
    void creaTestata(QWidget* pagina, QVBoxLayout* sinistra);
    void creaRighe(QWidget* pagina, QVBoxLayout* sinistra);
    void creaTotali(QWidget* pagina, QVBoxLayout* destra);
    qint64 idScontrino() const;
    qint64 rigaCorrente() const;
    // Stores what the header shows, so the engine reads it as on screen; false when refused.
    bool salvaTestata();
    // The rows and the header as the engine left them, on `riga` when given; the focus back on the
    // barcode field.
    void righeCambiate(qint64 riga);
    // Runs a change of row `riga` through the engine: a refusal (a row its invoice billed) is said,
    // and the rows show what is stored, on that row. False when refused.
    bool cambiaRiga(qint64 riga, const std::function<void()>& cambio);
    void apriEditorNuovo(qint64 riga);
    // An article row read by barcode or code: its editor opens when it has no rate.
    void rigaArticoloLetta(qint64 riga);
    void mostraErrore(const QString& testo);
    // The change for the money received, on the header (not stored here).
    void calcolaResto();
};

extern TfrmRegCassa* frmRegCassa;
