// A row remembers what leads its amounts (PrezzoIvato: the price of one piece with VAT): the charge
// buttons set the figure the options state with VAT, a net charge sets none; an import that keeps
// its source's price keeps it, one that prices the row again from the article does not; an archive
// of the version before takes its charges still at the options' figure as theirs.
#include "DocumentiFixture.h"

#include "core/Schema.h"
#include "documents/Importazioni.h"
#include "documents/NotaCredito.h"
#include "documents/RigheDocumento.h"

#include <QFile>
#include <QSqlRecord>

#include <optional>

namespace {

class PrezzoIvato : public DocumentiTest {
protected:
    void SetUp() override
    {
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22);"
            "insert into Clienti (ID, NominativoVisualizzato) values (1, 'Rossi');"
            "insert into Fornitor (ID, Fornitore) values (7, 'Viti Srl');"
            "insert into prezziar (Id, Codice, Descrizione, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato,"
            " Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id) values"
            " (1, 'V1', 'Viti', 10, 5, 22, 1, 0, 3, 22, 1);"
            "update opzioni set AliquotaIva = 22, Iva_Id = 1, Spese_di_Trasporto = 10, Spese_di_Incasso = 2,"
            " SpeseTrasporto_Percentuale = 0, SpeseTrasporto_Percentuale_Valore = 5;");
    }
    // The archive as the version before the column brought it: the column gone, the version lowered.
    int versionePrecedente()
    {
        static const char* const tabelle[] = {"fattdett", "NotaCreditoRighe", "DDTRighe", "PreventiRighe", "OrdiniClientiRighe",
                                              "Conti", "ContrattiRighe", "Movimenti", "NotaCreditoCaricoRighe", "RegCassaRighe",
                                              "OrdiniRighe", "ResiRighe", "Assistenza_Ricambi"};
        int passo = schema::currentVersion;
        for (; passo > 1; --passo) {
            QFile f(QStringLiteral(":/schema/upgrade-%1.sql").arg(passo, 3, 10, QLatin1Char('0')));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains("ADD COLUMN PrezzoIvato")) break;
        }
        for (const char* t : tabelle) conn().exec(QStringLiteral("alter table %1 drop column PrezzoIvato").arg(QLatin1String(t)));
        conn().exec("update SchemaVersione set Versione = ?", {passo - 1});
        return passo - 1;
    }
    std::optional<double> ivato(const TipoDocumento& tipo, qint64 riga)
    {
        const QVariant v = valore(QStringLiteral("select PrezzoIvato from %1 where %2 = ?")
                                      .arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.chiave)),
                                  {riga});
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
};

TEST_F(PrezzoIvato, TheChargeButtonsMarkTheOptionsFigureWithVatAndANetChargeNone)
{
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, TotImponibile) values"
        " (1, 0, 0, 1, '2026-03-02 00:00:00', 1, 200),"
        " (2, 1, 0, 1, '2026-03-02 00:00:00', 7, 0);"
        "insert into Ddt (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1);");
    const struct {
        const TipoDocumento& tipo;
        qint64 documento;
    } documenti[] = {{fatturaVendita(), 1}, {ddtVendita(), 1}, {fatturaAcquisto(), 2}};
    for (const auto& d : documenti) {
        SCOPED_TRACE(d.tipo.nome);
        opzione("SpeseTrasporto_Percentuale", 0);
        EXPECT_EQ(ivato(d.tipo, AggiungiSpeseTrasporto(conn(), d.tipo, d.documento)), 10.0);
        EXPECT_EQ(ivato(d.tipo, AggiungiSpeseIncasso(conn(), d.tipo, d.documento)), 2.0);
        EXPECT_EQ(ivato(d.tipo, AggiungiRigaLibera(conn(), d.tipo, d.documento)), std::nullopt);
        // A percentage of the taxable is a net amount on the kinds that allow it: its unit leads.
        opzione("SpeseTrasporto_Percentuale", 1);
        const std::optional<double> percentuale = ivato(d.tipo, AggiungiSpeseTrasporto(conn(), d.tipo, d.documento));
        EXPECT_EQ(percentuale, d.tipo.righe.speseTrasportoPercentuale ? std::nullopt : std::optional<double>(10.0));
    }
}

