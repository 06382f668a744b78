#pragma once
#include "NegozioFixture.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"

// A fresh osCommerce shop on the test server, set up in Italy and in Italian (language 4, its
// options 'Size' and 'Color' translated) beside the installer's English, and an archive whose firm
// names that shop.
class OscommerceFixture : public NegozioFixture {
protected:
    OscommerceFixture() : NegozioFixture("oscommerce.sql", "") {}

    void SetUp() override
    {
        NegozioFixture::SetUp();
        shopAdmin(QStringLiteral("INSERT INTO languages VALUES (4, 'Italiano', 'it', 'icon.gif', 'italian', 2);"
                                 "INSERT INTO products_options VALUES (1, 4, 'Color'), (2, 4, 'Size');"
                                 "UPDATE configuration SET configuration_value = '105' WHERE configuration_key = 'STORE_COUNTRY'"));
    }

    void avvia() { NegozioFixture::avvia(shopsync::oscommerce::negozio()); }
    bool trasferisci(bool anagrafiche) { return NegozioFixture::trasferisci("si vogliono aggiornare Marche, Categorie", anagrafiche); }
};
