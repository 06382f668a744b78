#pragma once
#include <QString>
#include <QVariant>

namespace bv {
class Connection;
class Dataset;
}

// Rules shared by the customer and supplier forms, with explicit arguments so they run without
// any window. Every value is bound.

// The two names of a customer: a company name of 2 characters or more stands for both; otherwise
// the person's surname and first name, and in lists the fiscal code (else the birth date as shown).
struct NominativiCliente {
    QString documenti;
    QString visualizzato;
};
NominativiCliente CalcolaNominativi(const QString& cliente, const QString& cognome, const QString& nome,
                                    const QString& codFiscale, const QString& dataNascita);

// Copies the customer's NominativoDocumenti into the name text of its invoices and credit notes,
// appointments, quotes, contracts, customer orders, transport documents and receipts: all seven
// tables or none (one transaction). An invoice or credit note exported keeps the name it was sent
// with. Throws bv::DbError when the archive refuses.
void CopiaNominativoCliente(bv::Connection& c, qint64 clienteId);
// Copies the supplier's name into its fattura rows (purchase invoices and credit notes).
void CopiaNomeFornitore(bv::Connection& c, qint64 fornitoreId);

// A customer that becomes (or stops being) a public administration: its invoices not yet sent
// take the transmission format FPA12 (FPR12). Returns the rows changed.
int CambiaFormatoTrasmissione(bv::Connection& c, qint64 clienteId, bool pubblicaAmministrazione);

// Rows of `tabella` other than `id` whose `colonna` holds `valore` (the duplicate warnings).
// tabella and colonna are the program's own names, never user text.
int ContaDuplicati(bv::Connection& c, const QString& tabella, const QString& colonna, const QString& valore,
                   qint64 id);
// The warnings on leaving a party's VAT number (an invalid one, or one that other rows of `tabella`
// hold) and fiscal code (one that other rows hold); `titoloDuplicato` names the party kind. An
// empty value is not looked at; nothing is changed.
void AvvisiPartitaIva(bv::Connection& c, const QString& tabella, const QString& iva, qint64 id,
                      const QString& titoloDuplicato);
void AvvisiCodiceFiscale(bv::Connection& c, const QString& tabella, const QString& cf, qint64 id,
                         const QString& titoloDuplicato);

// The town lookup of every address: the record takes the post code, province and (with conId)
// the town's ID of the first town of that name in the town query; null values of the town leave
// the record's columns as they were. False when no town of that name is listed.
bool ApplicaComune(bv::Dataset& record, bv::Dataset& comuni, const QString& nome, bool conId);
// The town chosen in the town lookup of a party's address: ApplicaComune with the ID; an emptied
// lookup empties the town (`colonnaComune`), its ID, the post code and the province.
void SceltaComuneIndirizzo(bv::Dataset& record, bv::Dataset& comuni, const QVariant& nome, const char* colonnaComune);


// Opens the print of one privacy form: kind 49 (customers) or 50 (suppliers).
void StampaScheda(int codiceStampa);
