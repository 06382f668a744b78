/*
 * Lists payment instalments, filters them, and opens or deletes the current one. imposta loads one
 * of several lists into a query shared through form_DB and remembers in m_parte whether it
 * concerns customers or suppliers; spdAvantiClick later hands that side to the detail form. The
 * detail, when it saves, reads this same query again if it is open and returns to the instalment.
 */
#include "TfrmScadenziario.h"

#include "AvvisoRateDocumento.h"
#include "TfrmScadenziarioDettaglio.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "documents/FileEsportato.h"
#include "documents/Scadenze.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

TfrmScadenziario* frmScadenziario = nullptr;

namespace {

bv::Dataset* rate() { return form_DB->TableCercaFattureScadenze; }

}  // namespace

TfrmScadenziario::TfrmScadenziario(QWidget* parent) : ListaScadenze(parent)
{
    setObjectName(u"frmScadenziario"_s);
    setWindowTitle(u"Scadenze"_s);
    setHelpContext(6900);
    resize(1200, 700);
    setQuery(rate(), u"Id"_s);
    setColumns({{u"DataScadenza"_s, u"DataScadenza"_s, 100},
                {u"DataPagamento"_s, u"DataPagamento"_s, 104},
                {u"Operazione"_s, u"Operazione"_s, 160},
                {u"Importo"_s, u"Importo"_s, 80},
                {u"Fornitore"_s, u"Fornitore"_s, 140},
                {u"Cliente"_s, u"Cliente"_s, 140},
                {u"DataFattura"_s, u"Data Docum."_s, 90},
                {u"NumeroFattura"_s, u"N° Docum."_s, 68},
                {u"SerieFatturazione"_s, u"Serie"_s, 50},
                {u"ModalitaPagamento"_s, u"Mod.Pagamento"_s, 110},
                {u"Iban"_s, u"Iban"_s, 160},
                {u"Dettagli"_s, u"Dettagli"_s, 100}});
    setGridLayoutKey(u"frmScadenziario_Griglia"_s);
    // Decides row by row whether an instalment is overdue. The columns are looked up at each call
    // because imposta changes the SQL; if either is missing the row is not marked.
    segnaScadute([](int r) {
        const bv::Dataset* q = rate();
        const int scadenza = q->fieldIndex(u"DataScadenza"_s), pagato = q->fieldIndex(u"Pagato"_s);
        return scadenza >= 0 && pagato >= 0 &&
               RataScaduta(q->valueAt(r, scadenza), q->valueAt(r, pagato).toInt() != 0, QDate::currentDate());
    });

    // creaFiltri gets the address of each field pointer, so the fields exist only after this call.
    creaFiltri({{"Cliente", "txtCliente", 220, &txtCliente}, {"Fornitore", "txtFornitore", 220, &txtFornitore},
                {"Mod. Pagamento", "Edit1", 180, &Edit1}, {"Dettagli", "Edit2", 180, &Edit2},
                {"Iban", "Edit3", 220, &Edit3}, {"N° Docum.", "Edit4", 80, &Edit4}, {"Serie Doc.", "Edit5", 80, &Edit5}},
               &Edit1);
}

void TfrmScadenziario::BitBtn2Click()
{
    // Values are matched by position, and most are plain text: two swapped fields would still
    // compile and search the wrong column.
    filtra(CondizioneRate({daScadenza(), aScadenza(), txtCliente->text(), txtFornitore->text(), Edit1->text(),
                           Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()}));
}

void TfrmScadenziario::imposta(ElencoRate elenco)
{
    bv::Dataset* q = rate();
    // Closed before the SQL changes, and kept closed until the filters are reset as well.
    q->close();
    q->setSql(SqlElencoRate(elenco));
    // The filters emptied before the opening: the list is read once.
    BitBtn3Click();
    q->open();
    setWindowTitle(TitoloElenco(elenco));
    m_parte = ParteElenco(elenco);
    const bool cliente = m_parte == Parte::Cliente;
    // Both calls are needed since the form is reused: after a customer list "Fornitore" is still
    // hidden and must be shown again for a supplier list.
    MostraColonna(cliente ? u"Cliente"_s : u"Fornitore"_s, DBGrid1);
    NascondiColonna(cliente ? u"Fornitore"_s : u"Cliente"_s, DBGrid1);
}

int TfrmScadenziario::apri(ElencoRate elenco)
{
    imposta(elenco);
    return mostra();
}

void TfrmScadenziario::spdAvantiClick()
{
    bv::Dataset* q = rate();
    if (q->isEmpty()) return;
    TfrmScadenziarioDettaglio& dettaglio = istanza(frmScadenziarioDettaglio);
    // The side comes from the loaded list, not from the row itself.
    dettaglio.apriRata(q->fieldByName(u"Id"_s).asLargeInt(), m_parte);
}

void TfrmScadenziario::spdEliminaClick()
{
    bv::Dataset* q = rate();
    if (q->isEmpty()) return;
    if (!bv::domanda(u"Sei sicuro di voler eliminare il Record?"_s)) return;
    bv::Connection& c = form_DB->Connessione;
    const qint64 id = q->fieldByName(u"Id"_s).asLargeInt();
    qint64 documento = 0;
    try {
        // Read before the delete, while the row still names its document; an instalment without
        // one gives 0.
        documento = c.scalar(u"select ifnull(Fattura_ID, 0) from FatturaScadenze where Id = ?"_s, {id}).toLongLong();
        // An instalment an exported file lists goes as the document's own "Elimina" lets it go.
        const Consenso consenso = ConsentiEliminazioneRata(c, id);
        // Without consent nothing has been changed yet, so the list needs no reload.
        if (!consenso) return;
        EliminaRata(c, id);
    } catch (const bv::DbError& e) {
        // A database error in the lookup, the consent check or the delete ends here: the list is
        // not reloaded and the document's notice is not given.
        bv::messaggioErrore(e.message());
        return;
    }
    q->requery();
    AvvisaRateDocumento(documento);
}
