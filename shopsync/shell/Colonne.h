#pragma once
#include <QHash>
#include <QSet>
#include <QString>

namespace shopsync {

class ConnessioneMySql;

// What one text column of the shop holds: at most `caratteri` characters in `byte` bytes of its
// character set.
struct ColonnaTesto {
    enum class Insieme { Utf8mb4, Utf8mb3, Latin1 };
    qint64 caratteri = 0, byte = 0;  // 0: no limit
    Insieme insieme = Insieme::Utf8mb4;
};

// The text as the column stores it: each character its set cannot hold replaced (U+FFFD, "?" in
// latin1), then cut to the column's widths without halving a character. The shop refuses a text
// that does not fit, and with it the whole article.
QString TestoPerColonna(const QString& testo, const ColonnaTesto& colonna);

// The shop's tables and text columns, read once from the server's catalogue for the current
// database; names without the table prefix.
class ColonneNegozio {
public:
    // Throws ErroreMySql.
    void leggi(ConnessioneMySql& c);

    bool haTabella(const QString& tabella) const { return m_tabelle.contains(tabella); }
    // The text fitted to the column; as it is when the shop has no such column.
    QString adatta(const QString& tabella, const QString& colonna, const QString& testo) const;

private:
    QSet<QString> m_tabelle;
    QHash<QString, ColonnaTesto> m_colonne;  // "table.column"
};

}  // namespace shopsync
