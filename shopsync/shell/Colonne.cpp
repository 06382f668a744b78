/*
 * Fits texts to the shop's columns before they are sent. leggi fills the tables and the column
 * limits from the server's catalogue, and adatta looks a column up and hands its limits to
 * TestoPerColonna. Until leggi has run no column is known, so adatta returns each text unchanged.
 */
#include "shopsync/shell/Colonne.h"

#include "shopsync/shell/ConnessioneMySql.h"

namespace shopsync {

namespace {

qint64 byteDi(char32_t u, ColonnaTesto::Insieme insieme)
{
    if (insieme == ColonnaTesto::Insieme::Latin1) return 1;
    // The length of the character in UTF-8: è takes 2 bytes, € takes 3, and an emoji, beyond
    // U+FFFF, takes 4.
    return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
}

bool contiene(char32_t u, ColonnaTesto::Insieme insieme)
{
    switch (insieme) {
    case ColonnaTesto::Insieme::Utf8mb4: return true;
    case ColonnaTesto::Insieme::Utf8mb3: return u < 0x10000;
    case ColonnaTesto::Insieme::Latin1: return u < 0x100;
    }
    return true;
}

ColonnaTesto::Insieme insiemeDi(const QString& nome)
{
    const QString n = nome.toLower();
    if (n == QLatin1String("utf8mb4")) return ColonnaTesto::Insieme::Utf8mb4;
    if (n == QLatin1String("latin1") || n == QLatin1String("ascii")) return ColonnaTesto::Insieme::Latin1;
    // "utf8", "utf8mb3" and the other sets of up to three bytes.
    return ColonnaTesto::Insieme::Utf8mb3;
}

}  // namespace

QString TestoPerColonna(const QString& testo, const ColonnaTesto& colonna)
{
    QString out;
    out.reserve(testo.size());
    qint64 caratteri = 0, byte = 0;
    const char32_t sostituto = colonna.insieme == ColonnaTesto::Insieme::Latin1 ? U'?' : U'\uFFFD';
    // Going by code points joins surrogate pairs, so an emoji counts as one character and is kept
    // or dropped whole.
    for (const char32_t letto : testo.toUcs4()) {
        const char32_t u = contiene(letto, colonna.insieme) ? letto : sostituto;
        const qint64 b = byteDi(u, colonna.insieme);
        // Both limits are tested before the character is added: with room for 10 bytes, €€€€ stops
        // after three (9 bytes), as the fourth would make 12. It stops there instead of skipping
        // ahead, so the result is an unbroken start of the text.
        if ((colonna.caratteri > 0 && caratteri + 1 > colonna.caratteri) || (colonna.byte > 0 && byte + b > colonna.byte)) break;
        out += QString::fromUcs4(&u, 1);
        ++caratteri;
        byte += b;
    }
    return out;
}

void ColonneNegozio::leggi(ConnessioneMySql& c)
{
    const QString prefisso = c.prefissoTabelle();
    const QString fallimento = QStringLiteral("Lettura delle tabelle del negozio fallita; Errore:");
    // A table without the prefix gives an empty name, which both loops pass over, so other
    // programs' tables in the same database stay out.
    auto nome = [&](const QString& tabella) { return tabella.startsWith(prefisso) ? tabella.mid(prefisso.size()) : QString(); };
    m_tabelle.clear();
    m_colonne.clear();
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"),
                                             {}, fallimento).righe)
        if (const QString t = nome(r.at(0).toString()); !t.isEmpty()) m_tabelle.insert(t);
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, "
                                                            "CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                                            "AND CHARACTER_SET_NAME IS NOT NULL"),
                                             {}, fallimento).righe) {
        const QString t = nome(r.at(0).toString());
        if (t.isEmpty()) continue;
        // A null length converts to 0, which TestoPerColonna takes as no limit.
        m_colonne.insert(t + QLatin1Char('.') + r.at(1).toString(),
                         {r.at(2).toLongLong(), r.at(3).toLongLong(), insiemeDi(r.at(4).toString())});
    }
}

QString ColonneNegozio::adatta(const QString& tabella, const QString& colonna, const QString& testo) const
{
    const auto i = m_colonne.constFind(tabella + QLatin1Char('.') + colonna);
    return i == m_colonne.cend() ? testo : TestoPerColonna(testo, *i);
}

}  // namespace shopsync
