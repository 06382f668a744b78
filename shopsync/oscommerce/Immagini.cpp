/*
 * Keeps the shop's pictures in line with the archive over FTP, and clears pictures and rows when
 * the shop is reset. An upload sends what the folder needs and then removes the pictures that were
 * replaced. For a reset the picture names come from the database, so they must be collected before
 * the rows holding them are deleted. Uploading and deleting pictures both work through a listing
 * of the remote folder, which is kept in step with each file sent.
 */
#include "shopsync/oscommerce/Immagini.h"

#include "core/Ftp.h"
#include "shopsync/oscommerce/Trasferimento.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace shopsync::oscommerce {

int caricaImmagini(ClienteFtp& ftp, ConnessioneMySql& c, const QStringList& percorsi, Avanzamento* avanzamento)
{
    FileCaricati caricati(c);
    CartellaRemota cartella(ftp);
    QSet<QString> fatti;
    int inviati = 0;
    for (const QString& percorso : percorsi) {
        const QString nome = nomeImmagine(percorso);
        // Names are compared without case, so "Foto.jpg" and "foto.jpg" count as one picture and
        // the first path wins. A path that gives no name is skipped.
        if (nome.isEmpty() || fatti.contains(nome.toCaseFolded())) continue;
        fatti.insert(nome.toCaseFolded());
        // A file this program sent earlier is sent again under the server's spelling.
        const QString remoto = cartella.trova(nome).isEmpty() ? nome : cartella.trova(nome);
        // The record of sent files is asked under both spellings, the server's and the archive's,
        // since either may be the one recorded.
        if (!daInviare(cartella, percorso, nome, {}, caricati.nostro(remoto) || caricati.nostro(nome))) continue;
        // Recorded before the upload: if the transfer breaks off, the name is already known as
        // this program's on the next run.
        caricati.registra(remoto);
        ftp.carica(percorso, remoto);
        cartella.inviato(remoto, QFileInfo(percorso).size());
        ++inviati;
        // Steps only for files sent; skipped ones do not move the progress.
        if (avanzamento) avanzamento->passo();
    }
    // The new pictures are in place: the ones they replaced go. The archive's own pictures stay
    // whether or not a transfer has named them yet.
    QStringList nominati = immaginiDaCancellare(c, Azzeramento::Tutto);
    // Added to every picture name the shop's tables hold, marked or not, so that none of these is
    // taken for a replaced one.
    for (const QString& percorso : percorsi) nominati << nomeImmagine(percorso);
    caricati.togliSostituiti(cartella, nominati);
    return inviati;
}

void dirIniziale(ClienteFtp& ftp)
{
    risaliACartella(ftp, {QStringLiteral("IMAGES")});
}

// Collects the picture names of categories, manufacturers and products, each once, in the order
// the tables are read. With `Archivio` only rows carrying a marker count; any other kind takes all
// rows. The additional product pictures are picked through the marker of their product, by a join.
QStringList immaginiDaCancellare(ConnessioneMySql& c, Azzeramento tipo)
{
    const bool marcati = tipo == Azzeramento::Archivio;
    const QString soloMarcati = marcati ? QStringLiteral(" WHERE Brenvolt_id > 0") : QString();
    const QString prodotti = QStringLiteral("Query di acquisizione prodotti Fallita; Errore:");
    const struct {
        QString sql;
        QString fallimento;
    } letture[] = {
        {QStringLiteral("SELECT categories_image FROM %1").arg(c.tabella(QStringLiteral("categories"))) + soloMarcati,
         QStringLiteral("Query di acquisizione categorie Fallita; Errore:")},
        {QStringLiteral("SELECT manufacturers_image FROM %1").arg(c.tabella(QStringLiteral("manufacturers"))) + soloMarcati,
         QStringLiteral("Query di acquisizione marche Fallita; Errore:")},
        {marcati ? QStringLiteral("SELECT i.image FROM %1 i INNER JOIN %2 p ON i.products_id = p.products_id "
                                  "WHERE p.Brenvolt_id > 0")
                       .arg(c.tabella(QStringLiteral("products_images")), c.tabella(QStringLiteral("products")))
                 : QStringLiteral("SELECT image FROM %1").arg(c.tabella(QStringLiteral("products_images"))),
         prodotti},
        {QStringLiteral("SELECT products_image FROM %1").arg(c.tabella(QStringLiteral("products"))) + soloMarcati, prodotti},
    };
    QStringList nomi;
    QSet<QString> visti;
    for (const auto& l : letture)
        for (const QVariantList& r : c.seleziona(l.sql, {}, l.fallimento).righe) {
            const QString n = r.at(0).toString();
            // A null picture reads as an empty string and is dropped here. The comparison is
            // exact, so names that differ only in case both stay in the list.
            if (!n.isEmpty() && !visti.contains(n)) {
                visti.insert(n);
                nomi << n;
            }
        }
    return nomi;
}

