#pragma once
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace bv {

struct ScannerSource {
    QString name;   // what acquire takes
    QString label;  // what the user tells it by
};

// The scanner (stands for the TWAIN source manager and its sources).
class Scanner {
public:
    virtual ~Scanner();
    // True when at least one source answers.
    virtual bool hasSource() = 0;
    // Every source that answers; the first is the default.
    virtual QList<ScannerSource> sources() = 0;
    // One picture from the named source ("" = the first). Nothing when there is no such source or
    // the scan failed (the reason, for the user, in *error) or the user cancelled it (*error empty).
    virtual std::optional<QImage> acquire(const QString& source, QString* error) = 0;

    // The source the user chose for the rest of the run ("" = the first); the choice is offered
    // once a run, at the first acquisition.
    QString chosenSource;
    bool choiceOffered = false;
};

// The real one, through SANE. Each call opens the library and closes it again, so nothing stays
// open between scans; the scan itself runs on a thread of its own while the caller keeps
// processing events, so the program's other windows keep working meanwhile.
class SaneScanner : public Scanner {
public:
    bool hasSource() override;
    QList<ScannerSource> sources() override;
    std::optional<QImage> acquire(const QString& source, QString* error) override;
};

// The reason given when no source answers.
QString nessunoScanner();

Scanner& scanner();
void setScanner(Scanner* s);  // nullptr restores the SANE one

}  // namespace bv
