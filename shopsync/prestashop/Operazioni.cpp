/*
 * Runs what the buttons do for a PrestaShop shop: sending articles, switching off those without
 * stock, uploading pictures and erasing what is on the web. Everything hangs on shared objects:
 * frmFtpUpload gives the FTP client and the bar, form_DB the archive, Stato() the MySQL connection
 * and StatoPs() the shop's settings. Pictures travel by FTP but are addressed by ids read from
 * MySQL, so a picture step needs both connections and must come before the rows holding those ids
 * are deleted. The two erasing buttons share azzera, which differs between them only in scope.
 */
#include "shopsync/prestashop/Operazioni.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/prestashop/Anagrafiche.h"
#include "shopsync/prestashop/Archivio.h"
#include "shopsync/prestashop/Azzeramento.h"
#include "shopsync/prestashop/Giacenze.h"
#include "shopsync/prestashop/Immagini.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/prestashop/Trasferimento.h"
#include "shopsync/prestashop/Verifica.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TfrmFtpUpload.h"

#include <QProgressBar>
#include <QSet>

#include <algorithm>

#include <memory>

namespace shopsync::prestashop {

namespace {


// The pictures of brands, suppliers or categories whose shop row the transfer made.
void immaginiCartella(ClienteFtp& ftp, const std::vector<Voce>& voci, const MappaMarcatori& negozio, const char* cartella,
                      Avanzamento& avanzamento)
{
    for (const Voce& v : voci) {
        const qint64 id = negozio.value(v.id, 0);
        // An archive record with no shop row maps to 0 and is skipped, since the shop id is what
        // the picture is sent under.
        if (id <= 0 || !esisteImmagine(v.immagine)) continue;
        // An FTP session keeps its current directory from one call to the next, so each picture
        // starts again from the initial one.
        prestashop::dirIniziale(ftp);
        uploadImmagineCartella(ftp, QString::fromLatin1(cartella), id, v.immagine, StatoPs().AltaRisoluzione == 1, &avanzamento);
    }
}

// Archivio takes what hangs on rows with Brenvolt_id above 0; Tutto takes rows without that marker
// too.
enum class Azzeramento { Archivio, Tutto };

// Reads the first column of each row, so the id must be the first thing selected. No rows give an
// empty list, and the caller's loop then does nothing.
QList<qint64> ids(ConnessioneMySql& c, const QString& sql, const char* fallimento)
{
    QList<qint64> out;
    for (const QVariantList& r : c.seleziona(sql, {}, QString::fromUtf8(fallimento)).righe) out << r.at(0).toLongLong();
    return out;
}

// Asks two separate questions, pictures first and data second; a no to the first still leads to
// the second. The order matters: the folders are found through ids in the very rows the second
// step deletes.
void azzera(Azzeramento tipo)
{
    const bool tutto = tipo == Azzeramento::Tutto;
    frmFtpUpload->SpeedButton1Click();
    if (!ApriConnessioneNegozio()) return;
    ConnessioneMySql& c = Stato().ConnessioneMySql;
    Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
    if (bv::domanda(tutto ? QStringLiteral("Vuoi cancellare TUTTE le immagini di categorie, marche, fornitori e prodotti presenti sul "
                                           "web, anche quelle non caricate da questo programma ?")
                          : QStringLiteral("Vuoi cancellare le immagini caricate da questo programma e presenti sul web ?"))) {
        // Leaves the whole operation, not just the pictures: the question about the data is not
        // asked either.
        if (frmFtpUpload->ErroreFtp == 1) return;
        const QString marcati = tutto ? QString() : QStringLiteral(" WHERE Brenvolt_id > 0");
        // With Tutto the marker filter is empty, so categories need a limit of their own: ids 1
        // and 2 are kept out, and 3 is the first one taken.
        const QList<qint64> categorie = ids(c, QStringLiteral("SELECT id_category FROM %1").arg(c.tabella(QStringLiteral("category")))
                                                   + (tutto ? QStringLiteral(" WHERE id_category > 2") : marcati),
                                            "Query di acquisizione categorie Fallita; Errore:");
        const QList<qint64> fornitori = ids(c, QStringLiteral("SELECT id_supplier FROM %1").arg(c.tabella(QStringLiteral("supplier"))) + marcati,
                                            "Query di acquisizione fornitori Fallita; Errore:");
        const QList<qint64> marche = ids(c, QStringLiteral("SELECT id_manufacturer FROM %1").arg(c.tabella(QStringLiteral("manufacturer"))) + marcati,
                                         "Query di acquisizione marche Fallita; Errore:");
        // This query tests no marker on the picture itself: a picture counts through the product
        // it is joined to.
        const QList<qint64> immagini =
            ids(c, tutto ? QStringLiteral("SELECT id_image FROM %1").arg(c.tabella(QStringLiteral("image")))
                         : QStringLiteral("SELECT i.id_image FROM %1 i INNER JOIN %2 p ON i.id_product = p.id_product WHERE p.Brenvolt_id > 0")
                               .arg(c.tabella(QStringLiteral("image")), c.tabella(QStringLiteral("product"))),
                "Query di acquisizione immagini articoli Fallita; Errore:");
        ClienteFtp& ftp = frmFtpUpload->IdFTPX();
        // One step for each id, matching the single passo in each loop below: 3 categories, 2
        // suppliers, 1 brand and 10 product pictures make 16.
        avanzamento.inizia(int(categorie.size() + fornitori.size() + marche.size() + immagini.size()));
        // These folder names must stay the same as those uploadImmagini sends to, or the pictures
        // would be looked for elsewhere.
        const std::pair<const QList<qint64>*, const char*> cartelle[] = {{&categorie, "c"}, {&fornitori, "su"}, {&marche, "m"}};
        QStringList nonLette;
        for (const auto& [elenco, cartella] : cartelle)
            for (const qint64 id : *elenco) {
                prestashop::dirIniziale(ftp);
                cancellaImmaginiCartella(ftp, QString::fromLatin1(cartella), id, &nonLette);
                avanzamento.passo();
            }
        for (const qint64 id : immagini) {
            prestashop::dirIniziale(ftp);
            svuotaCartellaImmagine(ftp, QStringLiteral("p"), id, &nonLette);
            avanzamento.passo();
        }
        avanzamento.termina();
        // The folders noted during both loops are reported together, once, instead of stopping the
        // run at each.
        if (const QString avviso = avvisoCartelleNascoste(nonLette); !avviso.isEmpty()) bv::messaggioAvviso(avviso);
    }
    avanzamento.ProgressBar1->setValue(0);
    if (!bv::domanda(tutto ? QStringLiteral("Vuoi eliminare dal web TUTTI i prodotti con immagini, combinazioni, giacenze e prezzi "
                                            "speciali, le marche, i fornitori, le categorie (tranne Root e Home) e i collegamenti del "
                                            "menu, anche quelli non caricati da questo programma ?")
                           : QStringLiteral("Vuoi eliminare gli articoli caricati da questo programma e presenti sul web ?")))
        return;
    if (tutto) cancellaCatalogo(c);
    else cancellaRigheMarcate(c);
    bv::messaggioAvviso(QStringLiteral("Dati cancellati con successo !"));
}

}  // namespace

void aggiornaArticoli()
{
    aggiornaArticoliNegozio(
        QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare Marche, Fornitori, le categorie, le aliquote Iva, le taglie e i colori ?"),
        verifica, [](StatoSincronizzatore& s, Avanzamento& avanzamento) {
            // The archive as it is now: another workstation may have changed it since the list was opened.
            rileggiArchivio(*form_DB);
            // Must follow rileggiArchivio: read before it, this copy would still hold the old
            // rows.
            const DatiArchivio d = leggiArchivio(*form_DB);
            return trasferisci(s, StatoPs(), d, s.AggiornaAnagrafiche == 1, &avanzamento);
        });
}

void disattivaArticoli()
{
    // The check comes first because it fills StatoPs(), which holds only its defaults until then.
    if (!verifica()) return;
    disattivaSenzaGiacenza(Stato(), StatoPs(), form_DB->Connessione);
    bv::messaggioAvviso(QStringLiteral("Records con giacenza a zero disattivati con successo !"));
}

void uploadImmagini()
{
    conFtp([] {
        Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
        avanzamento.ProgressBar1->setValue(0);
        if (!avviaUpload(verifica)) return;
        // The turn taken on this connection is a named local, so it lives until the end of the
        // lambda and spans the uploads and the clearing of old folders.
        ConnessioneMySql& c = Stato().ConnessioneMySql;
        // One workstation at a time removes what it cut short.
        const TurnoTrasferimento turno(c, Stato().mySql.database, "prestashop");
        ClienteFtp& ftp = frmFtpUpload->IdFTPX();
        const DatiArchivio d = leggiArchivio(*form_DB);
        // Asked before anything is counted, because the answer changes both the bar's total and
        // what is sent.
        const bool anagrafiche = bv::domanda(QStringLiteral("Vuoi effettuare l'Upload delle immagini delle Categorie e Marche e Fornitori ?"));
        const bool fornitori = StatoPs().MostraFornitori == 1;
        // The product pictures by their file name, as the transfer recorded it: products that share
        // a file each show it under their own image id.
        QHash<QString, QList<qint64>> perNome;
        // The join leaves out image rows whose product no longer exists. The result is used twice:
        // here to find ids by name, and after the upload to list the folders still in use.
        const RigheMySql im = c.seleziona(QStringLiteral("SELECT i.id_image, i.Brenvolt_Nome FROM %1 i INNER JOIN %2 p ON "
                                                         "i.id_product = p.id_product ORDER BY i.id_image")
                                              .arg(c.tabella(QStringLiteral("image")), c.tabella(QStringLiteral("product"))),
                                          {}, QStringLiteral("Query di acquisizione Articolo Id Fallita; Errore:"));
        // Names are case-folded on both sides: "Rossa.JPG" with id 12 and "rossa.jpg" with id 40
        // share one key holding both ids.
        for (const QVariantList& r : im.righe) perNome[r.at(1).toString().toCaseFolded()] << r.at(0).toLongLong();
        std::vector<std::pair<QString, qint64>> prodotti;
        QSet<QString> fatti;
        for (const Articolo& a : d.articoli) {
            // Each path is handled once, since its name already yields every image id. Three
            // articles with one path and two image rows give two uploads, not six.
            if (!esisteImmagine(a.immagine) || fatti.contains(a.immagine)) continue;
            fatti.insert(a.immagine);
            // A picture the transfer has not recorded finds no ids and adds nothing, so new
            // pictures need the transfer first.
            for (const qint64 id : perNome.value(nomeImmagine(a.immagine).toCaseFolded())) prodotti.push_back({a.immagine, id});
        }
        // Each picture goes with its variants; the bar counts the files at most.
        qint64 foto = qint64(prodotti.size());
        // Suppliers count only when the shop shows them, the same condition that decides their
        // upload below; otherwise the null pointer is passed over.
        if (anagrafiche)
            for (const auto* voci : {&d.categorie, &d.marche, fornitori ? &d.fornitori : nullptr})
                if (voci) foto += std::count_if(voci->begin(), voci->end(), [](const Voce& v) { return esisteImmagine(v.immagine); });
        const bool alta = StatoPs().AltaRisoluzione == 1;
        // A category's picture has the category page's size too.
        const qint64 pagine = anagrafiche ? std::count_if(d.categorie.begin(), d.categorie.end(), [](const Voce& v) { return esisteImmagine(v.immagine); }) : 0;
        // With 10 pictures, 3 of them categories', the total is 10 * 7 + 3 = 73, or 10 * 13 + 3 *
        // 2 = 136 in high resolution.
        avanzamento.inizia(int(foto * (1 + 6 + (alta ? 6 : 0)) + pagine * (alta ? 2 : 1)));
        if (anagrafiche) {
            // perMarcatore gives the shop's id for each archive id, which immaginiCartella looks
            // up for every record.
            immaginiCartella(ftp, d.categorie, perMarcatore(c, "category", "id_category"), "c", avanzamento);
            immaginiCartella(ftp, d.marche, perMarcatore(c, "manufacturer", "id_manufacturer"), "m", avanzamento);
            if (fornitori) immaginiCartella(ftp, d.fornitori, perMarcatore(c, "supplier", "id_supplier"), "su", avanzamento);
        }
        FileCaricati caricati(c);
        QStringList senzaCartella;
        for (const auto& [percorso, id] : prodotti) {
            prestashop::dirIniziale(ftp);
            // A picture whose folder could not be made is noted and the loop goes on, so one
            // refusal does not hold back the others.
            if (uploadImmagineProdotto(ftp, QStringLiteral("p"), id, percorso, StatoPs().AltaRisoluzione == 1, &caricati, &avanzamento)
                == EsitoImmagine::SenzaCartella)
                senzaCartella << percorso;
        }
        // The new pictures are in place: the folders of the ones they replaced, which this program
        // filled and no image row names any more, are emptied.
        QStringList nominati;
        // Built from every image row read, not only from the pictures just sent, so a folder still
        // in use is not taken for a replaced one.
        for (const QVariantList& r : im.righe) nominati << QStringLiteral("p/%1").arg(r.at(0).toLongLong());
        for (const QString& sostituita : caricati.sostituiti(nominati)) {
            prestashop::dirIniziale(ftp);
            // The entry reads like "p/57": dropping the first two characters leaves the image id,
            // 57.
            svuotaCartellaImmagine(ftp, QStringLiteral("p"), sostituita.mid(2).toLongLong());
            // Comes after the emptying: if that throws, the record remains and the folder can
            // still be found by a later run.
            caricati.dimentica(sostituita);
        }
        // A path sent under several image ids may have been noted once for each.
        senzaCartella.removeDuplicates();
        frmFtpUpload->concludiUpload(
            senzaCartella.isEmpty()
                ? QString()
                : QStringLiteral("Trasferimento terminato, ma queste immagini non sono state inviate: il server non permette di "
                                 "creare la loro cartella in \"p\".\n")
                      + senzaCartella.join(QLatin1Char('\n')));
    });
}

void azzeraArchivio()
{
    conFtp([] { azzera(Azzeramento::Archivio); });
}

void azzeraTutto()
{
    conFtp([] { azzera(Azzeramento::Tutto); });
}

void dirIniziale()
{
    // The argument picks the overload that takes an FTP client; this function takes none, so it
    // does not call itself.
    conFtp([] { prestashop::dirIniziale(frmFtpUpload->IdFTPX()); });
}

}  // namespace shopsync::prestashop
