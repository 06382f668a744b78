/*
 * Carries out the Magento program's operations: sending articles, switching off those without
 * stock, uploading pictures, and removing either the program's own data or the whole catalogue.
 * They share the connection and settings in Stato(), the tables of form_DB and the progress bar
 * and FTP client of frmFtpUpload. The shop's ids from Id() are used once verifica has passed, and
 * a failed check ends the operation. Work on the server's folders runs inside conFtp and moves by
 * relative steps, so the order of the folder changes matters.
 */
#include "shopsync/magento/Operazioni.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/magento/Archivio.h"
#include "shopsync/magento/Azzeramento.h"
#include "shopsync/magento/GiacenzaZero.h"
#include "shopsync/magento/Immagini.h"
#include "shopsync/magento/Trasferimento.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"

#include <QSet>

#include <QProgressBar>

#include <memory>

namespace shopsync::magento {

namespace {


// The category pictures of the list whose category is in the shop.
QStringList immaginiCategorie(ConnessioneMySql& c, const IdMagento& id)
{
    // The shop's category ids are read once into a set, so the loop below needs no query for each
    // row.
    QSet<qint64> presenti;
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT value FROM %1 WHERE attribute_id = ?")
                                                 .arg(c.tabella(QStringLiteral("catalog_category_entity_int"))),
                                             {id.brenvoltCategoria}, QStringLiteral("Query di acquisizione categorie Id Fallita; Errore:"))
                                    .righe)
        presenti.insert(r.at(0).toLongLong());
    QStringList percorsi;
    bv::Dataset& q = *form_DB->TableCategorie;
    for (q.first(); !q.eof(); q.next()) {
        const QString p = q.fieldByName(QStringLiteral("Immagine")).asString();
        if (esisteImmagine(p) && presenti.contains(q.fieldByName(QStringLiteral("ID")).asLargeInt())) percorsi << p;
    }
    // The table is shared with the rest of the program: its cursor goes back to the first row
    // instead of staying past the end.
    q.first();
    return percorsi;
}

}  // namespace

// Hands the question, the check and the transfer itself to aggiornaArticoliNegozio, which takes
// the last two as functions to call.
void aggiornaArticoli()
{
    aggiornaArticoliNegozio(
        QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare Marche, Fornitori, le categorie e le aliquote Iva ?"),
        verifica, [](StatoSincronizzatore& s, Avanzamento& avanzamento) {
            // The ids and the archive are read inside the lambda, when the transfer runs, so they
            // are as fresh as the run; the current date goes to leggiArchivio at the same moment.
            return trasferisci(s, Id(), leggiArchivio(*form_DB, QDate::currentDate()), s.AggiornaAnagrafiche == 1, &avanzamento);
        });
}

// The check comes before Id() is used, and the count that disattivaSenzaGiacenza returns goes into
// the closing message.
void disattivaArticoli()
{
    if (!verifica()) return;
    const int n = disattivaSenzaGiacenza(Stato(), Id(), form_DB->Connessione);
    bv::messaggioAvviso(QStringLiteral("Records con giacenza a zero disattivati con successo !\nProdotti disattivati: %1").arg(n));
}

