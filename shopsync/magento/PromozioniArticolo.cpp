#include "shopsync/magento/ScritturaArticoli.h"

#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Aiuti.h"

#include <algorithm>

// The special prices of a turn's products. The promotion of the day goes with this program's record
// of what it sent (its own attribute, beside the product's other values, so another workstation and
// a later run know it); a special price is taken back only while it stands as sent. The shop keeps
// one special price a product: the owner's sale a promotion takes the place of is kept in the
// record, named, and comes back when the promotion ends, while it still runs. The owner's own, whatever
// its days, stays otherwise, and the listing sells at it while it runs.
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

// "price|from|to" of what was sent, then, where it took the place of the owner's sale, that one's
// the same way (its days may be empty).
std::optional<ScritturaArticoli::Registro> ScritturaArticoli::registroDi(qint64 prodotto) const
{
    if (id.promozioneInviata <= 0) return std::nullopt;
    const QStringList r = n.righe.valori.value(chiaveValore(kTesti, prodotto, id.promozioneInviata)).toString().split(QLatin1Char('|'));
    if (r.size() != 3 && r.size() != 6) return std::nullopt;
    Registro out{{r[0].toDouble(), r[1], r[2]}, std::nullopt};
    if (r.size() == 6) out.sostituito = Speciale{r[3].toDouble(), r[4], r[5]};
    return out;
}

QString ScritturaArticoli::testoRegistro(const Registro& r)
{
    QStringList parti;
    for (const Speciale* s : {&r.inviato, r.sostituito ? &*r.sostituito : nullptr})
        if (s) parti << QString::number(s->prezzo, 'f', 4) << s->inizio << s->fine;
    return parti.join(QLatin1Char('|'));
}

QString ScritturaArticoli::oggi() const { return DataMySql(d.oggi.isValid() ? d.oggi : QDate::currentDate()); }

bool ScritturaArticoli::inviato(qint64 prodotto, const Speciale& s) const
{
    const auto r = registroDi(prodotto);
    return r && stesso(r->inviato, s);
}

std::optional<double> ScritturaArticoli::specialeDelProprietario(qint64 prodotto) const
{
    const auto s = speciale(prodotto);
    if (!s || inviato(prodotto, *s)) return std::nullopt;
    // Its days included, as the shop's price rules read them.
    const QString oggi = this->oggi();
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

// What the product holds beside the record: the program's own as sent (the promotion, changed or
// not, goes over it); the owner's edit of it (put back, named); or, without a record, the owner's
// sale, which the record keeps while it has days to run (named). One already as the promotion is
// the promotion's: nothing changes in the shop.
void ScritturaArticoli::scriviPromozione(Righe& decimali, Righe& date, Righe& registri, qint64 prodotto, const Promozione& p,
                                         const QString& nome)
{
    const Speciale voluto{p.prezzo, DataMySql(p.inizio), DataMySql(p.fine)};
    const auto attuale = speciale(prodotto);
    Registro registro{voluto, std::nullopt};
    if (const auto r = registroDi(prodotto)) {
        registro.sostituito = r->sostituito;
        if ((!attuale || !stesso(*attuale, r->inviato)) && !(attuale && stesso(*attuale, voluto))) specialiRiportati.insert(nome);
    } else if (attuale && !stesso(*attuale, voluto) && id.promozioneInviata > 0 && (attuale->fine.isEmpty() || attuale->fine >= oggi())) {
        registro.sostituito = *attuale;
        saldiSostituiti.insert(nome);
    }
    valore(decimali, kDecimali, id.prezzoSpeciale, prodotto, p.prezzo);
    valore(date, kDate, id.inizioSpeciale, prodotto, voluto.inizio);
    valore(date, kDate, id.fineSpeciale, prodotto, voluto.fine);
    if (id.promozioneInviata > 0) valore(registri, kTesti, id.promozioneInviata, prodotto, testoRegistro(registro));
}

// A promotion this program sent that the archive no longer runs (deleted, switched off, ended
// early, run out, or promotions no longer sent) stops at once: the cart would charge it to its old
// end. Only its own goes, while price and days stand as it sent them: one the shop's owner set, or
// changed since, stays. The owner's sale it took the place of comes back, unless over. Its record
// goes either way. A special the shop holds no record of is left: the shop cannot tell it from the
// owner's; like a promotion the archive no longer runs, it is named.
void ScritturaArticoli::togliPromozione(Righe& decimali, Righe& date, qint64 prodotto, const QString& nome, const QList<qint64>& articoli)
{
    const auto r = registroDi(prodotto);
    const auto s = speciale(prodotto);
    if (!r) {
        if (!s || promozioniTolte.contains(prodotto) || (!s->fine.isEmpty() && s->fine < oggi())) return;
        for (qint64 a : articoli)
            for (const Promozione& p : d.tutteLePromozioni.value(a))
                if (std::abs(p.prezzo - s->prezzo) < 0.0001 && DataMySql(p.inizio) == s->inizio) {
                    specialiSenzaRegistro.insert(nome);
                    return;
                }
        return;
    }
    promozioniTolte.insert(prodotto);
    const QString fallimento = QStringLiteral("Query di aggiornamento prezzo promozione articolo Fallita; Errore:");
    auto togli = [&](const char* tabella, int attributo) {
        lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE attribute_id = %3 AND store_id = 0 AND entity_id IN (%1)")
                            .arg(QStringLiteral("%1"), t(tabella), QString::number(attributo)),
                        {prodotto}, fallimento);
        n.righe.valori.remove(chiaveValore(tabella, prodotto, attributo));
    };
    if (s && stesso(*s, r->inviato)) {
        const std::optional<Speciale>& suo = r->sostituito;
        if (suo && (suo->fine.isEmpty() || suo->fine >= oggi())) {
            valore(decimali, kDecimali, id.prezzoSpeciale, prodotto, suo->prezzo);
            for (const auto& [attributo, giorno] : {std::pair{id.inizioSpeciale, suo->inizio}, std::pair{id.fineSpeciale, suo->fine}}) {
                if (giorno.isEmpty()) togli(kDate, attributo);
                else valore(date, kDate, attributo, prodotto, giorno);
            }
        } else {
            togli(kDecimali, id.prezzoSpeciale);
            lotto.perChiavi(QStringLiteral("DELETE FROM %2 WHERE attribute_id IN (%3, %4) AND store_id = 0 AND entity_id IN (%1)")
                                .arg(QStringLiteral("%1"), t(kDate), QString::number(id.inizioSpeciale), QString::number(id.fineSpeciale)),
                            {prodotto}, fallimento);
            n.righe.valori.remove(chiaveValore(kDate, prodotto, id.inizioSpeciale));
            n.righe.valori.remove(chiaveValore(kDate, prodotto, id.fineSpeciale));
        }
    }
    togli(kTesti, id.promozioneInviata);
}

}  // namespace shopsync::magento
