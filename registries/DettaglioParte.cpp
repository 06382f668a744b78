/*
 * Builds the detail form of a customer or supplier from a constant table, and carries out the
 * actions both kinds share. The constructor makes the tabs, then hands each group of fields to
 * gruppo(), which creates the controls, names them, binds those with a column to the query and
 * places them on a grid. Afterwards controls are found again by object name, so the names in the
 * tables are part of the contract with this code. The shared actions work on the current row of
 * the kind's query.
 */
#include "DettaglioParte.h"

#include "PartiesRoutines.h"
#include "TfrmTrovaCap.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/ColorBox.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// The table is kept by reference, so it must outlive the form; a temporary would leave m_tipo
// dangling.
DettaglioParte::DettaglioParte(const TipoDettaglioParte& tipo, QWidget* parent) : DetailForm(parent), m_tipo(tipo)
{
    setObjectName(QLatin1String(tipo.nomeOggetto));
    setWindowTitle(QLatin1String(tipo.titolo));
    setHelpContext(tipo.aiuto);
    // The table names its dataset through a pointer to member, so it can be a constant written
    // without form_DB. The pointer is resolved here, when form_DB must exist.
    setQuery(form_DB->*tipo.query, QStringLiteral("Id"));
    for (const BottoneBarra& b : tipo.barra)
        addSpeedButton(QLatin1String(b.nome), QString::fromUtf8(b.testo), QString::fromUtf8(b.suggerimento));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    QList<QWidget*> pagine;
    // The pages are made without a parent because addTab takes ownership of them. All are added
    // before any is filled, so a tab's index equals its entry's index in tipo.pagine.
    for (qsizetype i = 0; i < tipo.pagine.size(); ++i) pagine << new QWidget;
    for (qsizetype i = 0; i < tipo.pagine.size(); ++i)
        PageControl1->addTab(pagine[i], QString::fromUtf8(tipo.pagine[i].titolo));
    for (qsizetype i = 0; i < tipo.pagine.size(); ++i) {
        const PaginaParte& p = tipo.pagine[i];
        // A page of its own fields, or of group boxes laid out on a grid.
        if (p.gruppi.size() == 1 && !p.gruppi[0].titolo) {
            // The group puts its own layout on the widget it is given, and a widget can have only
            // one. The page must therefore skip the outer grid made below.
            gruppo(pagine[i], p.gruppi[0]);
            continue;
        }
        auto* griglia = new QGridLayout(pagine[i]);
        for (const GruppoParte& g : p.gruppi) {
            auto* box = new QGroupBox(QString::fromUtf8(g.titolo), pagine[i]);
            griglia->addWidget(box, g.riga, g.colonna);
            gruppo(box, g);
        }
        if (p.rigaFinale >= 0) griglia->setRowStretch(p.rigaFinale, 1);
    }
    // A kind that lays out no such button gives a null pointer here and gets no connection.
    if (auto* paga = campo<QPushButton>("btnAssegnoFornitori"))
        connect(paga, &QPushButton::clicked, this, &DettaglioParte::btnAssegnoFornitoriClick);
    resize(tipo.dimensione);
}