void uploadImmagini()
{
    // A return inside the lambda leaves the lambda alone: control goes back to conFtp, here and in
    // the other operations built on it.
    conFtp([] {
        Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
        avanzamento.ProgressBar1->setValue(0);
        if (!avviaUpload(verifica)) return;
        // One workstation at a time removes what it cut short.
        const TurnoTrasferimento turno(Stato().ConnessioneMySql, Stato().mySql.database, "magento");
        // The turn taken just above is held by a local object until the lambda ends, so it covers
        // both the uploads and the removal of replaced pictures.
        ClienteFtp& ftp = frmFtpUpload->IdFTPX();
        magento::dirIniziale(ftp);
        // Saying no skips the categories only; the article pictures are uploaded in either case.
        if (bv::domanda(QStringLiteral("Vuoi effettuare l'Upload delle immagini delle Categorie ?"))) {
            ftp.cambiaCartella(QStringLiteral(".."));
            entraInCartella(ftp, QStringLiteral("category"), true);
            caricaImmaginiCategorie(ftp, immaginiCategorie(Stato().ConnessioneMySql, Id()));
        }
        // "category" and "product" lie side by side: one step up, from the starting folder or from
        // "category", leads to where "product" is entered.
        ftp.cambiaCartella(QStringLiteral(".."));
        ftp.cambiaCartella(QStringLiteral("product"));
        // A picture shared by several articles goes once.
        QStringList percorsi;
        bv::Dataset& q = *form_DB->TablePrezziar;
        for (q.first(); !q.eof(); q.next()) {
            const QString p = q.fieldByName(QStringLiteral("Immagine")).asString();
            if (esisteImmagine(p) && !percorsi.contains(p)) percorsi << p;
        }
        q.first();
        ConnessioneMySql& c = Stato().ConnessioneMySql;
        // The same record goes to each upload and is then asked which pictures were replaced, so
        // it has to outlive both loops.
        FileCaricati caricati(c);
        avanzamento.inizia(int(percorsi.size()));
        for (const QString& p : percorsi) {
            caricaImmagineArticolo(ftp, p, &caricati);
            avanzamento.passo();
        }
        // The new pictures are in place: the ones they replaced go. The archive's own pictures stay
        // whether or not a transfer has named them yet.
        QStringList nominati;
        // Collects the names still in use, which sostituiti takes into account. The list uses
        // remote names, not local paths, and the gallery's values are cut to their last part to
        // match: "/a/b/foto.jpg" gives "foto.jpg".
        for (const QString& p : percorsi) nominati << nomeRemoto(p);
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT value FROM %1")
                                                     .arg(c.tabella(QStringLiteral("catalog_product_entity_media_gallery"))),
                                                 {}, QStringLiteral("Query delle immagini dei prodotti fallita; Errore:"))
                                        .righe)
            nominati << r.at(0).toString().section(QLatin1Char('/'), -1);
        // A file the server will not delete stays in the record: the next upload tries again.
        QStringList rimaste;
        for (const QString& sostituita : caricati.sostituiti(nominati)) {
            // A name is forgotten only after its file is deleted; the other way round, a failed
            // deletion would lose track of the file.
            if (cancellaImmagineArticolo(ftp, sostituita)) caricati.dimentica(sostituita);
            else rimaste << sostituita;
        }
        frmFtpUpload->concludiUpload(rimaste.isEmpty() ? QString()
                                                       : QStringLiteral("Trasferimento terminato, ma il server non ha lasciato cancellare "
                                                                        "i file di queste immagini sostituite, che restano sul server "
                                                                        "(l'upload seguente riprova):\n")
                                                             + rimaste.join(QLatin1Char('\n')));
    });
}

// Removes what this program put in the shop, in two steps confirmed separately: first the picture
// files, then the articles. Saying no to the pictures still leads to the question about the
// articles.
void azzeraArchivio()
{
    conFtp([] {
        frmFtpUpload->SpeedButton1Click();
        // The ids of this shop tell what the synchroniser made: without them nothing is removed.
        if (!verifica()) return;
        ConnessioneMySql& c = Stato().ConnessioneMySql;
        Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
        if (bv::domanda(QStringLiteral("Vuoi cancellare le immagini caricate da questo programma e presenti sul web ?"))) {
            // An FTP error ends the whole operation, so the articles are not offered for deletion
            // either.
            if (frmFtpUpload->ErroreFtp == 1) return;
            // The picture names are gathered through the shop connection before cancellaArchivio,
            // further down, works on the same connection.
            const ImmaginiNegozio immagini = immaginiCaricate(c, Id());
            ClienteFtp& ftp = frmFtpUpload->IdFTPX();
            magento::dirIniziale(ftp);
            ftp.cambiaCartella(QStringLiteral(".."));
            // The bar counts both kinds: 3 category and 40 product pictures make 43 steps. The
            // category ones are left to cancellaImmaginiCategorie, which gets the bar; the product
            // ones are stepped here.
            avanzamento.inizia(int(immagini.categorie.size() + immagini.prodotti.size()));
            // The step back up is taken only if the folder was entered, so "product" is reached
            // from the parent folder in both cases.
            if (entraInCartella(ftp, QStringLiteral("category"), true)) {
                cancellaImmaginiCategorie(ftp, immagini.categorie, &avanzamento);
                ftp.cambiaCartella(QStringLiteral(".."));
            }
            ftp.cambiaCartella(QStringLiteral("product"));
            QStringList rimaste;
            for (const QString& n : immagini.prodotti) {
                // A file that cannot be deleted does not stop the loop; its name is kept for the
                // warning, after which the operation goes on.
                if (!cancellaImmagineArticolo(ftp, n)) rimaste << n;
                avanzamento.passo();
            }
            avanzamento.termina();
            if (!rimaste.isEmpty())
                bv::messaggioAvviso(QStringLiteral("Il server non ha lasciato cancellare i file di queste immagini, che restano sul server:\n")
                                    + rimaste.join(QLatin1Char('\n')));
        }
        if (!bv::domanda(QStringLiteral("Vuoi eliminare gli articoli caricati da questo programma e presenti sul web ?"))) return;
        cancellaArchivio(c, Id());
        avanzamento.ProgressBar1->setValue(0);
        bv::messaggioAvviso(QStringLiteral("Dati cancellati con successo !"));
    });
}

