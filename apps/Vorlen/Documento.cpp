#include "Documento.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace vorlen {

namespace {

const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// Past this many columns a list no longer fits a page: what every row shares moves to a heading.
constexpr size_t kColonneLista = 8;

// Rates and unit prices: a sum of them means nothing.
bool nonSommabile(const QString& colonna)
{
    static const QRegularExpression re(QStringLiteral("^(Sconto|Aliquota|Percentuale|Ricarico)|^(Iva|ValoreUnitario|Prezzo)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(colonna).hasMatch();
}

bool vuoto(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

QString csvCampo(QString s)
{
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n'))) {
        s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        s = QLatin1Char('"') + s + QLatin1Char('"');
    }
    return s;
}

void csvTabella(QString& out, const Tabella& t)
{
    QStringList campi;
    for (const QString& c : t.colonne) campi << csvCampo(c);
    out += campi.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (const auto& riga : t.righe) {
        campi.clear();
        for (size_t c = 0; c < riga.size(); ++c) {
            const QVariant& v = riga[c];
            if (v.typeId() == QMetaType::QByteArray) campi << QString();
            else if (t.tipi[c] == QMetaType::Double && !v.isNull())
                campi << csvCampo(kItaliano.toString(v.toDouble(), 'f', 2).remove(kItaliano.groupSeparator()));
            else campi << csvCampo(testoValore(v, t.tipi[c]));
        }
        out += campi.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
}

}  // namespace

Disposizione disponi(const Tabella& t)
{
    Disposizione d;
    const int n = int(t.colonne.size());
    if (size_t(n) <= kColonneLista || t.righe.empty()) {
        for (int c = 0; c < n; ++c) d.tabella.push_back(c);
        return d;
    }
    for (int c = 0; c < n; ++c) {
        bool costante = true;
        for (const auto& riga : t.righe)
            if (riga[size_t(c)] != t.righe.front()[size_t(c)]) {
                costante = false;
                break;
            }
        if (!costante) d.tabella.push_back(c);
        else if (!vuoto(t.righe.front()[size_t(c)])) d.intestazione.push_back(c);
    }
    return d;
}

bool daTotalizzare(const Tabella& t, int colonna)
{
    return t.tipi[size_t(colonna)] == QMetaType::Double && !nonSommabile(t.colonne[colonna]);
}

QString testoImporto(double v)
{
    return kItaliano.toString(v, 'f', 2);
}

QString testoValore(const QVariant& v, QMetaType::Type tipo)
{
    if (v.isNull() || v.typeId() == QMetaType::QByteArray) return {};
    if (tipo == QMetaType::Bool) return v.toInt() != 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    if (tipo == QMetaType::Double || v.typeId() == QMetaType::Double) return testoImporto(v.toDouble());
    const QString s = v.toString();
    static const QRegularExpression data(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):\\d{2}$"));
    if (const auto m = data.match(s); m.hasMatch()) {
        QString t = QStringLiteral("%1/%2/%3").arg(m.captured(3), m.captured(2), m.captured(1));
        if (m.captured(4) != QLatin1String("00") || m.captured(5) != QLatin1String("00"))
            t += QStringLiteral(" %1:%2").arg(m.captured(4), m.captured(5));
        return t;
    }
    return s;
}

void scriviCsv(const Report& r, const QString& file)
{
    QString out;
    csvTabella(out, r.dati);
    for (const Tabella& s : r.sottoreport) {
        out += QStringLiteral("\r\n");
        csvTabella(out, s);
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
    f.write("\xEF\xBB\xBF");  // spreadsheets read UTF-8 only with its mark
    f.write(out.toUtf8());
    if (!f.commit()) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
}

}  // namespace vorlen
