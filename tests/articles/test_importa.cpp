#include "ArticoliFixture.h"

#include "articles/ImportaArticoli.h"
#include "articles/TfrmImporta.h"
#include "core/DataModule.h"
#include "platform/Connection.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Importa : public ArticoliTest {
protected:
    void SetUp() override
    {
        ArticoliTest::SetUp();
        conn().exec(u"update ditta set PrezziarCampoUnico = 'Codice'"_s);
        conn().exec(u"insert into Iva (Descrizione, Iva) values ('Iva 22', 22), ('Iva 10', 10)"_s);
        iva22 = conn().scalar(u"select Id from Iva where Iva = 22"_s).toLongLong();
        opzione("AliquotaIva", 22);
    }
    QString file(const QString& nome, const QByteArray& contenuto)
    {
        const QString percorso = dir.filePath(nome);
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return percorso;
    }
    EsitoImport importa(const ImpostazioniImport& imp, const QStringList& righe)
    {
        return ImportaArticoli(conn(), imp, righe);
    }
    QVariant valore(const QString& codice, const char* colonna)
    {
        return conn().scalar(u"select %1 from prezziar where Codice = ?"_s.arg(QLatin1String(colonna)), {codice});
    }
    int quanti(const QString& codice)
    {
        return conn().scalar(u"select count(*) from prezziar where Codice = ?"_s, {codice}).toInt();
    }
    // Every article, or the one of a code.
    QString istantanea(const QString& codice = {})
    {
        QString out;
        QSqlQuery q(conn().db());
        q.prepare(u"select * from prezziar where ? is null or Codice = ? order by Id"_s);
        q.addBindValue(codice.isEmpty() ? QVariant() : codice);
        q.addBindValue(codice);
        q.exec();
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + u'|';
        return out;
    }
    QTemporaryDir dir;
    qint64 iva22 = 0;
};

// The same two articles in the encodings an import file comes in.
TEST_F(Importa, CodificheESeparatori)
{
    struct Caso {
        const char* nome;
        QByteArray byte;
        QChar separatore;
    };
    const QByteArray utf8 = "C1;Caff\xC3\xA8 d'orzo;\xE2\x82\xAC 2,50\r\nC2;Perch\xC3\xA9;3\r\n";
    const Caso casi[] = {
        {"windows-1252", "C1;Caff\xE8 d'orzo;\x80 2,50\r\nC2;Perch\xE9;3\r\n", u';'},
        {"utf-8 con bom", "\xEF\xBB\xBF" + utf8, u';'},
        {"utf-8", utf8, u';'},
        {"tabulazione", QByteArray(utf8).replace(';', '\t'), u'\t'},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        conn().exec(u"delete from prezziar where Codice in ('C1', 'C2')"_s);
        ImpostazioniImport imp;
        imp.layout = u"Codice|Descrizione|Prezzo|"_s;
        imp.separatore = c.separatore;
        const EsitoImport e = importa(imp, LeggiFileImport(file(u"a.txt"_s, c.byte)));
        EXPECT_EQ(e.inseriti, 2);
        EXPECT_EQ(valore(u"C1"_s, "Descrizione").toString(), u"Caffè d´orzo"_s);
        EXPECT_EQ(valore(u"C2"_s, "Descrizione").toString(), u"Perché"_s);
        EXPECT_DOUBLE_EQ(valore(u"C1"_s, "Prezzo").toDouble(), 2.5);
        EXPECT_DOUBLE_EQ(valore(u"C1"_s, "PrezzoCompleto").toDouble(), 3.05);  // the standard rate added
    }
}

