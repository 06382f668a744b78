// The five tabs of the company form.
#include "core/DataModule.h"
#include "TfrmDitta.h"
#include "platform/controls/DBControls.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A tab page whose grid of captioned controls sits at the top.
QGridLayout* griglia(QWidget* pagina)
{
    // Constructing the layout with the page installs it there, so the page must not have one yet.
    // The stretch under the grid absorbs the spare height; without it a page with two rows would
    // spread them over the whole tab.
    auto* v = new QVBoxLayout(pagina);
    auto* g = new QGridLayout;
    v->addLayout(g);
    v->addStretch(1);
    return g;
}

}  // namespace

// Runs after creaIntestazione, so the tabs end up below the header and the button row, and their
// stretch of 1 gives them the remaining height. Each page is built in full before addTab takes it
// over. The constructor's findChild still reaches the edits inside, since it searches at every
// depth.
void TfrmDitta::creaSchede()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    PageControl1->addTab(schedaSede(), QStringLiteral("   Sede   "));
    PageControl1->addTab(schedaContatti(), QStringLiteral("   Contatti   "));
    PageControl1->addTab(schedaAlbo(), QStringLiteral("Albo Professionale"));
    PageControl1->addTab(schedaStabileOrganizzazione(), QStringLiteral("Stabile Organizzazione"));
    PageControl1->addTab(schedaRea(), QStringLiteral("Iscrizione REA"));
}

QWidget* TfrmDitta::schedaSede()
{
    auto* p = new QWidget(this);
    QGridLayout* g = griglia(p);
    // The row keeps the country's SIGLA in IdPaese; DENOMINAZ is only what the list shows.
    elenco(g, 0, 0, QStringLiteral("Nazione"), QStringLiteral("IdPaese"), form_DB->TableNazioni,
           QStringLiteral("SIGLA"), QStringLiteral("DENOMINAZ"));
    testo(g, 1, 0, QStringLiteral("Indirizzo"), QStringLiteral("Via"));
    testo(g, 1, 1, QStringLiteral("Numero"), QStringLiteral("Numero"));
    // Key and shown column are the same, so the town is stored by name and not by an id. Two towns
    // of one name therefore share a key, and DBLookupComboBox1Click relies on the list's current
    // row to tell them apart.
    DBLookupComboBox1 = elenco(g, 2, 0, QStringLiteral("comune"), QStringLiteral("Comune"), form_DB->Table8,
                               QStringLiteral("Comune"), QStringLiteral("Comune"));
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // After the lookup's own handling of the choice, which writes the town and moves the list to it.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmDitta::DBLookupComboBox1Click);
    Button4 = new QPushButton(QStringLiteral("Cancella"), p);
    Button4->setObjectName(QStringLiteral("Button4"));
    connect(Button4, &QPushButton::clicked, this, &TfrmDitta::Button4Click);
    // addWidget takes real grid columns, not the logical ones of testo: the lookup at logical
    // column 0 fills grid columns 0 and 1, so 2 is the place right beside it.
    g->addWidget(Button4, 2, 2);
    // These two edits are bound to the columns that choosing a town fills in and "Cancella"
    // empties; they stay open to typing, so a proposed value can be corrected.
    testo(g, 3, 0, QStringLiteral("Cap"), QStringLiteral("Cap"));
    testo(g, 3, 1, QStringLiteral("Provincia"), QStringLiteral("Provincia"));
    return p;
}

QWidget* TfrmDitta::schedaContatti()
{
    auto* p = new QWidget(this);
    QGridLayout* g = griglia(p);
    // The box is a column of the row like the fields under it; ticking it doesn't enable, disable
    // or check them here. The same holds for "Includi" on the other tabs.
    scelta(g, 0, 0, QStringLiteral("Includi"), QStringLiteral("Contatti"));
    testo(g, 1, 0, QStringLiteral("Telefono"), QStringLiteral("Tel"));
    testo(g, 1, 1, QStringLiteral("Fax"), QStringLiteral("Fax"));
    testo(g, 2, 0, QStringLiteral("E-mail"), QStringLiteral("Email"));
    return p;
}

