/*
 * Collects rows of values and composes them into multi-row SQL statements that keep to a byte
 * limit where whole rows allow it. The constructors and the two factories only set the text around
 * and between the rows, so one composing loop serves VALUES lists, joined tables and key lists.
 * Rows are added first, then accoda queues a snapshot that is composed later, or invia queues and
 * runs it at once.
 */
#include "shopsync/shell/RigheMultiple.h"

namespace shopsync {

namespace {

QString segnapostiRiga(int colonne)
{
    return QLatin1Char('(') + segnaposti(colonne) + QLatin1Char(')');
}

}  // namespace

RigheMultiple::RigheMultiple(QString inizio, int colonne, QString coda)
    : RigheMultiple(inizio, segnapostiRiga(colonne), colonne, coda)
{
}

RigheMultiple::RigheMultiple(const QString& inizio, QString riga, int colonne, const QString& coda)
    : m_prima(inizio + QStringLiteral(" VALUES ")),
      m_primaRiga(riga),
      m_riga(std::move(riga)),
      m_separatore(QStringLiteral(",")),
      m_dopo(coda.isEmpty() ? QString() : QLatin1Char(' ') + coda),
      m_colonne(colonne)
{
}

RigheMultiple RigheMultiple::tabella(const QString& modello, const QStringList& colonne, const QVariantList& prima,
                                     const QVariantList& dopo)
{
    RigheMultiple r;
    const qsizetype dove = modello.indexOf(QLatin1String("%1"));
    Q_ASSERT(dove >= 0);
    r.m_prima = modello.left(dove);
    r.m_dopo = modello.mid(dove + 2);
    QStringList nomi;
    for (const QString& c : colonne) nomi << QStringLiteral("? AS ") + c;
    r.m_primaRiga = QStringLiteral("SELECT ") + nomi.join(QStringLiteral(", "));
    // For three columns the repeated text is "?, ?, ? , " without its last two characters, giving
    // "SELECT ?, ?, ?". Only the first row carries the column names, which a UNION takes from its
    // first SELECT.
    r.m_riga = QStringLiteral("SELECT ") + QStringLiteral("?, ").repeated(colonne.size()).chopped(2);
    r.m_separatore = QStringLiteral(" UNION ALL ");
    r.m_valoriPrima = prima;
    r.m_valoriDopo = dopo;
    r.m_colonne = int(colonne.size());
    return r;
}

RigheMultiple RigheMultiple::elenco(const QString& modello, int colonne, const QVariantList& prima, const QVariantList& dopo)
{
    RigheMultiple r;
    const qsizetype dove = modello.indexOf(QLatin1String("%1"));
    Q_ASSERT(dove >= 0);
    r.m_prima = modello.left(dove);
    r.m_dopo = modello.mid(dove + 2);
    r.m_primaRiga = r.m_riga = colonne == 1 ? QStringLiteral("?") : segnapostiRiga(colonne);
    r.m_separatore = QStringLiteral(",");
    r.m_valoriPrima = prima;
    r.m_valoriDopo = dopo;
    r.m_colonne = colonne;
    return r;
}

void RigheMultiple::aggiungi(const QVariantList& riga)
{
    Q_ASSERT(riga.size() == m_colonne);
    // The values lie in one flat list: with three columns, row 2 starts at index 6. A row of
    // another length would shift those after it.
    m_valori += riga;
    ++m_righe;
}

void RigheMultiple::leggiId(const QString& lettura, int chiave)
{
    m_lettura = lettura;
    m_chiave = chiave;
}

void RigheMultiple::accoda(std::vector<IstruzioneMySql>& coda, const QString& fallimento) const
{
    // The queue gets a copy, so rows added or a read-back set after this call do not reach it.
    if (m_righe > 0) coda.push_back({{}, {}, fallimento, std::make_shared<const RigheMultiple>(*this)});
}

RigheMySql RigheMultiple::invia(ConnessioneMySql& c, const QString& fallimento) const
{
    std::vector<IstruzioneMySql> v;
    accoda(v, fallimento);
    return c.eseguiInsieme(v);
}

std::vector<QByteArray> RigheMultiple::componi(const ConnessioneMySql& c, qint64 limite) const
{
    std::vector<QByteArray> out;
    const QByteArray prima = c.componi(m_prima, m_valoriPrima).toUtf8();
    const QByteArray dopo = c.componi(m_dopo, m_valoriDopo).toUtf8();
    const QByteArray separatore = m_separatore.toUtf8();
    // Empty text means that no statement is open; both the size check and the choice of the first
    // row's form depend on it.
    QByteArray testo;
    QVariantList chiavi;
    auto chiudi = [&] {
        out.push_back(testo + dopo);
        // Asks only for the keys of the statement just closed; both buffers are then emptied for
        // the next one.
        if (!m_lettura.isEmpty()) out.push_back(c.componi(m_lettura.arg(segnaposti(chiavi.size())), chiavi).toUtf8());
        testo.clear();
        chiavi.clear();
    };
    for (int i = 0; i < m_righe; ++i) {
        const QVariantList valori = m_valori.mid(qsizetype(i) * m_colonne, m_colonne);
        // With a limit of 100, an opening of 40, no ending and rows of 25, two rows take 40 + 25 +
        // 1 + 25 = 91; a third would make 117, so it opens a new statement.
        const QByteArray riga = c.componi(m_riga, valori).toUtf8();
        // Measured on the bytes the server receives: a character of a text may take up to four.
        if (!testo.isEmpty() && testo.size() + separatore.size() + riga.size() + dopo.size() > limite) chiudi();
        // Every statement starts again with the first row's form, since a joined table needs its
        // column names each time. Where both forms are equal, the composed row is reused.
        if (testo.isEmpty()) testo = prima + (m_primaRiga == m_riga ? riga : c.componi(m_primaRiga, valori).toUtf8());
        else testo += separatore + riga;
        if (m_chiave >= 0) chiavi << valori.at(m_chiave);
    }
    // Closes the last statement, which the loop leaves open; with no rows the result is empty.
    if (!testo.isEmpty()) chiudi();
    return out;
}

}  // namespace shopsync
