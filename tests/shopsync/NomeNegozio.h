#pragma once
// The name a four-shop table gives each shop's cases, from the fixture its traits name.
#include "MagentoFixture.h"
#include "OscommerceFixture.h"
#include "PrestashopFixture.h"
#include "WoocommerceFixture.h"

#include <string>
#include <type_traits>

class NomeNegozio {
public:
    template <class Negozio>
    static std::string GetName(int)
    {
        using F = typename Negozio::Fixture;
        if (std::is_same_v<F, MagentoFixture>) return "Magento";
        if (std::is_same_v<F, WoocommerceFixture>) return "Woocommerce";
        if (std::is_same_v<F, PrestashopFixture>) return "Prestashop";
        return "Oscommerce";
    }
};
