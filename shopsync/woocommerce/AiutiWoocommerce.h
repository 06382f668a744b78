#pragma once
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <utility>

// The texts the WooCommerce tables and the walk into the picture folders need.
namespace shopsync::woocommerce {

// The Unix time of local midnight of the date (or of `ora`), daylight saving as the date itself has it.
QString DataUnix(const QDate& data, QTime ora = QTime(0, 0));

// The value with a point and exactly `decimali` decimals, further digits cut, not rounded, of the
// value as written with 15 significant digits (2/3 gives 0.6666, 0.1 + 0.2 gives 0.3000).
QString NumeroConPunto(double valore, int decimali);

inline QString SostituisciCarattere(QString testo, QChar da, QChar a)
{
    return testo.replace(da, a);
}

// The text up to and including its last delimiter ("" when it has none).
QString EstraiCartella(const QString& testo, QChar delimitatore);
// The text after its last delimiter (all of it when it has none).
QString EstraiNomeFile(const QString& testo, QChar delimitatore);

// The next folder of `percorso` below `prefisso`, one per call; `posizione` starts at 0 and is
// kept by the caller between calls. "" when none is left, or when the prefix is not in the path.
// The path ends with the delimiter, as EstraiCartella gives it.
QString ProssimoSegmento(const QString& prefisso, const QString& percorso, QChar delimitatore, int& posizione);

// PHP's serialize format, as WordPress stores arrays in its meta rows: no blanks, strings counted in
// UTF-8 bytes, arrays of string keys.
namespace php {
QString stringa(const QString& testo);
QString intero(qint64 n);
// The pairs of a key and its value already serialized, in their order.
QString array(const QList<std::pair<QString, QString>>& coppie);
}  // namespace php

}  // namespace shopsync::woocommerce
