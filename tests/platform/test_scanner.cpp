#include "platform/Scanner.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// SANE's own `test` backend stands for a scanner. SANE reads the configuration folder's name once
// per process, so every case shares one folder and rewrites the files in it.
class SaneScannerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        // No trailing ":": the system's folders stay out, so only what the case writes is there.
        qputenv("SANE_CONFIG_DIR", dir->path().toLocal8Bit());
    }
    static void TearDownTestSuite()
    {
        qunsetenv("SANE_CONFIG_DIR");
        dir.reset();
    }
    static void write(const QString& name, const QByteArray& text)
    {
        QFile f(dir->filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // The test backend with these settings of its own.
    static void testBackend(const QByteArray& settings)
    {
        write("dll.conf", "test\n");
        write("test.conf", "number_of_devices 1\nresolution 50.0\nbr_x 80.0\nbr_y 100.0\n" + settings);
    }

    // SANE's test backend stops its reader thread with an asynchronous cancel, which now and then
    // leaves a lock of the C library held and hangs the process. Each case therefore scans in a
    // child process of its own (this executable, filtered to the case); a child that hangs is
    // killed and the case run once more. True in the parent, once the child's outcome is checked.
    static bool nelProcessoFiglio()
    {
        if (qEnvironmentVariableIsSet("BRENVOLT_SANE_FIGLIO")) return false;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString filtro = QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name());
        for (int tentativo = 1; tentativo <= 2; ++tentativo) {
            QProcess figlio;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("BRENVOLT_SANE_FIGLIO"), QStringLiteral("1"));
            figlio.setProcessEnvironment(env);
            figlio.setProcessChannelMode(QProcess::MergedChannels);
            figlio.start(QCoreApplication::applicationFilePath(), {filtro});
            if (!figlio.waitForStarted(10000)) {
                ADD_FAILURE() << "the child process did not start";
                return true;
            }
            if (figlio.waitForFinished(30000)) {
                EXPECT_EQ(figlio.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(figlio.exitCode(), 0) << figlio.readAll().toStdString();
                return true;
            }
            figlio.kill();
            figlio.waitForFinished(5000);
        }
        ADD_FAILURE() << "the scan hung twice";
        return true;
    }

    static std::unique_ptr<QTemporaryDir> dir;
    bv::SaneScanner scanner;
};

std::unique_ptr<QTemporaryDir> SaneScannerTest::dir;

TEST_F(SaneScannerTest, NoBackendMeansNoSourceAndSaysSo)
{
    if (nelProcessoFiglio()) return;
    write("dll.conf", "");
    EXPECT_FALSE(scanner.hasSource());
    QString error = "old";
    EXPECT_FALSE(scanner.acquire({}, &error).has_value());
    EXPECT_EQ(error, "Nessuno scanner disponibile.");
}

TEST_F(SaneScannerTest, EveryFrameLayoutBecomesOnePicture)
{
    if (nelProcessoFiglio()) return;
    struct Case {
        const char* settings;
        QImage::Format format;
        QRgb pixel;
    } cases[] = {
        {"mode Gray\ndepth 8\ntest-picture \"Solid black\"\n", QImage::Format_Grayscale8, qRgb(0, 0, 0)},
        {"mode Gray\ndepth 16\ntest-picture \"Solid white\"\n", QImage::Format_Grayscale8, qRgb(255, 255, 255)},
        {"mode Gray\ndepth 1\ntest-picture \"Solid black\"\n", QImage::Format_Grayscale8, qRgb(0, 0, 0)},
        {"mode Color\ndepth 8\ntest-picture \"Solid white\"\n", QImage::Format_RGB888, qRgb(255, 255, 255)},
        {"mode Color\ndepth 8\nthree-pass true\ntest-picture \"Solid white\"\n", QImage::Format_RGB888,
         qRgb(255, 255, 255)},
        // A hand scanner does not know its length in advance.
        {"mode Gray\ndepth 8\nhand-scanner true\ntest-picture \"Solid white\"\n", QImage::Format_Grayscale8,
         qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        testBackend(c.settings);
        ASSERT_TRUE(scanner.hasSource());
        QString error = "old";
        const std::optional<QImage> img = scanner.acquire({}, &error);
        ASSERT_TRUE(img.has_value()) << error.toStdString();
        EXPECT_EQ(error, "");
        EXPECT_GT(img->width(), 0);
        EXPECT_GT(img->height(), 0);
        EXPECT_EQ(img->format(), c.format);
        EXPECT_EQ(img->pixel(0, 0), c.pixel);
        EXPECT_EQ(img->pixel(img->width() - 1, img->height() - 1), c.pixel);
    }
}

TEST_F(SaneScannerTest, AColourPictureKeepsItsChannelsApart)
{
    if (nelProcessoFiglio()) return;
    // The same coloured pattern sent interleaved and as one frame per colour: each frame must land
    // in its own channel, so both give the same picture.
    std::optional<QImage> pictures[2];
    const char* passes[] = {"three-pass false\n", "three-pass true\n"};
    for (int i = 0; i < 2; ++i) {
        testBackend(QByteArray("mode Color\ndepth 8\ntest-picture \"Color pattern\"\n") + passes[i]);
        QString error;
        pictures[i] = scanner.acquire({}, &error);
        ASSERT_TRUE(pictures[i].has_value()) << passes[i] << error.toStdString();
    }
    EXPECT_EQ(*pictures[0], *pictures[1]);
    int coloured = 0;
    for (int y = 0; y < pictures[0]->height(); y += 7)
        for (int x = 0; x < pictures[0]->width(); x += 7) {
            const QColor c = pictures[0]->pixelColor(x, y);
            coloured += c.red() != c.green() || c.green() != c.blue();
        }
    EXPECT_GT(coloured, 0);
}

TEST_F(SaneScannerTest, EverySourceIsListedAndTheNamedOneScans)
{
    if (nelProcessoFiglio()) return;
    write("dll.conf", "test\n");
    write("test.conf", "number_of_devices 2\nresolution 50.0\nbr_x 80.0\nbr_y 100.0\nmode Gray\ndepth 8\n");
    const QList<bv::ScannerSource> sources = scanner.sources();
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(sources[0].name, "test:0");
    EXPECT_EQ(sources[1].name, "test:1");
    EXPECT_FALSE(sources[1].label.trimmed().isEmpty());
    QString error;
    EXPECT_TRUE(scanner.acquire("test:1", &error).has_value()) << error.toStdString();
    EXPECT_FALSE(scanner.acquire("test:7", &error).has_value());
    EXPECT_TRUE(error.contains("test:7")) << error.toStdString();
}

TEST_F(SaneScannerTest, AFailingScanGivesTheReasonAndACancelledOneNone)
{
    if (nelProcessoFiglio()) return;
    testBackend("mode Gray\ndepth 8\nread-status-code \"SANE_STATUS_JAMMED\"\n");
    QString error;
    EXPECT_FALSE(scanner.acquire({}, &error).has_value());
    EXPECT_TRUE(error.startsWith("La scansione con ")) << error.toStdString();

    testBackend("mode Gray\ndepth 8\nread-status-code \"SANE_STATUS_CANCELLED\"\n");
    error = "old";
    EXPECT_FALSE(scanner.acquire({}, &error).has_value());
    EXPECT_EQ(error, "");
}

}  // namespace
