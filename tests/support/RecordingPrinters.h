#pragma once
#include "platform/controls/Printers.h"

// A printer service with a configurable answer, and none of the system's printers; installed while
// it lives.
class RecordingPrinters : public bv::PrinterService {
public:
    explicit RecordingPrinters(bool hasPrinter) : m_has(hasPrinter), m_previous(&bv::printers())
    {
        bv::setPrinterService(this);
    }
    ~RecordingPrinters() override { bv::setPrinterService(m_previous); }
    RecordingPrinters(const RecordingPrinters&) = delete;
    RecordingPrinters& operator=(const RecordingPrinters&) = delete;

    bool hasPrinter() override
    {
        ++m_queries;
        return m_has;
    }
    bool hasSystemPrinter() override { return false; }
    int queries() const { return m_queries; }

private:
    bool m_has;
    int m_queries = 0;
    bv::PrinterService* m_previous;
};
