/*
 * Turns report data into text, for print and for CSV, and reads from the database the firm's
 * details and a document's VAT summary. Cells go through testoValore, which picks a number's
 * format from its column's name by way of tipoNumero; the CSV writer chooses the format of its
 * Double columns itself. Columns are found by name through indice, where -1 means absent. In a
 * Tabella the column names, the types and the cells of a row share one index, which these
 * functions rely on without checking it.
 */
#include "Documento.h"

#include "core/Arithmetic.h"
#include "documents/RiepilogoIva.h"
#include "platform/Connection.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>

namespace vorlen {

namespace {

const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

QString csvCampo(QString s)
{
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too: a"b becomes "a""b".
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
            // Binary data leaves an empty field, not a missing one, so the later cells stay under
            // their headings.
            if (v.typeId() == QMetaType::QByteArray) campi << QString();
            else if (t.tipi[c] == QMetaType::Double && !v.isNull())
                campi << csvCampo((tipoNumero(t.colonne[c]) == TipoNumero::Prezzo ? testoPrezzo(v.toDouble())
                                                                                   : testoImporto(v.toDouble()))
                                      .remove(kItaliano.groupSeparator()));
            else campi << csvCampo(testoValore(v, t.tipi[c]));
        }
        out += campi.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
}

// Blank parts vanish together with their separator, so a missing piece leaves no stray " - ".
QString unisci(const QStringList& parti, const QString& sep)
{
    QStringList piene;
    for (const QString& p : parti)
        if (!p.trimmed().isEmpty()) piene << p.trimmed();
    return piene.join(sep);
}

}  // namespace

Ditta leggiDitta(bv::Connection& c)
{
    QSqlQuery q(c.db());
    Ditta d;
    // The values below are read by position, so a column added in the middle shifts them. With no
    // row, or a failed query, the caller gets an empty Ditta and no error.
    if (!q.exec(QStringLiteral("select RagSoc, Via, Numero, Cap, Comune, Provincia, PIva, CodFisc, Tel, Email, Logo, Pec, "
                               "ResponsabileDati "
                               "from ditta order by Id limit 1")) ||
        !q.next())
        return d;
    auto s = [&q](int i) { return q.value(i).toString(); };
    d.ragioneSociale = s(0);
    const QString luogo = unisci({s(3), s(4), s(5).isEmpty() ? QString() : QStringLiteral("(%1)").arg(s(5))},
                                 QStringLiteral(" "));
    d.indirizzo = unisci({unisci({s(1), s(2)}, QStringLiteral(" ")), luogo}, QStringLiteral(" - "));
    d.partitaIva = s(6);
    d.codiceFiscale = s(7);
    // The label is added only to a number that exists; otherwise "Tel. " would count as a filled
    // part.
    d.contatti = unisci({s(8).isEmpty() ? QString() : QStringLiteral("Tel. ") + s(8), s(9)}, QStringLiteral(" - "));
    d.logo = QImage::fromData(q.value(10).toByteArray());
    d.pec = s(11).trimmed();
    d.responsabileDati = s(12).trimmed();
    return d;
}

