#pragma once
#include "NegozioFixture.h"
#include "shopsync/magento/NegozioMagento.h"

// A fresh Magento 2 shop and the Magento synchroniser.
class MagentoFixture : public NegozioFixture {
protected:
    MagentoFixture() : NegozioFixture("magento.sql", shopsync::magento::negozio(), "si vogliono aggiornare Marche, Fornitori") {}
};
