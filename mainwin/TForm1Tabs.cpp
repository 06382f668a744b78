#include "mainwin/Form1Schede.h"
#include "mainwin/TForm1.h"
#include "core/forms/FormLayout.h"

#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kMascheraData = "00/00/9999;_";  // day/month/year, "_" where nothing is typed

QPushButton* nuovoPulsante(QWidget* parent, const char* nome, const char* caption, const char* hint = nullptr)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(nome));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    b->setMinimumSize(std::max(112, b->sizeHint().width()), 46);
    // Its subsystem enables it when it gives the button its handler.
    b->setEnabled(false);
    return b;
}

QLineEdit* campoData(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QString::fromLatin1(kMascheraData));
    e->setMaxLength(10);
    e->setFixedWidth(110);
    bv::FieldMechanics::setMechanics(e, bv::FieldMechanics::MoveOnEnter | bv::FieldMechanics::MoveOnArrows);
    return e;
}

QGroupBox* gruppo(QWidget* parent, const char* nome, const char* titolo)
{
    auto* g = new QGroupBox(QString::fromUtf8(titolo), parent);
    if (nome) g->setObjectName(QString::fromLatin1(nome));
    return g;
}

void riempiGruppo(QWidget* contenitore, const GruppoForm1& g)
{
    auto* grid = new QGridLayout(contenitore);
    int i = 0;
    for (const PulsanteForm1& p : g.pulsanti) {
        QPushButton* b = nuovoPulsante(contenitore, p.nome, p.caption, p.hint);
        if (!g.titolo) b->setMinimumHeight(64);  // a tab of few buttons: the large ones
        grid->addWidget(b, i / g.colonne, i % g.colonne);
        ++i;
    }
    for (int c = 0; c < g.colonne; ++c) grid->setColumnStretch(c, 1);
}

QRadioButton* opzione(QWidget* parent, QLayout* layout, const char* nome, const char* caption)
{
    auto* r = new QRadioButton(QString::fromUtf8(caption), parent);
    r->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(r);
    return r;
}

}  // namespace

void TForm1::creaSchede()
{
    pgcBarra = new QTabWidget(this);
    pgcBarra->setObjectName(QStringLiteral("pgcBarra"));
    // The captions in bold 13-pixel Tahoma; one row of tabs holds all eleven only with a slim padding.
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    pgcBarra->tabBar()->setFont(f);
    pgcBarra->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 6px 7px; }"));

    QWidget** pagine[] = {&tabArchivio, &tabAttivita,      &tabDocClienti,  &tabDocFornitori,
                          &tabStampe,   &tabStorico,       &tabServiziOnline, &tabStatistiche,
                          &tabScadenziario, &tabUtility,   &tabVideo};
    int indice = 0;
    for (const SchedaForm1& s : schedeForm1()) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(s.nome));
        auto* v = new QVBoxLayout(page);
        if (page->objectName() == QLatin1String("tabStorico")) creaStorico(page);
        if (page->objectName() == QLatin1String("tabStatistiche")) creaStatistiche(page);
        QHBoxLayout* riga = nullptr;
        for (const GruppoForm1& g : s.gruppi) {
            QWidget* contenitore = g.titolo ? gruppo(page, g.nome, g.titolo) : new QWidget(page);
            if (!g.accanto || !riga) {
                riga = new QHBoxLayout;
                v->addLayout(riga);
            }
            riga->addWidget(contenitore);
            riempiGruppo(contenitore, g);
        }
        v->addStretch(1);
        pgcBarra->addTab(page, QString::fromUtf8(s.caption));
        *pagine[indice++] = page;
    }
    pgcBarra->setCurrentWidget(tabDocClienti);
}

void TForm1::creaStorico(QWidget* page)
{
    auto* riga = new QGridLayout;
    auto posto = bv::layout::Campi::aMano(riga);
    maskDa = campoData(page, "maskDa");
    posto.in({0, 0}, QStringLiteral("Dalla data"), maskDa);
    maskA = campoData(page, "maskA");
    posto.in({0, 2}, QStringLiteral("Alla data"), maskA);
    riga->setColumnStretch(4, 1);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(riga);
}

