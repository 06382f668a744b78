#pragma once
#include <QString>

namespace shopsync::magento {

// The url key of a name as Magento formats one (its admin on save, on a server whose iconv is
// glibc's): Bengali, Cyrillic, Greek, Hebrew and a few Latin letters spelt in Latin ones, letters
// without their marks, lower case, every run of anything else one "-", none at either end.
QString ChiaveUrl(const QString& testo);

}  // namespace shopsync::magento
