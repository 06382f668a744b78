/*
 * Gathers the SQL statements of a batch and puts them in running order. Rows and keys wait in open
 * groups, found again through a hash from statement text to position. Closing the groups turns
 * them into finished statements in m_pronte, which estrai hands over; a statement with a fixed
 * place closes them first.
 */
#include "shopsync/magento/LottoIstruzioni.h"

namespace shopsync::magento {

void LottoIstruzioni::righe(const Righe& r, const QString& fallimento)
{
    if (r.vuota()) return;
    // Rows merge only when opening and closing text both match; the first call fixes the column
    // count and the failure message.
    const QString k = r.m_inizio + QLatin1Char('\n') + r.m_coda;
    auto i = m_indiceRighe.constFind(k);
    if (i == m_indiceRighe.cend()) {
        i = m_indiceRighe.insert(k, m_righe.size());
        m_righe.emplace_back(RigheMultiple(r.m_inizio, r.m_colonne, r.m_coda), fallimento);
    }
    RigheMultiple& destinazione = m_righe[*i].first;
    for (const QVariantList& riga : r.m_righe) destinazione.aggiungi(riga);
    ++m_date;
}

void LottoIstruzioni::istruzione(const QString& sql, const QVariantList& valori, const QString& fallimento)
{
    chiudi();
    m_pronte.push_back({sql, valori, fallimento});
    ++m_date;
}

void LottoIstruzioni::aggiungi(IstruzioneMySql x)
{
    chiudi();
    m_pronte.push_back(std::move(x));
    ++m_date;
}

void LottoIstruzioni::perChiavi(const QString& modello, const QVariantList& chiave, const QString& fallimento)
{
    auto i = m_indicePerChiavi.constFind(modello);
    if (i == m_indicePerChiavi.cend()) {
        i = m_indicePerChiavi.insert(modello, m_perChiavi.size());
        m_perChiavi.push_back({modello, fallimento, int(chiave.size()), {}, {}});
    }
    PerChiavi& p = m_perChiavi[*i];
    QStringList testo;
    for (const QVariant& v : chiave) testo << v.toString();
    // A repeated key is dropped without touching m_date, so a caller comparing date() sees no
    // change.
    if (p.chiavi.contains(testo.join(QLatin1Char('|')))) return;
    p.chiavi.insert(testo.join(QLatin1Char('|')));
    p.valori += chiave;
    ++m_date;
}

void LottoIstruzioni::chiudi()
{
    // Rows go before keys: a label INSERT … SELECT given to perChiavi reads rows of its own run.
    for (const auto& [righe, fallimento] : m_righe) righe.accoda(m_pronte, fallimento);
    for (const PerChiavi& p : m_perChiavi) {
        RigheMultiple chiavi = RigheMultiple::elenco(p.modello, p.colonne);
        // With colonne 2, the values 7, 93, 8, 93 become the keys (7,93) and (8,93).
        for (qsizetype i = 0; i < p.valori.size(); i += p.colonne) chiavi.aggiungi(p.valori.mid(i, p.colonne));
        chiavi.accoda(m_pronte, p.fallimento);
    }
    m_righe.clear();
    m_indiceRighe.clear();
    m_perChiavi.clear();
    m_indicePerChiavi.clear();
}

std::vector<IstruzioneMySql> LottoIstruzioni::estrai()
{
    chiudi();
    std::vector<IstruzioneMySql> out = std::move(m_pronte);
    // A moved-from vector has no guaranteed content: svuota empties it and zeroes the count.
    svuota();
    return out;
}

void LottoIstruzioni::svuota()
{
    m_pronte.clear();
    m_righe.clear();
    m_indiceRighe.clear();
    m_perChiavi.clear();
    m_indicePerChiavi.clear();
    m_date = 0;
}

}  // namespace shopsync::magento
