#include "TfrmModPagam.h"

#include "TfrmModPagamDett.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QEvent>
#include <QLineEdit>

TfrmModPagam* frmModPagam = nullptr;

TfrmModPagam::TfrmModPagam(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmModPagam"));
    setWindowTitle(QStringLiteral("Modalità di Pagamento"));
    setHelpContext(1950);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->TableModPaga, QStringLiteral("Id"));
    QVector<bv::GridColumn> colonne{
        {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 250},
        {QStringLiteral("NumeroScadenze"), QStringLiteral("n°scadenze"), 85},
        {QStringLiteral("GG1Scadenza"), QStringLiteral("1°scadenza"), 85},
    };
    for (int i = 2; i <= TfrmModPagamDett::MassimoScadenze; ++i)
        colonne.push_back({QStringLiteral("GG%1Scadenza").arg(i), QStringLiteral("%1°").arg(i), 40});
    setColumns(colonne);
    Edit1 = addSearchBox(QStringLiteral("Ricerca Per Descrizione"), QStringLiteral("Descrizione"));
    // This box has its change handler only: no focus colour, no moving keys.
    bv::FieldMechanics::setMechanics(Edit1, {});
    setGridLayoutKey(QStringLiteral("frmModPagam_Griglia"));
    setDetailForm(&istanza(frmModPagamDett));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare la modalità di pagamento?"));
}

QSize TfrmModPagam::sizeHint() const
{
    return ListForm::sizeHint() + QSize(50, 0);
}

bool TfrmModPagam::event(QEvent* e)
{
    const bool r = ListForm::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return r;
}

void TfrmModPagam::FormActivate()
{
    DBGrid1->setMaximumWidth(qMax(0, width() - 50));
}

void TfrmModPagam::valoriIniziali(bv::Dataset& modPaga)
{
    modPaga.fieldByName(QStringLiteral("FatturaFineMese")).setValue(false);
    ApplicaPersonalizzazioni(QStringLiteral("ModPagamento"), modPaga, *form_DB->TablePersonalizzazioni);
}