// Empties the shop whoever loaded its content, again with one confirmation for the files and
// another for the database; refusing the first does not skip the second.
void azzeraTutto()
{
    conFtp([] {
        frmFtpUpload->SpeedButton1Click();
        // The colour, size and manufacturer options go by the ids the check finds.
        if (!verifica()) return;
        if (bv::domanda(QStringLiteral("Vuoi cancellare TUTTE le immagini di categorie e prodotti presenti sul web, anche quelle "
                                       "non caricate da questo programma ?"))) {
            if (frmFtpUpload->ErroreFtp == 1) return;
            ClienteFtp& ftp = frmFtpUpload->IdFTPX();
            // The names the shop itself mentions are gathered before its data is cleared below,
            // and go to svuotaCartella along with each folder.
            const ImmaginiNegozio nominate = immaginiNominate(Stato().ConnessioneMySql, Id());
            magento::dirIniziale(ftp);
            ftp.cambiaCartella(QStringLiteral(".."));
            entraInCartella(ftp, QStringLiteral("category"), true);
            // What a folder that lists nothing may still hold, which no listing shows.
            QStringList nascoste;
            // Files only: sub-folders of "category" are not the shop's category pictures.
            if (!svuotaCartella(ftp, nominate.categorie, true, false)) nascoste << ftp.cartellaCorrente();
            ftp.cambiaCartella(QStringLiteral(".."));
            ftp.cambiaCartella(QStringLiteral("product"));
            // The letter folders and whatever else is a folder there; files lying in "product" stay.
            if (!svuotaCartella(ftp, nominate.prodotti, false, true)) nascoste << ftp.cartellaCorrente();
            // Holds none, one or two folders. One gives "vuota la cartella «a»", two give "vuote
            // le cartelle «a» e «b»", the joining text closing and reopening the quotes. The
            // warning does not stop the database step.
            if (!nascoste.isEmpty())
                bv::messaggioAvviso(
                    QStringLiteral("Cancellazione delle immagini incompleta: il server mostra %1 a questo utente, che può "
                                   "scrivervi ma non leggerne l'elenco dei file. Sono stati cancellati i file che il negozio nomina, "
                                   "ma gli altri possono essere rimasti sul server. Abilitare sul server, per questo utente, la "
                                   "lettura delle cartelle e ripetere la cancellazione delle immagini.")
                        .arg(nascoste.size() == 1 ? QStringLiteral("vuota la cartella «%1»").arg(nascoste.front())
                                                  : QStringLiteral("vuote le cartelle «%1»").arg(nascoste.join(QStringLiteral("» e «")))));
        }
        if (!bv::domanda(QStringLiteral("Vuoi eliminare dal web TUTTI gli ordini, le fatture, le note di credito, le spedizioni, "
                                        "i carrelli, le regole prezzo, le recensioni e l'intero catalogo (prodotti, categorie tranne "
                                        "Root e Generale, taglie, colori, marche e aliquote Iva), anche quelli non caricati da "
                                        "questo programma ? I clienti restano.")))
            return;
        Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
        azzeraNegozio(Stato().ConnessioneMySql, Stato().mySql.database, Id(), &avanzamento);
        avanzamento.ProgressBar1->setValue(0);
        bv::messaggioAvviso(QStringLiteral("Dati cancellati con successo !"));
    });
}

// Opens the FTP work and passes its client to the overload that takes one; neither the shop check
// nor the ids are needed here.
void dirIniziale()
{
    conFtp([] { magento::dirIniziale(frmFtpUpload->IdFTPX()); });
}

}  // namespace shopsync::magento
