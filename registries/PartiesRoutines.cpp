/*
 * Keeps the copies and derived values around customer and supplier records in step. The functions
 * that take a Connection work by SQL on stored rows, so a party's own changes must be in its table
 * before a name is copied onward from there. The functions that take a Dataset put the record in
 * edit mode and set its fields, but leave the posting to the caller. The warnings only read and
 * show a message.
 */
#include "PartiesRoutines.h"

#include "core/DataModule.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

// With cliente "A", cognome "B", nome "C" and codFiscale "D", documenti is "B C" and visualizzato
// "B C - D": one character is too short for a company name. The birth date is used only when the
// fiscal code is empty, and with neither both names are equal.
NominativiCliente CalcolaNominativi(const QString& cliente, const QString& cognome, const QString& nome,
                                    const QString& codFiscale, const QString& dataNascita)
{
    if (cliente.size() >= 2) return {cliente, cliente};
    NominativiCliente n;
    n.documenti = cognome + QLatin1Char(' ') + nome;
    n.visualizzato = n.documenti;
    if (!codFiscale.isEmpty()) n.visualizzato += QStringLiteral(" - ") + codFiscale;
    else if (!dataNascita.isEmpty()) n.visualizzato += QStringLiteral(" - ") + dataNascita;
    return n;
}

void CopiaNominativoCliente(bv::Connection& c, qint64 clienteId)
{
    static const char* const tabelle[] = {"fattura", "Calendario", "PreventiTestata", "ContrattiTestata",
                                          "OrdiniClientiTestata", "Ddt", "RegCassaTestata"};
    bv::Connection::Transaction t(c);
    for (const char* tabella : tabelle) {
        // An exported invoice or credit note keeps the name it was sent with, as its file does.
        const bool fattura = qstrcmp(tabella, "fattura") == 0;
        // Table names cannot be bound, so they come from the fixed list above. Id is bound twice,
        // for the subselect and for the rows to change. The ifnull makes a null EsportatoXml count
        // as not exported; without it such rows would keep the old name.
        c.exec(QStringLiteral("update %1 set Cliente = (select NominativoDocumenti from Clienti where Id = ?) "
                              "where Cliente_ID = ?%2")
                   .arg(QLatin1String(tabella), fattura ? QStringLiteral(" and ifnull(EsportatoXml, 0) = 0") : QString()),
               {clienteId, clienteId});
    }
    t.commit();
}

void CopiaNomeFornitore(bv::Connection& c, qint64 fornitoreId)
{
    // Unlike the customer's copy this has no EsportatoXml condition, so every fattura row of the
    // supplier changes. One statement needs no transaction of its own.
    c.exec(QStringLiteral("update fattura set Fornitore = (select Fornitore from Fornitor where Id = ?) "
                          "where Fornitore_ID = ?"),
           {fornitoreId, fornitoreId});
}

int CambiaFormatoTrasmissione(bv::Connection& c, qint64 clienteId, bool pubblicaAmministrazione)
{
    // A sent invoice keeps the format it went out with.
    return c.exec(QStringLiteral("update fattura set DatiTrasmissione_FormatoTrasmissione = ? "
                                 "where Cliente_ID = ? and ifnull(EsportatoXml, 0) = 0"),
                  {pubblicaAmministrazione ? QStringLiteral("FPA12") : QStringLiteral("FPR12"), clienteId});
}

int ContaDuplicati(bv::Connection& c, const QString& tabella, const QString& colonna, const QString& valore,
                   qint64 id)
{
    // The record being edited is left out by its Id, so a value already stored there does not
    // count as its own duplicate. Table and column are spliced into the text, the value and Id are
    // bound.
    return c.scalar(QStringLiteral("select count(*) from %1 where %2 = ? and Id <> ?").arg(tabella, colonna),
                    {valore, id})
        .toInt();
}

void AvvisiPartitaIva(bv::Connection& c, const QString& tabella, const QString& iva, qint64 id,
                      const QString& titoloDuplicato)
{
    if (iva.isEmpty()) return;
    // An invalid number ends the check here, so the user sees one message at most and no
    // duplicates are counted for it.
    if (!ControllaPartitaIva(iva)) {
        bv::dialogs().message(QStringLiteral("Attenzione la partita Iva appena inserita non è valida!!!"), {},
                              bv::MsgIcon::None, bv::mbOK);
        return;
    }
    const int n = ContaDuplicati(c, tabella, QStringLiteral("Iva"), iva, id);
    if (n > 0)
        bv::dialogs().message(QStringLiteral("Attenzione la partita Iva %1 è già presente in altri %2 Record.").arg(iva).arg(n),
                              titoloDuplicato, bv::MsgIcon::Warning, bv::mbOK);
}

// Looks for duplicates only; the form of the code itself is not checked.
void AvvisiCodiceFiscale(bv::Connection& c, const QString& tabella, const QString& cf, qint64 id,
                         const QString& titoloDuplicato)
{
    if (cf.isEmpty()) return;
    const int n = ContaDuplicati(c, tabella, QStringLiteral("CodFiscale"), cf, id);
    if (n > 0)
        bv::dialogs().message(QStringLiteral("Attenzione il Codice fiscale %1 è già presente in altri %2 Record.").arg(cf).arg(n),
                              titoloDuplicato, bv::MsgIcon::Warning, bv::mbOK);
}

bool ApplicaComune(bv::Dataset& record, bv::Dataset& comuni, const QString& nome, bool conId)
{
    if (!comuni.isActive()) comuni.open();
    // Tested before edit(), so an empty or unlisted name leaves the record out of edit mode. A hit
    // leaves comuni on the town's row, from which the copies below read.
    if (nome.isEmpty() || !comuni.locate(QStringLiteral("Comune"), nome, bv::Dataset::LocateCaseInsensitive))
        return false;
    record.edit();
    const auto copia = [&](const char* da, const char* a) {
        const bv::Field f = comuni.fieldByName(QLatin1String(da));
        if (!f.isNull()) record.fieldByName(QLatin1String(a)).setValue(f.value());
    };
    // Cap is handed over as text whatever type the town query gives it, while the columns copied
    // by copia keep theirs.
    if (!comuni.fieldByName(QStringLiteral("Cap")).isNull())
        record.fieldByName(QStringLiteral("Cap")).setValue(comuni.fieldByName(QStringLiteral("Cap")).asString());
    copia("Provincia", "Provincia");
    // The bank form passes false, and its record then gets no town ID.
    if (conId) copia("ID", "Comune_id");
    return true;
}

void SceltaComuneIndirizzo(bv::Dataset& record, bv::Dataset& comuni, const QVariant& nome, const char* colonnaComune)
{
    // A null QVariant also converts to an empty text and so takes the clearing path below. A name
    // that is not listed changes nothing, as the result of ApplicaComune is not used.
    if (!nome.toString().isEmpty()) {
        ApplicaComune(record, comuni, nome.toString(), true);
        return;
    }
    record.edit();
    for (const char* c : {colonnaComune, "Comune_id", "Cap", "Provincia"}) record.fieldByName(QLatin1String(c)).clear();
}

void StampaScheda(int codiceStampa)
{
    // Button2Click takes no argument: the kind travels in the global CodiceStampa, which must be
    // set first.
    CodiceStampa = codiceStampa;
    form_DB->Button2Click();
}