// A charge and a total typed (PrezzoIvato set by its editor) beside an article row: a quote copied
// into an invoice keeps both, and so do a till receipt and a counter unloading; a transport document's charge keeps it, its article row, priced again
// from the article, has none; a return keeps its free row's for the supplier's credit note, and a
// credit note takes the invoice's as they are.
TEST_F(PrezzoIvato, AnImportKeepsItWhereTheRowKeepsItsSourcesPrice)
{
    conn().execScript(
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 1, '2026-03-20 00:00:00', 1),"
        " (2, 1, 1, 1, '2026-03-20 00:00:00', 7);"
        "insert into PreventiTestata (Id, Numero, Data, Cliente_ID) values (5, 1, '2026-03-10 00:00:00', 1);"
        "insert into PreventiRighe (Prev_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva,"
        " Iva_ID, ValoreTotale, PrezzoIvato) values"
        " (5, 1, 'T', 0, 'Trasporto', 2, 8.1967, 22, 1, 20, 10), (5, 2, 'N', 1, 'Viti', 3, 27.3224, 22, 1, 100, 33.3333);"
        "insert into Ddt (Id, Numero, Data, Cliente_ID) values (6, 2, '2026-03-12 00:00:00', 1);"
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_ID,"
        " ValoreTotale, PrezzoIvato) values"
        " (6, 1, 'T', 0, 'Trasporto', 1, 8.1967, 22, 1, 10, 10), (6, 2, 'N', 1, 'Viti', 3, 27.3224, 22, 1, 100, 33.3333);"
        "insert into ResiTestata (Id, Numero, Data, Fornitore_ID) values (7, 1, '2026-03-12 00:00:00', 7);"
        "insert into ResiRighe (Reso_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_ID,"
        " ValoreTotale, PrezzoIvato) values (7, 'A', 0, 'Imballo', 2, 4.0984, 22, 1, 10, 5);"
        "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID) values (8, 3, '2026-03-12 00:00:00', 1);"
        "insert into RegCassaRighe (Testata_ID, NumeroRiga, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva,"
        " Iva_ID, PrezzoCompleto, PrezzoIvato) values (8, 1, 'A', 0, 'Cinturino', 2, 10.2459, 22, 1, 25, 12.5);"
        "insert into Movimenti (Scarico, Cliente_ID, Fatturato, Data, Articolo_ID, Descrizione, Um, ValoreUnitario,"
        " AliquotaIva, Iva_ID, PrezzoCompleto, PrezzoIvato) values (1, 1, 0, '2026-03-12 00:00:00', 1, 'Pile', 3, 2.4590,"
        " 22, 1, 9, 3);");
    ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaPreventivo(), 1, 5), 2);
    ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaScontrino(), 1, 8), 1);
    ASSERT_EQ(ImportaScarichi(conn(), fatturaVendita(), 1, 1), 1);
    ASSERT_EQ(ImportaDocumento(conn(), fatturaVendita(), importaDDT(), 1, 6), 2);
    ASSERT_EQ(ImportaDocumento(conn(), notaCreditoFornitore(), importaReso(), 2, 7), 1);
    const auto importato = [&](const char* tabella, const char* origine, const char* descrizione) {
        const QVariant v = valore(QStringLiteral("select ifnull(PrezzoIvato, -1) from %1 where %2 and Descrizione = ?")
                                      .arg(QLatin1String(tabella), QLatin1String(origine)),
                                  {QString::fromLatin1(descrizione)});
        return v.toDouble();
    };
    EXPECT_DOUBLE_EQ(importato("fattdett", "Prev_ID = 5", "Trasporto"), 10);
    EXPECT_DOUBLE_EQ(importato("fattdett", "Prev_ID = 5", "Viti"), 33.3333);
    EXPECT_DOUBLE_EQ(importato("fattdett", "DDT_ID = 6", "Trasporto"), 10);
    EXPECT_DOUBLE_EQ(importato("fattdett", "DDT_ID = 6", "Viti"), -1) << "priced again from the article";
    EXPECT_DOUBLE_EQ(importato("fattdett", "RegCassa_ID = 8", "Cinturino"), 12.5);
    EXPECT_DOUBLE_EQ(importato("fattdett", "Scarico_ID > 0", "Pile"), 3);
    EXPECT_DOUBLE_EQ(importato("NotaCreditoCaricoRighe", "Reso_id = 7", "Imballo"), 5);

    // The invoice credited by a credit note: its rows come with what leads them.
    conn().exec("insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, NCFattIDRif) values"
                " (3, 0, 1, 1, '2026-03-25 00:00:00', 1, 1)");
    ASSERT_TRUE(ImportaRigheFatturaInNota(conn(), 3));
    EXPECT_DOUBLE_EQ(importato("NotaCreditoRighe", "Fattura_ID = 1", "Trasporto"), 10);
    EXPECT_EQ(conta("select count(*) from NotaCreditoRighe where Fattura_ID = 1 and PrezzoIvato = 33.3333"), 1);
    EXPECT_EQ(conta("select count(*) from NotaCreditoRighe where Fattura_ID = 1 and PrezzoIvato is null"), 1);
}

