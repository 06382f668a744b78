#include "NegozioWc.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/woocommerce/AzzeraArchivio.h"
#include "support/FtpServer.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace shopsync;

namespace {

TEST(AzzeraArchivioWc, OnlyThePictureAndItsFiveCopiesAreItsFiles)
{
    const QStringList elenco = {u"Maglia.jpg"_qs,         u"maglia-100x100.JPG"_qs, u"Maglia-300x300.jpg"_qs, u"Maglia-324x324.jpg"_qs,
                                u"Maglia-416x416.jpg"_qs, u"Maglia-768x768.png"_qs, u"Maglia-150x150.jpg"_qs, u"Magli.jpg"_qs,
                                u"Maglia2.jpg"_qs,        u"MAGLIA-blu.png"_qs,     u"Maglia"_qs,             u"Màglia.jpg"_qs};
    EXPECT_EQ(woocommerce::fileDellImmagine(elenco, QStringLiteral("Maglia.jpg")),
              (QStringList{u"Maglia.jpg"_qs, u"maglia-100x100.JPG"_qs, u"Maglia-300x300.jpg"_qs, u"Maglia-324x324.jpg"_qs,
                           u"Maglia-416x416.jpg"_qs, u"Maglia-768x768.png"_qs, u"Maglia"_qs}));
    // A URL ending in "/" names no picture.
    EXPECT_TRUE(woocommerce::fileDellImmagine(elenco, QString()).isEmpty());
}

// The shop after a transfer: a product with its picture and category, a picture attachment whose
// guid names a folder only, and the shop's own post, term and picture.
const char* const kNegozio =
    "alter table wp_posts add column Brenvolt_id int unsigned after comment_count;"
    "alter table wp_terms add column Brenvolt_id int unsigned after term_group;"
    "alter table wp_term_taxonomy add column Brenvolt_id int unsigned after count;"
    "insert into wp_posts (ID, post_content, post_title, post_excerpt, to_ping, pinged, post_content_filtered, post_type, guid, "
    " Brenvolt_id) values "
    "(101, '', 'Maglia', '', '', '', '', 'product', 'http://negozio.example/?post_type=product&#038;p=101', 17),"
    "(201, '', 'Maglia', '', '', '', '', 'attachment', 'http://negozio.example/wp-content/uploads/2024/03/Maglia.jpg', 17),"
    "(202, '', 'Vuota', '', '', '', '', 'attachment', 'http://negozio.example/wp-content/uploads/2024/03/', 18),"
    "(300, '', 'Nostra', '', '', '', '', 'attachment', 'http://negozio.example/wp-content/uploads/2024/03/Nostra.jpg', NULL);"
    "insert into wp_postmeta (post_id, meta_key, meta_value) values (101, '_sku', 'M1'), (201, '_wp_attached_file', "
    " '2024/03/Maglia.jpg'), (300, '_wp_attached_file', '2024/03/Nostra.jpg');"
    "insert into wp_wc_product_meta_lookup (product_id, sku) values (101, 'M1'), (300, 'N1');"
    "insert into wp_terms (term_id, name, slug, Brenvolt_id) values (50, 'Maglieria', 'maglieria', 5);"
    "insert into wp_term_taxonomy (term_taxonomy_id, term_id, taxonomy, description, Brenvolt_id) values "
    " (50, 50, 'product_cat', '', 5);"
    "insert into wp_termmeta (term_id, meta_key, meta_value) values (50, 'thumbnail_id', '201'), (10, 'order', '0');"
    "insert into wp_wc_category_lookup values (50, 50), (10, 50);"
    "insert into wp_term_relationships (object_id, term_taxonomy_id) values (101, 50), (300, 10), (101, 2);"
    "insert into wp_wc_tax_rate_classes (name, slug) values ('Iva 22%', 'iva-22')";

// The shop of a transfer, its pictures on the FTP server, the synchroniser started on them.
class AzzeraArchivioTest : public NegozioWcTest {
protected:
    void SetUp() override
    {
        NegozioWcTest::SetUp();
        ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
        ASSERT_TRUE(server.admin(QString::fromLatin1(kNegozio), QStringLiteral("wc"))) << qPrintable(server.error());
        QDir radice(ftp.root());
        radice.mkpath(QStringLiteral("wp-content/uploads/2024/03"));
        for (const char* nome : {"Maglia.jpg", "Maglia-100x100.jpg", "Maglia-768x768.jpg", "Maglia-150x150.jpg", "Maglia2.jpg",
                                 "MAGLIA-blu.png", "Nostra.jpg"}) {
            QFile f(radice.filePath(QStringLiteral("wp-content/uploads/2024/03/") + QLatin1String(nome)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("JPEG");
        }
        db.conn().exec(QStringLiteral("update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = '/wp-content/uploads', "
                                      "ftpUsername = ?, ftpPassword = ?, ftpPorta = ?"),
                       {FtpServer::user(), FtpServer::password(), ftp.port()});
        programma = std::make_unique<ProgrammaWc>(db, server);
    }
    void TearDown() override { programma.reset(); }
    // Through the wizard to the picture window, where "Azzera archivio" is pressed; `dopo` scripts
    // what the reset asks and shows.
    void premiAzzera(ScriptedDialogs& dialoghi, const std::function<void()>& dopo)
    {
        dialoghi.expectModal([&](QDialog&) {
            dialoghi.expectModal([&](QDialog&) {
                frmFtpUpload->FormActivate();
                EXPECT_TRUE(frmFtpUpload->BitBtn2->isEnabled());
                dopo();
                QTest::mouseClick(frmFtpUpload->BitBtn2, Qt::LeftButton);
                return 0;
            });
            QTest::mouseClick(Form2->spdAvanti, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
    }
    QStringList righe(const char* sql) { return NegozioWcTest::righe(QString::fromLatin1(sql)); }
    QStringList fileCartella()
    {
        return QDir(ftp.root() + QStringLiteral("/wp-content/uploads/2024/03")).entryList(QDir::Files, QDir::Name);
    }

    FtpServer ftp;
    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<ProgrammaWc> programma;
};

TEST_F(AzzeraArchivioTest, RemovesTheSynchronisersFilesAndRowsOnlyAndTwiceIsHarmless)
{
    // The picture twice, alike but for letter case: both go.
    QFile doppia(ftp.root() + QStringLiteral("/wp-content/uploads/2024/03/maglia.jpg"));
    ASSERT_TRUE(doppia.open(QIODevice::WriteOnly));
    doppia.write("JPEG");
    doppia.close();
    ScriptedDialogs dialoghi;
    premiAzzera(dialoghi, [&] {
        // The question names all it deletes, not the pictures only.
        dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò che questo programma vi ha caricato: prodotti, "
                                              "varianti, categorie, taglie, colori e le loro immagini"),
                               bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Dati cancellati con successo !"));
    });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(fileCartella(), (QStringList{u"MAGLIA-blu.png"_qs, u"Maglia-150x150.jpg"_qs, u"Maglia2.jpg"_qs, u"Nostra.jpg"_qs}));
    EXPECT_EQ(righe("select ID from wp_posts"), QStringList{u"300"_qs});
    EXPECT_EQ(righe("select post_id from wp_postmeta"), QStringList{u"300"_qs});
    EXPECT_EQ(righe("select product_id from wp_wc_product_meta_lookup"), QStringList{u"300"_qs});
    EXPECT_EQ(righe("select count(*) from wp_terms where term_id = 50"), QStringList{u"0"_qs});
    EXPECT_EQ(righe("select count(*) from wp_term_taxonomy where term_id = 50"), QStringList{u"0"_qs});
    EXPECT_EQ(righe("select term_id from wp_termmeta"), QStringList{u"10"_qs});
    EXPECT_EQ(righe("select category_tree_id, category_id from wp_wc_category_lookup order by 1, 2"),
              (QStringList{u"10|10"_qs, u"10|50"_qs}));
    EXPECT_EQ(righe("select object_id, term_taxonomy_id from wp_term_relationships"), QStringList{u"300|10"_qs});
    EXPECT_EQ(righe("select count(*) from wp_wc_tax_rate_classes where slug = 'iva-22'"), QStringList{u"1"_qs});

    premiAzzera(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Dati cancellati con successo !"));
    });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(fileCartella().size(), 4);
    EXPECT_EQ(righe("select ID from wp_posts"), QStringList{u"300"_qs});
}

// The month's folder lists nothing to the FTP user while the server tells sizes, as vsftpd lists a
// folder the user may write but not read: the reset asks for the picture and its copies by the names
// the upload gives them, deletes those there and keeps the shop's own files; it names the folder,
// whose listing may hide a file of another name (an earlier copy in other letters), and asks before
// the rows go, for once they are gone no reset finds those files. "No" keeps the rows, and the reset
// repeated where the folder lists finds that file too. A file the server will not delete is named.
TEST_F(AzzeraArchivioTest, InAFolderThatListsNothingWhereSizeAnswersThePicturesAreFoundByName)
{
    QFile altra(ftp.root() + QStringLiteral("/wp-content/uploads/2024/03/maglia-300x300.JPG"));
    ASSERT_TRUE(altra.open(QIODevice::WriteOnly));
    altra.write("JPEG");
    altra.close();
    const QStringList delNegozio{u"MAGLIA-blu.png"_qs, u"Maglia-150x150.jpg"_qs, u"Maglia2.jpg"_qs, u"Nostra.jpg"_qs};
    ftp.regole({u"elenco vuoto wp-content/uploads/2024/03"_qs});
    {
        ScriptedDialogs dialoghi;
        premiAzzera(dialoghi, [&] {
            dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbYes);
            dialoghi.expectMessage(QStringLiteral("Cartelle delle immagini che il server mostra vuote"), bv::mbNo);
        });
        ASSERT_TRUE(dialoghi.done());
        EXPECT_TRUE(dialoghi.messages().at(1).text.contains(u"\n/wp-content/uploads/2024/03\n\nVuoi eliminare comunque ora"_qs))
            << qPrintable(dialoghi.messages().at(1).text);
    }
    ftp.regole({});
    EXPECT_EQ(fileCartella(), delNegozio + QStringList{u"maglia-300x300.JPG"_qs});
    EXPECT_EQ(righe("select count(*) from wp_posts"), QStringList{u"4"_qs});
    {
        ScriptedDialogs dialoghi;
        premiAzzera(dialoghi, [&] {
            dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbYes);
            dialoghi.expectMessage(QStringLiteral("Dati cancellati con successo !"));
        });
        ASSERT_TRUE(dialoghi.done());
    }
    EXPECT_EQ(fileCartella(), delNegozio);
    EXPECT_EQ(righe("select ID from wp_posts"), QStringList{u"300"_qs});
}

// A server that will not delete the picture's files: the reset names each, in the listing's order,
// and the rows go only once the user says so.
TEST_F(AzzeraArchivioTest, AFileTheServerWillNotDeleteIsNamedBeforeTheRowsGo)
{
    ftp.regole({u"rifiuta DELE"_qs});
    ScriptedDialogs dialoghi;
    premiAzzera(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Il server non ha lasciato cancellare i file di queste immagini, che restano sul server:\n"
                                              "/wp-content/uploads/2024/03/Maglia-100x100.jpg\n/wp-content/uploads/2024/03/Maglia-768x768.jpg\n"
                                              "/wp-content/uploads/2024/03/Maglia.jpg\n\nVuoi eliminare comunque ora"),
                               bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Dati cancellati con successo !"));
    });
    EXPECT_TRUE(dialoghi.done());
    ftp.regole({});
    EXPECT_EQ(fileCartella().size(), 7);
    EXPECT_EQ(righe("select ID from wp_posts"), QStringList{u"300"_qs});
}