int indice(const Tabella& t, const QString& nome)
{
    for (qsizetype i = 0; i < t.colonne.size(); ++i)
        if (t.colonne[i].compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The order of the names is their precedence, not the order of the columns.
int primoIndice(const Tabella& t, std::initializer_list<const char*> nomi)
{
    for (const char* n : nomi)
        if (const int i = indice(t, QString::fromLatin1(n)); i >= 0) return i;
    return -1;
}

// A missing column reads as a null value, which testoValore prints as empty text.
QVariant valore(const Tabella& t, const std::vector<QVariant>& riga, const QString& nome)
{
    const int i = indice(t, nome);
    return i < 0 ? QVariant() : riga[size_t(i)];
}

// Goes by the column's type, not by the cell; yes/no columns do not count. c must be a real index,
// so the -1 of indice has to be ruled out first.
bool colonnaNumerica(const Tabella& t, int c)
{
    const auto tipo = t.tipi[size_t(c)];
    return tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong;
}

// Rounded as the program rounds its amounts: a row of 35,805 prints 35,81, as its taxable sum does.
QString testoImporto(double v)
{
    const double arrotondato = ArrotondaDueDecimali(v);
    return kItaliano.toString(arrotondato == 0 ? 0.0 : arrotondato, 'f', 2);  // never "-0,00"
}

// As the row editors keep it: to the fourth decimal, the half decided on the value as it reads.
QString testoPrezzo(double v)
{
    const qint64 decimillesimi = UnitaDecimali(v, 4);
    QString s = kItaliano.toString(double(decimillesimi) / 10000, 'f', 4);
    // Removes two zeros at most, so two decimals remain: 1,2500 reads 1,25 and 3,0000 reads 3,00,
    // while 1,2345 stays whole.
    for (int i = 0; i < 2 && s.endsWith(QLatin1Char('0')); ++i) s.chop(1);
    return decimillesimi == 0 ? kItaliano.toString(0.0, 'f', 2) : s;
}

QString testoQuantita(double v)
{
    // Three decimals are always written first, so the trimming stops at the comma and spares the
    // zeros of the integer part: 100,000 becomes "100," and then "100".
    QString s = kItaliano.toString(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(kItaliano.decimalPoint())) s.chop(1);
    return s;
}

QString testoValore(const QVariant& v, QMetaType::Type tipo, const QString& colonna)
{
    if (v.isNull() || v.typeId() == QMetaType::QByteArray) return {};
    if (tipo == QMetaType::Bool) return v.toInt() != 0 ? QStringLiteral("Sì") : QStringLiteral("No");
    // A cell that holds a double is formatted as a number even if its column is declared
    // otherwise. Without a column name it is taken as an amount.
    if (tipo == QMetaType::Double || v.typeId() == QMetaType::Double) {
        switch (colonna.isEmpty() ? TipoNumero::Importo : tipoNumero(colonna)) {
        case TipoNumero::Importo: return testoImporto(v.toDouble());
        case TipoNumero::Prezzo: return testoPrezzo(v.toDouble());
        case TipoNumero::Quantita:
        case TipoNumero::Percentuale: return testoQuantita(v.toDouble());
        }
    }
    const QString s = v.toString();
    // The pattern has no end anchor, so seconds and fractions are accepted and dropped. A time of
    // 00:00 is taken as no time, and the date prints alone.
    static const QRegularExpression data(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(:\\d{2})?"));
    if (const auto m = data.match(s); m.hasMatch()) {
        QString t = QStringLiteral("%1/%2/%3").arg(m.captured(3), m.captured(2), m.captured(1));
        if (m.captured(4) != QLatin1String("00") || m.captured(5) != QLatin1String("00"))
            t += QStringLiteral(" %1:%2").arg(m.captured(4), m.captured(5));
        return t;
    }
    static const QRegularExpression soloData(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    if (const auto m = soloData.match(s); m.hasMatch())
        return QStringLiteral("%1/%2/%3").arg(m.captured(3), m.captured(2), m.captured(1));
    return s;
}

QString testoCella(const Tabella& t, const std::vector<QVariant>& riga, int c)
{
    return testoValore(riga[size_t(c)], t.tipi[size_t(c)], t.colonne[c]);
}

void scriviCsv(const Tabella& dati, const std::vector<Tabella>& sottoreport, const QString& file)
{
    QString out;
    csvTabella(out, dati);
    for (const Tabella& s : sottoreport) {
        out += QStringLiteral("\r\n");
        csvTabella(out, s);
    }
    // QSaveFile replaces the target only on commit, so a failure leaves an existing file as it
    // was. A failed write makes commit return false, hence the single check at the end.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
    f.write("\xEF\xBB\xBF");  // spreadsheets read UTF-8 only with its mark
    f.write(out.toUtf8());
    if (!f.commit()) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
}

std::vector<AliquotaStampata> riepilogoIvaDocumento(bv::Connection& c, const DescrizioneReport& d, const Tabella& dati)
{
    const int colonnaId = indice(dati, QStringLiteral("IdDocumento"));
    if (!d.tipo || colonnaId < 0 || dati.righe.empty()) return {};
    const TipoDocumento& tipo = d.tipo();
    // The first row stands for the whole table: the data must hold one document.
    const qint64 id = dati.righe.front()[size_t(colonnaId)].toLongLong();
    const std::vector<RigaIva> righe = RigheIvaDocumento(c, tipo, id);
    std::map<qint64, QString> descrizioni;
    QSqlQuery q = c.select(QStringLiteral("select ID, Descrizione from Iva"));
    while (q.next()) descrizioni[q.value(0).toLongLong()] = q.value(1).toString();
    std::vector<AliquotaStampata> out;
    for (const VoceRiepilogoIva& v : RiepilogoIvaDocumento(c, tipo, id).voci) {
        const QString percentuale = testoQuantita(v.aliquota) + QLatin1Char('%');
        // Named as the first of its rows names its rate.
        QString descrizione;
        // Rates are compared in whole hundredths, 22 as 2200, so tiny differences between doubles
        // do not matter. At rate zero natura must agree too, since several zero entries can differ
        // only by it.
        for (const RigaIva& r : righe)
            if (qRound64(r.aliquota * 100) == qRound64(v.aliquota * 100) && (v.aliquota != 0 || r.natura == v.natura)) {
                descrizione = descrizioni[r.codiceIva];
                break;
            }
        // Reached when no row matches or its code has no description: the entry is named by its
        // natura, or else as "Iva 22%".
        if (descrizione.isEmpty()) descrizione = v.natura.isEmpty() ? QStringLiteral("Iva ") + percentuale : v.natura;
        out.push_back({descrizione, percentuale, v.imponibile, v.imposta, v.aliquota});
    }
    return out;
}

}  // namespace vorlen
