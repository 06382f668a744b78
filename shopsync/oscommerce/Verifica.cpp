#include "shopsync/oscommerce/Verifica.h"

#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Verifica.h"

namespace shopsync::oscommerce {

namespace {

// The id stays the first column of each table: the marker goes right after it (after date_added
// for tax_class, which has its id first anyway).
const Marcatore kMarcatori[] = {
    {"products", "products_id", "Prima Query di verifica tabella Products fallita. Errore:"},
    {"products", "Brenvolt_id", "Prima Query di verifica tabella Products fallita. Errore:", "Brenvolt_codice", "VARCHAR(255) NULL", true},
    {"specials", "specials_id", "Query di verifica tabella specials fallita. Errore:", "Brenvolt_promozione", "VARCHAR(255) NULL", true},
    {"categories", "categories_id", "Seconda Query di verifica tabella categories fallita. Errore:"},
    {"categories", "Brenvolt_id", "Seconda Query di verifica tabella categories fallita. Errore:", "Brenvolt_Nome", "VARCHAR(254) NULL"},
    {"manufacturers", "manufacturers_id", "Terza Query di verifica tabella manufacturers fallita. Errore:"},
    {"tax_class", "date_added", "Quarta Query di verifica tabella tax_class fallita. Errore:"},
    {"products_options", "products_options_name", "Query di verifica tabella options fallita. Errore:"},
};

int idOpzione(ConnessioneMySql& c, const char* nome, int lingua, const char* fallimento)
{
    return int(c.id(QStringLiteral("SELECT products_options_id FROM %1 WHERE products_options_name = ? AND language_id = ?")
                        .arg(c.tabella(QStringLiteral("products_options"))),
                    {QString::fromLatin1(nome), lingua}, QString::fromUtf8(fallimento))
                   .value_or(0));
}

// The transfer puts the archive's VAT rates into a zone of the store's country: a shop left in the
// installer's country would charge Italian customers no VAT.
void avvisaPaeseEstero(ConnessioneMySql& c)
{
    const std::optional<QString> paese = c.valore(
        QStringLiteral("SELECT n.countries_name FROM %1 k INNER JOIN %2 n ON n.countries_id = k.configuration_value "
                       "WHERE k.configuration_key = 'STORE_COUNTRY' AND n.countries_iso_code_2 <> 'IT' LIMIT 1")
            .arg(c.tabella(QStringLiteral("configuration")), c.tabella(QStringLiteral("countries"))),
        {}, QStringLiteral("Query di Country fallita; Errore:"));
    if (!paese) return;
    bv::messaggioAvviso(QStringLiteral("Attenzione: il paese del negozio è \"%1\", non l'Italia. Le aliquote IVA trasferite valgono "
                                       "per i clienti di quel paese: i clienti con indirizzo italiano non pagherebbero l'IVA. "
                                       "Impostare Italia come paese del negozio nella configurazione del negozio (My Store, Country).")
                            .arg(*paese));
}

}  // namespace

RegistriOscommerce& RegistriOs()
{
    static RegistriOscommerce r;
    return r;
}

void verificaNegozio(StatoSincronizzatore& s, bool gestioneTaglieColori)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    // A changed table is seen afresh by a new session.
    QHash<QString, QString> rifiutati;
    if (aggiungiMarcatori(c, kMarcatori, &rifiutati)) c.apri(s.mySql);
    // A record refused is a column the shop lacks: the others are there, added now or before.
    RegistriOscommerce& r = RegistriOs();
    r.rifiutoCodici = rifiutati.value(QStringLiteral("products"));
    r.rifiutoPromozioni = rifiutati.value(QStringLiteral("specials"));
    r.codici = !rifiutati.contains(QStringLiteral("products"));
    r.promozioni = !rifiutati.contains(QStringLiteral("specials"));
    s.TaglieColoriAttivi = gestioneTaglieColori ? 1 : 0;
    LeggiSetCaratteriTesti(c, "products_description", "products_name");
    // Italian, else the shop's default language, else its first: never an id the shop lacks.
    const QString lingue = c.tabella(QStringLiteral("languages"));
    s.IdLingua = int(c.id(QStringLiteral("SELECT languages_id FROM %1 ORDER BY code = 'it' DESC, "
                                         "code = (SELECT configuration_value FROM %2 WHERE configuration_key = 'DEFAULT_LANGUAGE' "
                                         "LIMIT 1) DESC, sort_order, languages_id LIMIT 1")
                              .arg(lingue, c.tabella(QStringLiteral("configuration"))),
                          {}, QStringLiteral("Query del linguaggio fallita; Errore:"))
                         .value_or(1));
    avvisaPaeseEstero(c);
    if (!gestioneTaglieColori) return;
    if (s.IdOpzioneTaglie == 0)
        s.IdOpzioneTaglie = idOpzione(c, "Size", s.IdLingua, "Query della acquisizione gruppo taglie fallita; Errore:");
    if (s.IdOpzioneColori == 0)
        s.IdOpzioneColori = idOpzione(c, "Color", s.IdLingua, "Query della acquisizione gruppo colori fallita; Errore:");
}

bool verifica()
{
    return VerificaNegozio(verificaNegozio);
}

}  // namespace shopsync::oscommerce