QWidget* TfrmDitta::schedaAlbo()
{
    auto* p = new QWidget(this);
    QGridLayout* g = griglia(p);
    testo(g, 0, 0, QStringLiteral("Albo Profess."), QStringLiteral("AlboProfessionale"));
    // The user picks a province by its CAPOLUOGO, while the row stores PROVINCIA.
    elenco(g, 0, 1, QStringLiteral("Provincia albo"), QStringLiteral("ProvinciaAlbo"), form_DB->TableProvince,
           QStringLiteral("PROVINCIA"), QStringLiteral("CAPOLUOGO"));
    testo(g, 1, 0, QStringLiteral("N° Iscriz. albo"), QStringLiteral("NumeroIscrizioneAlbo"));
    testo(g, 1, 1, QStringLiteral("Data Iscriz. albo"), QStringLiteral("DataIscrizioneAlbo"));
    return p;
}

QWidget* TfrmDitta::schedaStabileOrganizzazione()
{
    auto* p = new QWidget(this);
    QGridLayout* g = griglia(p);
    scelta(g, 0, 0, QStringLiteral("Includi"), QStringLiteral("StabileOrganizzazione"));
    elenco(g, 1, 0, QStringLiteral("Nazione"), QStringLiteral("StabileOrganizzazione_Nazione"), form_DB->TableNazioni,
           QStringLiteral("SIGLA"), QStringLiteral("DENOMINAZ"));
    testo(g, 2, 0, QStringLiteral("Indirizzo"), QStringLiteral("StabileOrganizzazione_Indirizzo"));
    testo(g, 2, 1, QStringLiteral("N° Civico"), QStringLiteral("StabileOrganizzazione_NumeroCivico"));
    // Shares Table8 with the office's town lookup, so both move the same current row. No handler
    // is connected to this one: CAP and province are entered separately and aren't filled from the
    // town.
    elenco(g, 3, 0, QStringLiteral("Comune"), QStringLiteral("StabileOrganizzazione_Comune"), form_DB->Table8,
           QStringLiteral("Comune"), QStringLiteral("Comune"));
    testo(g, 3, 1, QStringLiteral("CAP"), QStringLiteral("StabileOrganizzazione_CAP"));
    elenco(g, 4, 0, QStringLiteral("Provincia"), QStringLiteral("StabileOrganizzazione_Provincia"),
           form_DB->TableProvince, QStringLiteral("PROVINCIA"), QStringLiteral("CAPOLUOGO"));
    return p;
}

QWidget* TfrmDitta::schedaRea()
{
    auto* p = new QWidget(this);
    QGridLayout* g = griglia(p);
    scelta(g, 0, 0, QStringLiteral("Includi"), QStringLiteral("Iscrizione_REA"));
    elenco(g, 1, 0, QStringLiteral("Ufficio"), QStringLiteral("Iscrizione_REA_Ufficio"), form_DB->TableProvince,
           QStringLiteral("PROVINCIA"), QStringLiteral("CAPOLUOGO"));
    testo(g, 1, 1, QStringLiteral("Numero REA"), QStringLiteral("Iscrizione_REA_NumeroREA"));
    // testo returns the edit, so its limit of 15 characters can be set on the spot instead of in
    // the constructor's table of widths.
    testo(g, 2, 0, QStringLiteral("Cap. sociale"), QStringLiteral("Iscrizione_REA_CapitaleSociale"))->setMaxLength(15);
    // Both lists here are the form's own datasets and are empty until caricaDitta opens them; the
    // row stores only the Codice.
    elenco(g, 3, 0, QStringLiteral("Socio unico"), QStringLiteral("Iscrizione_REA_SocioUnico"),
           TablePA_IscrizRea_SocioUnico, QStringLiteral("Codice"), QStringLiteral("Descrizione"));
    elenco(g, 3, 1, QStringLiteral("Stato Liquidazione"), QStringLiteral("Iscrizione_REA_StatoLiquidazione"),
           TablePA_IscrizRea_StatoLiquidazione, QStringLiteral("Codice"), QStringLiteral("Descrizione"));
    return p;
}