TEST_F(Importa, PrefissoPulizieETagli)
{
    ImpostazioniImport imp;
    imp.layout = u"Codice|Descrizione|Prezzo|"_s;
    imp.separatore = u';';
    imp.prefisso = u"X-"_s;
    const QString lungo = QString(40, u'K');
    importa(imp, {u"A1;Vite 'M4';€ 1,50"_s, lungo + u";Lunga;1"_s});
    EXPECT_EQ(valore(u"X-A1"_s, "Descrizione").toString(), u"Vite ´M4´"_s);
    EXPECT_DOUBLE_EQ(valore(u"X-A1"_s, "Prezzo").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(valore(u"X-A1"_s, "PrezzoCompleto").toDouble(), 1.83);
    EXPECT_EQ(quanti((u"X-"_s + lungo).left(35)), 1);
    // A fixed value takes the column's place on every line.
    imp.prefisso.clear();
    imp.fissi.insert(u"Prezzo"_s, u"2,00"_s);
    importa(imp, {u"F1;Fisso;9,99"_s});
    EXPECT_DOUBLE_EQ(valore(u"F1"_s, "Prezzo").toDouble(), 2);
}

TEST_F(Importa, ChiaveRipetutaEApostrofoNonDuplicano)
{
    ImpostazioniImport imp;
    imp.layout = u"Codice|Descrizione|Quantita|"_s;
    const EsitoImport e = importa(imp, {u"R1|Primo|1"_s, u"R1|Secondo|4"_s, u"L'1|Apice|1"_s});
    EXPECT_EQ(e.inseriti, 2);
    EXPECT_EQ(e.aggiornati, 1);
    EXPECT_EQ(quanti(u"R1"_s), 1);
    EXPECT_EQ(valore(u"R1"_s, "Descrizione").toString(), u"Secondo"_s);
    EXPECT_DOUBLE_EQ(valore(u"R1"_s, "Giacenza").toDouble(), 4);
    // The same file again finds the article stored with the accent in place of the apostrophe.
    importa(imp, {u"L'1|Apice|1"_s});
    EXPECT_EQ(quanti(u"L´1"_s), 1);
}

TEST_F(Importa, GiacenzaEDataInserimento)
{
    conn().exec(u"update prezziar set Giacenza = 5, DataInserimento = '2020-01-01 00:00:00' where Codice = 'V4'"_s);
    const QString oggi = bv::dateText(QDate::currentDate());
    ImpostazioniImport imp;
    imp.layout = u"Codice|Descrizione|"_s;
    // An update without a quantity keeps stock and date.
    importa(imp, {u"V4|Vite nuova"_s});
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Giacenza").toDouble(), 5);
    EXPECT_EQ(valore(u"V4"_s, "DataInserimento").toString(), u"2020-01-01 00:00:00"_s);
    EXPECT_EQ(valore(u"V4"_s, "Descrizione").toString(), u"Vite nuova"_s);
    // Update only: the quantity is added, the date stays, an unknown code changes nothing.
    imp.layout = u"Codice|Quantita|"_s;
    imp.soloAggiornamento = true;
    const int prima = righe("prezziar");
    importa(imp, {u"V4|3"_s, u"NUOVO|7"_s});
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Giacenza").toDouble(), 8);
    EXPECT_EQ(valore(u"V4"_s, "DataInserimento").toString(), u"2020-01-01 00:00:00"_s);
    EXPECT_EQ(righe("prezziar"), prima);
    // Insert mode with a quantity: the stock becomes it, dated today; a new article likewise.
    imp.soloAggiornamento = false;
    importa(imp, {u"V4|2"_s, u"N2|"_s});
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Giacenza").toDouble(), 2);
    EXPECT_EQ(valore(u"V4"_s, "DataInserimento").toString(), oggi);
    EXPECT_DOUBLE_EQ(valore(u"N2"_s, "Giacenza").toDouble(), 0);
    EXPECT_EQ(valore(u"N2"_s, "DataInserimento").toString(), oggi);
}

TEST_F(Importa, MappaIvaEPrezzoDiAcquisto)
{
    conn().exec(u"update prezziar set AliquotaIva = 10, Iva_Id = 99 where Codice = 'V8'"_s);
    ImpostazioniImport imp;
    imp.layout = u"Codice|AliquotaIva|PrezzoFornitore|"_s;
    importa(imp, {u"V4|22|12,20"_s, u"V8|21|"_s});
    EXPECT_EQ(valore(u"V4"_s, "Iva_Id").toLongLong(), iva22);
    EXPECT_EQ(valore(u"V4"_s, "Fornitore_Iva_id").toLongLong(), iva22);
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Fornitore_ValoreUnitario").toDouble(), 10);
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Fornitore_AliquotaIva").toDouble(), 22);
    // A rate with no row in the rate list: written, and the link no longer names another rate.
    EXPECT_DOUBLE_EQ(valore(u"V8"_s, "AliquotaIva").toDouble(), 21);
    EXPECT_EQ(valore(u"V8"_s, "Iva_Id").toLongLong(), 0);
}

// The purchase side takes the line's sale rate while its rate is the program's (a new article, or
// one whose purchase rate was left to the card), worked out again on its stored value; a purchase
// rate the user chose stays, and the line's purchase price is worked back at it.
TEST_F(Importa, AliquotaDiAcquistoSegueLaVenditaFinoAllaScelta)
{
    const qint64 iva10 = conn().scalar(u"select Id from Iva where Iva = 10"_s).toLongLong();
    const struct {
        QString riga;  // rate | purchase price
        double valoreDelProgramma, prezzoDelProgramma, valoreScelto, prezzoScelto;
    } casi[] = {{u"10|"_s, 5, 5.5, 5, 6.1}, {u"10|11,00"_s, 10, 11, 9.0164, 11}};
    for (const auto& k : casi) {
        SCOPED_TRACE(k.riga.toStdString());
        conn().exec(u"delete from prezziar where Codice = 'N1'"_s);
        conn().exec(u"update prezziar set AliquotaIva = 22, Iva_Id = ?, Fornitore_AliquotaIva = 22, Fornitore_Iva_id = ?,"
                    " Fornitore_ValoreUnitario = 5, PrezzoFornitore = 6.1, Fornitore_IvaDaVendita = iif(Codice = 'V4', ?, null)"
                    " where Codice in ('V4', 'V8')"_s,
                    {iva22, iva22, iva22});
        ImpostazioniImport imp;
        imp.layout = u"Codice|AliquotaIva|PrezzoFornitore|"_s;
        importa(imp, {u"V4|"_s + k.riga, u"V8|"_s + k.riga, u"N1|"_s + k.riga});
        for (const QString& codice : {u"V4"_s, u"N1"_s}) {
            SCOPED_TRACE(codice.toStdString());
            EXPECT_EQ(valore(codice, "Fornitore_Iva_id").toLongLong(), iva10);
            EXPECT_DOUBLE_EQ(valore(codice, "Fornitore_AliquotaIva").toDouble(), 10);
        }
        EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Fornitore_ValoreUnitario").toDouble(), k.valoreDelProgramma);
        EXPECT_DOUBLE_EQ(valore(u"V4"_s, "PrezzoFornitore").toDouble(), k.prezzoDelProgramma);
        EXPECT_EQ(valore(u"V8"_s, "Iva_Id").toLongLong(), iva10);
        EXPECT_EQ(valore(u"V8"_s, "Fornitore_Iva_id").toLongLong(), iva22);
        EXPECT_DOUBLE_EQ(valore(u"V8"_s, "Fornitore_AliquotaIva").toDouble(), 22);
        EXPECT_DOUBLE_EQ(valore(u"V8"_s, "Fornitore_ValoreUnitario").toDouble(), k.valoreScelto);
        EXPECT_DOUBLE_EQ(valore(u"V8"_s, "PrezzoFornitore").toDouble(), k.prezzoScelto);
    }
    // The new article's purchase rate stays the program's: the next rate moves it.
    ImpostazioniImport imp;
    imp.layout = u"Codice|AliquotaIva|"_s;
    importa(imp, {u"N1|22"_s});
    EXPECT_EQ(valore(u"N1"_s, "Fornitore_Iva_id").toLongLong(), iva22);
}

TEST_F(Importa, BarreConZeriInterni)
{
    conn().exec(u"update ditta set PrezziarCampoUnico = 'Barre'"_s);
    opzione("CodiciBarreInterni", 1);
    opzione("LungCodBarreInterni", 8);
    ImpostazioniImport imp;
    imp.layout = u"Barre|Descrizione|"_s;
    const EsitoImport e = importa(imp, {u"123|Trovata"_s});
    EXPECT_EQ(e.aggiornati, 1);
    EXPECT_EQ(e.confronto, u"Barre"_s);
    EXPECT_EQ(valore(u"V4"_s, "Descrizione").toString(), u"Trovata"_s);
    EXPECT_TRUE(MancaColonnaBarre(conn(), u"Codice|Descrizione|"_s));
    EXPECT_FALSE(MancaColonnaBarre(conn(), imp.layout));
}

// A line that cannot be read, or that matches nothing when only updating, is left out with its
// number and reason; the other lines go in.
TEST_F(Importa, RigheScartateConIlLoroMotivo)
{
    const QString v8 = istantanea(u"V8"_s);
    ImpostazioniImport imp;
    imp.layout = u"Codice|Descrizione|Prezzo|AliquotaIva|"_s;
    const EsitoImport e = importa(imp, {u"Z1|Uno|1|22"_s, u"V4|Due|2|22"_s, u"V8|Tre|1.50|22"_s, u""_s,
                                        u"Z3|Quattro|1|22,0"_s, u"Z5|Cinque|5|10"_s});
    EXPECT_EQ(e.inseriti, 2);
    EXPECT_EQ(e.aggiornati, 1);
    ASSERT_EQ(e.rifiutate.size(), 2);
    EXPECT_TRUE(e.rifiutate[0].startsWith(u"Riga 3: '1.50'"_s)) << e.rifiutate[0].toStdString();
    EXPECT_TRUE(e.rifiutate[1].startsWith(u"Riga 5: '22,0'"_s)) << e.rifiutate[1].toStdString();
    EXPECT_EQ(istantanea(u"V8"_s), v8);
    EXPECT_EQ(quanti(u"Z3"_s), 0);
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Prezzo").toDouble(), 2);
    EXPECT_DOUBLE_EQ(valore(u"Z5"_s, "Prezzo").toDouble(), 5);

    imp.soloAggiornamento = true;
    const EsitoImport solo = importa(imp, {u"V4|Sei|3|22"_s, u"NESSUNO|Sette|1|22"_s});
    EXPECT_EQ(solo.aggiornati, 1);
    EXPECT_EQ(solo.inseriti, 0);
    EXPECT_EQ(solo.rifiutate, QStringList{u"Riga 2: nessun articolo corrispondente da aggiornare."_s});
    EXPECT_EQ(quanti(u"NESSUNO"_s), 0);
}

// An article the archive refuses stops the import, and nothing at all is written.
TEST_F(Importa, ErroreDellArchivioNonScriveNulla)
{
    ImpostazioniImport imp;
    imp.layout = u"Codice|Descrizione|Prezzo|AliquotaIva|"_s;
    const QString prima = istantanea();
    conn().exec(u"create temp trigger rifiuta before update on prezziar when old.Codice = 'V8' "
                "begin select raise(abort, 'riga rifiutata'); end"_s);
    try {
        importa(imp, {u"Z1|Uno|1|22"_s, u"V8|Due|2|22"_s});
        ADD_FAILURE() << "import should stop";
    } catch (const bv::DbError& e) {
        EXPECT_TRUE(e.message().startsWith(u"Riga 2"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(istantanea(), prima);
}

// Numbers that are not numbers the archive can carry: refused with the column named, the catalogue
// (stock and prices) as it was, whether they come as a quantity or as a price.
TEST_F(Importa, NumeriFuoriMisuraRifiutati)
{
    conn().exec(u"update prezziar set Giacenza = 5 where Codice = 'V4'"_s);
    const QString prima = istantanea(u"V4"_s);
    ImpostazioniImport imp;
    imp.layout = u"Codice|Quantita|Prezzo|"_s;
    const struct {
        const char* testo;
        const char* messaggio;
    } casi[] = {
        {"1e308", "troppo grande"},
        {"inf", "Inserire un numero"},
        {"NaN", "Inserire un numero"},
        {"12345678901234567890", "troppo grande"},
        {"1,2,3", "Inserire un numero"},
        // A barcode in the column: a number, but past what a row or an article holds.
        {"8001234000073", "deve essere inferiore a 1.000.000.000"},
        {"1000000000", "deve essere inferiore a 1.000.000.000"},
    };
    for (const auto& c : casi) {
        for (const QString& riga : {u"V4|%1|1"_s, u"V4|1|%1"_s}) {
            SCOPED_TRACE(riga.arg(QLatin1String(c.testo)).toStdString());
            for (const bool soloAggiornamento : {false, true}) {
                imp.soloAggiornamento = soloAggiornamento;
                const EsitoImport e = importa(imp, {u"V8|2|3"_s, riga.arg(QLatin1String(c.testo))});
                EXPECT_EQ(e.aggiornati, 1);
                ASSERT_EQ(e.rifiutate.size(), 1);
                EXPECT_TRUE(e.rifiutate[0].startsWith(u"Riga 2: '"_s + QLatin1String(c.testo))) << e.rifiutate[0].toStdString();
                EXPECT_TRUE(e.rifiutate[0].contains(QLatin1String(c.messaggio))) << e.rifiutate[0].toStdString();
                EXPECT_EQ(istantanea(u"V4"_s), prima);
            }
        }
    }
    // The largest that fits still goes in.
    imp.soloAggiornamento = false;
    importa(imp, {u"V4|999999999,99|1"_s});
    EXPECT_DOUBLE_EQ(valore(u"V4"_s, "Giacenza").toDouble(), 999999999.99);
}

// The form: the stored layout restored, the file chosen, the layout saved with the import.
TEST_F(Importa, DalForm)
{
    opzione("ImportaStringa", u"Codice|Descrizione|Prezzo|"_s);
    opzione("ImportaCarattereDivisorio", u";"_s);
    auto& f = istanza(frmImporta);
    f.FormActivate();
    EXPECT_EQ(f.pulsante(u"Prezzo"_s)->x(), 150);
    EXPECT_TRUE(f.casella(u"Prezzo"_s)->isChecked());
    EXPECT_FALSE(f.casella(u"Quantita"_s)->isChecked());
    // Ticking a column puts it at the end; dropping it first moves it there.
    f.casella(u"Quantita"_s)->setChecked(true);
    EXPECT_EQ(f.layout(), u"Codice|Descrizione|Prezzo|Quantita|"_s);
    f.FormDragDrop(u"Quantita"_s, 0);
    EXPECT_EQ(f.layout(), u"Quantita|Codice|Descrizione|Prezzo|"_s);
    // A fixed value set through the popup and the editor.
    f.CodiceContextPopup(u"Prezzo"_s);
    f.ImpostaValoreFisso1Click();
    f.txtScrivi->setText(u"4,00"_s);
    f.txtScriviExit();
    EXPECT_TRUE(f.fisso(u"Prezzo"_s));
    f.txtPrecodice->setText(u"P-"_s);

    // A new article, one already there, and a line whose quantity is no number: the end says so.
    conn().exec(u"insert into prezziar (Codice, Descrizione, Giacenza) values ('P-V4', 'Vite', 1)"_s);
    dialogs.expectOpenFile(file(u"f.txt"_s, "3;F1;Da form;9\n7;V4;Vite nuova;1\ndue;F2;Errata;1\n"));
    dialogs.expectMessage(u"Importazione terminata.\nArticoli aggiunti: 1\nArticoli aggiornati: 1\nRighe scartate: 1\n"
                          "Articoli riconosciuti per codice articolo.\n\nRiga 3: 'due'"_s);
    QTest::mouseClick(f.speedButton(u"SpeedButton13"_s), Qt::LeftButton);
    EXPECT_EQ(valore(u"P-F1"_s, "Descrizione").toString(), u"Da form"_s);
    EXPECT_DOUBLE_EQ(valore(u"P-F1"_s, "Prezzo").toDouble(), 4);
    EXPECT_DOUBLE_EQ(valore(u"P-F1"_s, "Giacenza").toDouble(), 3);
    EXPECT_DOUBLE_EQ(valore(u"P-V4"_s, "Giacenza").toDouble(), 7);
    EXPECT_EQ(quanti(u"P-F2"_s), 0);
    EXPECT_EQ(conn().scalar(u"select ImportaStringa from opzioni"_s).toString(), f.layout());

    // Unique barcode without its column: nothing imported.
    conn().exec(u"update ditta set PrezziarCampoUnico = 'Barre'"_s);
    const int prima = righe("prezziar");
    dialogs.expectOpenFile(file(u"g.txt"_s, "1;G1;X;1\n"));
    dialogs.expectMessage(u"E' necessario inserire anche i codici a barre"_s);
    QTest::mouseClick(f.speedButton(u"SpeedButton13"_s), Qt::LeftButton);
    EXPECT_EQ(righe("prezziar"), prima);
}

// A new archive names no unique column: a price list still updates the articles of its codes, and
// the end says what the lines were matched on.
TEST_F(Importa, UnListinoSuUnArchivioNuovoAggiornaPerCodice)
{
    conn().exec(u"update ditta set PrezziarCampoUnico = null"_s);
    conn().exec(u"insert into prezziar (Codice, Descrizione, Prezzo) values ('VITE-M6', 'Vite M6', 0.10)"_s);
    opzione("ImportaStringa", u"Codice|Descrizione|Prezzo|"_s);
    opzione("ImportaCarattereDivisorio", u";"_s);
    auto& f = istanza(frmImporta);
    f.FormActivate();
    const int prima = righe("prezziar");
    dialogs.expectOpenFile(file(u"listino.txt"_s, "VITE-M6;Vite M6 zincata;0,12\nDADO-M6;Dado M6;0,05\n"));
    dialogs.expectMessage(u"Importazione terminata.\nArticoli aggiunti: 1\nArticoli aggiornati: 1\nRighe scartate: 0\n"
                          "Articoli riconosciuti per codice articolo."_s);
    QTest::mouseClick(f.speedButton(u"SpeedButton13"_s), Qt::LeftButton);
    EXPECT_EQ(righe("prezziar"), prima + 1);
    EXPECT_EQ(quanti(u"VITE-M6"_s), 1);
    EXPECT_DOUBLE_EQ(valore(u"VITE-M6"_s, "Prezzo").toDouble(), 0.12);
    EXPECT_EQ(valore(u"VITE-M6"_s, "Descrizione").toString(), u"Vite M6 zincata"_s);
    // A column the import cannot match on is said as such.
    conn().exec(u"update ditta set PrezziarCampoUnico = 'Descrizione'"_s);
    const EsitoImport e = importa({}, {u"VITE-M6|Vite"_s});
    EXPECT_EQ(e.inseriti, 1);
    EXPECT_TRUE(TestoEsitoImport(e).contains(u"non permette di riconoscere gli articoli"_s));
}

// A column button is let go anywhere on the form, away from the row of buttons, over a plain part
// or over a text field (which takes drops of its own): its left edge goes where the drop shows it.
TEST_F(Importa, PulsanteLasciatoFuoriDallaRiga)
{
    opzione("ImportaStringa", u"Codice|Descrizione|Prezzo|Sconto|Quantita|"_s);
    auto& f = istanza(frmImporta);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QWidget* riga = f.findChild<QWidget*>(u"pnlColonne"_s);
    ASSERT_NE(riga, nullptr);
    const auto x = [&](const char* parola) { return f.pulsante(QLatin1String(parola))->x(); };
    const struct {
        const char* pulsante;
        const char* sopra;  // the widget the drop is over
        const char* dopo;   // the button the left edge lands after ("": first)
        const char* prima;  // and before ("": last)
        const char* layout;
    } casi[] = {
        {"Quantita", "txtPrecodice", "Prezzo", "Sconto", "Codice|Descrizione|Prezzo|Quantita|Sconto|"},
        {"Codice", "chkQuantita", "Sconto", "", "Descrizione|Prezzo|Quantita|Sconto|Codice|"},
        {"Sconto", "SpeedButton13", "", "Descrizione", "Sconto|Descrizione|Prezzo|Quantita|Codice|"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pulsante);
        QPushButton* b = f.pulsante(QLatin1String(c.pulsante));
        auto* sopra = f.findChild<QWidget*>(QLatin1String(c.sopra));
        ASSERT_NE(sopra, nullptr);
        const QPoint presa(6, b->height() / 2);
        // Where the pointer may stand: over the widget, and with the button's edge between its neighbours.
        const auto inRiga = [&](int xSopra) { return riga->mapFrom(&f, sopra->mapTo(&f, QPoint(xSopra, 0))).x(); };
        const int da = qMax(inRiga(0), (*c.dopo ? x(c.dopo) + 1 : -1000) + presa.x());
        const int a = qMin(inRiga(sopra->width() - 1),
                           (*c.prima ? x(c.prima) - 1 : 10000) + presa.x());
        ASSERT_LE(da, a) << "no place over " << c.sopra;
        const QPoint punto(riga->mapTo(&f, QPoint((da + a) / 2, 0)).x(), sopra->mapTo(&f, sopra->rect().center()).y());
        QWidget* sotto = f.childAt(punto);
        ASSERT_TRUE(sotto && sotto != riga && !riga->isAncestorOf(sotto));

        // The user presses, moves past the drag distance, and lets go over the widget; the window
        // system hands the drop to the widget under the pointer.
        QTest::mousePress(b, Qt::LeftButton, {}, presa);
        QTest::mouseMove(b, presa + QPoint(QApplication::startDragDistance() + 4, 0));
        const QDrag* drag = b->findChild<QDrag*>();
        ASSERT_NE(drag, nullptr) << "no drag started";
        const QPoint locale = sotto->mapFrom(&f, punto);
        QDragEnterEvent entra(locale, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(sotto, &entra);
        ASSERT_TRUE(entra.isAccepted());
        QDropEvent lascia(QPointF(locale), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, {});
        QApplication::sendEvent(sotto, &lascia);
        EXPECT_TRUE(lascia.isAccepted());
        QTest::mouseRelease(b, Qt::LeftButton, {}, presa);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.layout(), QLatin1String(c.layout));
    }
    // Anything else dragged over the form is refused.
    QMimeData testo;
    testo.setText(u"Codice"_s);
    QDragEnterEvent estraneo(QPoint(5, 5), Qt::CopyAction, &testo, Qt::LeftButton, {});
    QApplication::sendEvent(&f, &estraneo);
    EXPECT_FALSE(estraneo.isAccepted());
    f.hide();
}

}  // namespace
