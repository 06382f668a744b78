#include "accounting/RegistriIva.h"
#include "core/Schema.h"
#include "documents/Numerazione.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "support/TempArchive.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A fresh copy of the shipped archive, one sale and one purchase entered as a user would: both VAT
// registers print for the quarter, every row on an account of the chart that ships.
TEST(ArchivioNuovoRegistri, BothVatRegistersPrintForAQuarterWithOneSaleAndOnePurchase)
{
    TempArchive db{TempArchive::Content::Shipped};
    bv::Connection& c = db.conn();
    ASSERT_GT(c.scalar(u"select count(*) from ContabilitaConti"_s).toInt(), 0);
    const int iva = c.scalar(u"select ID from Iva where Descrizione = 'Iva 22%'"_s).toInt();
    c.exec(u"insert into prezziar (Codice, Descrizione, Prezzo, Iva_Id, AliquotaIva, Fornitore_ValoreUnitario,"
           " Fornitore_Iva_id, Fornitore_AliquotaIva, Giacenza, annullato) values ('VT4', 'Vite 4 mm', 100, ?, 22, 60, ?, 22,"
           " 10, 0)"_s,
           {iva, iva});
    const int articolo = int(c.lastInsertId());

    const struct {
        const TipoDocumento& tipo;
        Registro registro;
        const char* righe;
        const char* conto;  // the account the row takes from the options
    } casi[] = {
        {fatturaVendita(), Registro::Vendite, "fattdett", "Merci c/vendite"},
        {fatturaAcquisto(), Registro::Acquisti, "Movimenti", "Merci c/acquisti"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.righe);
        NuovoDocumento nuovo;
        nuovo.data = QDate(2026, 2, 10);
        const qint64 id = CreaDocumento(c, k.tipo, nuovo);
        c.exec(u"update fattura set Data = '2026-02-10 00:00:00', DataRegistrazione = '2026-02-10 00:00:00',"
               " NumeroCarico = '12', Cliente = 'Rossi Srl', Fornitore = 'Bianchi Spa' where ID = ?"_s,
               {id});
        ASSERT_GT(AggiungiRigaArticolo(c, k.tipo, id, articolo), 0);
        AggiornaTotaliDocumento(c, k.tipo, id);
        EXPECT_EQ(c.scalar(u"select Descrizione from ContabilitaConti where Id = (select ContabilitaConti_ID from %1)"_s.arg(
                               QLatin1String(k.righe)))
                      .toString(),
                  QLatin1String(k.conto));
        const PeriodoStampa trimestre = PeriodoStampa::daTesti(u"01/01/2026"_s, u"31/03/2026"_s);
        EXPECT_EQ(CompilaRegistroIva(c, k.registro, trimestre, u"PROVA"_s), QString());
    }
    EXPECT_EQ(c.scalar(u"select count(*) from TempContabilitaRegistroVendite"_s).toInt(), 1);
    EXPECT_EQ(c.scalar(u"select count(*) from TempContabilitaRegistroAcquisti"_s).toInt(), 1);
}

// An archive whose chart is still empty gets the chart at its upgrade; one the firm has begun keeps
// its own, and options the firm has set keep their accounts.
TEST(ArchivioNuovoRegistri, TheUpgradeFillsOnlyAnEmptyChart)
{
    for (const bool vuoto : {true, false}) {
        SCOPED_TRACE(vuoto);
        TempArchive db{TempArchive::Content::FullSchema};
        bv::Connection& c = db.conn();
        if (!vuoto) c.exec(u"insert into ContabilitaConti (Id, Descrizione) values (40, 'Vendite negozio')"_s);
        c.exec(u"update opzioni set conto_ID_Predefinito_su_Corrispettivi = 40"_s);
        c.exec(u"update SchemaVersione set Versione = 12"_s);
        schema::upgrade(c);
        EXPECT_EQ(c.scalar(u"select count(*) from ContabilitaConti"_s).toInt(), vuoto ? 15 : 1);
        EXPECT_EQ(c.scalar(u"select conto_ID_Predefinito_su_Corrispettivi from opzioni"_s).toInt(), 40);
        const QVariant merce = c.scalar(u"select conto_ID_Predefinito_su_FattureVendita_Merce from opzioni"_s);
        if (vuoto) EXPECT_EQ(c.scalar(u"select Descrizione from ContabilitaConti where Id = ?"_s, {merce}).toString(),
                             u"Merci c/vendite"_s);
        else EXPECT_TRUE(merce.isNull());
    }
}

}  // namespace
