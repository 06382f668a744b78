// Build step: lays the empty shipped archive into the program folder when it is missing.
#include "core/Archive.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkarchive PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFile::exists(path)) return 0;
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
    return QFile::rename(tmp, path) ? 0 : 1;
}
