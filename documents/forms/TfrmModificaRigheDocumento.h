#pragma once
#include "documents/FileEsportato.h"

class QGridLayout;
#include "core/forms/FormLayout.h"
#include "core/forms/RowEditor.h"
#include "documents/TipiDocumento.h"

#include <array>
#include <functional>
#include <optional>

#include <QVariant>

class QKeyEvent;
class QToolButton;
class QPushButton;
namespace bv {
class Dataset;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace bv

// The row editor of a document: one row of the document's row query. The kinds differ only in
// what their TipoDocumento says (fields shown, checks, discounts and total column, totals after a
// refused save, F12, empty quantity, the unit-price button's reading); the stock of an edited row
// moves by the engine's rule of the kind. A member with a layout of its own (purchases) builds its
// fields itself over the same handlers.
class TfrmModificaRigheDocumento : public RowEditor {
    Q_OBJECT
public:
    TfrmModificaRigheDocumento(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent = nullptr);

    // Run after the row and the document's totals are stored (the document editor re-reads its
    // header); and the document editor's row delete, which "Annulla" runs without its question.
    std::function<void()> dopoModifica;
    std::function<void()> eliminaRiga;
    // Asked before the row is stored (the document's file already sent): the word to store it, held
    // while it is stored; none keeps it unsaved (on the user's "No", showing the row as stored).
    std::function<Consenso()> primaDiSalvare;
    // The account picker, the accounting module's, set by the wiring at start-up: the chosen Id or null.
    static inline std::function<QVariant()> ScegliConto;

    bv::DBEdit* DBEdit8 = nullptr;   // Codice
    bv::DBEdit* DBEdit7 = nullptr;   // NumeroRiga
    bv::DBMemo* DBMemo1 = nullptr;   // Descrizione on several lines (else DBEdit1)
    bv::DBEdit* DBEdit2 = nullptr;   // Um
    bv::DBEdit* DBEdit6 = nullptr;   // ValoreUnitario
    bv::DBEdit* DBEdit5 = nullptr;   // Sconto
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Iva_ID
    bv::DBEdit* DBEdit4 = nullptr;   // ValoreTotale
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;  // Reparto
    // The account, commission and note fields are null where the kind's rows lack them.
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr; // ContabilitaConti_ID
    bv::DBEdit* DBEdit1 = nullptr;   // Descrizione on one line, or PercentualeProvvigione
    bv::DBEdit* DBEdit9 = nullptr;   // DataInizioPeriodo
    bv::DBEdit* DBEdit10 = nullptr;  // DataFinePeriodo
    bv::DBEdit* DBEdit11 = nullptr;  // RiferimentoAmministrazione
    bv::DBEdit* DBEdit3 = nullptr;   // Note
    QPushButton* BitBtn1 = nullptr;
    QToolButton* SpeedButton14 = nullptr;

public slots:
    void CalcoloClick();
    void BitBtn1Click();
    void DBEdit6KeyDown(int key);
    void DBLookupComboBox1Click();
    void SpeedButton14Click();
    void spdAnnullaClick();
    // "Indietro"; Escape and the window's close on a row just added withdraw it, as "Annulla" does.
    void spdIndietroClick() override;

protected:
    // A member that lays out its fields itself: title, help, query and "Annulla" only.
    struct SenzaCampi {};
    TfrmModificaRigheDocumento(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent, SenzaCampi);
    // The editor's fields: columns of fields the form sizes, above the room left.
    bv::layout::Campi campiEditor(int colonne = 2);
    // The two columns as a member's open: the code alone on its row, the description, the quantity.
    bv::layout::Campi campiDalCodice();
    // The "=" button beside a value, and the account search beside the account.
    QPushButton* pulsanteCalcolo(const char* nome, const QString& suggerimento);
    QToolButton* pulsanteConto();
    // The discounts after the first, each after a "+", to stand beside the first.
    QList<QWidget*> altriSconti(const QList<bv::DBEdit*>& sconti);

    QList<Controllo> controlli() override;
    Esito salvaConEsito() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void dopoSalvataggio() override;
    void uscitaCampo(QWidget* campo) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    // Escape or the close box (not the button) on a row just added: "Annulla" runs, with its
    // question; true when it did (a stray press stores or keeps no row the user never meant).
    bool ritiroAllUscita();
    // The unit was set by a choice of the user's (a customer's price, the taxable worked back): the
    // unit leads the row from now, whatever led it before.
    void unitarioImpostato();

