#pragma once
// A workstation's "Aggiorna Articoli" into a shop, registries included, without its questions:
// <program> <archive> <host> <port> <database> <user> <password>. Exit code 0 when the transfer
// reached its end.
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>

inline int trasferisciNegozio(int argc, char** argv,
                              const std::function<void(shopsync::StatoSincronizzatore&, shopsync::Tform_DB&)>& trasferisci)
{
    QCoreApplication app(argc, argv);
    if (argc < 7) return 2;
    using namespace shopsync;
    try {
        Tform_DB db;
        db.FormCreate();
        db.apriArchivio(QString::fromLocal8Bit(argv[1]));
        db.riapriQuery();
        StatoSincronizzatore& s = Stato();
        s.mySql = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]),
                   QString::fromLocal8Bit(argv[6]), QByteArray(argv[3]).toInt()};
        if (!s.ConnessioneMySql.apri(s.mySql)) {
            std::fprintf(stderr, "%s\n", qPrintable(s.ConnessioneMySql.ultimoErrore()));
            return 1;
        }
        trasferisci(s, db);
    } catch (const ErroreMySql& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.messaggio()));
        return 1;
    }
    return 0;
}
