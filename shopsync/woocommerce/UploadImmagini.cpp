#include "shopsync/woocommerce/UploadImmagini.h"

#include "core/Ftp.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/AzzeraArchivio.h"
#include "shopsync/woocommerce/CartelleFtp.h"
#include "shopsync/woocommerce/Operazioni.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>

#include <functional>

namespace shopsync::woocommerce {

namespace {

class Upload {
public:
    explicit Upload(TfrmFtpUpload& f) : f(f), ftp(f.IdFTPX()) {}

    // The picture of a row into the folder its address names, with its copies, unless it is
    // whole there with every copy, or a file of its name of another size may be the shop owner's
    // (an address not in `caricati`, where it is recorded before the first file goes). The
    // copies go first and the picture last, so that a whole picture vouches for them. True when
    // it was sent.
    bool invia(const QString& immagine, const QString& guid, const QString& base, FileCaricati* caricati)
    {
        if (!esisteImmagine(immagine) || guid.isEmpty()) return false;
        const QChar barra = QLatin1Char('/');
        const QString cartella = EstraiCartella(guid, barra);
        dirIniziale(f);
        const QString nome = QFileInfo(immagine).fileName();
        QStringList copie;
        if (RidimensionabileImmagine(immagine))
            for (const CopiaImmagine& copia : kCopieImmagine) copie << NomeCopiaImmagine(immagine, copia.suffisso);
        if (!cartella.isEmpty()) {
            // The month a picture's address names is the transfer's, not today's.
            const bool nuova = scendiCartella(ftp, base.isEmpty() ? ftp.cartellaCorrente() : base, cartella, true);
            CartellaRemota remota(ftp, nuova);
            if (!daInviare(remota, immagine, nome, copie, caricati && caricati->nostro(guid))) return false;
            if (caricati) caricati->registra(guid);
            togliPerRifare(ftp, remota, nome);
        } else if (caricati) {
            caricati->registra(guid);
        }
        // The copies WordPress names in the picture's metadata.
        for (const CopiaImmagine& copia : kCopieImmagine)
            if (const QString fatta = CopiaInAttesa(ftp, immagine, copia.lato, copia.lato); !fatta.isEmpty())
                f.invia(fatta, NomeCopiaImmagine(immagine, copia.suffisso), false);
        QThread::msleep(100);
        f.invia(immagine, nome, false);
        return true;
    }

    // Deletes an article picture this program sent, by its address, with its copies; a folder or
    // file gone already is no error.
    void togli(const QString& guid)
    {
        const QChar barra = QLatin1Char('/');
        const QString nome = EstraiNomeFile(guid, barra);
        dirIniziale(f);
        try {
            scendiCartella(ftp, ftp.cartellaCorrente(), EstraiCartella(guid, barra));
        } catch (const FtpError&) {
            return;
        }
        CartellaRemota cartella(ftp);
        for (const QString& n : fileInviatiDellImmagine(nome)) togliSePresente(cartella, n);
    }

private:
    TfrmFtpUpload& f;
    ClienteFtp& ftp;
};

void perOgniRiga(bv::Dataset& q, Avanzamento& avanzamento, const std::function<void(bv::Dataset&)>& f)
{
    for (q.first(); !q.eof(); q.next()) {
        avanzamento.passo();
        f(q);
    }
}

}  // namespace

IndirizziImmagini leggiIndirizziImmagini(ConnessioneMySql& c)
{
    IndirizziImmagini i;
    const QString posts = c.tabella(QStringLiteral("posts")), meta = c.tabella(QStringLiteral("postmeta")),
                  terms = c.tabella(QStringLiteral("terms"));
    // Newest first: of several the first (lowest id) wins.
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT pcat.Brenvolt_id, pcat.guid FROM %1 as pcat where pcat.post_status='inherit' and "
                                    "pcat.post_type='attachment' and pcat.Brenvolt_id in (select Brenvolt_id from %2) "
                                    "order by pcat.ID desc").arg(posts, terms),
                     {}, QStringLiteral("Query di acquisizione categorie Id Fallita; Errore:")).righe)
        i.categorie.insert(r.at(0).toLongLong(), r.at(1).toString());
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT m.meta_value, timage.guid FROM %1 as prima inner join %1 as timage on "
                                    "prima.ID=timage.post_parent inner join %2 m on prima.ID=m.post_id where m.meta_key='_sku' "
                                    "and timage.post_type='attachment' order by timage.ID desc").arg(posts, meta),
                     {}, QStringLiteral("Query di acquisizione Articoli Id Fallita; Errore:")).righe)
        i.perCodice.insert(r.at(0).toString().toCaseFolded(), r.at(1).toString());
    for (const QVariantList& r :
         c.seleziona(QStringLiteral("SELECT p.Brenvolt_id, p.guid FROM %2 m inner join %1 p on p.ID=m.post_id where "
                                    "m.meta_key='_wp_attached_file' and p.Brenvolt_id>0 order by p.ID desc").arg(posts, meta),
                     {}, QStringLiteral("Query di acquisizione Articoli 2 Id Fallita; Errore:")).righe)
        i.perArticolo.insert(r.at(0).toLongLong(), r.at(1).toString());
    return i;
}