TEST_F(AzzeraArchivioTest, AShopWithoutTheLookupTablesIsResetToo)
{
    senzaTabelleFacoltative();
    ScriptedDialogs dialoghi;
    premiAzzera(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Dati cancellati con successo !"));
    });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(righe("select ID from wp_posts"), QStringList{u"300"_qs});
    EXPECT_EQ(righe("select count(*) from wp_terms where term_id = 50"), QStringList{u"0"_qs});
}

TEST_F(AzzeraArchivioTest, NoKeepsEverythingARefusedDeletionKeepsEveryRow)
{
    ScriptedDialogs dialoghi;
    premiAzzera(dialoghi, [&] { dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbNo); });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(fileCartella().size(), 7);
    EXPECT_EQ(righe("select count(*) from wp_posts"), QStringList{u"4"_qs});

    ASSERT_TRUE(server.admin(QStringLiteral("drop table wp_termmeta"), QStringLiteral("wc")));
    premiAzzera(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Vuoi cancellare dal negozio tutto ciò"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Query di eliminazione termmeta Fallita; Errore:"));
    });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(righe("select count(*) from wp_posts"), QStringList{u"4"_qs});
    EXPECT_EQ(righe("select count(*) from wp_wc_product_meta_lookup"), QStringList{u"2"_qs});
    EXPECT_EQ(righe("select count(*) from wp_term_taxonomy where term_id = 50"), QStringList{u"1"_qs});
}

}  // namespace
