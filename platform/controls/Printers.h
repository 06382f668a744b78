#pragma once
#include <QStringList>

class QPrinter;

namespace bv {

class PrinterService {
public:
    virtual ~PrinterService();
    // Something to print on, Qt's own PDF output included.
    virtual bool hasPrinter() = 0;
    // A printer of the system's print server: what the print dialog can offer.
    virtual bool hasSystemPrinter() = 0;
};

// The system's printers as Qt sees them (CUPS).
class QtPrinterService : public PrinterService {
public:
    bool hasPrinter() override;
    bool hasSystemPrinter() override;
};

PrinterService& printers();
void setPrinterService(PrinterService* s);  // nullptr restores the real one

// What the print dialog chose (printer, copies, pages, sides, colour) as the report runner's
// arguments, and back onto the runner's printer. The latter returns the printer named (empty when
// none), which it sets only when the system has it.
QStringList printerArguments(const QPrinter& p);
QString applyPrinterArguments(const QStringList& args, QPrinter& p);

}  // namespace bv
