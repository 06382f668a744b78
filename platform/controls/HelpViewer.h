#pragma once
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace bv {

// The window the help book's pages are read in: contents, the previous page, close.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(const QUrl& contents);
    void apri(const QUrl& page);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    QUrl m_contents;
};

}  // namespace bv
