#pragma once
#include <QString>

struct TipoDocumento;
namespace bv { class Dataset; }

// "Esporta ed invia" of the sales lists: the report runner writes the print of the document shown
// in `testata` into the export folder (the program's folder when that one is missing) as
// <prefisso><number>_<year>.<EstensioneEsportazione>; then the e-mail form opens with that file
// attached, the customer's address as recipient and "<oggetto><number> del : <date>" as subject.
// A file that was not written is never sent: the print dispatcher has said why.
void esportaEdInviaDocumento(bv::Dataset* testata, const TipoDocumento& tipo, const QString& prefisso,
                             const QString& oggetto);