// Creates the controls of one group inside padre, which must not have a layout yet. Qt's default
// tab order follows creation, so the order of the entries in the table is also the order in which
// Tab visits them.
void DettaglioParte::gruppo(QWidget* padre, const GruppoParte& gruppo)
{
    const CampiDati campi(query());
    auto* g = new QGridLayout(padre);
    auto posto = bv::layout::Campi::aMano(g);
    const auto posa = [&](QWidget* w, const CampoParte& c) { posto.in(c.cella, QString::fromUtf8(c.etichetta), w); };
    for (const CampoParte& c : gruppo.campi) {
        QWidget* w = nullptr;
        switch (c.tipo) {
        case CampoParte::Tipo::Testo:
        case CampoParte::Tipo::Numero: {
            auto* e = campi.edit(padre, c.nome, c.dato, c.larghezza);
            if (c.tipo == CampoParte::Tipo::Numero) e->setNumeric(true);
            posa(e, c);
            w = e;
            break;
        }
        case CampoParte::Tipo::Lista: {
            auto* l = campi.lookup(padre, c.nome, c.dato, form_DB->*c.lista, c.chiave, c.mostrato, 0);
            if (m_tipo.vociVisibili) l->setMaxVisibleItems(m_tipo.vociVisibili);
            posa(l, c);
            w = l;
            break;
        }
        case CampoParte::Tipo::Spunta:
            w = campi.check(padre, c.nome, c.dato, QString::fromUtf8(c.etichetta));
            // A check box carries its own text, so it is placed without a caption, as are the two
            // kinds of button below.
            posto.in(c.cella, w);
            break;
        case CampoParte::Tipo::Memo: {
            auto* m = new bv::DBMemo(padre);
            m->setObjectName(QLatin1String(c.nome));
            m->setDataSource(query(), QLatin1String(c.dato));
            m->setMaximumHeight(80);
            posa(m, c);
            w = m;
            break;
        }
        case CampoParte::Tipo::Colore: {
            // No column is bound to the colour box here, unlike the other input controls.
            auto* colori = new bv::ColorBox(padre);
            colori->setObjectName(QLatin1String(c.nome));
            colori->setMaxVisibleItems(16);
            posa(colori, c);
            w = colori;
            break;
        }
        case CampoParte::Tipo::Bottone:
            w = new QToolButton(padre);
            w->setObjectName(QLatin1String(c.nome));
            static_cast<QToolButton*>(w)->setText(QString::fromUtf8(c.etichetta));
            posto.in(c.cella, w);
            break;
        case CampoParte::Tipo::Pulsante:
            w = new QPushButton(QString::fromUtf8(c.etichetta), padre);
            w->setObjectName(QLatin1String(c.nome));
            posto.in(c.cella, w);
            break;
        }
        // The switch covers every value of Tipo, so w is set by now. A new value needs its own
        // case, or a null pointer would be used here.
        if (c.suggerimento) w->setToolTip(QString::fromUtf8(c.suggerimento));
        if (c.soloClic) w->setFocusPolicy(Qt::ClickFocus);
    }
    // An entry of -1 marks an unused slot.
    for (const int colonna : gruppo.colonneLarghe)
        if (colonna >= 0) g->setColumnStretch(colonna, 1);
    if (gruppo.rigaFinale >= 0) g->setRowStretch(gruppo.rigaFinale, 1);
}

void DettaglioParte::showEvent(QShowEvent* e)
{
    // The handler is looked at each time the form is shown, so one assigned after construction
    // still enables the button. A kind that lays out this button must supply a pagaFatture
    // pointer, because it is dereferenced without a test.
    if (auto* paga = campo<QPushButton>("btnAssegnoFornitori")) paga->setEnabled(bool(*m_tipo.pagaFatture));
    DetailForm::showEvent(e);
}

void DettaglioParte::btnAssegnoFornitoriClick()
{
    if (*m_tipo.pagaFatture) (*m_tipo.pagaFatture)(query()->fieldByName(QStringLiteral("Id")).asInteger());
}

void DettaglioParte::avvisoPartitaIva(const QLineEdit* campo)
{
    // The number is taken from the control and not from the query's column, so the check applies
    // to what the user sees in the field. The Id passed along tells which record it belongs to.
    AvvisiPartitaIva(form_DB->Connessione, QLatin1String(m_tipo.tabella), campo->text(),
                     query()->fieldByName(QStringLiteral("Id")).asLargeInt(), QString::fromUtf8(m_tipo.duplicato));
}

void DettaglioParte::avvisoCodiceFiscale(const QLineEdit* campo)
{
    AvvisiCodiceFiscale(form_DB->Connessione, QLatin1String(m_tipo.tabella), campo->text(),
                        query()->fieldByName(QStringLiteral("Id")).asLargeInt(), QString::fromUtf8(m_tipo.duplicato));
}

void DettaglioParte::sceltaComune(const QVariant& nome)
{
    SceltaComuneIndirizzo(*query(), *form_DB->Table8, nome, m_tipo.colonnaComune);
    // The address is filled in by code and not typed by the user, so the record is marked as
    // modified here.
    RecordModificato = 1;
}

void DettaglioParte::trovaCap()
{
    // Both kinds name the address's town list so.
    auto* comune = campo<bv::DBLookupComboBox>("DBLookupComboBox1");
    // The kind must have laid out this list, since the pointer is used untested. A search that
    // returns false leaves the modified mark as it was.
    if (cercaCapStradale(*query(), comune, comune->currentText())) RecordModificato = 1;
}
