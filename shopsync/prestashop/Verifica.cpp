/*
 * Readies a PrestaShop database for the transfer and fills the shop state that later steps read.
 * The marker columns are dealt with first, then come the settings and the language, and last the
 * size and colour groups with the generic colour, which need the language already chosen. With
 * combinations off the work ends before the groups. The helpers each query or write through the
 * one open connection, and verifica passes the whole routine to the shell's shared check as a
 * callback.
 */
#include "shopsync/prestashop/Verifica.h"

#include "shopsync/prestashop/Anagrafiche.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Turno.h"
#include "shopsync/shell/Verifica.h"

namespace shopsync::prestashop {

namespace {

// The entries that stop at the message name no column and type of their own. The three that end in
// true belong to product, specific_price and product_attribute, the same tables whose refusals
// verificaNegozio looks up by bare table name. Change the two together, or a refusal goes unread.
const Marcatore kMarcatori[] = {
    {"product", "pack_stock_type", "Prima Query di verifica tabella product fallita. Errore:"},
    {"product", "Brenvolt_id", "Prima Query di verifica tabella product fallita. Errore:", "Brenvolt_codice", "VARCHAR(255) NULL", true},
    {"specific_price", "to", "Query di verifica tabella specific_price fallita. Errore:", "Brenvolt_promozione", "VARCHAR(255) NULL", true},
    {"image", "cover", "Query di verifica tabella image fallita. Errore:", "Brenvolt_Nome", "VARCHAR(254) DEFAULT ''"},
    {"category", "is_root_category", "Seconda Query di verifica tabella category fallita. Errore:"},
    {"category", "Brenvolt_id", "Seconda Query di verifica tabella category fallita. Errore:", "Brenvolt_Nome", "VARCHAR(254) NULL"},
    {"manufacturer", "active", "Terza Query di verifica tabella manufacturer fallita. Errore:"},
    {"supplier", "active", "Query di verifica tabella supplier fallita. Errore:"},
    {"attribute", "position", "Query di verifica tabella attribute fallita. Errore:"},
    {"product_attribute", "available_date", "Query di verifica tabella product_attribute fallita. Errore:", "Brenvolt_id",
     "INTEGER UNSIGNED", true},
    {"tax", "deleted", "Quarta Query di verifica tabella tax fallita. Errore:"},
};

// The setting's name is bound as a parameter, while the table name has to be put into the text,
// since SQL cannot bind an identifier. With no value found, most callers leave the state's field
// as it was.
std::optional<QString> configurazione(ConnessioneMySql& c, const char* nome)
{
    return c.valore(QStringLiteral("SELECT value FROM %1 WHERE name = ?").arg(c.tabella(QStringLiteral("configuration"))),
                    {QString::fromLatin1(nome)}, QStringLiteral("Query della configurazione fallita; Errore:"));
}

// A setting read as a whole number; a value that is none ends the check.
int intero(const QString& valore)
{
    // toInt returns 0 on failure too, so only the flag tells a real 0 from bad text. After
    // trimming, " 1 " gives 1, while an empty text, "1.5" or a number too large for an int throws.
    bool ok = false;
    const int n = valore.trimmed().toInt(&ok);
    if (!ok) throw ErroreMySql(QStringLiteral("Valore della configurazione non numerico: ") + valore);
    return n;
}

// Both conditions must hold: a size group has to be a non-colour group of type select, a colour
// group one of type color. The lowest position wins, then the lowest id, so repeated checks pick
// the same group. 0 means none was found.
qint64 gruppo(ConnessioneMySql& c, bool colori, const char* fallimento)
{
    return c.id(QStringLiteral("SELECT id_attribute_group FROM %1 WHERE is_color_group = ? AND group_type = ? "
                               "ORDER BY position, id_attribute_group")
                    .arg(c.tabella(QStringLiteral("attribute_group"))),
                {colori ? 1 : 0, colori ? QStringLiteral("color") : QStringLiteral("select")}, QString::fromUtf8(fallimento))
        .value_or(0);
}

// Finds the colour by its name in any language within the colour group, taking the lowest id if
// there are several, and creates it otherwise. IdGruppoColori and IdLingua must be set before the
// call.
void coloreGenerico(ConnessioneMySql& c, StatoPrestashop& ps)
{
    const QString attributi = c.tabella(QStringLiteral("attribute")), nomi = c.tabella(QStringLiteral("attribute_lang"));
    ps.IdColoreGenerico = c.id(QStringLiteral("SELECT a.id_attribute FROM %1 a INNER JOIN %2 l ON l.id_attribute = a.id_attribute "
                                              "WHERE a.id_attribute_group = ? AND l.name = 'Generico' ORDER BY a.id_attribute")
                                   .arg(attributi, nomi),
                               {ps.IdGruppoColori}, QStringLiteral("Query della acquisizione colore generico fallita; Errore:"))
                              .value_or(0);
    if (ps.IdColoreGenerico > 0) return;
    // The attribute row goes in first because the language and shop rows below carry its id.
    // ColoreEsadecimale(0xFFFFFF) yields "#FFFFFF", the same whichever end red is on.
    c.esegui(QStringLiteral("INSERT INTO %1 (id_attribute_group, position, color, Brenvolt_id) VALUES (?, 0, ?, ?)").arg(attributi),
             {ps.IdGruppoColori, ColoreEsadecimale(0xFFFFFF), kMarcatoreGenerico},
             QStringLiteral("Query di inserimento Colore fallita; Errore:"));
    // Taken straight after the insert, before another statement runs on this connection.
    ps.IdColoreGenerico = qint64(c.ultimoId());
    // The first placeholder is the new id; IdLingua fills the one that the text from dalleLingue
    // brings, so the order of the two values matters.
    c.esegui(QStringLiteral("INSERT INTO %1 (id_attribute, id_lang, name) SELECT ?, id_lang, 'Generico' %2").arg(nomi, dalleLingue(c)),
             {ps.IdColoreGenerico, ps.IdLingua}, QStringLiteral("Query di inserimento attribute_lang Colori Fallita; Errore:"));
    c.esegui(QStringLiteral("INSERT INTO %1 (id_attribute, id_shop) VALUES (?, 1)").arg(c.tabella(QStringLiteral("attribute_shop"))),
             {ps.IdColoreGenerico}, QStringLiteral("Query di inserimento attribute_shop Colori Fallita; Errore:"));
}

}  // namespace

void verificaNegozio(StatoSincronizzatore& s, StatoPrestashop& ps, bool gestioneTaglieColori)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    // A changed table is seen afresh by a new session.
    QHash<QString, QString> rifiutati;
    if (aggiungiMarcatori(c, kMarcatori, &rifiutati)) c.apri(s.mySql);
    // value gives an empty text for a table that has no refusal, so these fields are also cleared
    // when a later check succeeds.
    ps.RifiutoMarcatoreCombinazioni = rifiutati.value(QStringLiteral("product_attribute"));
    // A record refused is a column the shop lacks: the others are there, added now or before.
    ps.RifiutoRegistroCodici = rifiutati.value(QStringLiteral("product"));
    ps.RifiutoRegistroPrezzi = rifiutati.value(QStringLiteral("specific_price"));
    // The flags test for the key and not for a non-empty text, so a refusal with an empty message
    // still counts as one.
    ps.CodiciRegistrati = !rifiutati.contains(QStringLiteral("product"));
    ps.PrezziRegistrati = !rifiutati.contains(QStringLiteral("specific_price"));
    // Asked of the table itself and not of rifiutati, so the flag says whether the column is there
    // now. It has to follow the marker step above.
    ps.CombinazioniMarcate = !c.seleziona(QStringLiteral("SHOW COLUMNS FROM %1 WHERE Field = 'Brenvolt_id'")
                                              .arg(c.tabella(QStringLiteral("product_attribute"))),
                                          {}, QStringLiteral("Query di verifica tabella product_attribute fallita. Errore:"))
                                   .vuoto();
    LeggiSetCaratteriTesti(c, "product_lang", "name");

