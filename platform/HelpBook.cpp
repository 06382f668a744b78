#include "HelpBook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QResource>

#include <cstdlib>

namespace bv {

namespace {
const QString kContents = QStringLiteral("indice.html");
}

bool HelpBook::open(const QString& path)
{
    close();
    // A fresh root per opening: a book replaced on disk is read anew, not from the old mapping.
    static int aperture = 0;
    const QString root = QStringLiteral("/guida%1").arg(++aperture);
    if (!QResource::registerResource(path, root)) return false;
    const QDir dir(QStringLiteral(":") + root);
    if (!dir.exists(kContents)) {
        QResource::unregisterResource(path, root);
        return false;
    }
    m_path = path;
    m_root = root;
    static const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name="contesti"\s+content="([0-9\s]*)")re"));
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QRegularExpressionMatch m = meta.match(QString::fromUtf8(f.read(4096)));
        if (!m.hasMatch()) continue;
        for (const QString& n : m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            m_contexts.insert(n.toInt(), name);
    }
    return true;
}

void HelpBook::close()
{
    if (!m_root.isEmpty()) QResource::unregisterResource(m_path, m_root);
    m_path.clear();
    m_root.clear();
    m_contexts.clear();
}

QUrl HelpBook::contentsPage() const
{
    return QUrl(QStringLiteral("qrc:%1/%2").arg(m_root, kContents));
}

QUrl HelpBook::page(int context) const
{
    if (m_contexts.isEmpty()) return contentsPage();
    auto above = m_contexts.lowerBound(context);
    QString name;
    if (above == m_contexts.end()) name = std::prev(above).value();
    else if (above.key() == context || above == m_contexts.begin()) name = above.value();
    else {
        auto below = std::prev(above);
        name = std::abs(above.key() - context) < std::abs(context - below.key()) ? above.value() : below.value();
    }
    return QUrl(QStringLiteral("qrc:%1/%2").arg(m_root, name));
}

}  // namespace bv
