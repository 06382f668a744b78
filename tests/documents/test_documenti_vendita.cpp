/*
 * Exercises sales documents on a test archive: numbering, default values, deletion, transport
 * document totals and the search for an earlier number dated later. Tests seed rows with plain
 * SQL, call the document routine, then read the stored columns back, so they check what reached
 * the archive as well as what was returned. The derived fixtures add their own starting rows to
 * the shared helpers. Steps inside a test often build on each other: a document created by one
 * check is counted by the numbering of the next, so reordering them changes the expected numbers.
 */
#include "BrenvoltPaths.h"
#include "DocumentiFixture.h"

#include "documents/DocumentiVendita.h"

#include <QProcess>

namespace {

class DocumentiVendita : public DocumentiTest {
protected:
    // Only the series and the history flag are set; the other fields keep the defaults of
    // NuovoDocumentoVendita. The key returned is what colonna needs to read the header back.
    qint64 crea(const TipoDocumento& tipo, const QString& serie = {}, bool storico = false)
    {
        NuovoDocumentoVendita n;
        n.serie = serie;
        n.storico = storico;
        return CreaDocumentoVendita(conn(), tipo, n);
    }
    // Table and column names cannot be bound as SQL parameters, so they are put into the text and
    // must come from the code; the key is bound. The header table must have its key in a column
    // named Id.
    QVariant colonna(const TipoDocumento& tipo, const char* col, qint64 id)
    {
        return valore(QStringLiteral("select %1 from %2 where Id = ?").arg(QLatin1String(col), QLatin1String(tipo.testata.tabella)), {id});
    }
    double giacenza(int articolo) { return valore("select Giacenza from prezziar where Id = ?", {articolo}).toDouble(); }
};

TEST_F(DocumentiVendita, EachKindNumbersItsCurrentDocumentsFromOne)
{
    // The next number is the highest current one plus one. Numbers 3, 7, 5 give 8 whatever their
    // order; 4 beside a 9 in history gives 5; a null number, or a 40 found only in history, gives
    // 1.
    const struct {
        const TipoDocumento& tipo;
        const char* esistenti;  // rows already there
        int atteso;
    } casi[] = {
        {ddtVendita(), "", 1},
        {buonoVendita(), "", 1},
        {contrattoVendita(), "", 1},
        {ordineCliente(), "", 1},
        {preventivoVendita(), "", 1},
        {ddtVendita(), "insert into Ddt (Numero, Storico) values (4, 0), (9, 1);", 5},
        {buonoVendita(), "insert into TotaliCo (Numero, Storico) values (3, 0), (7, 0), (5, 0);", 8},
        {contrattoVendita(), "insert into ContrattiTestata (Numero, Storico) values (null, 0);", 1},
        {preventivoVendita(), "insert into PreventiTestata (Numero, Storico) values (40, 1);", 1},
    };
    for (const auto& c : casi) {
        // Several cases share a table, so it is emptied first; otherwise the document created by
        // an earlier case would raise the number of a later one.
        conn().execScript(QStringLiteral("delete from %1;").arg(QLatin1String(c.tipo.testata.tabella)) + QLatin1String(c.esistenti));
        const qint64 id = crea(c.tipo);
        EXPECT_EQ(colonna(c.tipo, "Numero", id).toInt(), c.atteso) << c.tipo.nome << " " << c.esistenti;
        EXPECT_EQ(colonna(c.tipo, "Storico", id).toInt(), 0);
        EXPECT_EQ(bv::parseDbDateTime(colonna(c.tipo, "Data", id)).date(), QDate::currentDate());
    }
}

TEST_F(DocumentiVendita, TransportDocumentsNumberPerSeriesOnlyWhenTheFirmBillsBySeries)
{
    conn().execScript("insert into Ddt (Numero, SerieFatturazione) values (1, 'A'), (4, 'A'), (9, 'B');");
    // Billing by series is still off, so the 9 of series B counts too and the result is 10. This
    // document has no series and stays in the table for the checks below.
    EXPECT_EQ(colonna(ddtVendita(), "Numero", crea(ddtVendita())).toInt(), 10);
    conn().exec("update ditta set FatturazioneMultipla = 1");
    const qint64 a = crea(ddtVendita(), "A");
    // Series A reaches 4, so 5 follows; the 9 of B and the 10 without a series are left out.
    EXPECT_EQ(colonna(ddtVendita(), "Numero", a).toInt(), 5);
    EXPECT_EQ(colonna(ddtVendita(), "SerieFatturazione", a).toString(), "A");
    EXPECT_EQ(colonna(ddtVendita(), "Numero", crea(ddtVendita(), "C")).toInt(), 1);
    // No series chosen: numbered over all the year's transport documents.
    EXPECT_EQ(colonna(ddtVendita(), "Numero", crea(ddtVendita())).toInt(), 11);
    // Born in history, but counted among the year's.
    const qint64 s = crea(ddtVendita(), "B", true);
    // Series B reaches 9, so it gets 10, the number the document without a series already holds:
    // with series on, equal numbers can coexist.
    EXPECT_EQ(colonna(ddtVendita(), "Numero", s).toInt(), 10);
    EXPECT_EQ(colonna(ddtVendita(), "Storico", s).toInt(), 1);
}

TEST_F(DocumentiVendita, NewHeadersTakeTheirKindsValuesAndDefaults)
{
    // Defaults for quotes are looked up under 'PreventiviTestata', which is not the name of their
    // table. The row under the real name, 'PreventiTestata', is there to prove that it is ignored:
    // "mai" must not appear.
    conn().execScript(
        "update opzioni set Bank_ID = 3, ModPagamento_Id = 4, RitenutaAcconto = 1;"
        "insert into Personalizzazioni (NomeTabella, NomeCampo, Valore, Tipo) values"
        " ('PreventiviTestata', 'Note', 'Validità 30 giorni', 't'), ('PreventiTestata', 'Note', 'mai', 't'),"
        " ('Ddt', 'Natura', 'Merce varia', 't'), ('TotaliCo', 'Data', '2024-02-01 00:00:00', 't');");
    const qint64 p = crea(preventivoVendita());
    EXPECT_EQ(colonna(preventivoVendita(), "Banca_ID", p).toInt(), 3);
    EXPECT_EQ(colonna(preventivoVendita(), "ModPagamento_Id", p).toInt(), 4);
    EXPECT_EQ(colonna(preventivoVendita(), "RitAccontoAziende", p).toInt(), 1);
    EXPECT_EQ(colonna(preventivoVendita(), "Note", p).toString(), "Validità 30 giorni");
    const qint64 o = crea(ordineCliente());
    EXPECT_EQ(colonna(ordineCliente(), "NumeroInterno", o).toInt(), colonna(ordineCliente(), "Numero", o).toInt());
    EXPECT_EQ(colonna(ordineCliente(), "Banca_ID", o).toInt(), 3);
    EXPECT_EQ(colonna(contrattoVendita(), "ModPagamento_Id", crea(contrattoVendita())).toInt(), 4);
    EXPECT_EQ(colonna(ddtVendita(), "Natura", crea(ddtVendita())).toString(), "Merce varia");
    // A configured default for the date wins over today's date, which a new header otherwise
    // takes.
    EXPECT_EQ(bv::parseDbDateTime(colonna(buonoVendita(), "Data", crea(buonoVendita()))).date(), QDate(2024, 2, 1));
}

TEST_F(DocumentiVendita, DispatchTimeIsZeroPadded)
{
    EXPECT_EQ(TestoOra(QTime(9, 5)), "09:05");
    EXPECT_EQ(TestoOra(QTime(14, 30)), "14:30");
    NuovoDocumentoVendita n;
    n.ora = QTime(8, 7);
    EXPECT_EQ(colonna(ddtVendita(), "Ora", CreaDocumentoVendita(conn(), ddtVendita(), n)).toString(), "08:07");
}

TEST_F(DocumentiVendita, TwoProcessesAddingAtOnceGetDistinctNumbersPerSeries)
{
    // Written before the processes start, so that they number by series from their first document.
    conn().exec("update ditta set FatturazioneMultipla = 1");
    const QString helper = QStringLiteral(BV_CREA_FATTURE_HELPER);
    QProcess a1, a2, b;
    const std::pair<QProcess*, const char*> processi[] = {{&a1, "A"}, {&a2, "A"}, {&b, "B"}};
    for (auto [p, serie] : processi) {
        // Merging the error output into the standard one lets the failure message below show both
        // through readAll.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(helper, {db.path(), QStringLiteral("60"), QStringLiteral("ddt"), QString::fromLatin1(serie)});
    }
    // Waiting has a loop of its own so that all three processes are started first; waiting in the
    // loop above would run them one after another and nothing would compete.
    for (auto [p, serie] : processi) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Two processes add 60 each to A and one adds 60 to B. Row count, distinct numbers and highest
    // number all equal to n mean that the numbers run from 1 to n with no duplicate and no gap.
    for (auto [serie, n] : {std::pair{"A", 120}, std::pair{"B", 60}}) {
        const QVariantList s{QString::fromLatin1(serie)};
        EXPECT_EQ(conta("select count(*) from Ddt where SerieFatturazione = ?", s), n);
        EXPECT_EQ(conta("select count(distinct Numero) from Ddt where SerieFatturazione = ?", s), n);
        EXPECT_EQ(conta("select max(Numero) from Ddt where SerieFatturazione = ?", s), n);
    }
}

class EliminaDocumenti : public DocumentiVendita {
protected:
    void SetUp() override
    {
        // Key 5 is used in three header tables at once, so a deletion reaching the wrong kind
        // would show. Um is the quantity moved, and document 6 is the neighbour that must survive.
        conn().execScript(
            "insert into prezziar (Id, Codice, Giacenza) values (1, 'A1', 10), (2, 'A2', 10), (3, 'A3', 10);"
            "insert into Ddt (Id, Numero) values (5, 1), (6, 2);"
            "insert into DDTRighe (DDT_ID, TipoRiga, Articolo_ID, Um) values (5, 'N', 1, 2), (5, 'N', 2, 5),"
            " (5, 'N', 3, 0), (5, 'N', 3, null), (5, 'T', null, 1), (6, 'N', 1, 1);"
            "insert into PreventiTestata (Id, Numero) values (5, 1);"
            "insert into PreventiRighe (Prev_ID, TipoRiga, Articolo_ID, Um) values (5, 'N', 1, 4), (5, 'N', 2, 1), (5, 'A', null, 1);"
            "insert into TotaliCo (Id, Numero) values (5, 1);"
            "insert into Conti (Testata_ID, TipoRiga, Articolo_ID, Um) values (5, 'N', 3, 3);");
    }
};

TEST_F(EliminaDocumenti, RowsGiveTheirStockBackThenGoWithTheHeader)
{
    EliminaDocumentoVendita(conn(), ddtVendita(), 5);
    // 10 in stock plus the row's 2; article 2 likewise goes from 10 to 15.
    EXPECT_EQ(giacenza(1), 12);
    EXPECT_EQ(giacenza(2), 15);
    EXPECT_EQ(giacenza(3), 10);  // quantity 0 or none: nothing was taken, nothing comes back
    EXPECT_EQ(conta("select count(*) from DDTRighe where DDT_ID = 5"), 0);
    EXPECT_EQ(conta("select count(*) from Ddt where Id = 5"), 0);
    EXPECT_EQ(conta("select count(*) from DDTRighe where DDT_ID = 6"), 1);

    EliminaDocumentoVendita(conn(), preventivoVendita(), 5);  // quotes never took stock
    // Still 12: giving back the quote's row of 4 would have made it 16.
    EXPECT_EQ(giacenza(1), 12);
    EXPECT_EQ(conta("select count(*) from PreventiRighe"), 0);
    EXPECT_EQ(conta("select count(*) from PreventiTestata"), 0);

    EliminaDocumentoVendita(conn(), buonoVendita(), 5);
    EXPECT_EQ(giacenza(3), 13);
}

TEST_F(EliminaDocumenti, AnInvoicedDocumentIsRefusedNamingItsInvoice)
{
    const qint64 f = fattura(12, QDate(2024, 3, 5), 10, 0, "B");
    conn().exec("insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (?, 5)", {f});
    try {
        EliminaDocumentoVendita(conn(), ddtVendita(), 5);
        // Reached only if nothing was thrown; FAIL then ends the test.
        FAIL() << "deleted";
    } catch (const DocumentoFatturato& e) {
        EXPECT_TRUE(e.message().contains("il DDT")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("n° B/12 del 05/03/2024")) << e.message().toStdString();
    }
    // After the refusal stock, rows and header are as seeded, so no part of the deletion remains.
    EXPECT_EQ(giacenza(1), 10);
    EXPECT_EQ(conta("select count(*) from DDTRighe where DDT_ID = 5"), 5);
    EXPECT_EQ(conta("select count(*) from Ddt where Id = 5"), 1);

    // A link whose invoice is gone holds nothing; a contract's invoiced deadline holds it.
    conn().exec("insert into FatturaContiRighe (Fattura_ID, Conto_ID) values (999, 5)");
    // Invoice 999 does not exist: the link row alone does not block the deletion.
    EXPECT_NO_THROW(EliminaDocumentoVendita(conn(), buonoVendita(), 5));
    conn().exec("insert into ContrattiTestata (Id, Numero) values (8, 1)");
    // A contract has no link table here; its own row names the invoice.
    conn().exec("insert into ContrattiRighe (Testata_ID, Fattura_ID, Fatturato) values (8, ?, 1)", {f});
    EXPECT_THROW(EliminaDocumentoVendita(conn(), contrattoVendita(), 8), DocumentoFatturato);
    EXPECT_EQ(conta("select count(*) from ContrattiTestata"), 1);
}

class TotaliDdtTest : public DocumentiVendita {
protected:
    void SetUp() override { conn().exec("insert into Ddt (Id, Numero, ImportoMarcaBollo) values (1, 1, 2)"); }
    // Discount and rate are percentages: 2 at 10.00 less 10 makes 18.00.
    void riga(double um, double prezzo, double sconto, double aliquota)
    {
        conn().exec("insert into DDTRighe (DDT_ID, TipoRiga, Um, ValoreUnitario, Sconto, AliquotaIva) values (1, 'N', ?, ?, ?, ?)",
                    {um, prezzo, sconto, aliquota});
    }
};

TEST_F(TotaliDdtTest, EachRowAtItsOwnRateRoundedOnceWithQuantityText)
{
    riga(1, 10.0, 0, 22);
    riga(2, 10.0, 10, 4.5);  // 18.00 at 4.5 %: 0.81
    riga(0.5, 3.34, 0, 22);
    // With no quantity, the price of 100 adds nothing to the amounts or to the quantity text.
    conn().exec("insert into DDTRighe (DDT_ID, TipoRiga, Um, ValoreUnitario) values (1, 'N', null, 100)");
    const TotaliDdt t = CalcolaTotaliDdt(conn(), ddtVendita(), 1);
    EXPECT_DOUBLE_EQ(t.TotImponibile, 29.67);  // 10 + 18 + 1.67
    // The sum is 3.3774, stored as 3.38.
    EXPECT_DOUBLE_EQ(t.TotImposta, 3.38);      // 2.2 + 0.81 + 0.3674
    EXPECT_DOUBLE_EQ(t.TotDDT, 2 + 29.67 + 3.38);  // the stamp typed by hand stays without the option
    // 1 + 2 + 0.5, written with a decimal comma.
    EXPECT_EQ(colonna(ddtVendita(), "Quantita", 1).toString(), "3,5 PZ");
    EXPECT_DOUBLE_EQ(colonna(ddtVendita(), "TotDDT", 1).toDouble(), t.TotDDT);
}

TEST_F(TotaliDdtTest, StampDutyOnlyAboveTheLimit)
{
    opzione("MarcaDaBolloDocumenti", true);
    opzione("LimiteMaxMarcaBollo", 100.0);
    opzione("ImportoMarcaBollo", 2.0);
    // The limit itself is still free of duty: 100.00 pays nothing, 100.01 pays 2.00. With the
    // option on, the 2 seeded in the header is replaced, which is why the first two cases expect
    // 0.
    const struct {
        double prezzo;
        double bollo;
    } casi[] = {{0, 0}, {100.0, 0}, {100.01, 2.0}};
    for (const auto& c : casi) {
        conn().exec("delete from DDTRighe");
        // Price 0 stands for a document with no rows at all.
        if (c.prezzo > 0) riga(1, c.prezzo, 0, 0);
        const TotaliDdt t = CalcolaTotaliDdt(conn(), ddtVendita(), 1);
        EXPECT_DOUBLE_EQ(t.ImportoMarcaBollo, c.bollo) << c.prezzo;
        EXPECT_DOUBLE_EQ(t.TotDDT, c.prezzo + c.bollo);
    }
    EXPECT_EQ(colonna(ddtVendita(), "Quantita", 1).toString(), "1 PZ");
}

TEST_F(DocumentiVendita, EarlierDocumentDatedLaterIsFoundWithinYearAndSeries)
{
    conn().exec("update ditta set FatturazioneMultipla = 1");
    conn().execScript(
        "insert into Ddt (Numero, Data, SerieFatturazione, Storico) values"
        " (4, '2024-03-12 00:00:00', 'A', 1), (3, '2024-03-20 00:00:00', 'B', 0), (2, '2023-12-30 00:00:00', 'A', 1);");
    // Without a series both 4 (12 March) and 3 (20 March) are dated after 10 March; the higher
    // number is returned, even though it is in history.
    EXPECT_EQ(DocumentoVenditaPrecedente(conn(), ddtVendita(), 5, QDate(2024, 3, 10), {}).toInt(), 4);
    EXPECT_EQ(DocumentoVenditaPrecedente(conn(), ddtVendita(), 5, QDate(2024, 3, 10), "B").toInt(), 3);
    // Number 3 of series B is dated 20 March, before the 25th, so nothing is out of order.
    EXPECT_TRUE(DocumentoVenditaPrecedente(conn(), ddtVendita(), 5, QDate(2024, 3, 25), "B").isNull());
    // Only lower numbers count, so 4 does not conflict with itself, and number 2 of series A
    // belongs to 2023.
    EXPECT_TRUE(DocumentoVenditaPrecedente(conn(), ddtVendita(), 4, QDate(2024, 3, 10), "A").isNull());
    // A series text is a value, never SQL.
    EXPECT_TRUE(DocumentoVenditaPrecedente(conn(), ddtVendita(), 5, QDate(2024, 3, 10), "A' or '1'='1").isNull());
}

}  // namespace
