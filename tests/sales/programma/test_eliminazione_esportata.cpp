#include "sales/ClienteBonifico.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "platform/Dataset.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Caso {
    const char* nome;
    bool nota;
    bool progressivoDaOpzioni;  // "Numero trasmissione da opzioni"
};
void PrintTo(const Caso& k, std::ostream* os) { *os << k.nome; }

// The firm of "IT01234567897", whose last file of a past year went out with progressive 500 (in the
// options too, when they keep it): the first document of the year is n. 1, progressive 501.
class EliminazioneEsportata : public DataModuleTest, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        archivioClienteBonifico(conn());
        conn().exec("insert into fattura (Carico, FattNota, Num, Data, Storico, DatiTrasmissione_NumeroInterno,"
                    " DatiTrasmissione_ProgressivoInvio, EsportatoXml) values (0, 0, 9, '2020-12-30 00:00:00', 1, 500, 500, 1)");
        conn().exec("update opzioni set NumeroTrasmissione_da_Opzioni = ?, UltimoNumeroTrasmissione = 500",
                    {GetParam().progressivoDaOpzioni ? 1 : 0});
        riapriQuery(*dm);
        if (GetParam().nota) {
            lista = &istanza(frmGrigliaNoteCredito);
            testata = form_DB->TableNotaCredito;
        } else {
            lista = &istanza(frmGrigliaFatture);
            testata = form_DB->Table3;
        }
    }

    // "Aggiungi" clicked; the editor opened on the new document is left at once. Its key.
    qint64 aggiungi()
    {
        dialogs.expectModal([](QDialog&) { return int(QDialog::Accepted); });
        QTest::mouseClick(lista->findChild<QAbstractButton*>("spdInserisci"), Qt::LeftButton);
        EXPECT_TRUE(dialogs.done());
        return conn().scalar("select max(ID) from fattura where FattNota = ?", {GetParam().nota ? 1 : 0}).toLongLong();
    }
    // "Elimina" clicked on the document `id`, answering `risposta` to the question that contains `domanda`.
    void elimina(qint64 id, const QString& domanda, int risposta)
    {
        ASSERT_TRUE(testata->locate("ID", id));
        dialogs.expectMessage(domanda, risposta);
        QTest::mouseClick(lista->findChild<QAbstractButton*>("spdElimina"), Qt::LeftButton);
        EXPECT_TRUE(dialogs.done());
    }
    QVariant valore(const char* colonna, qint64 id)
    {
        return conn().scalar(u"select %1 from fattura where ID = ?"_s.arg(QLatin1String(colonna)), {id});
    }
    bool esiste(qint64 id) { return conn().scalar("select count(*) from fattura where ID = ?", {id}).toInt() == 1; }
    // Number and progressive of the document, as its list shows them.
    std::pair<int, int> numeri(qint64 id)
    {
        return {valore("Num", id).toInt(), valore("DatiTrasmissione_ProgressivoInvio", id).toInt()};
    }

    ScriptedDialogs dialogs;
    GrigliaFattureVendita* lista = nullptr;
    bv::Dataset* testata = nullptr;
};

// "Elimina" on a document marked exported names the file sent and how it is corrected; "No" keeps
// it whole. "Sì" deletes it, and the next "Aggiungi" takes the next number and progressive, so no
// second file of that name nor a second document of that number and year goes out. A document not
// exported is deleted as ever: its number and progressive are taken again.
TEST_P(EliminazioneEsportata, TheNumberAndFileOfADeletedExportedDocumentAreNotGivenOutAgain)
{
    const Caso& caso = GetParam();
    const QString documento = caso.nota ? u"la nota di credito"_s : u"la fattura"_s;
    const qint64 inviata = aggiungi();
    ASSERT_EQ(numeri(inviata), std::make_pair(1, 501));
    conn().exec("update fattura set EsportatoXml = 1 where ID = ?", {inviata});  // as "Esporta xml" leaves it
    testata->requery();

    const QString domanda =
        u"Attenzione %1 è già stata esportata in fattura elettronica (Esp. Xml) nel file IT01234567897_00501.xml."_s.arg(documento);
    elimina(inviata, domanda, bv::mbNo);
    EXPECT_TRUE(esiste(inviata));
    EXPECT_EQ(valore("EsportatoXml", inviata).toInt(), 1);
    EXPECT_TRUE(dialogs.messages().back().text.contains(
        caso.nota ? u"si corregge con un nuovo documento"_s : u"si corregge con una nota di credito"_s));

    elimina(inviata, domanda, bv::mbYes);
    EXPECT_FALSE(esiste(inviata));
    const qint64 nuova = aggiungi();
    EXPECT_EQ(numeri(nuova), std::make_pair(2, 502));
    if (caso.progressivoDaOpzioni) EXPECT_EQ(conn().scalar("select UltimoNumeroTrasmissione from opzioni").toInt(), 502);

    elimina(nuova, u"Sei sicuro di voler eliminare %1?"_s.arg(documento), bv::mbYes);
    EXPECT_FALSE(esiste(nuova));
    EXPECT_EQ(numeri(aggiungi()), std::make_pair(2, 502));
}

INSTANTIATE_TEST_SUITE_P(, EliminazioneEsportata,
                         ::testing::Values(Caso{"Fattura", false, false}, Caso{"FatturaProgressivoDaOpzioni", false, true},
                                           Caso{"NotaCredito", true, false}, Caso{"NotaCreditoProgressivoDaOpzioni", true, true}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

}  // namespace
