#include "ComputerName.h"

#include <QSysInfo>

namespace bv {

namespace {
std::optional<QString> g_host;
}

QString normalizeComputerName(const QString& host)
{
    const QString name = host.section(u'.', 0, 0).toUpper().left(15);
    return name.isEmpty() ? QStringLiteral("SenzaNome") : name;
}

QString computerName()
{
    return normalizeComputerName(g_host ? *g_host : QSysInfo::machineHostName());
}

void setComputerNameForTesting(std::optional<QString> host)
{
    g_host = std::move(host);
}

}  // namespace bv
