#pragma once
#include "NegozioFixture.h"
#include "shopsync/oscommerce/NegozioOscommerce.h"

// A fresh osCommerce shop set up in Italian (language 4, its options 'Size' and 'Color'
// translated) and the osCommerce synchroniser.
class OscommerceFixture : public NegozioFixture {
protected:
    OscommerceFixture() : NegozioFixture("oscommerce.sql", shopsync::oscommerce::negozio(), "si vogliono aggiornare Marche, Categorie") {}

    void SetUp() override
    {
        NegozioFixture::SetUp();
        if (HasFatalFailure()) return;
        shopAdmin(QStringLiteral("INSERT INTO languages VALUES (4, 'Italiano', 'it', 'icon.gif', 'italian', 2);"
                                 "INSERT INTO products_options VALUES (1, 4, 'Color'), (2, 4, 'Size')"));
    }
};
