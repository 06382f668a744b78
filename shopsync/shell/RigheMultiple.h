#pragma once
#include "shopsync/shell/ConnessioneMySql.h"

#include <vector>

namespace shopsync {

// The rows of one multi-row statement, for any shop: many articles' rows sent together. The shell
// sends them in as few statements as the server's packet limit allows, each of whole rows, in their
// order; when asked, each statement is followed by the read-back of the ids the shop gave its rows.
class RigheMultiple {
public:
    // "<inizio> VALUES (?,…),(?,…) <coda>"
    RigheMultiple(QString inizio, int colonne, QString coda = {});
    // "<inizio> VALUES <riga>,<riga> <coda>": `riga` writes one row, its `colonne` placeholders the
    // row's values ("(?, ?, 1, DEFAULT)", "(@p, ?)").
    RigheMultiple(const QString& inizio, QString riga, int colonne, const QString& coda = {});
    // `modello` with %1 where the rows go as a table a statement joins, "SELECT ? AS a, ? AS b
    // UNION ALL SELECT ?, ? …" (an update of many rows by key, the rows of an INSERT … SELECT);
    // `prima` and `dopo` the values of the placeholders before and after %1.
    static RigheMultiple tabella(const QString& modello, const QStringList& colonne, const QVariantList& prima = {},
                                 const QVariantList& dopo = {});
    // `modello` with %1 where a list of keys goes ("… IN (%1)"): "?,?,…", each key "(?,?)" when it
    // has more than one value.
    static RigheMultiple elenco(const QString& modello, int colonne = 1, const QVariantList& prima = {},
                                const QVariantList& dopo = {});

    void aggiungi(const QVariantList& riga);
    bool vuota() const { return m_righe == 0; }
    int righe() const { return m_righe; }

    // The ids the shop gives the rows, read back by key in the same round trip: after each
    // statement of the rows, `lettura` with %1 where the keys of its rows go, each the value at
    // `chiave` of its row ("SELECT id, key FROM t WHERE id >= LAST_INSERT_ID() AND key IN (%1)").
    void leggiId(const QString& lettura, int chiave);

    // Sent only when there are rows.
    void accoda(std::vector<IstruzioneMySql>& coda, const QString& fallimento) const;
    RigheMySql invia(ConnessioneMySql& c, const QString& fallimento) const;

    // The statements as the server receives them (UTF-8), each of as many whole rows as `limite`
    // bytes hold, each followed by its read-back when asked; a row that does not fit even alone is
    // a statement of its own, longer.
    std::vector<QByteArray> componi(const ConnessioneMySql& c, qint64 limite) const;

private:
    RigheMultiple() = default;
    QString m_prima, m_primaRiga, m_riga, m_separatore, m_dopo;
    QVariantList m_valoriPrima, m_valoriDopo, m_valori;
    int m_colonne = 0;
    int m_righe = 0;
    QString m_lettura;
    int m_chiave = -1;
};

// "?,?,…,?": `n` placeholders, for a short list of values ("IN (…)") a statement always keeps small.
inline QString segnaposti(qsizetype n) { return QStringLiteral("?,").repeated(n).chopped(1); }

// "SELECT ? AS a, ? AS b UNION ALL SELECT ?, ? …": `righe` rows of values, as a table a statement
// joins; for a few rows (the registries'). Many rows go through RigheMultiple::tabella.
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
