#pragma once
#include "NegozioFixture.h"
#include "shopsync/woocommerce/NegozioWoocommerce.h"
#include "shopsync/woocommerce/StatoWoocommerce.h"

// A fresh WooCommerce shop (tables prefixed "wp_") and the WooCommerce synchroniser.
class WoocommerceFixture : public NegozioFixture {
protected:
    WoocommerceFixture() : NegozioFixture("woocommerce.sql", "wp_") {}
    void avvia()
    {
        shopsync::woocommerce::azzeraStatoWc();
        NegozioFixture::avvia(shopsync::woocommerce::negozio());
    }
};
