// The pictures of a shop whose FTP server lists its folders but will not tell a file's size (SIZE
// not implemented), in each shop: a new shop's first upload, and the uploads after the files left
// the server with their folders kept (a site restored without them, a clean-up). Every file goes
// whole, and the run says "successo" only then; an upload with nothing changed sends nothing. And
// a picture folder that lists nothing to the user where the server tells sizes: the shop owner's
// file there stays and is named, and an upload with nothing changed sends nothing.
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

// The folder (from the server's root) whose content the server may hide, and the shop owner's file
// there under the name of one of the program's pictures (of `fotografie`, by its file name), in a
// shop whose transfer has run: an article's first picture where the shop names files as the
// pictures are named, the category's where it names them by its own ids.
struct FileDelNegozio {
    QString cartella, file, immagine;
};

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
    static QByteArray leggi(const QString& percorso)
    {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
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

    FileDelNegozio fileDelNegozio()
    {
        using F = typename Negozio::Fixture;
        if constexpr (std::is_same_v<F, MagentoFixture>) {
            return {u"media/catalog/product"_qs, u"media/catalog/product/p/0/p01.jpg"_qs, u"p01.jpg"_qs};
        } else if constexpr (std::is_same_v<F, WoocommerceFixture>) {
            const QString guid = this->shop(u"SELECT guid FROM wp_posts WHERE post_type = 'attachment' AND guid LIKE '%/p01.jpg'"_qs).value(0);
            const QString radice = u"/wp-content/uploads/"_qs;
            return {u"wp-content/uploads"_qs, radice.mid(1) + guid.mid(guid.indexOf(radice) + radice.size()), u"p01.jpg"_qs};
        } else if constexpr (std::is_same_v<F, PrestashopFixture>) {
            const QString id = this->shop(u"SELECT id_category FROM ps_category WHERE Brenvolt_id = 5"_qs).value(0);
            return {u"shop/img"_qs, u"shop/img/c/"_qs + id + u".jpg"_qs, u"casa.jpg"_qs};
        } else {
            return {u"catalog/images"_qs, u"catalog/images/p01.jpg"_qs, u"p01.jpg"_qs};
        }
    }

    // "Upload Immagini" with the registries' pictures: its closing message.
    QString caricaTutto()
    {
        frmFtpUpload->FormActivate();
        ScriptedDialogs dialoghi;
        dialoghi.expectMessage(u"Vuoi effettuare l'Upload delle immagini ?"_qs, bv::mbYes);
        dialoghi.expectMessage(QString::fromUtf8(luogo.domanda), bv::mbYes);
        dialoghi.expectMessage(u"Trasferimento"_qs);
        QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialoghi.done());
        return dialoghi.messages().empty() ? QString() : dialoghi.messages().back().text;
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

// The articles name p01…p03, the shop owner's own file of one of the program's pictures' names is
// in the picture folder, and the server lists that folder (and those below it) as empty while it
// lists its parent as usual and tells sizes: as vsftpd for a folder the user may write but not
// read, or a server that names files only in a long listing of a form the program cannot read.
TYPED_TEST(ImmaginiSenzaSizeTest, AFolderThatListsNothingWhereSizeAnswersKeepsTheOwnersFile)
{
    const QStringList nominate{this->fotografie.value(0), this->foto("p01.jpg", Qt::darkCyan), this->foto("p02.jpg", Qt::darkMagenta),
                               this->foto("p03.jpg", Qt::darkYellow)};
    this->conn().exec(u"update prezziar set Immagine = ? where Id = 1"_qs, {nominate[1]});
    this->conn().exec(u"update prezziar set Immagine = ? where Id = 2"_qs, {nominate[2]});
    this->conn().exec(u"insert into prezziar (Id, Codice, Descrizione, Immagine, Prezzo, PrezzoCompleto, AliquotaIva, Giacenza, "
                      "Marca_id, Categoria_id, categoria, Iva_Id, DaAggiornareWeb, annullato) values "
                      "(3, 'TAZZA1', 'Tazza', ?, 5, 6.1, 22, 2, 1, 5, 'Casa', 1, 1, 0)"_qs,
                      {nominate[3]});
    this->avvia();
    ASSERT_TRUE(this->NegozioFixture::trasferisci(TypeParam::domanda, true));
    const FileDelNegozio negozio = this->fileDelNegozio();
    const QString delNegozio = QDir(this->ftp.root()).filePath(negozio.file);
    const QByteArray suo(42000, 'O');
    QStringList impronte;
    for (const QString& f : nominate)
        if (QFileInfo(f).fileName() != negozio.immagine) {
            QFile locale(f);
            ASSERT_TRUE(locale.open(QIODevice::ReadOnly));
            impronte << QString::fromLatin1(QCryptographicHash::hash(locale.readAll(), QCryptographicHash::Md5).toHex());
        }
    const struct {
        const char* caso;
        QStringList regole;
    } casi[] = {
        {"a folder the user may not read", {u"elenco vuoto "_qs + negozio.cartella}},
        {"names in ISO-dated lines alone", {u"nomi vuoto "_qs + negozio.cartella, u"elenco iso"_qs}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.caso);
        this->ftp.regole({});
        this->togliFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(delNegozio).path()));
        {
            QFile f(delNegozio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(suo);
        }
        this->ftp.regole(k.regole);
        const QString prima = this->caricaTutto();
        EXPECT_TRUE(prima.contains(u"sul server c'è già un file"_qs) && prima.contains(negozio.immagine)) << qPrintable(prima);
        EXPECT_EQ(this->leggi(delNegozio), suo);
        // The program's other pictures are there whole.
        QStringList inviate;
        for (const QByteArray& i : this->sulServer()) inviate << QString::fromLatin1(i.toHex());
        for (const QString& i : std::as_const(impronte)) EXPECT_TRUE(inviate.contains(i)) << qPrintable(i);

        // Nothing changed: nothing goes, and the owner's file is named again.
        const QDateTime ieri = QDateTime::currentDateTime().addDays(-1);
        for (const QString& f : this->sulServer().keys()) {
            QFile file(QDir(this->ftp.root()).filePath(f));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(ieri, QFileDevice::FileModificationTime));
        }
        const QString dopo = this->caricaTutto();
        EXPECT_TRUE(dopo.contains(u"sul server c'è già un file"_qs) && dopo.contains(negozio.immagine)) << qPrintable(dopo);
        for (const QString& f : this->sulServer().keys())
            EXPECT_EQ(QFileInfo(QDir(this->ftp.root()).filePath(f)).lastModified(), ieri) << qPrintable(f);
        EXPECT_EQ(this->leggi(delNegozio), suo);
    }
    this->ftp.regole({});
}

}  // namespace
