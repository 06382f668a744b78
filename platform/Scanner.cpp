#include "Scanner.h"

#include <QEventLoop>
#include <QThread>

#include <sane/sane.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace bv {

Scanner::~Scanner() = default;

QString nessunoScanner()
{
    return QStringLiteral("Nessuno scanner disponibile.");
}

namespace {

Scanner* g_scanner = nullptr;
// SANE keeps one global state: one session at a time, also while a scan waits in an event loop.
std::atomic<bool> g_busy{false};

SaneScanner& realScanner()
{
    static SaneScanner s;
    return s;
}

QString statusText(SANE_Status s)
{
    return QString::fromLocal8Bit(sane_strstatus(s));
}

struct Frame {
    SANE_Parameters p{};
    QByteArray data;
};

struct Outcome {
    std::optional<QImage> image;
    QString error;
};

// Sample `index` of a row, scaled to 8 bits: 16-bit samples come in host order, and a set bit of
// line art is black.
int sample(const uchar* row, int index, int depth)
{
    switch (depth) {
    case 1:
        return (row[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    case 8:
        return row[index];
    default: {
        quint16 v;
        std::memcpy(&v, row + 2 * index, 2);
        return v >> 8;
    }
    }
}

int channels(SANE_Frame format)
{
    return format == SANE_FRAME_RGB ? 3 : 1;
}

// The frames of one picture (grey, interleaved colour, or one frame per colour) as one image.
std::optional<QImage> toImage(const std::vector<Frame>& frames)
{
    if (frames.empty()) return std::nullopt;
    const int width = frames.front().p.pixels_per_line;
    int height = -1;
    bool colour = false;
    for (const Frame& f : frames) {
        const SANE_Parameters& p = f.p;
        if (p.format > SANE_FRAME_BLUE || (p.depth != 1 && p.depth != 8 && p.depth != 16)) return std::nullopt;
        if (p.depth == 1 && p.format != SANE_FRAME_GRAY) return std::nullopt;
        if (p.pixels_per_line != width || p.bytes_per_line <= 0) return std::nullopt;
        if (qint64(width) * channels(p.format) * p.depth > qint64(p.bytes_per_line) * 8) return std::nullopt;
        // Backends that do not know the length in advance report -1 lines: the data tells.
        const int lines = int(f.data.size() / p.bytes_per_line);
        height = height < 0 ? lines : std::min(height, lines);
        colour = colour || p.format != SANE_FRAME_GRAY;
    }
    if (width <= 0 || height <= 0) return std::nullopt;

    QImage img(width, height, colour ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    img.fill(0);
    for (const Frame& f : frames) {
        const int depth = f.p.depth;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uchar*>(f.data.constData()) + qint64(y) * f.p.bytes_per_line;
            uchar* out = img.scanLine(y);
            for (int x = 0; x < width; ++x) {
                switch (f.p.format) {
                case SANE_FRAME_GRAY:
                    if (colour)
                        out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = uchar(sample(row, x, depth));
                    else
                        out[x] = uchar(sample(row, x, depth));
                    break;
                case SANE_FRAME_RGB:
                    for (int c = 0; c < 3; ++c) out[3 * x + c] = uchar(sample(row, 3 * x + c, depth));
                    break;
                default:
                    out[3 * x + (f.p.format - SANE_FRAME_RED)] = uchar(sample(row, x, depth));
                    break;
                }
            }
        }
    }
    return img;
}

QString etichetta(const SANE_Device* d)
{
    return QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(d->vendor), QString::fromLocal8Bit(d->model));
}

// A whole session: library, the device (the first when none is named), one picture, everything
// closed again.
Outcome scan(const QByteArray& scelto)
{
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return {std::nullopt, nessunoScanner()};
    struct Exit {
        ~Exit() { sane_exit(); }
    } exitLibrary;

    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices || !devices[0])
        return {std::nullopt, nessunoScanner()};
    const SANE_Device* device = devices[0];
    if (!scelto.isEmpty()) {
        device = nullptr;
        for (const SANE_Device** d = devices; *d && !device; ++d)
            if (scelto == (*d)->name) device = *d;
        if (!device)
            return {std::nullopt, QStringLiteral("Lo scanner scelto (%1) non è più disponibile.").arg(QString::fromLocal8Bit(scelto))};
    }
    const QByteArray name = device->name;
    const QString label = etichetta(device);

    SANE_Handle handle = nullptr;
    SANE_Status st = sane_open(name.constData(), &handle);
    if (st != SANE_STATUS_GOOD)
        return {std::nullopt, QStringLiteral("Impossibile aprire lo scanner %1: %2").arg(label, statusText(st))};
    struct Close {
        SANE_Handle h;
        // Also ends a document feeder's further pages: one call yields one picture.
        ~Close()
        {
            sane_cancel(h);
            sane_close(h);
        }
    } closeDevice{handle};

    auto failed = [&label](SANE_Status s) {
        if (s == SANE_STATUS_CANCELLED) return Outcome{};
        return Outcome{std::nullopt, QStringLiteral("La scansione con %1 non è riuscita: %2").arg(label, statusText(s))};
    };
    std::vector<Frame> frames;
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (;;) {
        if ((st = sane_start(handle)) != SANE_STATUS_GOOD) return failed(st);
        Frame f;
        if ((st = sane_get_parameters(handle, &f.p)) != SANE_STATUS_GOOD) return failed(st);
        if (f.p.lines > 0 && f.p.bytes_per_line > 0) f.data.reserve(qsizetype(f.p.lines) * f.p.bytes_per_line);
        for (;;) {
            SANE_Int len = 0;
            st = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &len);
            if (st == SANE_STATUS_EOF) break;
            if (st != SANE_STATUS_GOOD) return failed(st);
            f.data.append(reinterpret_cast<const char*>(buffer.data()), len);
        }
        const bool last = f.p.last_frame;
        frames.push_back(std::move(f));
        // A picture has at most one frame per colour.
        if (last || frames.size() == 3) break;
    }
    std::optional<QImage> img = toImage(frames);
    if (!img) return {std::nullopt, QStringLiteral("Lo scanner %1 ha inviato un'immagine in un formato non gestito.").arg(label)};
    return {img, {}};
}

}  // namespace

bool SaneScanner::hasSource()
{
    if (g_busy) return true;  // a scan is running: its source is there
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return false;
    const SANE_Device** devices = nullptr;
    const bool any = sane_get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices && devices[0];
    sane_exit();
    return any;
}

QList<ScannerSource> SaneScanner::sources()
{
    QList<ScannerSource> out;
    if (g_busy) return out;
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return out;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices)
        for (const SANE_Device** d = devices; *d; ++d) out.push_back({QString::fromLocal8Bit((*d)->name), etichetta(*d)});
    sane_exit();
    return out;
}

std::optional<QImage> SaneScanner::acquire(const QString& source, QString* error)
{
    if (error) error->clear();
    bool idle = false;
    if (!g_busy.compare_exchange_strong(idle, true)) {
        if (error) *error = QStringLiteral("Lo scanner è già in uso.");
        return std::nullopt;
    }
    Outcome outcome;
    const QByteArray scelto = source.toLocal8Bit();
    QThread* worker = QThread::create([&outcome, &scelto] { outcome = scan(scelto); });
    QEventLoop loop;
    // Queued to this thread: delivered by the loop even when the scan ends before it starts.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    g_busy = false;
    if (error) *error = outcome.error;
    return outcome.image;
}

Scanner& scanner()
{
    return g_scanner ? *g_scanner : realScanner();
}

void setScanner(Scanner* s)
{
    g_scanner = s;
}

}  // namespace bv