    double numero(const char* campo, double vuoto = 0) const;
    // "Sconto da Val. Tot.": the row's ScontoIvato percent (in `sconto`) taken off its total with
    // VAT, then the unit price worked back from what is left.
    void scontoSulTotale(bv::DBEdit* sconto);
    const TipoDocumento& m_tipo;
    bv::Dataset* m_righe;
    QWidget* m_descrizione = nullptr;
    // The discount fields, one for each of the kind's discount columns.
    QList<bv::DBEdit*> m_campiSconto;

private:
    // What the row's amounts were last set at (stored, worked out, or the unit price worked back
    // from the total, which then leads): the makings, the taxable and the total then (empty: as
    // stored). The save tells from these what the user changed since: a total typed, a taxable
    // typed, or what makes them.
    enum class Origine { Memorizzati, Calcolati, Ricavati };
    QVariantList m_importiDelTotale;
    Origine m_origine = Origine::Memorizzati;
    // The price of one piece with VAT, before the discounts, when it leads the row: the charge the
    // options state with VAT (its button made it), or a total the user typed. A later change of
    // quantity, discount or rate works the total out from it and the unit back; a unit or a taxable
    // typed hands the lead to the unit. Stored with the row (PrezzoIvato), so a later opening keeps it.
    std::optional<double> m_ivato;
    // The user typed the total: it leads once taken (the field left, a change, the save).
    bool m_totaleDigitato = false;
    // The unit or the taxable typed since the amounts were set: it leads, even typed as it stood,
    // over a total typed before it.
    enum class Prezzo { Nessuno, Unitario, Imponibile };
    Prezzo m_prezzoDigitato = Prezzo::Nessuno;
    bool m_uscita = false;  // Escape or the close box, not the button
    // Opened to ask the rate: until one is chosen, the keys that move on (Enter, Tab) and digits stay
    // in "Aliquota Iva", so that a reader's next scans land in no amount.
    bool m_chiedeAliquota = false;
    void chiediAliquota(bool chiedi);
    // The taxable and the total worked out here fit a row; else told, and false.
    bool importiAmmessi(double imponibile, double totale);
    void campoDigitato(QWidget* campo);
    // The taxable's field, where the editor lets it be typed.
    bv::DBEdit* campoImponibile() const;
    // The unit worked back from the taxable typed, to four decimals, which must give that taxable to
    // the cent: else told, and false. The unit leads from then on. False as well while there is no
    // quantity (or a discount of 100 %) to work it back at: told only at the save.
    bool unitarioDallImponibile(bool allaRegistrazione);
    void prendiTotaleDigitato();
    // The price with VAT that leads the row as stored, if it does.
    std::optional<double> ivatoMemorizzato();
    // The total the price with VAT gives at the row's quantity and discounts, and the unit and
    // taxable worked back from it at its rate.
    bool importiDallIvato();
    // The save refuses the row without a rate.
    bool aliquotaRichiesta() const;
    void totaleImpostato(Origine origine = Origine::Calcolati);
    void dimenticaImpostati();
    // The makings, then the taxable and the total: as last set, and as the row holds them now.
    QVariantList importiImpostati();
    QVariantList importiOra();
    bool importiCambiati();
    // At the save: the amounts the row is stored with, from what the user changed since they were set.
    bool importiDaSalvare();
    // Sets the taxable and the total the row's makings give, or (ricavato) works the unit price and
    // the taxable back from the total, keeping it to the cent. False, told to the user, when they
    // cannot be stored (too large, or a total no unit price of four decimals gives: unless `esatto`
    // is off, for a total worked out here, which then takes the nearest that price gives).
    bool importiDallaRiga(bool ricavato, bool esatto = true);
    // The row's discounts, 0 beyond the kind's.
    std::array<double, 4> sconti() const;
    // The row's total with VAT at this price and quantity, by the kind's rule; at the rate `iva`
    // where given (0 for a price that carries its VAT already).
    double totaleRiga(double unitario, double quantita, std::optional<double> iva = std::nullopt) const;
    // The row's taxable at this price and quantity, by the kind's rule.
    double imponibileRiga(double unitario, double quantita) const;
};

// "Annulla" on a row an editor was opened to add: the edit is dropped and the row removed with its
// stock move, through the document form's delete when it gives one, without the delete's question.
void RitiraRigaNuova(bv::Dataset* righe, const TipoDocumento& tipo, const std::function<void()>& eliminaRiga);
