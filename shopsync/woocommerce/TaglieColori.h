#pragma once
#include <QList>
#include <QString>

namespace bv {
class Connection;
}

namespace shopsync {
class ConnessioneMySql;
}

namespace shopsync::woocommerce {

enum class Attributo { Taglia, Colore };

// A size or colour of the archive.
struct VoceAttributo {
    qint64 id = 0;
    QString descrizione;
};

// The archive's sizes or colours by description.
QList<VoceAttributo> vociAttributo(bv::Connection& archivio, Attributo attributo);

// Adds as "pa_taglia" or "pa_colore" terms the names the shop's sizes or colours lack, compared
// exactly; nothing is renamed or removed. One transaction: a refused statement leaves the shop as
// it was and throws ErroreMySql with the step's text.
void trasferisciAttributo(ConnessioneMySql& c, Attributo attributo, const QList<VoceAttributo>& voci);

}  // namespace shopsync::woocommerce