// An archive of the version before: its charges still at quantity 1 and the options' figure (10,00 transport,
// 2,00 collection) become the options' charges; one at another amount or quantity, a net transport
// charge of a sales kind, and every other row stay led by their unit.
TEST_F(PrezzoIvato, AnEarlierArchivesChargesAtTheOptionsFigureBecomeTheOptionsCharges)
{
    const int prima = versionePrecedente();
    conn().execScript(
        "insert into fattdett (IDX, NumFatt, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale) values"
        " (1, 1, 'T', 'Trasporto', 1, 8.1967, 22, 10), (2, 1, 'S', 'Incasso', 1, 1.6393, 22, 2),"
        " (3, 1, 'T', 'Trasporto', 1, 9.8361, 22, 12), (4, 1, 'T', 'Trasporto', 2, 4.0984, 22, 10),"
        " (5, 1, 'A', 'Libera', 1, 8.1967, 22, 10);"
        "insert into Movimenti (Id, Fattura_ID, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, PrezzoCompleto) values"
        " (1, 2, 't', 'Trasporto', 1, 8.1967, 22, 10);"
        "insert into ContrattiRighe (IDX, Testata_ID, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale)"
        " values (1, 1, 'S', 'Incasso', 1, 1.6393, 22, 2);");
    ASSERT_EQ(schema::version(conn()), prima);
    schema::upgrade(conn());
    EXPECT_EQ(schema::version(conn()), schema::currentVersion);
    EXPECT_EQ(valore("select group_concat(IDX || ':' || ifnull(PrezzoIvato, '-'), ' ') from (select * from fattdett order by IDX)")
                  .toString(),
              QStringLiteral("1:10.0 2:2.0 3:- 4:- 5:-"));
    EXPECT_DOUBLE_EQ(valore("select PrezzoIvato from Movimenti where Id = 1").toDouble(), 10);
    EXPECT_DOUBLE_EQ(valore("select PrezzoIvato from ContrattiRighe where IDX = 1").toDouble(), 2);

    // While the options make the transport a percentage, a sales kind's transport charge is net; a
    // contract's never is.
    versionePrecedente();
    conn().execScript(
        "update opzioni set SpeseTrasporto_Percentuale = 1;"
        "insert into ContrattiRighe (IDX, Testata_ID, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale)"
        " values (2, 1, 'T', 'Trasporto', 1, 8.1967, 22, 10);");
    schema::upgrade(conn());
    EXPECT_EQ(valore("select group_concat(IDX || ':' || ifnull(PrezzoIvato, '-'), ' ') from (select * from fattdett order by IDX)")
                  .toString(),
              QStringLiteral("1:- 2:2.0 3:- 4:- 5:-"));
    EXPECT_DOUBLE_EQ(valore("select PrezzoIvato from ContrattiRighe where IDX = 2").toDouble(), 10);
}

}  // namespace
