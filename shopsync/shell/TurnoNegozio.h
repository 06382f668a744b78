#pragma once
#include <QString>

namespace shopsync {

class ConnessioneMySql;

// One transfer at a time into a shop: a second workstation waits for the first to end (up to ten
// minutes), then reads what it wrote, so nothing is made twice. The turn is the server's named
// lock of the shop (database and table prefix), held by the connection until it is released or
// the connection closes. Throws ErroreMySql when the turn does not come.
class TurnoNegozio {
public:
    TurnoNegozio(ConnessioneMySql& c, const QString& programma, const QString& database);
    ~TurnoNegozio();
    TurnoNegozio(const TurnoNegozio&) = delete;
    TurnoNegozio& operator=(const TurnoNegozio&) = delete;

private:
    ConnessioneMySql& m_c;
    QString m_nome;
};

}  // namespace shopsync
