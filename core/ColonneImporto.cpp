#include "ColonneImporto.h"

#include <QRegularExpression>

bool colonnaImporto(const QString& colonna)
{
    static const QRegularExpression altro(
        QStringLiteral("^(um|quantita\\w*|totalequantita|quaminima|giacenza\\w*|numcolli|colli|peso|volume|"
                       "(fornitore_)?aliquotaiva|iva|(fornitore_)?sconto\\w*|margine|ricarico|percentuale\\w*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return !altro.match(colonna).hasMatch();
}

bool colonnaPrezzo(const QString& colonna)
{
    static const QRegularExpression prezzo(QStringLiteral("^(prezzo\\w*|(fornitore_)?valoreunitario\\w*|costo|tariffa\\w*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return prezzo.match(colonna).hasMatch();
}
