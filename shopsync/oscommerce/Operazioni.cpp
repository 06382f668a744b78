/*
 * Carries out the buttons of the transfer and picture windows: each function checks that the work
 * can start, asks the user where needed, and hands over to the functions that talk to the shop.
 * They share the state behind Stato(), the archive's tables in form_DB, and the FTP session and
 * progress bar of frmFtpUpload. Those that use the FTP session run their body inside conFtp.
 */
#include "shopsync/oscommerce/Operazioni.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/oscommerce/Archivio.h"
#include "shopsync/oscommerce/Giacenze.h"
#include "shopsync/oscommerce/Immagini.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/oscommerce/Verifica.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"

#include <QProgressBar>

#include <memory>

namespace shopsync::oscommerce {

namespace {

// Adds the picture paths of a whole table, leaving out those esisteImmagine does not find. It
// moves the dataset's own cursor, so the record it stood on before is lost. Repeated paths stay in
// the list; caricaImmagini sends each name once.
void immaginiDi(bv::Dataset& q, QStringList& percorsi)
{
    for (q.first(); !q.eof(); q.next()) {
        const QString p = q.fieldByName(QStringLiteral("Immagine")).asString();
        if (esisteImmagine(p)) percorsi << p;
    }
    // Leaves the table on its first record instead of past the end.
    q.first();
}

// Asks two separate questions, pictures first and rows second: a no to the first still leads to
// the second, and a no to the second keeps the rows even when the pictures are gone.
void azzera(Azzeramento tipo)
{
    const bool tutto = tipo == Azzeramento::Tutto;
    frmFtpUpload->SpeedButton1Click();
    if (!ApriConnessioneNegozio()) return;
    Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
    if (bv::domanda(tutto ? QStringLiteral("Vuoi cancellare TUTTE le immagini di categorie, marche e prodotti presenti sul web, "
                                           "anche quelle non caricate da questo programma ?")
                          : QStringLiteral("Vuoi cancellare le immagini caricate da questo programma e presenti sul web ?"))) {
        // Leaves before any row is touched, so the shop still names the pictures for a later
        // attempt.
        if (frmFtpUpload->ErroreFtp == 1) return;
        // The names come from the shop's rows, so they have to be read before cancellaRighe
        // removes those rows.
        const QStringList nomi = immaginiDaCancellare(Stato().ConnessioneMySql, tipo);
        avanzamento.inizia(int(nomi.size()));
        QStringList nascoste;
        cancellaImmagini(frmFtpUpload->IdFTPX(), nomi, &avanzamento, &nascoste);
        avanzamento.termina();
        if (const QString avviso = avvisoCartelleNascoste(nascoste); !avviso.isEmpty()) bv::messaggioAvviso(avviso);
    }
    avanzamento.ProgressBar1->setValue(0);
    if (!bv::domanda(tutto ? QStringLiteral("Vuoi eliminare dal web TUTTI i prodotti, le descrizioni, le immagini, gli attributi, "
                                            "le offerte speciali, i valori di taglie e colori, le categorie e le marche, "
                                            "anche quelli non caricati da questo programma ?")
                           : QStringLiteral("Vuoi eliminare gli articoli caricati da questo programma e presenti sul web ?")))
        return;
    // A refused statement throws here, so the success message is shown only after the whole
    // deletion went through.
    cancellaRighe(Stato().ConnessioneMySql, tipo);
    bv::messaggioAvviso(QStringLiteral("Dati cancellati con successo !"));
}

}  // namespace

void aggiornaArticoli()
{
    aggiornaArticoliNegozio(
        QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare Marche, Categorie, le aliquote Iva, le taglie e i colori ?"),
        verifica, [](StatoSincronizzatore& s, Avanzamento& avanzamento) {
            // The archive as it is now: another workstation may have changed it since the list was opened.
            rileggiArchivio(*form_DB);
            // The flag decides whether brands, categories, VAT rates, sizes and colours are sent
            // ahead of the articles.
            return trasferisci(s, leggiArchivio(*form_DB), s.AggiornaAnagrafiche == 1, &avanzamento);
        });
}

void disattivaArticoli()
{
    if (!verifica()) return;
    disattivaSenzaGiacenza(Stato(), form_DB->Connessione);
    bv::messaggioAvviso(QStringLiteral("Records con giacenza a zero disattivati con successo !"));
}

void uploadImmagini()
{
    conFtp([] {
        Avanzamento& avanzamento = *frmFtpUpload->avanzamento;
        avanzamento.ProgressBar1->setValue(0);
        // The pictures go where the last check of the shop succeeded.
        if (!avviaUpload([] { return Stato().ErroreVerifica != 1; }) || !ApriConnessioneNegozio()) return;
        // One workstation at a time removes what it cut short.
        const TurnoTrasferimento turno(Stato().ConnessioneMySql, Stato().mySql.database, "oscommerce");
        // `turno` is a named object so that it lasts to the end of the lambda, covering both the
        // upload and the removal of old files. trasferisci takes its turn with the same database
        // and key.
        QStringList percorsi;
        if (bv::domanda(QStringLiteral("Vuoi effettuare l'Upload delle immagini delle Categorie e Marche e Fornitori ?"))) {
            immaginiDi(*form_DB->TableCategorie, percorsi);
            immaginiDi(*form_DB->TableMarche, percorsi);
        }
        // The articles' pictures go whatever the answer above; a no leaves out only those of
        // categories and brands.
        immaginiDi(*form_DB->TablePrezziar, percorsi);
        avanzamento.inizia(int(percorsi.size()));
        // The list also protects files: one sent earlier goes when neither it nor a row of the
        // shop names it. An exception here skips concludiUpload.
        caricaImmagini(frmFtpUpload->IdFTPX(), Stato().ConnessioneMySql, percorsi, &avanzamento);
        frmFtpUpload->concludiUpload();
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
    // The argument selects the overload from Immagini.h that works on a session, not this function
    // again.
    conFtp([] { oscommerce::dirIniziale(frmFtpUpload->IdFTPX()); });
}

}  // namespace shopsync::oscommerce
