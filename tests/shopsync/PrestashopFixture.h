#pragma once
#include "NegozioFixture.h"
#include "shopsync/prestashop/NegozioPrestashop.h"
#include "shopsync/prestashop/StatoPrestashop.h"

// A fresh PrestaShop 1.6.1 in Italian and English (tables prefixed "ps_") with its standard tax
// rules group (22 % in Italy) and an inactive one, and an archive whose firm names that shop.
class PrestashopFixture : public NegozioFixture {
protected:
    PrestashopFixture() : NegozioFixture("prestashop.sql", "ps_") {}

    void SetUp() override
    {
        NegozioFixture::SetUp();
        shopAdmin(QStringLiteral("INSERT INTO ps_tax_rules_group (id_tax_rules_group, name, active, deleted, date_add, date_upd) "
                                 "VALUES (1, 'IT Standard Rate (22%)', 1, 0, now(), now()), (2, 'Vecchio', 0, 0, now(), now());"
                                 "INSERT INTO ps_tax (id_tax, rate) VALUES (1, 22);"
                                 "INSERT INTO ps_tax_lang VALUES (1, 1, 'IVA IT 22%'), (1, 2, 'IVA IT 22%');"
                                 "INSERT INTO ps_tax_rule (id_tax_rules_group, id_country, id_state, zipcode_from, zipcode_to, id_tax, "
                                 "behavior, description) VALUES (1, 10, 0, '0', '0', 1, 0, '')"));
    }

    void avvia()
    {
        shopsync::prestashop::azzeraStatoPs();
        NegozioFixture::avvia(shopsync::prestashop::negozio());
    }
    bool trasferisci(bool anagrafiche) { return NegozioFixture::trasferisci("si vogliono aggiornare Marche, Fornitori", anagrafiche); }
    bool disattiva() { return esegui(*shopsync::Form2->BitBtn2, {{"Records con giacenza a zero disattivati", bv::mbOK}}); }
};
