// Build step: lays the empty shipped archive into the program folder when it has none. A file there
// that holds anything is an archive in use and is never touched; an empty one (a copy cut short) is
// no archive, and the new one takes its place.
#include "core/Archive.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

bool daLasciare(const QString& path)
{
    const QFileInfo f(path);
    return f.exists() && (!f.isFile() || f.size() > 0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkarchive PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (daLasciare(path)) return 0;
    const QString tmp = path + ".new";
    QFile::remove(tmp);
    try {
        bv::Connection c;
        c.open(tmp, bv::Connection::OpenMode::Create);
        archive::createNew(c);
        c.close();
    } catch (const bv::DbError& e) {
        std::fprintf(stderr, "mkarchive: %s\n", qPrintable(e.message()));
        QFile::remove(tmp);
        return 1;
    }
    // Checked again just before: what was written there meanwhile stays. The rename replaces an empty file
    // in one step.
    if (daLasciare(path)) {
        QFile::remove(tmp);
        return 0;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        std::perror("mkarchive");
        QFile::remove(tmp);
        return 1;
    }
    return 0;
}
