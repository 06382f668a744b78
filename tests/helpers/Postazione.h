#pragma once
// The frame of a program a test starts as another workstation on its archive: <program> <archive> ….
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

// Exit code 2 with fewer than `minimoArgc` arguments (the program's name counted); else the archive
// named first is opened and `lavoro` runs on it: its exit code, or 1 with the archive's message on
// standard error when it fails.
inline int comePostazione(int argc, char** argv, int minimoArgc, const std::function<int(bv::Connection&)>& lavoro)
{
    QCoreApplication app(argc, argv);
    if (argc < minimoArgc) return 2;
    bv::Connection c;
    try {
        c.open(QString::fromLocal8Bit(argv[1]));
        return lavoro(c);
    } catch (const bv::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
