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
    // The user refused a file not addressed to the firm: nothing was written.
    bool interrotta = false;
};

// Turns each body of a supplier's electronic invoice into a purchase invoice or a supplier credit
// note, with its supplier, VAT rates, articles, stock, transport documents and instalments.
// The questions are asked (through the dialog service) before anything is written; the supplier
// is written in one transaction and each body in one more, so a body that fails leaves nothing
// behind. Staging rows carry `computer` and only this computer's are emptied and read.
// Throws ErroreFileFatturaPA on a value that does not convert, bv::DbError on the archive's
// refusal; the bodies committed before stay.
EsitoImportazioneFatturaPA ImportaFatturaPA(bv::Connection& c, const NodoXml& radice, const QString& computer);

// The main window's "Importa fattura elettronica xml": the file dialog, the import, the refresh of
// the lists and the closing message.
void ImportaFatturaElettronica();
