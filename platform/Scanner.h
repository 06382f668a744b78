#pragma once
#include <QImage>
#include <QString>

#include <optional>

namespace bv {

// The scanner (stands for the TWAIN source manager and its sources).
class Scanner {
public:
    virtual ~Scanner();
    // True when at least one source answers.
    virtual bool hasSource() = 0;
    // One picture from the first source. Nothing when there is no source or the scan failed (the
    // reason, for the user, in *error) or the user cancelled it (*error empty).
    virtual std::optional<QImage> acquire(QString* error) = 0;
};

// The real one, through SANE. Each call opens the library and closes it again, so nothing stays
// open between scans; the scan itself runs on a thread of its own while the caller keeps
// processing events, so the program's other windows keep working meanwhile.
class SaneScanner : public Scanner {
public:
    bool hasSource() override;
    std::optional<QImage> acquire(QString* error) override;
};

// The reason given when no source answers.
QString nessunoScanner();

Scanner& scanner();
void setScanner(Scanner* s);  // nullptr restores the SANE one

}  // namespace bv
