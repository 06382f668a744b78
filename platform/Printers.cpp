#include "Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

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
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

PrinterService& printers()
{
    static QtPrinterService real;
    return g_service ? *g_service : real;
}

void setPrinterService(PrinterService* s)
{
    g_service = s;
}

}  // namespace bv
