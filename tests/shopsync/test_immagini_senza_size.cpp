// The pictures of a shop whose FTP server lists its folders but will not tell a file's size (SIZE
// not implemented), in each shop: a new shop's first upload, and the uploads after the files left
// the server with their folders kept (a site restored without them, a clean-up). Every file goes
// whole, and the run says "successo" only then; an upload with nothing changed sends nothing.
#include "VetrineNegozi.h"
#include "support/FtpServer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>

using namespace shopsync;
using namespace vetrine;

namespace {

// Where each shop's pictures live on its server, as a fresh installation has them: the folder the
// options name, the folders the installation made, the question that offers the registries' pictures.
struct Cartelle {
    const char* remota;
    QStringList installate;
    const char* domanda;
};

template <class Negozio>
Cartelle cartelle()
{
    using F = typename Negozio::Fixture;
    if constexpr (std::is_same_v<F, MagentoFixture>)
        return {"media/catalog/product", {u"media/catalog/product"_qs, u"media/catalog/category"_qs}, "delle immagini delle Categorie ?"};
    else if constexpr (std::is_same_v<F, WoocommerceFixture>)
        return {"/wp-content/uploads", {u"wp-content/uploads"_qs}, "delle immagini delle Categorie ?"};
    else if constexpr (std::is_same_v<F, PrestashopFixture>)
        return {"shop/img", {u"shop/img/c"_qs, u"shop/img/m"_qs, u"shop/img/su"_qs, u"shop/img/p"_qs}, "delle Categorie e Marche"};
    else
        return {"catalog/images", {u"catalog/images"_qs}, "delle Categorie e Marche"};
}

const char* const kSuccesso = "Trasferimento effettuato con successo !";

template <class Negozio>
class ImmaginiSenzaSizeTest : public Negozio::Fixture {
protected:
    void SetUp() override
    {
        Negozio::Fixture::SetUp();
        ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
        for (const QString& c : luogo.installate) ASSERT_TRUE(QDir(ftp.root()).mkpath(c));
        this->conn().exec(u"update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = ?, ftpUsername = ?, ftpPassword = ?, "
                          "ftpPorta = ?"_qs,
                          {QString::fromLatin1(luogo.remota), FtpServer::user(), FtpServer::password(), ftp.port()});
        this->conn().execScript(u"insert into Iva (Id, Iva, Descrizione) values (1, 22, 'Ordinaria 22%');"
                                "insert into Marche (Id, Descrizione) values (1, 'Acme');"_qs);
        this->conn().exec(u"insert into PrezziarCategorie (Id, Descrizione, Immagine, parent_id, DaAggiornareWeb) "
                          "values (5, 'Casa', ?, 0, 1)"_qs,
                          {foto("casa.jpg", Qt::darkRed)});
        this->conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Immagine, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
                          "Marca_id, Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values "
                          "(1, 'LAMP1', 'Lampada', ?, 10, 12.2, 22, 3, 1, 5, 'Casa', 1, 1, 0), "
                          "(2, 'VASO1', 'Vaso', ?, 20, 24.4, 22, 4, 1, 5, 'Casa', 1, 1, 0)"_qs,
                          {foto("lampada.jpg", Qt::darkGreen), foto("vaso.jpg", Qt::darkBlue)});
    }

    QString foto(const char* nome, Qt::GlobalColor colore)
    {
        QImage immagine(90, 60, QImage::Format_RGB32);
        immagine.fill(colore);
        const QString percorso = locale.filePath(QLatin1String(nome));
        EXPECT_TRUE(immagine.save(percorso, "JPG"));
        fotografie << percorso;
        return percorso;
    }

    // Every file under the server's root, by its path, with the MD5 of its bytes.
    QMap<QString, QByteArray> sulServer() const
    {
        QMap<QString, QByteArray> out;
        for (QDirIterator i(ftp.root(), QDir::Files, QDirIterator::Subdirectories); i.hasNext();) {
            const QString percorso = i.next();
            QFile f(percorso);
            if (f.open(QIODevice::ReadOnly))
                out.insert(QDir(ftp.root()).relativeFilePath(percorso), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5));
        }
        return out;
    }
    void togliFile() const
    {
        for (const QString& f : sulServer().keys()) QFile::remove(QDir(ftp.root()).filePath(f));
    }

    // "Upload Immagini" with the registries' pictures, to its closing message; `senzaElenco`: the
    // shop lacks the record of the files sent, which is said first.
    bool upload(bool senzaElenco, const char* fine = kSuccesso)
    {
        return NegozioFixture::upload(luogo.domanda, senzaElenco, bv::mbYes, fine);
    }

    // The shop as new, its pictures through every upload, by a shop user with every right or with
    // the data rights alone.
    void prova(bool soloDati)
    {
        this->avvia();
        ASSERT_TRUE(this->NegozioFixture::trasferisci(Negozio::domanda, true));
        if (soloDati) {
            this->soloDatiSenzaElenco(true);
            this->avvia();
        }
        ftp.regole({u"rifiuta SIZE 502"_qs});

        // The first upload to a new shop.
        ASSERT_TRUE(upload(soloDati));
        const QMap<QString, QByteArray> inviati = sulServer();
        QSet<QByteArray> impronte;
        for (const QByteArray& i : inviati) impronte.insert(i);
        for (const QString& f : std::as_const(fotografie)) {
            QFile locale(f);
            ASSERT_TRUE(locale.open(QIODevice::ReadOnly));
            EXPECT_TRUE(impronte.contains(QCryptographicHash::hash(locale.readAll(), QCryptographicHash::Md5))) << qPrintable(f);
        }

        // Its files leave the server, the folders stay: they go again, whole, at the next upload and
        // at the one after; as where the server tells sizes.
        for (const bool size : {false, false, true}) {
            SCOPED_TRACE(size ? "the server tells sizes" : "the server tells no size");
            ftp.regole(size ? QStringList{} : QStringList{u"rifiuta SIZE 502"_qs});
            togliFile();
            ASSERT_TRUE(upload(soloDati));
            EXPECT_EQ(sulServer(), inviati);
        }

        // Nothing changed: nothing goes.
        ftp.regole({u"rifiuta SIZE 502"_qs});
        const QDateTime ieri = QDateTime::currentDateTime().addDays(-1);
        for (const QString& f : inviati.keys()) {
            QFile file(QDir(ftp.root()).filePath(f));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(ieri, QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(upload(soloDati));
        for (const QString& f : inviati.keys())
            EXPECT_EQ(QFileInfo(QDir(ftp.root()).filePath(f)).lastModified(), ieri) << qPrintable(f);
        ftp.regole({});
    }

    const Cartelle luogo = cartelle<Negozio>();
    FtpServer ftp;
    QTemporaryDir locale;
    QStringList fotografie;
};

using Negozi = ::testing::Types<Oscommerce, Magento, Prestashop, Woocommerce>;
TYPED_TEST_SUITE(ImmaginiSenzaSizeTest, Negozi, NomeNegozio);

TYPED_TEST(ImmaginiSenzaSizeTest, EveryPictureGoesWholeByAShopUserWithEveryRight)
{
    this->prova(false);
}

TYPED_TEST(ImmaginiSenzaSizeTest, EveryPictureGoesWholeByAShopUserWithTheDataRightsAlone)
{
    this->prova(true);
}

}  // namespace
