#pragma once
#include "VisteAssistenza.h"
#include "core/forms/DetailForm.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBText;
}  // namespace bv

// A service ticket on the current row of its list's query: the ticket's fields on "   Generale   ",
// its spare parts (rows of the kind ricambiAssistenza()) on "   Ricambi   ". The open and
// the delivered ticket differ only in their view: captions, the save's checks and their order, the
// discount read back from the price, the prints.
class TfrmAssistenzaDettaglio : public DetailForm {
    Q_OBJECT
public:
    TfrmAssistenzaDettaglio(const VistaAssistenza& vista, QWidget* parent = nullptr);
    const VistaAssistenza& vista() const { return m_vista; }

    // The first tab comes forward (how the lists open and leave the form).
    void primaScheda();

    QTabWidget* PageControl1 = nullptr;
    bv::DBText* DBText2 = nullptr;                     // Id
    bv::DBEdit* DBEdit9 = nullptr;                     // Articolo
    bv::DBEdit* DBEdit10 = nullptr;                    // Codice
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr; // Cliente_ID
    bv::DBEdit* DBEdit1 = nullptr;                     // Guasto
    bv::DBEdit* DBEdit2 = nullptr;                     // NoteTecniche
    bv::DBEdit* DBEdit6 = nullptr;                     // Note
    bv::DBEdit* DBEdit3 = nullptr;                     // DataConsegnaNegozio
    bv::DBEdit* DBEdit4 = nullptr;                     // DataConsegnaCliente
    bv::DBEdit* DBEdit5 = nullptr;                     // ValoreUnitario
    bv::DBEdit* DBEdit7 = nullptr;                     // Sconto
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr; // Iva_ID
    bv::DBEdit* DBEdit8 = nullptr;                     // ValoreTotale
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr; // StatoUso_ID
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr; // Assistenza_StatoServizio_id
    bv::DBCheckBox* DBCheckBox1 = nullptr;             // Garanzia
    bv::DBCheckBox* DBCheckBox2 = nullptr;             // trasferito_Online
    QPushButton* btnOggi = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Calcola il Valore Unitario"
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* spdTrova = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;

    // "   Ricambi   "
    QWidget* pnlRicambi = nullptr;  // the spare-part area, hidden after a refused save
    bv::DBGrid* DBGrid1 = nullptr;
    bv::DBEdit* DBEditTotaleRicambi = nullptr;
    QLineEdit* Edit1 = nullptr;  // "Codice Barre"
    QToolButton* spdInserisciDett = nullptr;
    QToolButton* spdAvantiDett = nullptr;
    QToolButton* spdEliminaDett = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;

public slots:
    void Button6Click() { totali(); }  // "Totali" of the open form
    void Button5Click() { totali(); }  // and of the delivered one
    void BitBtn1Click();
    void btnOggiClick();
    void DBLookupComboBox3Click();
    void spdTrovaClick();
    void SpeedButton4Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void SpeedButton8Click();  // "Stampa Richiesta"
    void SpeedButton1Click();  // "Stampa scheda" / "Stampa"
    void PageControl1Change(int pagina);
    void Edit1KeyPress();
    void spdInserisciDettClick();
    void spdAvantiDettClick();
    void spdEliminaDettClick();
    void SpeedButton6Click();
    void SpeedButton7Click();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;

private:
    void totali();
    void stampa(int codice);
    QWidget* paginaGenerale();
    QWidget* paginaRicambi();
    qint64 assistenza() const;
    // The spare parts read again (on `riga` when given) and the ticket's stored total shown.
    void ricambiCambiati(qint64 riga);
    // Parts just added (the last `quante` up to `riga`): one without a VAT rate opens its editor.
    void ricambiLetti(qint64 riga, qsizetype quante);
    // Runs a parts add; false, once the user has been told, when it was refused. A ticket deleted at
    // another workstation closes the form.
    bool aggiungiRicambi(const std::function<void()>& aggiunta);
    void caricaRicambi();
    bv::Dataset* righe() const;
    const VistaAssistenza& m_vista;
};

class TfrmAssistenzaDaConsegnareDettaglio : public TfrmAssistenzaDettaglio {
    Q_OBJECT
public:
    explicit TfrmAssistenzaDaConsegnareDettaglio(QWidget* parent = nullptr)
        : TfrmAssistenzaDettaglio(vistaDaConsegnare(), parent) {}
};

class TfrmAssistenzaConsegnatiDettaglio : public TfrmAssistenzaDettaglio {
    Q_OBJECT
public:
    explicit TfrmAssistenzaConsegnatiDettaglio(QWidget* parent = nullptr)
        : TfrmAssistenzaDettaglio(vistaConsegnati(), parent) {}
};

extern TfrmAssistenzaDaConsegnareDettaglio* frmAssistenzaDaConsegnareDettaglio;
extern TfrmAssistenzaConsegnatiDettaglio* frmAssistenzaConsegnatiDettaglio;
