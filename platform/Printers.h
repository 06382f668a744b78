#pragma once

namespace bv {

class PrinterService {
public:
    virtual ~PrinterService();
    virtual bool hasPrinter() = 0;
};

// The system's printers as Qt sees them; Qt's own PDF output counts as an installed printer.
class QtPrinterService : public PrinterService {
public:
    bool hasPrinter() override;
};

PrinterService& printers();
void setPrinterService(PrinterService* s);  // nullptr restores the real one

}  // namespace bv
