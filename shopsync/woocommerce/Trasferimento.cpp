/*
 * Runs the transfer of the archive's articles into a WooCommerce shop. The user's command supplies
 * a check and a transfer step to a shared routine; the transfer step takes the shop's turn, writes
 * the categories, sizes and colours if asked, reads the archive and then writes the articles. The
 * shop settings found by the check are shared through StatoWc, so the check has to come first.
 * What the user should know afterwards is gathered as warnings in AvvisiTrasferimento.
 */
#include "shopsync/woocommerce/Trasferimento.h"

#include "platform/DialogService.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/Turno.h"
#include "shopsync/woocommerce/Categorie.h"
#include "shopsync/woocommerce/Operazioni.h"
#include "shopsync/woocommerce/ProdottiWc.h"
#include "shopsync/woocommerce/TaglieColori.h"
#include "shopsync/woocommerce/Verifica.h"

namespace shopsync::woocommerce {

// Groups the articles by product and hands each group to one ScritturaArticoli, which also keeps
// the notes read at the end. Withdrawals follow the writing, the category count follows both, and
// the warnings come last, so a refused statement leaves by exception before the warnings here are
// added.
bool trasferisci(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                         Avanzamento* avanzamento)
{
    ScritturaArticoli scrittura(c, s, archivio, data, avanzamento);
    bool finito = false;
    int ritirate = 0;
    QStringList scomparsi;
    try {
        finito = scriviProdotti(perProdotto(archivio, [&](const Articolo& a) { return scrittura.inGruppo(a); }), archivio.articoli.size(), avanzamento,
                                [&](const std::vector<const Articolo*>& articoli) { scrittura.scrivi(articoli); },
                                [&] { scrittura.concludi(); }, PassiProdotti::DelloScrittore);
        // A cancelled run has not gone through the whole list, so it withdraws nothing: ritirate
        // stays 0, scomparsi stays empty and neither warning appears.
        if (finito) {
            ritirate = scrittura.togliVariantiRitirate();
            scomparsi = scrittura.togliProdottiScomparsi();
        }
    } catch (const ErroreMySql&) {
        // The products before the refused one stay in the shop and their categories count them; the
        // refusal is what the user reads, even when the count fails too.
        try {
            // The inner catch swallows only a failed count; once it ends, the throw below passes
            // on the refusal of the writing.
            contaProdottiCategorie(c);
        } catch (const ErroreMySql&) {
        }
        throw;
    }
    // The categories count what reached the shop, a run cut short included.
    contaProdottiCategorie(c);
    if (ritirate > 0)
        Stato().AvvisiTrasferimento << QStringLiteral("Varianti tolte dalla vendita nel negozio, perché la loro riga è annullata o non più "
                                                      "per il web (tornano con la riga, con quanto vi ha impostato il proprietario del "
                                                      "negozio), ora unita a un'altra della stessa taglia e colore o venduta da sola: %1.")
                                           .arg(ritirate);
    if (!scomparsi.isEmpty()) Stato().AvvisiTrasferimento << avvisoCodiciScomparsi(scomparsi, archivio.listaIntera);
    // The shop keeps one sale a product: where the owner's and the archive's meet, it is said.
    const auto nota = [&](NotaSaldi n, const QString& testo) {
        // Works on a local list, so removing duplicates and sorting leave the writer's notes as
        // they are. A code noted twice is named once, and a kind with no codes gives no warning.
        QStringList codici = scrittura.noteSaldi().value(n);
        if (codici.isEmpty()) return;
        codici.removeDuplicates();
        codici.sort(Qt::CaseInsensitive);
        Stato().AvvisiTrasferimento << testo.arg(codici.join(QStringLiteral(", ")));
    };
    nota(NotaSaldi::Sostituito, QStringLiteral("Prezzi scontati impostati nel negozio sostituiti dalla promozione dell'archivio, "
                                               "alla cui fine tornano se ancora in corso: %1."));
    nota(NotaSaldi::Rimesso, QStringLiteral("Prezzi scontati della promozione dell'archivio cambiati o tolti nel negozio, "
                                            "rimessi come nella promozione: %1."));
    // QMap is walked in key order, so these codes need no sorting of their own.
    if (const QMap<QString, QDate>& rinviate = scrittura.promozioniRinviate(); !rinviate.isEmpty()) {
        QStringList voci;
        for (auto i = rinviate.cbegin(); i != rinviate.cend(); ++i)
            voci << QStringLiteral("%1 (dal %2)").arg(i.key(), i.value().toString(u"dd/MM/yyyy"));
        Stato().AvvisiTrasferimento << QStringLiteral("Promozioni dell'archivio non inviate prima del loro primo giorno, perché fino ad "
                                                      "allora resta il prezzo scontato impostato nel negozio; le invia il primo "
                                                      "aggiornamento fatto da quel giorno: %1.")
                                           .arg(voci.join(QStringLiteral(", ")));
    }
    nota(NotaSaldi::SenzaRegistro, QStringLiteral("Prezzi scontati nel negozio senza la registrazione di quelli inviati dal programma, "
                                                  "lasciati come sono fino alla loro fine (se non sono stati impostati nel negozio, "
                                                  "toglierli dal suo pannello): %1."));
    return finito;
}

// The shop check, a warning when the shop would add VAT to prices that include it, the categories,
// sizes and colours when asked for, then the articles, one transfer into the shop at a time.
void aggiornaArticoli()
{
    aggiornaArticoliNegozio(
        QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare le categorie e le aliquote Iva ?"),
        [] {
            // The check must run before aggiungeIva, which reads the settings it found. The
            // question appears only with taxes on and prices entered net: a price of 122 that
            // includes 22% would then be sold at 148.84. Refusing makes the whole check false.
            return verifica()
                   && (!StatoWc().aggiungeIva()
                       || bv::domanda(QStringLiteral(
                           "Attenzione: il negozio calcola le imposte su prezzi inseriti al netto dell'IVA, mentre i prezzi "
                           "dell'archivio la comprendono già: i clienti pagherebbero l'IVA due volte. Impostare nel negozio "
                           "\"Sì, inserirò i prezzi comprensivi di imposta\". Si vuole proseguire comunque ?")));
        },
        [](StatoSincronizzatore& stato, Avanzamento& avanzamento) { return aggiornaNelNegozio(stato, *form_DB, &avanzamento); });
}

bool aggiornaNelNegozio(StatoSincronizzatore& stato, Tform_DB& db, Avanzamento* avanzamento)
{
    // The day the transfer started names the picture folders of the whole run.
    const QDate data = QDate::currentDate();
    ConnessioneMySql& c = stato.ConnessioneMySql;
    // A named local, so it lasts until the function returns or throws and covers the registries as
    // well as the articles.
    const TurnoTrasferimento turno(c, stato.mySql.database, "woocommerce");
    if (stato.AggiornaAnagrafiche == 1) {
        // The registries go before the articles, and a refusal here ends the run before any
        // article is written. Sizes and colours are separate transactions: if the colours are
        // refused, the sizes already committed stay.
        trasferisciCategorie(c, leggiVociAggiornate(*db.TableCategorie), StatoWc(), data);
        if (stato.TaglieColoriAttivi == 1) {
            trasferisciAttributo(c, Attributo::Taglia, leggiVociAggiornate(*db.TableTaglie));
            trasferisciAttributo(c, Attributo::Colore, leggiVociAggiornate(*db.TableColori));
        }
    }
    const DatiArchivio archivio = leggiArchivio(db, data);
    // Added before the writing starts, so the archive's warnings are kept even when trasferisci
    // throws.
    stato.AvvisiTrasferimento << archivio.avvisi;
    return trasferisci(c, StatoWc(), archivio, data, avanzamento);
}

}  // namespace shopsync::woocommerce
