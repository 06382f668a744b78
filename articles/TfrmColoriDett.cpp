/*
 * Edits the rows of TableColori one at a time and keeps a swatch in step with the current row's
 * NumeroColore. Moving to another row or reloading the table leads to Button1Click, which repaints
 * the swatch from the field. In the other direction, Button2Click takes a colour from the dialog,
 * paints it and writes its number to the row.
 */
#include "TfrmColoriDett.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "platform/controls/ColorBox.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmColoriDett* frmColoriDett = nullptr;

Campione::Campione(QWidget* parent) : QWidget(parent), colore(Qt::black)
{
    setFixedSize(50, 24);
}

void Campione::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    // Both corners belong to the rectangle: at the fixed height of 24 it runs from 2 to 21, so the
    // sample is 11 wide and 20 high.
    p.fillRect(QRect(QPoint(2, 2), QPoint(12, height() - 3)), colore);
}

void Campione::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

TfrmColoriDett::TfrmColoriDett(QWidget* parent)
    : SchedaSingola(form_DB->TableColori, u"Colori"_s, u"Sei sicuro di voler eliminare il colore?"_s, parent)
{
    setObjectName(u"frmColoriDett"_s);
    StringGrid1 = new Campione(this);
    StringGrid1->setObjectName(u"StringGrid1"_s);
    campi().in({0, 2}, u"Colore"_s, StringGrid1);
    auto* trova = new QPushButton(u"Trova"_s, this);
    trova->setObjectName(u"Button2"_s);
    trova->setAutoDefault(false);
    campi().in({0, 4}, trova);
    connect(trova, &QPushButton::clicked, this, &TfrmColoriDett::Button2Click);
    connect(StringGrid1, &Campione::doubleClicked, this, &TfrmColoriDett::StringGrid1DblClick);
    bv::Dataset* colori = form_DB->TableColori;
    // This callback holds a pointer to the form but is stored in form_DB, so it must be removed
    // when the form is destroyed.
    form_DB->SourceColoriDataChange = [this] { Button1Click(); };
    connect(colori, &bv::Dataset::scrolled, this, &TfrmColoriDett::Button1Click);
    connect(colori, &bv::Dataset::rowsReset, this, &TfrmColoriDett::Button1Click);
    // The test covers the case where form_DB has already gone when the form is destroyed.
    connect(this, &QObject::destroyed, [] { if (form_DB) form_DB->SourceColoriDataChange = nullptr; });
    // The row that is already current sends no signal, so the first painting is asked for here.
    Button1Click();
}

void TfrmColoriDett::Button1Click()
{
    bv::Dataset* c = form_DB->TableColori;
    const bool riga = c->isActive() && (!c->isEmpty());
    const QVariant n = riga ? c->fieldByName(u"NumeroColore"_s).value() : QVariant();
    // No row, or a row without a number, shows as black. Red is the lowest byte: 255 is pure red
    // and 65280 (256 × 255) pure green.
    StringGrid1->colore = n.isNull() ? QColor(Qt::black) : bv::ColorBox::daValoreWindows(n.toInt());
    StringGrid1->update();
}

void TfrmColoriDett::Button2Click()
{
    const std::optional<QColor> scelto = bv::dialogs().color(StringGrid1->colore);
    // Cancelling the dialog leaves the swatch, the row and the changed flag as they were.
    if (!scelto) return;
    StringGrid1->colore = *scelto;
    StringGrid1->update();
    bv::Dataset* c = form_DB->TableColori;
    if (c->state() == bv::Dataset::State::Browse) c->edit();
    c->fieldByName(u"NumeroColore"_s).setValue(bv::ColorBox::valoreWindows(*scelto));
    RecordModificato = 1;
}

void TfrmColoriDett::nuovaRiga()
{
    StringGrid1->colore = Qt::black;
    StringGrid1->update();
    // 0 is the number of black, so the new row agrees with the swatch just painted.
    form_DB->TableColori->fieldByName(u"NumeroColore"_s).setValue(0);
}

void TfrmColoriDett::eliminaRiga()
{
    EliminaRecord(*form_DB->TableColori, u"ID"_s);
}
