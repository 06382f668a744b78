// An archive taken to version 23 in the middle of October: the invoices made before name the receipt
// they took in, not its rows. Each of their rows takes the receipt's row it was copied from (its
// article, rate, price and discount), else another of its article (by rate, a 0 % row within its
// nature, where there is no article); the invoices of the sale's own period take first, a later one
// what they left. So each sale row is declared once, for what it collected, in its own period, and
// a filed period stays as filed.
#include "accounting/Bilancio.h"
#include "accounting/Corrispettivi.h"
#include "accounting/LiquidazioneIva.h"
#include "accounting/PeriodoStampa.h"
#include "accounting/RegistriIva.h"
#include "core/Arithmetic.h"
#include "core/Schema.h"
#include "documents/Importazioni.h"
#include "documents/NotaCredito.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "support/TempArchive.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::string_literals;

namespace {

const QString kPc = u"PROVA"_s;

// A monthly filer whose takings are its fiscal receipts; each rate record named by its rate or
// nature. Articles: 1 glue (3,26 at the till), 2 tape (1,51), 3 ham (21,90 a kg), 4 biscuits (2,49),
// 5 bread (2,08).
const char* const kDitta =
    "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, '22', 22, null), (2, '10', 10, null),"
    " (3, '4', 4, null), (40, 'N4', 0, 'N4'), (41, 'N2.2', 0, 'N2.2');"
    "insert into ContabilitaConti (Id, Descrizione) values (2, 'Vendita merci'), (3, 'Corrispettivi');"
    "update opzioni set TipologiaContabilitaCorrispettivi_Id = 2, ChiusuraIvaMensile = 1,"
    " conto_ID_Predefinito_su_Corrispettivi = 3, conto_ID_Predefinito_su_FattureVendita_Merce = 2,"
    " conto_ID_Predefinito_su_NoteCreditoVendita_Merce = 2;"
    "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, Iva) values (1, 'Rossi', 'ROSSI MARIO', '01234567897');"
    "insert into prezziar (Id, Codice, Descrizione, Prezzo, Sconto, AliquotaIva, Iva_Id, annullato) values"
    " (1, 'C1', 'Colla', 2.6721, 0, 22, 1, 0), (2, 'N1', 'Nastro', 1.24, 0, 22, 1, 0),"
    " (3, 'P1', 'Prosciutto', 19.91, 0, 10, 2, 0), (4, 'B1', 'Biscotti', 2.2636, 0, 10, 2, 0),"
    " (5, 'A1', 'Pane', 2, 0, 4, 3, 0);";

// Receipts' rows: glue at three prices (the first on promotion); ham at 22 % and at 10 %; glue and tape.
const char* const kColle = "(1, 'Colla A', 1, 2, 22, 1, 2, 2.44), (1, 'Colla B', 1, 2.4016, 22, 1, 2.40, 2.93),"
                           " (1, 'Colla C', 1, 2.6721, 22, 1, 2.67, 3.26)";
const char* const kProsciutti = "(3, 'Prosciutto 22', 0.3, 19.918, 22, 1, 5.98, 7.29),"
                                " (3, 'Prosciutto 10', 0.5, 19.91, 10, 2, 9.96, 10.95)";
const char* const kColleNastro = "(1, 'Colla', 1, 2.6721, 22, 1, 2.67, 3.26), (2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51)";

// An invoice taking the receipt in: of its rows it keeps those named (the others deleted from it),
// one of them given another rate record; or a credit note of the whole of invoice `credita`. The
// old invoices are made before the archive is taken from version 22.
struct Fattura {
    const char* data;
    bool vecchia;
    std::vector<const char*> tiene;
    const char* riclassata = nullptr;
    int iva = 0;
    int credita = 0;
};

struct Caso {
    const char* caso;
    const char* data;   // the receipt's
    // Its rows: (Articolo_ID, Descrizione, Um, ValoreUnitario, AliquotaIva, Iva_ID, TotaleImponibile, PrezzoCompleto).
    const char* righe;
    std::vector<Fattura> fatture;
    // The takings of the receipt's month ("rate taxable / VAT", the non-subject ones too, which
    // the settlement leaves out), September's, October's and November's settlement ("C|V rate
    // taxable / VAT"; for a firm that settles by quarter the third's, the fourth's and none), then
    // the register of the three months ("invoice: rate taxable / VAT [/ note]").
    const char *corrispettivi, *settembre, *ottobre, *novembre;
    std::string registro;
    PeriodoIva periodo = PeriodoIva::Mese;
};

void riclassa(bv::Connection& c, qint64 riga, int iva)
{
    const QSqlRecord r = c.firstRow(u"select Um, ValoreUnitario, Sconto from fattdett where IDX = ?"_s, {riga});
    const double um = r.value(0).toDouble(), valore = r.value(1).toDouble(), sconto = r.value(2).toDouble();
    const double aliquota = c.scalar(u"select Iva from Iva where ID = ?"_s, {iva}).toDouble();
    c.exec(u"update fattdett set AliquotaIva = ?, Iva_ID = ?, TotaleImponibile = ?, ValoreTotale = ? where IDX = ?"_s,
           {aliquota, iva, CalcolaImponibileRiga(0, sconto, 0, 0, 0, valore, um),
            CalcolaTotaleRiga(1, sconto, 0, 0, 0, aliquota, valore, um), riga});
    ConcludiModificaRiga(c, fatturaVendita(), riga, um);
}

void fattura(bv::Connection& c, qint64 id, const Fattura& f)
{
    c.exec(u"insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, ScissionePagamenti, Storico, NCFattIDRif)"
           " values (?, 0, ?, ?, ?, 1, 0, 0, ?)"_s,
           {id, f.credita ? 1 : 0, id, QString::fromLatin1(f.data), f.credita});
    if (f.credita) {
        ASSERT_TRUE(ImportaRigheFatturaInNota(c, id));
        return;
    }
    // The receipt taken in again by the invoice written after the upgrade.
    c.exec(u"update RegCassaTestata set Fatturato = 0 where Id = 1"_s);
    ASSERT_GT(ImportaDocumento(c, fatturaVendita(), importaScontrino(), id, 1), 0);
    QSqlQuery q = c.select(u"select IDX, Descrizione from fattdett where NumFatt = ? and RegCassa_ID = 1"_s, {id});
    std::vector<std::pair<qint64, QString>> righe;
    while (q.next()) righe.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
    for (const auto& [riga, descrizione] : righe) {
        const bool tenuta =
            std::any_of(f.tiene.begin(), f.tiene.end(), [&](const char* d) { return descrizione == QLatin1String(d); });
        if (!tenuta) ASSERT_TRUE(EliminaRigaDocumento(c, fatturaVendita(), riga));
        else if (f.riclassata && descrizione == QLatin1String(f.riclassata)) riclassa(c, riga, f.iva);
    }
}

// The archive as version 22 left it (its invoice rows naming no receipt row), taken to this
// version by the upgrade it ships.
void aggiornaDa22(bv::Connection& c)
{
    // A version-22 archive has no guard of invoiced rows (it is set only on an archive of this version,
    // and again once the upgrade brought it here); its triggers name the index dropped below.
    QStringList guardie;
    for (QSqlQuery q = c.select(u"select name from sqlite_temp_master where type = 'trigger' and name like 'bv_fatturata%'"_s);
         q.next();)
        guardie << q.value(0).toString();
    for (const QString& g : guardie) c.exec(u"drop trigger temp.%1"_s.arg(g));
    c.execScript(u"drop index ix_fattdett_RegCassaRiga_ID; alter table fattdett drop column RegCassaRiga_ID;"
                 "update SchemaVersione set Versione = 22;"_s);
    schema::upgrade(c);
    ASSERT_EQ(schema::version(c), schema::currentVersion);
    EXPECT_EQ(c.scalar(u"select count(*) from fattdett where RegCassaRiga_ID <> 0"_s).toInt(), 0);
}

QString cifre(const QSqlRecord& r, int da)
{
    return u"%1 / %2"_s.arg(r.value(da).toDouble(), 0, 'f', 2).arg(r.value(da + 1).toDouble(), 0, 'f', 2);
}

// The month (quarter) of 2024 settled (again): its rows, takings first.
std::string liquida(bv::Connection& c, PeriodoIva periodo, int numero)
{
    const bool mensile = periodo == PeriodoIva::Mese;
    const QString tabella = mensile ? u"ContabilitaChiusuraIvaMensile"_s : u"ContabilitaChiusuraIvaTrimestre"_s;
    const QString colonna = mensile ? u"Mese"_s : u"Trimestre"_s;
    c.exec(u"insert or ignore into %1 (Anno, %2) values (2024, ?)"_s.arg(tabella, colonna), {numero});
    const qint64 id = c.scalar(u"select Id from %1 where Anno = 2024 and %2 = ?"_s.arg(tabella, colonna), {numero}).toLongLong();
    EXPECT_TRUE(CalcolaLiquidazioneIva(c, mensile ? LiquidazioneMensile : LiquidazioneTrimestrale, id));
    QStringList righe;
    QSqlQuery q = c.select(u"select r.Corrispettivi, Iva.Descrizione, r.TotaleImponibile, r.TotaleIva from"
                           " %1Righe r join Iva on Iva.ID = r.Iva_ID"
                           " where r.%1_ID = ? order by r.Corrispettivi desc, Iva.ID"_s.arg(tabella),
                           {id});
    while (q.next()) righe << u"%1 %2 %3"_s.arg(q.value(0).toBool() ? u"C"_s : u"V"_s, q.value(1).toString(), cifre(q.record(), 2));
    return righe.join(u"; "_s).toStdString();
}

std::string registro(bv::Connection& c)
{
    EXPECT_EQ(CompilaRegistroIva(c, Registro::Vendite, PeriodoStampa::daTesti(u"01/09/2024"_s, u"30/11/2024"_s), kPc), QString());
    QStringList righe;
    QSqlQuery q = c.select(u"select r.Fattura_ID, Iva.Descrizione, r.TotaleImponibile, r.TotaleImposta, ifnull(r.Annotazione, '')"
                           " from TempContabilitaRegistroVendite r left join Iva on Iva.ID = r.Iva_ID where r.NomeComputer = ?"
                           " order by r.Fattura_ID, r.Id"_s,
                           {kPc});
    while (q.next()) {
        QString riga = u"%1: %2 %3"_s.arg(q.value(0).toString(), q.value(1).toString(), cifre(q.record(), 2));
        if (!q.value(4).toString().isEmpty()) riga += u" / "_s + q.value(4).toString();
        righe << riga;
    }
    return righe.join(u"; "_s).toStdString();
}

TEST(RigheFatturatePrimaDelLegame, EachSaleRowIsDeclaredOnceForWhatItCollected)
{
    RegistraGuardiaConCorrispettivi();
    const std::string g = "Già assoggettata a IVA con i corrispettivi: imponibile ";
    const Caso casi[] = {
        // 5/10: glue 3,26 and 3 rolls 4,53. The old invoice dropped the glue, a new one bills it:
        // the takings keep nothing, each invoice declares its own row (4,53 = 3,71 + 0,82; 3,26 =
        // 2,67 + 0,59).
        {"an old invoice dropped a row a new one bills", "2024-10-05 10:00:00",
         "(1, 'Colla', 1, 2.6721, 22, 1, 2.67, 3.26), (2, 'Nastro', 3, 1.24, 22, 1, 3.72, 4.53)",
         {{"2024-10-06 00:00:00", true, {"Nastro"}}, {"2024-10-20 00:00:00", false, {"Colla"}}}, "",
         "", "V 22 6.38 / 1.41", "", "1: 22 3.71 / 0.82; 2: 22 2.67 / 0.59"},
        // 7/10: shipping (non-subject, 16,00) and a course (exempt, 150,00), typed without an
        // article, and 2 loaves (4,16 = 4,00 + 0,16). The old invoice dropped the shipping: it
        // stays non-subject takings; a new invoice of November bills it, already declared.
        {"an old invoice dropped a non-subject row", "2024-10-07 10:00:00",
         "(0, 'Spedizione', 1, 16, 0, 41, 16, 16), (0, 'Corso', 1, 150, 0, 40, 150, 150), (5, 'Pane', 2, 2, 4, 3, 4, 4.16)",
         {{"2024-10-08 00:00:00", true, {"Corso", "Pane"}}, {"2024-11-04 00:00:00", false, {"Spedizione"}}},
         "N2.2 16.00 / 0.00", "", "V 4 4.00 / 0.16; V N4 150.00 / 0.00", "",
         "1: N4 150.00 / 0.00; 1: 4 4.00 / 0.16; 2: N2.2 0.00 / 0.00 / " + g + "16,00, imposta 0,00"},
        // 10/10: 0,500 kg of ham (10,95) and a roll (1,51). The old invoice bills the ham at 4 %
        // (9,95 + 0,40), a new one the roll: the takings keep nothing.
        {"an old invoice re-rated a row the same month", "2024-10-10 10:00:00",
         "(3, 'Prosciutto', 0.5, 19.91, 10, 2, 9.96, 10.95), (2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51)",
         {{"2024-10-11 00:00:00", true, {"Prosciutto"}, "Prosciutto", 3}, {"2024-10-22 00:00:00", false, {"Nastro"}}},
         "", "", "V 22 1.24 / 0.27; V 4 9.95 / 0.40", "", "1: 4 9.95 / 0.40; 2: 22 1.24 / 0.27"},
        // 28/9: 2 packets of biscuits (4,98 = 4,53 + 0,45) and a roll (1,24 + 0,27), September's
        // takings. In October the old invoice bills the biscuits at 22 % (4,53 + 1,00): 0,55 of
        // VAT beyond what the takings declared; a new invoice bills the roll, already declared.
        {"an old invoice re-rated a row the next month", "2024-09-28 10:00:00",
         "(4, 'Biscotti', 2, 2.2636, 10, 2, 4.53, 4.98), (2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51)",
         {{"2024-10-03 00:00:00", true, {"Biscotti"}, "Biscotti", 1}, {"2024-10-23 00:00:00", false, {"Nastro"}}},
         "22 1.24 / 0.27; 10 4.53 / 0.45", "C 22 1.24 / 0.27; C 10 4.53 / 0.45", "V 22 0.00 / 0.55", "",
         "1: 22 0.00 / 0.55; 1: 22 0.00 / 0.00 / " + g + "4,53, imposta 0,45; 2: 22 0.00 / 0.00 / " + g + "1,24, imposta 0,27"},
        // 12/10: the tape scanned twice, 1 roll (1,51) and 2 rolls (3,02), and a glue (3,26). The
        // old invoice bills the 2 rolls (2,48 + 0,54), a new one the single roll (1,24 + 0,27):
        // the article cannot tell the old row's, the rows its rate takes after the new one's; the
        // glue stays in the takings (2,67 + 0,59).
        {"an old invoice billed one of an article's rows", "2024-10-12 10:00:00",
         "(2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51), (1, 'Colla', 1, 2.6721, 22, 1, 2.67, 3.26),"
         " (2, 'Nastro 2 rotoli', 2, 1.24, 22, 1, 2.48, 3.02)",
         {{"2024-10-13 00:00:00", true, {"Nastro 2 rotoli"}}, {"2024-10-20 00:00:00", false, {"Nastro"}}},
         "22 2.67 / 0.59", "", "C 22 2.67 / 0.59; V 22 3.72 / 0.81", "", "1: 22 2.48 / 0.54; 2: 22 1.24 / 0.27"},
        // 14/10: biscuits scanned twice (2,49 each) round 0,500 kg of ham (10,95), and a loaf
        // (2,08). The old invoice bills both packets at 22 % (each 2,26, charged 2,76: 4,52 + 1,00),
        // a new one the ham: the takings keep the loaf alone.
        {"an old invoice re-rated an article's two rows the same month", "2024-10-14 10:00:00",
         "(4, 'Biscotti', 1, 2.2636, 10, 2, 2.26, 2.49), (3, 'Prosciutto', 0.5, 19.91, 10, 2, 9.96, 10.95),"
         " (4, 'Biscotti', 1, 2.2636, 10, 2, 2.26, 2.49), (5, 'Pane', 1, 2, 4, 3, 2, 2.08)",
         {{"2024-10-15 00:00:00", true, {"Biscotti"}, "Biscotti", 1}, {"2024-10-20 00:00:00", false, {"Prosciutto"}}},
         "4 2.00 / 0.08", "", "C 4 2.00 / 0.08; V 22 4.52 / 1.00; V 10 9.95 / 1.00", "",
         "1: 22 4.52 / 1.00; 2: 10 9.95 / 1.00"},
        // 28/9: the same two packets (4,98 = 4,53 + 0,45) and a roll, September's takings; the old
        // invoice of October bills the packets at 22 %: 0,55 of VAT beyond what was declared.
        {"an old invoice re-rated an article's two rows the next month", "2024-09-28 10:00:00",
         "(4, 'Biscotti', 1, 2.2636, 10, 2, 2.26, 2.49), (2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51),"
         " (4, 'Biscotti', 1, 2.2636, 10, 2, 2.26, 2.49)",
         {{"2024-10-03 00:00:00", true, {"Biscotti"}, "Biscotti", 1}, {"2024-10-23 00:00:00", false, {"Nastro"}}},
         "22 1.24 / 0.27; 10 4.53 / 0.45", "C 22 1.24 / 0.27; C 10 4.53 / 0.45", "V 22 0.00 / 0.55", "",
         "1: 22 0.00 / 0.55; 1: 22 0.00 / 0.00 / " + g + "4,53, imposta 0,45; 2: 22 0.00 / 0.00 / " + g + "1,24, imposta 0,27"},
        // The same for a firm that settles by quarter: the third quarter's takings, the fourth's excess.
        {"an old invoice re-rated an article's two rows the next quarter", "2024-09-28 10:00:00",
         "(4, 'Biscotti', 1, 2.2636, 10, 2, 2.26, 2.49), (2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51),"
         " (4, 'Biscotti', 1, 2.2636, 10, 2, 2.26, 2.49)",
         {{"2024-10-03 00:00:00", true, {"Biscotti"}, "Biscotti", 1}, {"2024-10-23 00:00:00", false, {"Nastro"}}},
         "22 1.24 / 0.27; 10 4.53 / 0.45", "C 22 1.24 / 0.27; C 10 4.53 / 0.45", "V 22 0.00 / 0.55", "",
         "1: 22 0.00 / 0.55; 1: 22 0.00 / 0.00 / " + g + "4,53, imposta 0,45; 2: 22 0.00 / 0.00 / " + g + "1,24, imposta 0,27",
         PeriodoIva::Trimestre},
        // 12/10 as above, the single roll billed by a new invoice of November: it keeps its row, the
        // old invoice of October the 2 rolls; October's takings the glue and the single roll (4,77
        // = 3,91 + 0,86), which November's invoice holds as declared.
        {"an old invoice beside a later new one on an article's two rows", "2024-10-12 10:00:00",
         "(2, 'Nastro', 1, 1.24, 22, 1, 1.24, 1.51), (1, 'Colla', 1, 2.6721, 22, 1, 2.67, 3.26),"
         " (2, 'Nastro 2 rotoli', 2, 1.24, 22, 1, 2.48, 3.02)",
         {{"2024-10-13 00:00:00", true, {"Nastro 2 rotoli"}}, {"2024-11-05 00:00:00", false, {"Nastro"}}},
         "22 3.91 / 0.86", "", "C 22 3.91 / 0.86; V 22 2.48 / 0.54", "",
         "1: 22 2.48 / 0.54; 2: 22 0.00 / 0.00 / " + g + "1,24, imposta 0,27"},
        // 28/9, a quarterly filer: two quick rows at 22 % (5,00 and 3,00) and a loaf. The old invoice
        // of September bills the second, a new one of October the first, declared in September.
        {"an old invoice beside a later new one on two quick rows", "2024-09-28 10:00:00",
         "(0, 'Varie A', 1, 4.0984, 22, 1, 4.10, 5), (0, 'Varie B', 1, 2.459, 22, 1, 2.46, 3), (5, 'Pane', 1, 2, 4, 3, 2, 2.08)",
         {{"2024-09-29 00:00:00", true, {"Varie B"}}, {"2024-10-03 00:00:00", false, {"Varie A"}}},
         "22 4.10 / 0.90; 4 2.00 / 0.08", "C 22 4.10 / 0.90; C 4 2.00 / 0.08; V 22 2.46 / 0.54", "", "",
         "1: 22 2.46 / 0.54; 2: 22 0.00 / 0.00 / " + g + "4,10, imposta 0,90", PeriodoIva::Trimestre},
        // Glue at three prices: 2,44 on promotion, 2,93 and 3,26. An old invoice dropping the first,
        // the last or the middle one bills the other two; the dropped one alone stays in the takings.
        {"an old invoice dropped the first of an article's prices", "2024-10-05 10:00:00", kColle,
         {{"2024-10-06 00:00:00", true, {"Colla B", "Colla C"}}}, "22 2.00 / 0.44", "", "C 22 2.00 / 0.44; V 22 5.07 / 1.12", "",
         "1: 22 5.07 / 1.12"},
        {"an old invoice dropped the last of an article's prices", "2024-10-05 10:00:00", kColle,
         {{"2024-10-06 00:00:00", true, {"Colla A", "Colla B"}}}, "22 2.67 / 0.59", "", "C 22 2.67 / 0.59; V 22 4.40 / 0.97", "",
         "1: 22 4.40 / 0.97"},
        {"an old invoice dropped the middle one of an article's prices", "2024-10-05 10:00:00", kColle,
         {{"2024-10-06 00:00:00", true, {"Colla A", "Colla C"}}}, "22 2.40 / 0.53", "", "C 22 2.40 / 0.53; V 22 4.67 / 1.03", "",
         "1: 22 4.67 / 1.03"},
        // The same the next month: September declared the three (8,63); the invoice holds as declared
        // what its two rows collected, no more.
        {"an old invoice dropped the first of an article's prices the next month", "2024-09-28 10:00:00", kColle,
         {{"2024-10-03 00:00:00", true, {"Colla B", "Colla C"}}}, "22 7.07 / 1.56", "C 22 7.07 / 1.56", "", "",
         "1: 22 0.00 / 0.00 / " + g + "5,07, imposta 1,12"},
        {"an old invoice dropped the middle one of an article's prices the next quarter", "2024-09-28 10:00:00", kColle,
         {{"2024-10-03 00:00:00", true, {"Colla A", "Colla C"}}}, "22 7.07 / 1.56", "C 22 7.07 / 1.56", "", "",
         "1: 22 0.00 / 0.00 / " + g + "4,67, imposta 1,03", PeriodoIva::Trimestre},
        {"an old invoice dropped the last of an article's prices the same quarter", "2024-09-28 10:00:00", kColle,
         {{"2024-09-29 00:00:00", true, {"Colla A", "Colla B"}}}, "22 2.67 / 0.59", "C 22 2.67 / 0.59; V 22 4.40 / 0.97", "", "",
         "1: 22 4.40 / 0.97", PeriodoIva::Trimestre},
        // Ham at two rates: 0,300 kg at 22 % (7,29) and 0,500 kg at 10 % (10,95). The old invoice of the
        // 10 % row leaves the 22 % one to the takings; of the 22 % row the next month, it holds that
        // one as declared.
        {"an old invoice dropped an article's first rate", "2024-10-05 10:00:00", kProsciutti,
         {{"2024-10-06 00:00:00", true, {"Prosciutto 10"}}}, "22 5.98 / 1.31", "", "C 22 5.98 / 1.31; V 10 9.95 / 1.00", "",
         "1: 10 9.95 / 1.00"},
        {"an old invoice dropped an article's last rate the next month", "2024-09-28 10:00:00", kProsciutti,
         {{"2024-10-03 00:00:00", true, {"Prosciutto 22"}}}, "22 5.98 / 1.31; 10 9.95 / 1.00",
         "C 22 5.98 / 1.31; C 10 9.95 / 1.00", "", "", "1: 22 0.00 / 0.00 / " + g + "5,98, imposta 1,31"},
        // 28/9: glue and tape (4,77) billed whole by an old invoice of 29/9, so September's takings
        // hold nothing of them. After the upgrade the invoice is credited whole and the receipt
        // invoiced again on 20/10: that invoice's sale is its own, as the takings never declared it.
        {"an old invoice credited whole and the receipt invoiced again the next month", "2024-09-28 10:00:00",
         kColleNastro,
         {{"2024-09-29 00:00:00", true, {"Colla", "Nastro"}}, {"2024-10-20 00:00:00", false, {}, nullptr, 0, 1},
          {"2024-10-20 00:00:00", false, {"Colla", "Nastro"}}},
         "", "V 22 3.91 / 0.86", "V 22 0.00 / 0.00", "", "1: 22 3.91 / 0.86; 2: 22 -3.91 / -0.86; 3: 22 3.91 / 0.86"},
        // The same without the credit note: the glue billed twice, the second time taxed anew.
        {"an old invoice's row invoiced again the next month", "2024-09-28 10:00:00", kColleNastro,
         {{"2024-09-29 00:00:00", true, {"Colla", "Nastro"}}, {"2024-10-20 00:00:00", false, {"Colla"}}}, "",
         "V 22 3.91 / 0.86", "V 22 2.67 / 0.59", "", "1: 22 3.91 / 0.86; 2: 22 2.67 / 0.59"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.caso);
        TempArchive db{TempArchive::Content::FullSchema};
        bv::Connection& c = db.conn();
        c.execScript(QString::fromLatin1(kDitta));
        c.exec(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values (1, 1, ?, 1, 1, 0)"_s,
               {QString::fromLatin1(k.data)});
        c.exec(u"with r (a, d, q, v, al, iva, t, p) as (values %1) insert into RegCassaRighe (Testata_ID, TipoRiga, Articolo_ID,"
               " Descrizione, Um, ValoreUnitario, Sconto, AliquotaIva, Iva_ID, TotaleImponibile, PrezzoCompleto)"
               " select 1, 'N', a, d, q, v, 0, al, iva, t, p from r"_s.arg(QString::fromLatin1(k.righe)));
        const bool mensile = k.periodo == PeriodoIva::Mese;
        if (!mensile) c.exec(u"update opzioni set ChiusuraIvaMensile = 0"_s);
        const auto numero = [&](const char* data) {
            const int m = QLatin1String(data).sliced(5, 2).toInt();
            return mensile ? m : (m + 2) / 3;
        };
        // The archive is upgraded before the first new invoice, the receipt's period filed before
        // the invoices of a later period are made.
        std::optional<std::string> filed;
        for (size_t i = 0; i < k.fatture.size(); ++i) {
            const Fattura& f = k.fatture[i];
            if (!f.vecchia && i > 0 && k.fatture[i - 1].vecchia) aggiornaDa22(c);
            if (!filed && numero(f.data) != numero(k.data)) filed = liquida(c, k.periodo, numero(k.data));
            fattura(c, qint64(i) + 1, f);
        }
        if (k.fatture.back().vecchia) aggiornaDa22(c);
        if (filed) EXPECT_EQ(liquida(c, k.periodo, numero(k.data)), *filed) << "the filed period computed again";

        const QDate giorno = QDate::fromString(QString::fromLatin1(k.data).left(10), Qt::ISODate);
        const PeriodoStampa m{giorno.addDays(1 - giorno.day()), giorno.addDays(giorno.daysInMonth() - giorno.day()), {}, {}};
        QStringList corrispettivi;
        for (const auto& [iva, cifre] : CorrispettiviPerAliquota(c, 2, k.periodo, m.limiti()))
            corrispettivi << u"%1 %2 / %3"_s.arg(c.scalar(u"select Descrizione from Iva where ID = ?"_s, {iva}).toString())
                                 .arg(cifre.imponibile, 0, 'f', 2)
                                 .arg(cifre.imposta, 0, 'f', 2);
        EXPECT_EQ(corrispettivi.join(u"; "_s).toStdString(), k.corrispettivi) << "the receipt's month's takings";
        EXPECT_EQ(liquida(c, k.periodo, mensile ? 9 : 3), k.settembre);
        EXPECT_EQ(liquida(c, k.periodo, mensile ? 10 : 4), k.ottobre);
        if (mensile) EXPECT_EQ(liquida(c, k.periodo, 11), k.novembre);
        EXPECT_EQ(registro(c), k.registro);

        // The balance of the three months: the takings as declared, the sales as settled.
        double vendite = 0, incassi = 0;
        for (const char* l : {k.settembre, k.ottobre, k.novembre})
            for (const QString& riga : QString::fromLatin1(l).split(u"; "_s, Qt::SkipEmptyParts))
                if (riga.startsWith(u'V')) vendite += riga.section(u' ', 2, 2).toDouble();
        for (const QString& riga : QString::fromLatin1(k.corrispettivi).split(u"; "_s, Qt::SkipEmptyParts))
            incassi += riga.section(u' ', 1, 1).toDouble();
        CompilaBilancio(c, PeriodoStampa::daTesti(u"01/09/2024"_s, u"30/11/2024"_s), kPc);
        const auto conto = [&](int id) {
            return c.scalar(u"select round(total(TotaleImponibile), 2) from TempBilancio where NomeComputer = ?"
                            " and ContabilitaConti_ID = ?"_s,
                            {kPc, id})
                .toDouble();
        };
        EXPECT_DOUBLE_EQ(conto(2), std::round(vendite * 100) / 100) << "sales";
        EXPECT_DOUBLE_EQ(conto(3), std::round(incassi * 100) / 100) << "takings";
    }
}

// 5/10: glue on promotion (2,44) and at list price (3,26), a roll of tape, a quick row and 2 rolls of
// tape. The old invoice of 6/10 bills the list-price glue, the 2 rolls and the quick row: once
// upgraded, it holds the rows it was copied from, and the promotion glue and the single roll are free.
TEST(RigheFatturatePrimaDelLegame, AnOldInvoiceHoldsTheRowsItBilled)
{
    RegistraGuardiaConCorrispettivi();
    TempArchive db{TempArchive::Content::FullSchema};
    bv::Connection& c = db.conn();
    c.execScript(QString::fromLatin1(kDitta));
    c.execScript(u"insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico)"
                 " values (1, 1, '2024-10-05 10:00:00', 1, 1, 0);"
                 "insert into RegCassaRighe (Id, Testata_ID, TipoRiga, Articolo_ID, Descrizione, Um, ValoreUnitario, Sconto,"
                 " AliquotaIva, Iva_ID, TotaleImponibile, PrezzoCompleto) values"
                 " (1, 1, 'N', 1, 'Colla promo', 1, 2, 0, 22, 1, 2, 2.44), (2, 1, 'N', 1, 'Colla', 1, 2.6721, 0, 22, 1, 2.67, 3.26),"
                 " (3, 1, 'N', 2, 'Nastro', 1, 1.24, 0, 22, 1, 1.24, 1.51), (4, 1, 'N', 0, 'Varie', 1, 2.459, 0, 22, 1, 2.46, 3),"
                 " (5, 1, 'N', 2, 'Nastro 2 rotoli', 2, 1.24, 0, 22, 1, 2.48, 3.02);"_s);
    fattura(c, 1, {"2024-10-06 00:00:00", true, {"Colla", "Nastro 2 rotoli", "Varie"}});
    aggiornaDa22(c);
    const auto cambia = [&](int riga) -> std::string {
        try {
            c.exec(u"update RegCassaRighe set Sconto = 10 where Id = ?"_s, {riga});
            return "stored";
        } catch (const bv::DbError& e) {
            return e.message().section(u'\n', 0, 0).toStdString();
        }
    };
    const std::string rifiuto = "Impossibile modificare quantità, prezzo o aliquota della riga dello scontrino: è stata "
                                "fatturata con la fattura n° 1 del 06/10/2024.";
    const std::string attese[] = {"stored", rifiuto, "stored", rifiuto, rifiuto};
    for (int riga = 1; riga <= 5; ++riga) EXPECT_EQ(cambia(riga), attese[riga - 1]) << "row " << riga;
    EXPECT_EQ(c.scalar(u"select group_concat(Sconto, ' ') from (select Sconto from RegCassaRighe order by Id)"_s).toString(),
              u"10.0 0.0 10.0 0.0 0.0"_s);
}

}  // namespace