void TForm1::creaStatistiche(QWidget* page)
{
    auto* riga = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;

    QGroupBox* tipo = gruppo(page, "grpTipoStatistica", "Tipo di Statistica");
    auto* gridTipo = new QGridLayout(tipo);
    const struct {
        QRadioButton** membro;
        const char* nome;
        const char* caption;
    } tipi[] = {
        {&optConti, "optConti", "Buoni"},          {&optNoteCedito, "optNoteCedito", "Note di Credito"},
        {&optPreventivi, "optPreventivi", "Preventivi"}, {&optDDT, "optDDT", "DDT"},
        {&optCarico, "optCarico", "Fatt. Acquisto"}, {&optScarico, "optScarico", "Scarico"},
        {&optScontrini, "optScontrini", "Scontrini"}, {&optFattVendita, "optFattVendita", "Fatt. Vendita  "},
    };
    int i = 0;
    for (const auto& t : tipi) {
        auto* r = new QRadioButton(QString::fromUtf8(t.caption), tipo);
        r->setObjectName(QString::fromLatin1(t.nome));
        gridTipo->addWidget(r, i / 4, i % 4);
        *t.membro = r;
        ++i;
    }
    optScarico->setChecked(true);
    sinistra->addWidget(tipo);

    QGroupBox* storico = gruppo(page, "grpStoricoStatistiche", "Storico");
    storico->setToolTip(QStringLiteral("scegli se le statistiche fanno parte dell'anno corrente o meno"));
    auto* hStorico = new QHBoxLayout(storico);
    optStorico = opzione(storico, hStorico, "optStorico", "Storico");
    optNonStorico = opzione(storico, hStorico, "optNonStorico", "Non Storico");
    optTutti = opzione(storico, hStorico, "optTutti", "Tutti");
    optNonStorico->setChecked(true);
    sinistra->addWidget(storico);

    QGroupBox* filtri = gruppo(page, "grpFiltri", "Filtri");
    auto postoFiltri = bv::layout::Campi::aMano(new QGridLayout(filtri));
    maskStatisticheDa = campoData(filtri, "maskStatisticheDa");
    postoFiltri.in({0, 0}, QStringLiteral("Dalla data"), maskStatisticheDa);
    maskStatisticheA = campoData(filtri, "maskStatisticheA");
    postoFiltri.in({0, 2}, QStringLiteral("alla data"), maskStatisticheA);
    txtCodiceBarre = new QLineEdit(filtri);
    txtCodiceBarre->setObjectName(QStringLiteral("txtCodiceBarre"));
    // Enter is the scanner's end of code, not a move to the next field.
    bv::FieldMechanics::setMechanics(txtCodiceBarre, {});
    postoFiltri.in({1, 0, 3}, QStringLiteral("Codice Barre"), txtCodiceBarre);
    postoFiltri.in({2, 1, 2}, nuovoPulsante(filtri, "bitRicerca", "Seleziona Articolo",
                                            "Effettua una selezione di un articolo seguendo altri criteri di selezione..."));
    sinistra->addWidget(filtri);
    sinistra->addStretch(1);

    auto* destra = new QVBoxLayout;
    destra->addWidget(new QLabel(QStringLiteral("Articoli da esaminare"), page));
    ListBox1 = new QListWidget(page);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setToolTip(QStringLiteral("Articoli da analizzare"));
    bv::FieldMechanics::setMechanics(ListBox1, bv::FieldMechanics::MoveOnEnter | bv::FieldMechanics::MoveOnArrows);
    destra->addWidget(ListBox1, 1);
    auto* pulsantiLista = new QHBoxLayout;
    pulsantiLista->addWidget(nuovoPulsante(page, "SpeedButton11", "Elimina riga", "Elimina dalla lista"));
    pulsantiLista->addWidget(nuovoPulsante(page, "SpeedButton12", "Azzera la lista", "Azzera la lista"));
    pulsantiLista->addWidget(
        nuovoPulsante(page, "SpeedButton9", "Crea Grafico", "Visualizza in stampa il grafico della statistica"));
    destra->addLayout(pulsantiLista);

    riga->addLayout(sinistra, 3);
    riga->addLayout(destra, 2);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(riga, 1);
}
