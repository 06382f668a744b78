#pragma once
#include <QtGlobal>

class DetailForm;
class QWidget;
struct TipoDocumento;
namespace bv {
class Connection;
}

// On leaving a document: its rows still without a VAT rate are named, and "Sì" takes the user back to
// them (`griglia` brought forward); "No" leaves them so. Whether the user went back.
bool TornaARigheSenzaAliquota(DetailForm& form, bv::Connection& c, const TipoDocumento& tipo, qint64 documentoId,
                              QWidget* griglia);
