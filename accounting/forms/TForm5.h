#pragma once
#include "core/forms/ListForm.h"

class QLabel;
class QRadioButton;
namespace bv { class DBLookupComboBox; }

// "Prima nota": the cash-book entries of TableCercaPrimaNota, filtered and totalled, new manual
// entries, and each entry opened in TCassaDettaglio. While the cash book duplicates the invoicing,
// an entry of a document is neither deleted here nor its document fields edited.
class TForm5 : public ListForm {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;
    QRadioButton* flagCassa = nullptr;
    QRadioButton* flagBanca = nullptr;
    QRadioButton* flagFuoriCassa = nullptr;
    QRadioButton* FlagTutti = nullptr;
    QLineEdit* txtOperazione = nullptr;
    QLineEdit* txtNote = nullptr;
    QLineEdit* txtCliente = nullptr;
    QLineEdit* txtFornitore = nullptr;
    QLineEdit* txtModPagamento = nullptr;
    QLineEdit* txtReparto = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // bank, by Iban
    QLabel* lblEntrate = nullptr;
    QLabel* lblUscite = nullptr;
    QLabel* lblTotale = nullptr;

public slots:
    void BitBtn2Click();  // "cerca"
    void BitBtn3Click();  // "reset"
    void TotalizzaClick();
    void btnRequeryClick();
    void spdAvantiClick() override;
    void spdInserisciClick() override;
    void spdEliminaClick() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void caricaVoce(qint64 id);
    qint64 idCorrente() const;
};

extern TForm5* Form5;

// The list's statement: every entry with its parties, payment mode, bank and kind, up to the
// place of its where clause (which the order by kOrdinePrimaNota follows).
inline constexpr char kSelectPrimaNota[] =
    "SELECT finanzia.Data, finanzia.Operazione, Fornitor.Fornitore, Clienti.NominativoDocumenti AS Cliente,"
    " finanzia.Entrata, finanzia.Uscita, finanzia.Note, finanzia.ID, ModPagamento.Descrizione AS ModPagamento,"
    " finanzia.Tipologia_ID, finanzia.Tipo, Bank.Id AS IdeBanca, Bank.Banca, Bank.Iban,"
    " TipologiaPrimaNota.Descrizione AS Tipologia, finanzia.Fattura_ID, finanzia.Reparto"
    " FROM finanzia LEFT JOIN Clienti ON finanzia.Cliente_id = Clienti.Id"
    " LEFT JOIN Fornitor ON finanzia.Fornitore_id = Fornitor.Id"
    " LEFT JOIN ModPagamento ON finanzia.ModPagamento_Id = ModPagamento.Id"
    " LEFT JOIN Bank ON finanzia.Banca_ID = Bank.Id"
    " LEFT JOIN TipologiaPrimaNota ON finanzia.Tipologia_ID = TipologiaPrimaNota.Id ";
inline constexpr char kOrdinePrimaNota[] = " ORDER BY finanzia.Data DESC, finanzia.Operazione";

// The main window's "Prima Nota": the entries of this year not in history, filters emptied, the
// list shown.
void apriPrimaNota();

// A document's own entry in the entry form, its fields editable ("prima nota" of the document
// editors): `tipo` is finanzia.Tipo of the kind's own entry. Says so when the document has none.
void apriVoceDocumento(const QString& tipo, qint64 documentoId);
