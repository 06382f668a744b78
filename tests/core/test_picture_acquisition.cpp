/*
 * Scripts a fake scanner and the dialog boxes, then checks what AcquisisciImmagineTwain returns,
 * reports and asks, and what SalvaImmagineAcquisita puts on disk. The fake installs itself through
 * bv::setScanner, so the routine under test takes no scanner argument and a test steers it by
 * setting the picture, error and sources before the call. Expected messages and choices are queued
 * in ScriptedDialogs first, since the dialogs open inside the call.
 */
#include "core/PictureAcquisition.h"
#include "platform/Scanner.h"
#include "support/ScriptedDialogs.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A scanner that plays back one recorded outcome: a picture, or no picture with a reason.
class RecordedScanner : public bv::Scanner {
public:
    // The registration is global, so one instance may live at a time: a second would replace this
    // one, and its destructor would leave no scanner set.
    RecordedScanner() { bv::setScanner(this); }
    ~RecordedScanner() override { bv::setScanner(nullptr); }
    bool hasSource() override { return error != bv::nessunoScanner(); }
    QList<bv::ScannerSource> sources() override { return available; }
    std::optional<QImage> acquire(const QString& source, QString* e) override
    {
        ++calls;
        sourcesUsed << source;
        *e = error;
        // Failure and cancelling both come back as no picture; the error text, empty for a cancel,
        // tells them apart.
        if (picture.isNull()) return std::nullopt;
        return picture;
    }
    QImage picture;
    QString error;
    QList<bv::ScannerSource> available{{"test:0", "Prova 1"}};
    int calls = 0;
    QStringList sourcesUsed;
};

TEST(PictureAcquisition, APictureComesBackAndEveryFailureIsExplained)
{
    ScriptedDialogs dialogs;
    RecordedScanner scanner;
    scanner.picture = QImage(30, 40, QImage::Format_RGB888);
    scanner.picture.fill(Qt::green);
    std::optional<QImage> img = AcquisisciImmagineTwain();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(*img, scanner.picture);

    struct Case {
        const char* error;
        const char* caption;  // nullptr: nothing shown
    } cases[] = {
        {"Nessuno scanner disponibile.", "Messaggio di avviso"},
        {"La scansione con Prova 1 non è riuscita: Document feeder jammed", "Messaggio di errore"},
        {"", nullptr},  // cancelled by the user
    };
    scanner.picture = QImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        scanner.error = c.error;
        if (c.caption) dialogs.expectMessage(c.error);
        const size_t before = dialogs.messages().size();
        EXPECT_FALSE(AcquisisciImmagineTwain().has_value());
        // Messages accumulate over the cases, hence the comparison with the earlier count; ASSERT
        // stops before back() could read an empty list.
        ASSERT_EQ(dialogs.messages().size(), before + (c.caption ? 1 : 0));
        if (c.caption) EXPECT_EQ(dialogs.messages().back().caption, c.caption);
    }
    // One good scan plus three without a picture: even the case that reports no scanner goes
    // through acquire.
    EXPECT_EQ(scanner.calls, 4);
}

TEST(PictureAcquisition, SeveralSourcesAreOfferedOnceARun)
{
    const QList<bv::ScannerSource> due{{"test:0", "Prova 1"}, {"test:1", "Prova 2"}};
    const QStringList voci{"Prova 1", "Prova 2"};
    const struct {
        const char* caso;
        QList<bv::ScannerSource> sorgenti;
        bool offerta;
        std::optional<int> risposta;
        QStringList usate;  // by the first scan, then the second
    } casi[] = {
        {"one source: no question", {{"test:0", "Prova 1"}}, false, std::nullopt, {"", ""}},
        {"the second chosen", due, true, 1, {"test:1", "test:1"}},
        // Cancelled: that scan does nothing, the next uses the default without asking again.
        {"cancelled", due, true, std::nullopt, {""}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The cancelled case expects its first scan to yield nothing although the case before it
        // chose test:1, so a remembered choice must not outlive its scanner.
        ScriptedDialogs dialogs;
        RecordedScanner scanner;
        scanner.picture = QImage(3, 3, QImage::Format_RGB888);
        scanner.available = c.sorgenti;
        if (c.offerta) dialogs.expectChoice(c.risposta, voci);
        EXPECT_EQ(AcquisisciImmagineTwain().has_value(), !c.offerta || c.risposta.has_value());
        EXPECT_TRUE(AcquisisciImmagineTwain().has_value());
        EXPECT_EQ(scanner.sourcesUsed, c.usate);
    }
}

TEST(PictureAcquisition, SavedInTheFormatItsNameSays)
{
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QImage picture(16, 8, QImage::Format_RGB888);
    picture.fill(Qt::blue);
    struct Case {
        const char* name;
        QByteArray format;
    } cases[] = {
        {"a.jpg", "jpeg"}, {"b.JPEG", "jpeg"}, {"c.png", "png"}, {"d.bmp", "bmp"}, {"e.tif", "bmp"}, {"senza", "bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(c.name);
        ASSERT_TRUE(SalvaImmagineAcquisita(picture, file));
        QImageReader reader(file);
        // Makes the reader go by the bytes and ignore the extension, which is what shows that
        // e.tif holds a BMP.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format);
        EXPECT_EQ(reader.size(), picture.size());
    }
    dialogs.expectMessage("Impossibile scrivere il file ");
    // The folder manca is never created, so the write fails and has to be reported.
    EXPECT_FALSE(SalvaImmagineAcquisita(picture, dir.filePath("manca/f.png")));
}

}  // namespace