// The check, then every category (when asked for) and article picture that is not whole on the
// server yet, into the folder its address names (made when missing), with its five copies.
void uploadImmagini()
{
    TfrmFtpUpload& f = *frmFtpUpload;
    Avanzamento& avanzamento = *f.avanzamento;
    bv::Dataset& categorie = *form_DB->TableCategorie;
    bv::Dataset& articoli = *form_DB->TablePrezziar;
    avanzamento.inizia(categorie.recordCount() + 2 * articoli.recordCount() + 1);
    conFtp([&] {
        if (!avviaUpload(verifica)) return;
        // One workstation at a time removes what it cut short.
        const TurnoTrasferimento turno(Stato().ConnessioneMySql, Stato().mySql.database, "woocommerce");
        const IndirizziImmagini indirizzi = leggiIndirizziImmagini(Stato().ConnessioneMySql);
        Upload upload(f);
        auto immagine = [](bv::Dataset& q) { return q.fieldByName(QStringLiteral("Immagine")).asString(); };
        auto id = [](bv::Dataset& q) { return q.fieldByName(QStringLiteral("Id")).asLargeInt(); };
        if (bv::domanda(QStringLiteral("Vuoi effettuare l'Upload delle immagini delle Categorie ?")))
            perOgniRiga(categorie, avanzamento, [&](bv::Dataset& q) {
                upload.invia(immagine(q), indirizzi.categorie.value(id(q)), f.eRemoteDir->text(), nullptr);
            });
        ConnessioneMySql& c = Stato().ConnessioneMySql;
        FileCaricati caricati(c);
        auto articolo = [&](bv::Dataset& q, const QString& guid) { upload.invia(immagine(q), guid, QString(), &caricati); };
        perOgniRiga(articoli, avanzamento, [&](bv::Dataset& q) {
            articolo(q, indirizzi.perCodice.value(q.fieldByName(QStringLiteral("Codice")).asString().toCaseFolded()));
        });
        perOgniRiga(articoli, avanzamento, [&](bv::Dataset& q) { articolo(q, indirizzi.perArticolo.value(id(q))); });
        // The new pictures are in place: those sent before under an address no attachment of the
        // shop holds any more (a picture replaced) go.
        QStringList nominati;
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT DISTINCT guid FROM %1 WHERE post_type = 'attachment'")
                                                     .arg(c.tabella(QStringLiteral("posts"))),
                                                 {}, QStringLiteral("Query degli indirizzi delle immagini fallita; Errore:"))
                                        .righe)
            nominati << r.at(0).toString();
        for (const QString& sostituita : caricati.sostituiti(nominati)) {
            upload.togli(sostituita);
            caricati.dimentica(sostituita);
        }
        f.concludiUpload();
    });
}

void dirIniziale()
{
    conFtp([] { dirIniziale(*frmFtpUpload); });
}

}  // namespace shopsync::woocommerce
