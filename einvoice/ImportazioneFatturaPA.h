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
    // Documents written whose rows, total or instalments disagree with what the file says.
    QStringList avvisi;
    // The user refused a file not addressed to the firm, or to create its supplier: nothing was
    // written.
    bool interrotta = false;
};

// Turns each body of a supplier's electronic invoice into a purchase invoice or a supplier credit
// note, with its supplier, VAT rates, articles, stock, transport documents and instalments.
// The questions are asked (through the dialog service) before anything is written; each body is
// written in one transaction with the supplier it names, so a body that fails leaves nothing
// behind and two workstations importing one file write one supplier and one document. Staging rows carry `computer` and only this computer's are emptied and read.
// Throws ErroreFileFatturaPA on a value that does not convert, bv::DbError on the archive's
// refusal; the bodies committed before stay.
EsitoImportazioneFatturaPA ImportaFatturaPA(bv::Connection& c, const NodoXml& radice, const QString& computer);

// The main window's "Importa fattura elettronica xml": the file dialog, the import, the refresh of
// the lists and the closing message.
void ImportaFatturaElettronica();
