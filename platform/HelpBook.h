#pragma once
#include <QMap>
#include <QString>
#include <QUrl>

namespace bv {

// The program's help book: HTML pages packed into one file (a Qt binary resource) under the name the
// start-up looks for. Each page names the help context numbers it covers in
// <meta name="contesti" content="1100 1150">; "indice.html" is the contents page.
class HelpBook {
public:
    // Opens the book; false when the file is not a book (nothing is kept then).
    bool open(const QString& path);
    void close();
    bool isOpen() const { return !m_root.isEmpty(); }
    QString path() const { return m_path; }

    // Every context number a page names, with its page's file name.
    const QMap<int, QString>& contexts() const { return m_contexts; }
    // The page of a context: its own, else the page of the nearest number (the lower on a tie);
    // the contents page when the book names no number.
    QUrl page(int context) const;
    QUrl contentsPage() const;

private:
    QString m_path;
    QString m_root;  // where the pages are mapped among the resources
    QMap<int, QString> m_contexts;
};

}  // namespace bv
