#include "shopsync/magento/ScritturaArticoli.h"

#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Aiuti.h"

#include <algorithm>

// The special prices of a turn's products. The promotion of the day goes with this program's record
// of what it sent (its own attribute, beside the product's other values, so another workstation and
// a later run know it); a special price is taken back only while it stands as sent. The shop owner's
// own, whatever its days, stays, and the listing sells at it while it runs.
namespace shopsync::magento {

namespace {

const char* const kDecimali = "catalog_product_entity_decimal";
const char* const kDate = "catalog_product_entity_datetime";
const char* const kTesti = "catalog_product_entity_varchar";

// "yyyy-MM-dd" of a date the shop holds, empty for none.
QString giorno(const QVariant& v) { return v.isNull() ? QString() : v.toString().left(10); }

}  // namespace

std::optional<ScritturaArticoli::Speciale> ScritturaArticoli::speciale(qint64 prodotto) const
{
    const QVariant prezzo = n.righe.valori.value(chiaveValore(kDecimali, prodotto, id.prezzoSpeciale));
    if (prezzo.isNull()) return std::nullopt;
    return Speciale{prezzo.toDouble(), giorno(n.righe.valori.value(chiaveValore(kDate, prodotto, id.inizioSpeciale))),
                    giorno(n.righe.valori.value(chiaveValore(kDate, prodotto, id.fineSpeciale)))};
}

QString ScritturaArticoli::registro(const Promozione& p)
{
    return QString::number(p.prezzo, 'f', 4) + QLatin1Char('|') + DataMySql(p.inizio) + QLatin1Char('|') + DataMySql(p.fine);
}

bool ScritturaArticoli::inviato(qint64 prodotto, const Speciale& s) const
{
    const QStringList r = n.righe.valori.value(chiaveValore(kTesti, prodotto, id.promozioneInviata)).toString().split(QLatin1Char('|'));
    // The shop keeps a price to four decimals.
    return r.size() == 3 && std::abs(r[0].toDouble() - s.prezzo) < 0.0001 && r[1] == s.inizio && r[2] == s.fine;
}

std::optional<double> ScritturaArticoli::specialeDelProprietario(qint64 prodotto) const
{
    const auto s = speciale(prodotto);
    if (!s || inviato(prodotto, *s)) return std::nullopt;
    // Its days included, as the shop's price rules read them.
    const QString oggi = DataMySql(d.oggi.isValid() ? d.oggi : QDate::currentDate());
    if ((!s->inizio.isEmpty() && s->inizio > oggi) || (!s->fine.isEmpty() && s->fine < oggi)) return std::nullopt;
    return s->prezzo;
}

std::pair<double, double> ScritturaArticoli::fascia(const Configurabile& k) const
{
    if (k.scelte.empty()) return {k.finaleMinimo, k.finaleMassimo};
    double minimo = 0, massimo = 0;
    bool primo = true;
    for (const Configurabile::Scelta& c : k.scelte) {
        double finale = c.finale;
        if (!c.inPromozione)
            if (const qint64 p = n.perMarcatore.value(c.articolo, 0); p > 0)
                if (const auto s = specialeDelProprietario(p)) finale = std::min(c.prezzo, *s);
        minimo = primo ? finale : std::min(minimo, finale);
        massimo = primo ? finale : std::max(massimo, finale);
        primo = false;
    }
    return {minimo, massimo};
}

void ScritturaArticoli::scriviPromozione(Righe& decimali, Righe& date, Righe& registri, qint64 prodotto, const Promozione& p)
{
    valore(decimali, kDecimali, id.prezzoSpeciale, prodotto, p.prezzo);
    valore(date, kDate, id.inizioSpeciale, prodotto, DataMySql(p.inizio));
    valore(date, kDate, id.fineSpeciale, prodotto, DataMySql(p.fine));
    if (id.promozioneInviata > 0) valore(registri, kTesti, id.promozioneInviata, prodotto, registro(p));
}

// A promotion this program sent that the archive no longer runs (deleted, switched off, ended
// early, or promotions no longer sent) stops at once: the cart would charge it to its old end. Only
// its own goes, while price and days stand as it sent them: one the shop's owner set, or changed
// since, stays. Its record goes either way.
void ScritturaArticoli::togliPromozione(qint64 prodotto)
{
    const QString k = chiaveValore(kTesti, prodotto, id.promozioneInviata);
    if (n.righe.valori.value(k).toString().isEmpty()) return;
    const QString fallimento = QStringLiteral("Query di aggiornamento prezzo promozione articolo Fallita; Errore:");
    if (const auto s = speciale(prodotto); s && inviato(prodotto, *s)) {
        lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE attribute_id = %3 AND store_id = 0 AND entity_id IN (%1)")
                            .arg(QStringLiteral("%1"), t(kDecimali), QString::number(id.prezzoSpeciale)),
                        {prodotto}, fallimento);
        lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE attribute_id IN (%3, %4) AND store_id = 0 AND entity_id IN (%1)")
                            .arg(QStringLiteral("%1"), t(kDate), QString::number(id.inizioSpeciale), QString::number(id.fineSpeciale)),
                        {prodotto}, fallimento);
        n.righe.valori.remove(chiaveValore(kDecimali, prodotto, id.prezzoSpeciale));
        n.righe.valori.remove(chiaveValore(kDate, prodotto, id.inizioSpeciale));
        n.righe.valori.remove(chiaveValore(kDate, prodotto, id.fineSpeciale));
    }
    lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE attribute_id = %3 AND store_id = 0 AND entity_id IN (%1)")
                        .arg(QStringLiteral("%1"), t(kTesti), QString::number(id.promozioneInviata)),
                    {prodotto}, fallimento);
    n.righe.valori.remove(k);
}

}  // namespace shopsync::magento
