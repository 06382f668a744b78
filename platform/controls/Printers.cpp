/*
 * Tells whether there is anything to print on, through a service that can be replaced, and carries
 * a printer's settings across as a list of arguments. printerArguments writes the list and
 * applyPrinterArguments reads it back with the same option names, so a setting added to one needs
 * its counterpart in the other.
 */
#include "platform/controls/Printers.h"

#include <QPageRanges>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace bv {

PrinterService::~PrinterService() = default;

namespace {
PrinterService* g_service = nullptr;
}

bool QtPrinterService::hasPrinter()
{
    // Checked first: it needs no print server, so start-up does not wait on one.
    QPrinter pdf(QPrinterInfo(), QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    if (pdf.outputFormat() == QPrinter::PdfFormat)
        return true;
    return hasSystemPrinter();
}

bool QtPrinterService::hasSystemPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

PrinterService& printers()
{
    static QtPrinterService real;
    return g_service ? *g_service : real;
}

void setPrinterService(PrinterService* s)
{
    // Only the pointer is kept: the caller owns the service and must restore nullptr before
    // destroying it.
    g_service = s;
}

namespace {
const QString kPrinter = QStringLiteral("--printer"), kCopies = QStringLiteral("--copies"),
              kCollate = QStringLiteral("--collate"), kPages = QStringLiteral("--pages"),
              kDuplex = QStringLiteral("--duplex"), kGrayscale = QStringLiteral("--grayscale");
}

QStringList printerArguments(const QPrinter& p)
{
    // Two collated copies of pages 1-3 on printer X give --printer X --copies 2 --collate --pages
    // 1-3. One-sided printing writes no argument, so the receiving printer keeps its own setting.
    QStringList a{kPrinter, p.printerName(), kCopies, QString::number(p.copyCount())};
    if (p.collateCopies()) a << kCollate;
    if (p.printRange() == QPrinter::PageRange && !p.pageRanges().isEmpty()) a << kPages << p.pageRanges().toString();
    if (p.duplex() == QPrinter::DuplexLongSide) a << kDuplex << QStringLiteral("long");
    if (p.duplex() == QPrinter::DuplexShortSide) a << kDuplex << QStringLiteral("short");
    if (p.colorMode() == QPrinter::GrayScale) a << kGrayscale;
    return a;
}

QString applyPrinterArguments(const QStringList& args, QPrinter& p)
{
    QString named;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Empty after the last argument, so a closing --copies gives toInt() 0, raised to 1.
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == kPrinter && !next.isEmpty()) {
            named = next;
            // Qt would turn an unknown name into PDF output.
            if (!QPrinterInfo::printerInfo(next).isNull()) p.setPrinterName(next);
        }
        else if (a == kCopies) p.setCopyCount(std::max(1, next.toInt()));
        else if (a == kPages) {
            const QPageRanges r = QPageRanges::fromString(next);
            // A range that cannot be parsed comes back empty and leaves the print range as it was.
            if (!r.isEmpty()) {
                p.setPrintRange(QPrinter::PageRange);
                p.setPageRanges(r);
            }
        }
        else if (a == kDuplex) p.setDuplex(next == QLatin1String("short") ? QPrinter::DuplexShortSide : QPrinter::DuplexLongSide);
        else if (a == kCollate) p.setCollateCopies(true);
        else if (a == kGrayscale) p.setColorMode(QPrinter::GrayScale);
        else continue;
        // Steps over the value just used, so it is not taken for an option in turn.
        if (a == kPrinter || a == kCopies || a == kPages || a == kDuplex) ++i;
    }
    return named;
}

}  // namespace bv
