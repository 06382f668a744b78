/*
 * Builds the filter panel of a due-date list and carries what is typed there into the query's
 * filter. creaFiltri makes the boxes and records them in m_campi, which is what the reset walks to
 * empty them. A search, from the button or from Return, goes to the derived list's BitBtn2Click,
 * and filtra then applies the condition or shows the error. The filter lives on the query, not on
 * the form, so mostra has to take it off after the list closes.
 */
#include "ListaScadenze.h"

#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/RigheRosse.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QGroupBox* ListaScadenze::creaFiltri(std::initializer_list<Campo> campi, QLineEdit** dopoData)
{
    auto* gruppo = new QGroupBox(QStringLiteral("Filtri"), this);
    gruppo->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(gruppo);
    auto posto = bv::layout::Campi::aMano(g);
    const QString data = QStringLiteral("99/99/9999;_");
    int i = 0;
    const auto aggiungi = [&](const char* etichetta, const char* nome, int larghezza, const QString& maschera) {
        QLineEdit* e = campoFiltro(gruppo, nome, larghezza, maschera);
        bv::FieldMechanics::onEnter(e, this, &ListaScadenze::BitBtn2Click);
        // Fields fill downwards, two to a column: i = 0 and 1 take rows 0 and 1 of column 0, i = 2
        // starts again at row 0 of column 2.
        posto.in({i % 2, 2 * (i / 2)}, QString::fromUtf8(etichetta), e);
        m_campi << e;
        ++i;
        return e;
    };
    maskDaScadenza = aggiungi("Dalla Scadenza", "maskDaScadenza", 100, data);
    maskAScadenza = aggiungi("alla Scadenza", "maskAScadenza", 100, data);
    // dopoData is the address of a member, read only when Escape is pressed, because the field it
    // leads to may not be made until the loop below. That member must outlive the panel and be set
    // by then.
    for (QLineEdit* d : {maskDaScadenza, maskAScadenza})
        bv::FieldMechanics::onEscape(d, [d, dopoData] {
            d->clear();
            (*dopoData)->setFocus();
            return true;
        });
    for (const Campo& c : campi) *c.membro = aggiungi(c.etichetta, c.nome, c.larghezza, {});
    // Rounds up to the first free column: four fields give 4, five give 6, so the buttons never
    // share a column with a lone last field.
    const int colonna = 2 * ((i + 1) / 2);
    BitBtn2 = new QPushButton(QStringLiteral("cerca"), gruppo);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("reset"), gruppo);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    posto.in({0, colonna}, BitBtn2);
    posto.in({1, colonna}, BitBtn3);
    g->setColumnStretch(colonna + 1, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &ListaScadenze::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ListaScadenze::BitBtn3Click);
    body()->addWidget(gruppo);
    return gruppo;
}

QString ListaScadenze::daScadenza() const { return testoMascherato(maskDaScadenza); }
QString ListaScadenze::aScadenza() const { return testoMascherato(maskAScadenza); }

void ListaScadenze::BitBtn3Click()
{
    for (QLineEdit* e : m_campi) e->clear();
    query()->setFilter({});
}

void ListaScadenze::filtra(const QString& condizione, const QVariantList& parametri, const QString& errore)
{
    if (!errore.isEmpty())
        bv::messaggioErrore(errore);
    else
        query()->setFilter(condizione, parametri);
}

int ListaScadenze::mostra()
{
    const int r = showModal();
    query()->setFilter({});
    return r;
}

void ListaScadenze::segnaScadute(std::function<bool(int riga)> scaduta)
{
    setSpeedButtonVisible(u"spdInserisci"_s, false);
    DBGrid1->setToolTip(u"Le righe rosse sono le operazioni già scadute!!!"_s);
    DBGrid1->setRowColours(righeRosse(std::move(scaduta)));
}
