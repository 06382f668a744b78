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
    RecordedScanner() { bv::setScanner(this); }
    ~RecordedScanner() override { bv::setScanner(nullptr); }
    bool hasSource() override { return error != bv::nessunoScanner(); }
    std::optional<QImage> acquire(QString* e) override
    {
        ++calls;
        *e = error;
        if (picture.isNull()) return std::nullopt;
        return picture;
    }
    QImage picture;
    QString error;
    int calls = 0;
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
        ASSERT_EQ(dialogs.messages().size(), before + (c.caption ? 1 : 0));
        if (c.caption) EXPECT_EQ(dialogs.messages().back().caption, c.caption);
    }
    EXPECT_EQ(scanner.calls, 4);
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
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format);
        EXPECT_EQ(reader.size(), picture.size());
    }
    dialogs.expectMessage("Impossibile scrivere il file ");
    EXPECT_FALSE(SalvaImmagineAcquisita(picture, dir.filePath("manca/f.png")));
}

}  // namespace
