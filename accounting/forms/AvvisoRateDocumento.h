#pragma once
#include <QtGlobal>

// After an instalment was changed or deleted outside its document's form (the due-date list, its
// detail): says when the document's instalments no longer add up to what it owes, naming the document
// by the number its texts quote (a purchase's, the supplier's) and both figures.
void AvvisaRateDocumento(qint64 documentoId);
