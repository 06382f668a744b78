#pragma once
#include "shopsync/shell/ConnessioneMySql.h"

#include <vector>

namespace shopsync {

// The rows of one multi-row statement, for any shop: "<inizio> VALUES (?,…),(?,…) <coda>", sent only when it
// has rows.
class RigheMultiple {
public:
    RigheMultiple(QString inizio, int colonne, QString coda = {}) : m_inizio(std::move(inizio)), m_coda(std::move(coda)), m_colonne(colonne) {}

    void aggiungi(const QVariantList& riga)
    {
        Q_ASSERT(riga.size() == m_colonne);
        m_valori += riga;
        ++m_righe;
    }
    bool vuota() const { return m_righe == 0; }

    void invia(ConnessioneMySql& c, const QString& fallimento) const
    {
        if (m_righe > 0) c.esegui(testo(), m_valori, fallimento);
    }
    // Queued for a batch sent in one round trip.
    void accoda(std::vector<IstruzioneMySql>& coda, const QString& fallimento) const
    {
        if (m_righe > 0) coda.push_back({testo(), m_valori, fallimento});
    }

private:
    QString testo() const
    {
        const QString riga = QLatin1Char('(') + QStringLiteral("?,").repeated(m_colonne - 1) + QStringLiteral("?)");
        QStringList righe;
        righe.reserve(m_righe);
        for (int i = 0; i < m_righe; ++i) righe << riga;
        return m_inizio + QStringLiteral(" VALUES ") + righe.join(QLatin1Char(',')) + QLatin1Char(' ') + m_coda;
    }

    QString m_inizio, m_coda;
    int m_colonne;
    int m_righe = 0;
    QVariantList m_valori;
};

// "?,?,…,?": `n` placeholders, for a list of values ("IN (…)").
inline QString segnaposti(qsizetype n) { return QStringLiteral("?,").repeated(n).chopped(1); }

// "SELECT ? AS a, ? AS b UNION ALL SELECT ?, ? …": `righe` rows of values, as a table a statement
// joins (an UPDATE of many rows by key, a look-up of many keys).
inline QString tabellaDiValori(const QStringList& colonne, qsizetype righe)
{
    QStringList prima;
    for (const QString& c : colonne) prima << QStringLiteral("? AS ") + c;
    QStringList out{QStringLiteral("SELECT ") + prima.join(QStringLiteral(", "))};
    const QString altra = QStringLiteral("SELECT ") + QStringLiteral("?, ").repeated(colonne.size()).chopped(2);
    for (qsizetype i = 1; i < righe; ++i) out << altra;
    return out.join(QStringLiteral(" UNION ALL "));
}

}  // namespace shopsync
