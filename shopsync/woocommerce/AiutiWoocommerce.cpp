/*
 * Builds the texts written to the shop and takes paths apart. Numbers, dates and PHP values are
 * turned into strings without touching a database; a path is split at its last delimiter, or
 * walked folder by folder with a position the caller keeps between calls.
 */
#include "shopsync/woocommerce/AiutiWoocommerce.h"

#include <QDateTime>
#include <QTime>

namespace shopsync::woocommerce {

QString DataUnix(const QDate& data, QTime ora)
{
    return QString::number(QDateTime(data, ora, Qt::LocalTime).toSecsSinceEpoch());
}

QString NumeroConPunto(double valore, int decimali)
{
    QString s = QString::number(valore, 'g', 15);
    // The 'g' form turns to an exponent below 0.0001 or from 1e15 up, which the split at the point
    // would garble; 'f' rounds instead of cutting, so 0.00001 with 2 decimals gives "0.00".
    if (s.contains(QLatin1Char('e'))) s = QString::number(valore, 'f', decimali);  // magnitudes no price has
    const qsizetype punto = s.lastIndexOf(QLatin1Char('.'));
    const QString intera = punto < 0 ? s : s.left(punto);
    const QString frazione = punto < 0 ? QString() : s.mid(punto + 1, decimali);
    return intera + QLatin1Char('.') + frazione.leftJustified(decimali, QLatin1Char('0'));
}

QString EstraiCartella(const QString& testo, QChar delimitatore)
{
    // With no delimiter lastIndexOf gives -1, so the length is 0 and the result empty.
    return testo.left(testo.lastIndexOf(delimitatore) + 1);
}

QString EstraiNomeFile(const QString& testo, QChar delimitatore)
{
    return testo.mid(testo.lastIndexOf(delimitatore) + 1);
}

QString ProssimoSegmento(const QString& prefisso, const QString& percorso, QChar delimitatore, int& posizione)
{
    // Positions count from 1, as the walk's callers keep them.
    QString p = prefisso;
    if (!p.isEmpty() && !p.endsWith(delimitatore)) p += delimitatore;
    const int lunghezza = int(percorso.size());
    QString resto;
    if (posizione != 0) {
        // Also ends the walk after a prefix that was not found, since the position is then already
        // past the end.
        if (posizione >= lunghezza) return {};
        resto = percorso.mid(posizione - 1, lunghezza - posizione);  // the closing delimiter left out
    } else {
        const qsizetype dove = p.isEmpty() ? -1 : percorso.indexOf(p);
        const QString coda = dove < 0 ? QString() : percorso.mid(dove);
        // The position just after the prefix: "/www" in "/www/img/2020/" gives 14 + 5 + 1 - 14 =
        // 6. "img" then moves it to 10, "2020" to 15, and the next call returns "".
        posizione = lunghezza + int(p.size()) + 1 - int(coda.size());
        if (!coda.isEmpty()) resto = coda.mid(p.size() - 1, coda.size() - p.size());
    }
    QString segmento;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const QChar c = resto.at(i);
        if (c != delimitatore) {
            segmento += c;
        } else if (i > 0) {
            if (segmento != p) break;
            segmento.clear();
        }
    }
    posizione += int(segmento.size()) + 1;
    return segmento;
}

namespace php {

QString stringa(const QString& testo)
{
    // The text goes in unescaped, quotes included, because the reader relies on the byte count:
    // "città" has 5 letters but counts 6.
    return QStringLiteral("s:") + QString::number(testo.toUtf8().size()) + QStringLiteral(":\"") + testo + QStringLiteral("\";");
}

QString intero(qint64 n)
{
    return QStringLiteral("i:") + QString::number(n) + QLatin1Char(';');
}

QString array(const QList<std::pair<QString, QString>>& coppie)
{
    QString a = QStringLiteral("a:") + QString::number(coppie.size()) + QStringLiteral(":{");
    // Only the key is serialized here; a raw value would break the format. Key "a" with intero(3)
    // gives a:1:{s:1:"a";i:3;}.
    for (const auto& [chiave, valore] : coppie) a += stringa(chiave) + valore;
    return a + QLatin1Char('}');
}

}  // namespace php

}  // namespace shopsync::woocommerce