// Deletes the named pictures the folder has and returns how many really went; a name not found is
// no error. `avanzamento` and `nascoste` may be null.
int cancellaImmagini(ClienteFtp& ftp, const QStringList& nomi, Avanzamento* avanzamento, QStringList* nascoste)
{
    // A folder that lists nothing is asked for each name: a server lists one it will not let the
    // user read as empty.
    CartellaRemota cartella(ftp);
    int cancellati = 0;
    for (const QString& n : nomi) {
        // Steps for every name, found or not, so a full run makes as many steps as there are
        // names.
        if (avanzamento) avanzamento->passo();
        if (const QString remoto = cartella.trova(n); !remoto.isEmpty() && togliSePresente(cartella, remoto)) ++cancellati;
    }
    // Deleting something in a folder that listed nothing proves that its listing hides files, so
    // the folder is reported to the caller.
    if (cartella.senzaElenco() && cancellati > 0 && nascoste) *nascoste << ftp.cartellaCorrente();
    return cancellati;
}

// Empties the shop's tables whole with `Tutto`; otherwise deletes the marked rows and what depends
// on them, in one transaction.
void cancellaRighe(ConnessioneMySql& c, Azzeramento tipo)
{
    const QString fallimento = QStringLiteral("Cancellazione dei dati fallita; Errore:");
    if (tipo == Azzeramento::Tutto) {
        // Truncation commits by itself: each table is emptied on its own.
        const char* tabelle[] = {"products", "products_attributes", "products_attributes_download", "products_description",
                                 "products_images", "products_options_values", "products_options_values_to_products_options",
                                 "products_to_categories", "specials", "categories", "categories_description",
                                 "manufacturers", "manufacturers_info"};
        // A failure halfway leaves the tables before it already empty.
        for (const char* t : tabelle)
            c.esegui(QStringLiteral("TRUNCATE TABLE %1").arg(c.tabella(QString::fromLatin1(t))), {}, fallimento);
        return;
    }
    // What hangs on a marked row goes with it, through the row's own key.
    const struct {
        // The order of the entries matters: a dependent table comes before its parent, because the
        // join needs the parent's marked rows to still be there. Downloads therefore go before
        // attributes, and attributes before products. An entry without a parent is a table that
        // carries the marker itself.
        const char* figlia;
        const char* madre;
        const char* chiave;
    } dipendenti[] = {
        {"categories_description", "categories", "categories_id"},
        {"products_to_categories", "categories", "categories_id"},
        {"products_to_categories", "products", "products_id"},
        {"categories", nullptr, nullptr},
        {"manufacturers_info", "manufacturers", "manufacturers_id"},
        {"manufacturers", nullptr, nullptr},
        {"specials", "products", "products_id"},
        {"products_attributes_download", "products_attributes", "products_attributes_id"},
        {"products_attributes", "products", "products_id"},
        {"products_description", "products", "products_id"},
        {"products_images", "products", "products_id"},
        {"products", nullptr, nullptr},
    };
    TransazioneMySql t(c);
    for (const auto& d : dipendenti) {
        const QString figlia = c.tabella(QString::fromLatin1(d.figlia));
        if (!d.madre) {
            c.esegui(QStringLiteral("DELETE FROM %1 WHERE Brenvolt_id > 0").arg(figlia), {}, fallimento);
            continue;
        }
        const QString madre = c.tabella(QString::fromLatin1(d.madre)), chiave = QString::fromLatin1(d.chiave);
        // A download hangs on an attribute, which hangs on the product.
        const QString condizione = QString::fromLatin1(d.madre) == QLatin1String("products_attributes")
                                       ? QStringLiteral("m.products_id IN (SELECT products_id FROM %1 WHERE Brenvolt_id > 0)")
                                             .arg(c.tabella(QStringLiteral("products")))
                                       : QStringLiteral("m.Brenvolt_id > 0");
        // Only the child's rows `f` are deleted; `m` merely selects them. The links of a marked
        // category thus go even for an unmarked product, which itself stays.
        c.esegui(QStringLiteral("DELETE f FROM %1 f INNER JOIN %2 m ON f.%3 = m.%3 WHERE %4").arg(figlia, madre, chiave, condizione),
                 {}, fallimento);
    }
    // Reached only when every table has been done, so the deletions are confirmed together.
    t.conferma();
}

}  // namespace shopsync::oscommerce
