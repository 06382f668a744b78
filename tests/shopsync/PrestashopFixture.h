#pragma once
#include "NegozioFixture.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/prestashop/StatoPrestashop.h"

// A fresh PrestaShop 1.6.1 in Italian (tables prefixed "ps_") with its standard tax rules group
// and an inactive one, and an archive whose firm names that shop.
class PrestashopFixture : public NegozioFixture {
protected:
    PrestashopFixture() : NegozioFixture("prestashop.sql", "ps_") {}

    void SetUp() override
    {
        NegozioFixture::SetUp();
        shopAdmin(QStringLiteral("INSERT INTO ps_tax_rules_group (id_tax_rules_group, name, active, deleted, date_add, date_upd) "
                                 "VALUES (1, 'IT Standard Rate (22%)', 1, 0, now(), now()), (2, 'Vecchio', 0, 0, now(), now())"));
    }

    void avvia()
    {
        shopsync::prestashop::azzeraStatoPs();
        NegozioFixture::avvia(shopsync::prestashop::negozio());
    }
    bool trasferisci(bool anagrafiche) { return NegozioFixture::trasferisci("si vogliono aggiornare Marche, Fornitori", anagrafiche); }
    bool disattiva() { return esegui(*shopsync::Form2->BitBtn2, {{"Records con giacenza a zero disattivati", bv::mbOK}}); }
};
