/*
 * Edits a TablePromozioni row: start and end date first, then the price fields and checks that
 * RigaPrezzo supplies.
 */
#include "TfrmModificaPromozioni.h"

#include "core/DataModule.h"
#include "platform/controls/DBControls.h"

using namespace Qt::StringLiterals;

TfrmModificaPromozioni* frmModificaPromozioni = nullptr;

TfrmModificaPromozioni::TfrmModificaPromozioni(QWidget* parent)
    : RigaPrezzo(form_DB->TablePromozioni, true, parent)
{
    setObjectName(u"frmModificaPromozioni"_s);
    setWindowTitle(u"Promozioni"_s);
    DBEdit1 = data("DBEdit1", "DataInizio", u"Data inizio"_s);
    DBEdit2 = data("DBEdit2", "DataFine", u"Data Fine"_s);
    aggiungiPrezzi();
    resize(420, 240);
}

QList<DetailForm::Controllo> TfrmModificaPromozioni::controlli()
{
    const QString titolo = u"Messaggio di avviso"_s;
    // Each test is a lambda, so it reads the date field when the check runs, not when the list is
    // built.
    QList<Controllo> c = {
        {DBEdit1, [this] { return vuoto(DBEdit1); }, u"Attenzione manca data di inizio"_s, titolo},
        {DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca data di fine"_s, titolo},
    };
    // The dates come ahead of the price checks in the list.
    return c + controlliPrezzi();
}