    // Reset first, so combinations are on only when the caller wants them and the shop's setting
    // is exactly 1; a missing setting leaves them off.
    ps.CombinazioniAttive = 0;
    if (gestioneTaglieColori)
        if (const auto v = configurazione(c, "PS_COMBINATION_FEATURE_ACTIVE")) ps.CombinazioniAttive = intero(*v) == 1 ? 1 : 0;
    // Any value other than exactly "jpg" means png. When this setting or one of the next two is
    // missing, the state keeps what it held.
    if (const auto v = configurazione(c, "PS_IMAGE_QUALITY"))
        ps.EstensioneImmagini = *v == QLatin1String("jpg") ? QStringLiteral("jpg") : QStringLiteral("png");
    if (const auto v = configurazione(c, "PS_HIGHT_DPI")) ps.AltaRisoluzione = intero(*v) == 1 ? 1 : 0;
    if (const auto v = configurazione(c, "PS_DISPLAY_SUPPLIERS")) ps.MostraFornitori = intero(*v) == 1 ? 1 : 0;
    // Italian, else the shop's default language, else its first: never an id the shop lacks.
    ps.IdLingua = int(c.id(QStringLiteral("SELECT id_lang FROM %1 ORDER BY iso_code = 'it' DESC, "
                                          "id_lang = (SELECT value FROM %2 WHERE name = 'PS_LANG_DEFAULT' LIMIT 1) DESC, id_lang LIMIT 1")
                               .arg(c.tabella(QStringLiteral("lang")), c.tabella(QStringLiteral("configuration"))),
                           {}, QStringLiteral("Query del linguaggio fallita; Errore:"))
                          .value_or(1));
    // With combinations off, the groups, the generic colour and OrdiniSenzaGiacenza keep their
    // earlier values, so read them only when CombinazioniAttive is 1.
    if (ps.CombinazioniAttive != 1) return;
    // Without the marker the transfer tells what a combination no row names may still sell.
    ps.OrdiniSenzaGiacenza = !ps.CombinazioniMarcate
                             && configurazione(c, "PS_ORDER_OUT_OF_STOCK").value_or(QString()).trimmed() == QLatin1String("1");
    // 0 stands for not found yet: an id already in the state is not searched again, and a failed
    // search leaves 0 for the next check to retry.
    if (ps.IdGruppoTaglie == 0) ps.IdGruppoTaglie = gruppo(c, false, "Query della acquisizione gruppo taglie fallita; Errore:");
    if (ps.IdGruppoColori == 0) ps.IdGruppoColori = gruppo(c, true, "Query della acquisizione gruppo colori fallita; Errore:");
    if (ps.IdColoreGenerico == 0) {
        // Two workstations checking at once would both find the colour missing.
        const TurnoTrasferimento turno(c, s.mySql.database, "prestashop");
        // The search runs inside the turn along with the inserts, so a workstation that had to
        // wait finds the colour the other one made and does not add a second. The turn lasts until
        // the closing brace.
        coloreGenerico(c, ps);
    }
}

// The lambda discards nothing: errors thrown by verificaNegozio pass through it to the shell's
// check, which also supplies the sizes and colours choice.
bool verifica()
{
    return VerificaNegozio([](StatoSincronizzatore& s, bool taglieColori) { verificaNegozio(s, StatoPs(), taglieColori); });
}

}  // namespace shopsync::prestashop
