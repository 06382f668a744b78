#pragma once
#include "XmlFatturaPA.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace bv { class Connection; }

// What an import did: the purchase documents written, and each body it left out with the reason.
struct EsitoImportazioneFatturaPA {
    std::vector<qint64> documenti;
    QStringList saltati;
    // Documents written whose rows, total or instalments disagree with what the file says, and
    // lines at a negative price that named no article and so made none.
    QStringList avvisi;
    // The user refused a file not addressed to the firm, or to create its supplier: nothing was
    // written.
    bool interrotta = false;
};

// Turns each body of a supplier's electronic invoice into a purchase invoice or a supplier credit
// note, with its supplier, VAT rates, articles, stock, transport documents and instalments.
// A line is what the supplier types it: a discount, premium or allowance (SC, PR, AB) is money and a
// charge (AC) no goods, so neither names an article or moves stock; a free piece at zero, typed or
// not, is goods. An untyped article's line at a negative unit price is that article going the other
// way (on an invoice it leaves stock, on a credit note it comes back). Only a line whose unit price
// less its discounts is above zero prices an article.
// The questions are asked (through the dialog service) before anything is written; each body is
// written in one transaction with the supplier it names, so a body that fails leaves nothing
// behind and two workstations importing one file write one supplier and one document. Staging rows carry `computer` and only this computer's are emptied and read.
// A file whose payments all name their amount is owed their sum, and its instalments are its own.
// Throws ErroreFileFatturaPA on a value that does not convert (a number of the file that is not
// finite or beyond what the archive holds refuses the whole file before anything is written; a
// date that fails later keeps the bodies committed before), bv::DbError on the archive's refusal.
// `nomeFile` names the file in what the import has to say.
EsitoImportazioneFatturaPA ImportaFatturaPA(bv::Connection& c, const NodoXml& radice, const QString& computer,
                                            const QString& nomeFile = {});

// The main window's "Importa fattura elettronica xml": the file dialog, the import, the refresh of
// the lists and the closing message.
void ImportaFatturaElettronica();
