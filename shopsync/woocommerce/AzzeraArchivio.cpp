#include "shopsync/woocommerce/AzzeraArchivio.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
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

// Deletes the picture of a URL and its copies from the folder the URL names below the start folder.
void cancellaImmagine(TfrmFtpUpload& f, const QString& url)
{
    const QChar barra = QLatin1Char('/');
    const QString cartella = EstraiCartella(url, barra), nome = EstraiNomeFile(url, barra);
    // A URL ending in "/" names no picture: its folder is left alone.
    if (cartella.isEmpty() || nome.isEmpty()) return;
    dirIniziale(f);
    ClienteFtp& ftp = f.IdFTPX();
    scendiCartella(ftp, ftp.cartellaCorrente(), cartella);
    for (const QString& file : fileDellImmagine(ftp.elencoNomi(), nome)) {
        try {
            ftp.elimina(file);
        } catch (const FtpError&) {
            // a file that cannot be deleted is passed over
        }
    }
}

}  // namespace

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
    const RigheMySql immagini = c.seleziona(QStringLiteral("SELECT %1.guid FROM %1 where %1.Brenvolt_id >0").arg(c.tabella(QStringLiteral("posts"))),
                                            {}, QStringLiteral("Query di acquisizione categorie Id Fallita; Errore:"));
    f.avanzamento->inizia(int(immagini.righe.size()));
    for (const QVariantList& riga : immagini.righe) {
        f.avanzamento->passo();
        cancellaImmagine(f, riga.at(0).toString());
    }
    cancellaRigheSincronizzatore(c);
    f.avanzamento->termina();
    bv::messaggioAvviso(QStringLiteral("Dati cancellati con successo !"));
}

}  // namespace shopsync::woocommerce
