#include "core/Reopening.h"
#include "core/forms/BaseForm.h"
#include "einvoice/FatturaPAFixture.h"
#include "platform/controls/DBControls.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaFatture.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The e-invoice's fixture with the invoices' forms: those made during the test are destroyed before
// the data module whose queries they show.
class FatturaPAFinestreTest : public FatturaPATest {
protected:
    ~FatturaPAFinestreTest() override { distruggiIstanze(); }
};

// The user ticks "Includi in xml" beside the carrier of the invoice exported without it and, told that
// the file exported no longer matches, saves: the file exported again carries the transport data.
TEST_F(FatturaPAFinestreTest, IncludiInXmlDelVettoreScriveIlTrasporto)
{
    const qint64 id = fattura(1, {{u"Merce"_s, 2, 5, 0, 1}});
    c().exec(u"update fattura set Cliente = 'Cliente Sdi S.p.A.', Personale_ID = 1, Colli = 3 where ID = ?"_s, {id});
    c().exec(u"update Clienti set NominativoVisualizzato = Cliente"_s);
    riapriQuery(*dm);
    EXPECT_FALSE(esporta(fatturaVendita(), id, u"Fattura esportata"_s).contains(u"<DatiTrasporto>"_s));

    TfrmGrigliaFatture* lista = &istanza(frmGrigliaFatture);
    form_DB->Table3->requery();
    ASSERT_TRUE(form_DB->Table3->locate(u"ID"_s, id));
    ScriptedDialogs d;
    d.expectModal([&d](QDialog&) {
        Form7->PageControl1->setCurrentWidget(Form7->DBCheckBox7->parentWidget());
        QTest::mouseClick(Form7->DBCheckBox7, Qt::LeftButton);
        d.expectMessage(u"il file già esportato non corrisponde più al documento"_s, bv::mbYes);
        Form7->spdIndietroClick();
        return int(QDialog::Accepted);
    });
    lista->spdAvantiClick();
    EXPECT_EQ(c().scalar(u"select DatiAnagraficiVettore from fattura where ID = ?"_s, {id}).toInt(), 1);
    QFile::remove(cartella + u"/IT01234567897_00007.xml"_s);
    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata"_s);
    EXPECT_TRUE(xml.contains(u"<Denominazione>Trasporti Veloci</Denominazione>"_s));
    EXPECT_TRUE(xml.contains(u"<NumeroColli>3</NumeroColli>"_s));
}

}  // namespace
