#include "shopsync/woocommerce/StatoWoocommerce.h"

#include <memory>

namespace shopsync::woocommerce {

namespace {
std::unique_ptr<StatoWoocommerce> g_stato;
}

StatoWoocommerce& StatoWc()
{
    if (!g_stato) g_stato = std::make_unique<StatoWoocommerce>();
    return *g_stato;
}

void azzeraStatoWc()
{
    g_stato = std::make_unique<StatoWoocommerce>();
}

QString SlugIva(double aliquota)
{
    // As WordPress would make it of "Iva 4.5%": the decimal point becomes a dash.
    QString n = QString::number(aliquota, 'f', 2);
    while (n.endsWith(QLatin1Char('0'))) n.chop(1);
    if (n.endsWith(QLatin1Char('.'))) n.chop(1);
    return QStringLiteral("iva-") + n.replace(QLatin1Char('.'), QLatin1Char('-'));
}

}  // namespace shopsync::woocommerce
