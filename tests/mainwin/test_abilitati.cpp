#include "apps/Brenvolt/Wiring.h"
#include "mainwin/TForm1.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QMap>
#include <QStringList>

namespace {

class AbilitatiTest : public DataModuleTest {
protected:
    ScriptedDialogs dialogs;
};

// The main-window buttons that stay disabled once every subsystem is wired, each with the reason.
// A button whose form lands must leave this list: the test then fails until it does.
const QMap<QString, const char*> kDisabilitati{
    {"btnStampeEtichette", "the labels have no form yet"},
    {"btnContabilitaConti", "the chart of accounts has no form yet"},
    {"btnAttivitaPrimaNota", "the cash book has no form yet"},
    {"btnStampePrimaNota", "the cash book has no form yet"},
    {"btnStoricoPrimaNota", "the cash book has no form yet"},
    {"btnScadenziarioScadenzeClienti", "the due-date list has no form yet"},
    {"btnScadenziarioScadenzeFornitori", "the due-date list has no form yet"},
    {"btnScadenziarioPagamentiClienti", "the due-date list has no form yet"},
    {"btnScadenziarioPagamentiFornitori", "the due-date list has no form yet"},
    {"btnStampeScadenziario", "the due-date list has no form yet"},
    {"btnAttivitaChiusuraIva", "the VAT settlement has no form yet"},
    {"btnStampeContabilita", "the accounting prints have no form yet"},
};

TEST_F(AbilitatiTest, NoMainWindowButtonStaysDisabledWithoutItsReason)
{
    TForm1 form1;
    collegaSottosistemi(form1);
    QStringList senzaMotivo, abilitatiInLista;
    for (QAbstractButton* b : form1.findChildren<QAbstractButton*>()) {
        if (b->objectName().isEmpty() || !b->objectName().startsWith(u"btn")) continue;
        if (!b->isEnabled() && !kDisabilitati.contains(b->objectName())) senzaMotivo << b->objectName();
        if (b->isEnabled() && kDisabilitati.contains(b->objectName())) abilitatiInLista << b->objectName();
    }
    senzaMotivo.removeDuplicates();
    abilitatiInLista.removeDuplicates();
    EXPECT_TRUE(senzaMotivo.isEmpty()) << "disabled without a reason: " << senzaMotivo.join(u' ').toStdString();
    EXPECT_TRUE(abilitatiInLista.isEmpty()) << "enabled but listed: " << abilitatiInLista.join(u' ').toStdString();
}

}  // namespace
