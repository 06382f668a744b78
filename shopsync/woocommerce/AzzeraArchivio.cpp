#include "shopsync/woocommerce/AzzeraArchivio.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/CartelleFtp.h"
#include "shopsync/woocommerce/Operazioni.h"
#include "shopsync/woocommerce/Verifica.h"


namespace shopsync::woocommerce {

namespace {

// Upper case for a to z only: other letters are compared as they are.
QString maiuscoloAscii(QString t)
{
    for (QChar& c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return t;
}

QString senzaEstensione(const QString& nome)
{
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    return punto < 0 ? nome : nome.left(punto);
}

struct Cancellazione {
    const char* sql;
    const char* tabella;
    const char* messaggio;
};
// The rows that hang on the synchroniser's posts and terms go before them.
const Cancellazione kCancellazioni[] = {
    {"DELETE {t} FROM {t} inner join {posts} on {t}.product_id={posts}.ID where {posts}.Brenvolt_id>0", "wc_product_meta_lookup",
     "Query di eliminazione wc_product_meta_lookup Fallita; Errore:"},
    {"DELETE FROM {t} where Brenvolt_id>0", "term_taxonomy", "Query di eliminazione term_taxonomy Fallita; Errore:"},
    {"DELETE {t} FROM {t} inner join {posts} on {t}.object_id={posts}.ID where {posts}.Brenvolt_id>0", "term_relationships",
     "Query di eliminazione term_relationships Fallita; Errore:"},
    {"DELETE {t} FROM {t} inner join {terms} on {t}.category_tree_id={terms}.term_id where {terms}.Brenvolt_id>0", "wc_category_lookup",
     "Query di eliminazione wc_category_lookup Fallita; Errore:"},
    {"DELETE {t} FROM {t} inner join {terms} on {t}.term_id={terms}.term_id where {terms}.Brenvolt_id>0", "termmeta",
     "Query di eliminazione termmeta Fallita; Errore:"},
    {"DELETE FROM {t} where {t}.Brenvolt_id>0", "terms", "Query di eliminazione terms Fallita; Errore:"},
    {"DELETE {t} FROM {t} inner join {posts} on {t}.post_id={posts}.ID where {posts}.Brenvolt_id>0", "postmeta",
     "Query di eliminazione postmeta Fallita; Errore:"},
    {"DELETE FROM {t} where {t}.Brenvolt_id>0", "posts", "Query di eliminazione posts Fallita; Errore:"},
};

// What the reset could not be sure it deleted: the folders whose listing hid the files it found
// there by name, and the files the server would not delete.
struct Restanti {
    QStringList nascoste, rifiutati;
};

// Deletes the picture of a URL and its copies from the folder the URL names below the start folder.
// A folder that lists nothing (a server lists one the user may write but not read as empty) is
// asked for each name the upload gave them.
void cancellaImmagine(TfrmFtpUpload& f, const QString& url, Restanti& restanti)
{
    const QChar barra = QLatin1Char('/');
    const QString cartella = EstraiCartella(url, barra), nome = EstraiNomeFile(url, barra);
    // A URL ending in "/" names no picture: its folder is left alone.
    if (cartella.isEmpty() || nome.isEmpty()) return;
    dirIniziale(f);
    ClienteFtp& ftp = f.IdFTPX();
    scendiCartella(ftp, ftp.cartellaCorrente(), cartella);
    CartellaRemota remota(ftp);
    const QString qui = ftp.cartellaCorrente();
    const auto rifiutato = [&](const QString& file) { restanti.rifiutati << (qui.endsWith(barra) ? qui : qui + barra) + file; };
    if (!remota.senzaElenco()) {
        for (const QString& file : fileDellImmagine(remota.elencati(), nome)) {
            try {
                ftp.elimina(file);
            } catch (const FtpError&) {
                rifiutato(file);
            }
        }
        return;
    }
    bool trovati = false;
    for (const QString& file : fileInviatiDellImmagine(nome)) {
        try {
            trovati = togliSePresente(remota, file) || trovati;
        } catch (const FtpError&) {
            rifiutato(file);
            trovati = true;
        }
    }
    if (trovati) restanti.nascoste << qui;
}

}  // namespace

QStringList fileInviatiDellImmagine(const QString& nomeImmagine)
{
    QStringList nomi{nomeImmagine};
    for (const CopiaImmagine& c : kCopieImmagine) nomi << NomeCopiaImmagine(nomeImmagine, c.suffisso);
    return nomi;
}

QStringList fileDellImmagine(const QStringList& elenco, const QString& nomeImmagine)
{
    const QString chiave = maiuscoloAscii(senzaEstensione(nomeImmagine));
    QStringList nomi;
    if (chiave.isEmpty()) return nomi;
    for (const QString& voce : elenco) {
        const QString nome = EstraiNomeFile(voce, QLatin1Char('/'));
        const QString n = maiuscoloAscii(senzaEstensione(nome));
        bool suo = n == chiave;
        for (const CopiaImmagine& c : kCopieImmagine) suo = suo || n == chiave + maiuscoloAscii(QLatin1String(c.suffisso));
        if (suo) nomi << nome;
    }
    return nomi;
}

void cancellaRigheSincronizzatore(ConnessioneMySql& c)
{
    const QString posts = c.tabella(QStringLiteral("posts")), terms = c.tabella(QStringLiteral("terms"));
    c.esegui(QStringLiteral("START TRANSACTION"), {}, QLatin1String(kCancellazioni[0].messaggio));
    try {
        for (const Cancellazione& d : kCancellazioni) {
            // The lookup tables of later shop versions only where the shop has them.
            if (QLatin1String(d.tabella).startsWith(QLatin1String("wc_")) && !c.haTabella(QLatin1String(d.tabella))) continue;
            const QString sql = QString::fromLatin1(d.sql)
                                    .replace(QLatin1String("{t}"), c.tabella(QLatin1String(d.tabella)))
                                    .replace(QLatin1String("{posts}"), posts)
                                    .replace(QLatin1String("{terms}"), terms);
            c.esegui(sql, {}, QLatin1String(d.messaggio));
        }
    } catch (const ErroreMySql&) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
    c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Query di eliminazione posts Fallita; Errore:"));
}

// The picture files of the synchroniser's posts on the FTP server, then its rows.
void azzeraArchivio()
{
    TfrmFtpUpload& f = *frmFtpUpload;
    f.SpeedButton1Click();
    if (!ApriConnessioneNegozio()) return;
    if (!bv::domanda(QStringLiteral("Vuoi cancellare dal negozio tutto ciò che questo programma vi ha caricato: prodotti, varianti, "
                                    "categorie, taglie, colori e le loro immagini presenti sul web ?")))
        return;
    if (f.ErroreFtp == 1) return;

    ConnessioneMySql& c = Stato().ConnessioneMySql;
    // The pictures' posts alone: a product's address names no file.
    const RigheMySql immagini = c.seleziona(QStringLiteral("SELECT %1.guid FROM %1 where %1.Brenvolt_id >0 and %1.post_type = 'attachment'")
                                                .arg(c.tabella(QStringLiteral("posts"))),
                                            {}, QStringLiteral("Query di acquisizione categorie Id Fallita; Errore:"));
    f.avanzamento->inizia(int(immagini.righe.size()));
    Restanti restanti;
    for (const QVariantList& riga : immagini.righe) {
        f.avanzamento->passo();
        cancellaImmagine(f, riga.at(0).toString(), restanti);
    }
    // Once the rows are gone no reset finds those files again: the user may stop here.
    QStringList avvisi;
    if (const QString avviso = avvisoCartelleNascoste(restanti.nascoste); !avviso.isEmpty()) avvisi << avviso;
    if (!restanti.rifiutati.isEmpty())
        avvisi << QStringLiteral("Il server non ha lasciato cancellare i file di queste immagini, che restano sul server:\n")
                      + restanti.rifiutati.join(QLatin1Char('\n'));
    if (!avvisi.isEmpty()
        && !bv::domanda(avvisi.join(QStringLiteral("\n\n"))
                        + QStringLiteral("\n\nVuoi eliminare comunque ora dal negozio i prodotti, le varianti e le categorie di questo "
                                         "programma ? Dopo, l'azzeramento non troverà più i file rimasti; con «No» restano nel negozio e "
                                         "l'azzeramento si può ripetere."))) {
        f.avanzamento->termina();
        return;
    }
    cancellaRigheSincronizzatore(c);
    f.avanzamento->termina();
    bv::messaggioAvviso(QStringLiteral("Dati cancellati con successo !"));
}

}  // namespace shopsync::woocommerce
