/*
 * Builds the article card as a tabbed form whose edits, lists and check boxes bind straight to the
 * current row of form_DB->Table1, so this code never copies values between the form and the
 * record. The constructor fixes the dataset, then calls one builder per page; the builders share
 * campo, lista and piccolo, which create a named control and bind or connect it. The materials
 * page is the exception, with a grid on a dataset of its own. form_DB and its tables must exist
 * before the form is constructed. On showing, the row is read again when it is not being edited
 * and the card returns to its first page.
 */
#include "TForm3.h"

#include "accounting/forms/TfrmGrigliaContabilita.h"
#include "core/forms/TaglieColori.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/FormLayout.h"
#include "core/forms/TfrmImmagine.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;
using bv::FieldMechanics;

// The article list's copy command uses this pointer without a null test, so the form has to exist
// before that command runs.
TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"Form3"_s);
    setWindowTitle(u"Articoli"_s);
    setHelpContext(1150);
    // The controls bind to form_DB->Table1 directly, while showEvent and scegliContoArticolo go
    // through query(). Both paths must lead to the same dataset, or the card would refresh and
    // edit a row other than the one it displays.
    setQuery(form_DB->Table1, u"Id"_s);
    resize(1040, 640);
    setMinimumSize(900, 560);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // The general page must stay at index 0: FormActivate and the article list's copy both select
    // it by that number.
    PageControl1->addTab(paginaGenerale(), u"Generale"_s);
    PageControl1->addTab(paginaAcquisto(), u"Prezzo Acquisto"_s);
    PageControl1->addTab(paginaRighe(true), u"   Promozioni   "_s);
    PageControl1->addTab(paginaRighe(false), u"   Listini   "_s);
    PageControl1->addTab(paginaMateriali(), u"Materiali"_s);
    PageControl1->addTab(paginaAltro(), u"Altro"_s);
    body()->addWidget(PageControl1, 1);
    // Connected only after the pages are in. QTabWidget emits currentChanged when the first tab
    // goes into an empty widget, so an earlier connection would run PageControl1Change while the
    // later pages and their controls did not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm3::PageControl1Change);
    collegaCopie();
}

// Creates an edit bound to a column of Table1. A larghezza of 0 or less sets no maximum width,
// leaving the layout to stretch the box; numero adds right alignment and the decimal comma.
bv::DBEdit* TForm3::campo(QWidget* p, const char* nome, const char* colonna, int larghezza, bool numero)
{
    auto* e = new bv::DBEdit(p);
    e->setObjectName(QLatin1String(nome));
    e->setDataSource(form_DB->Table1, QLatin1String(colonna));
    if (larghezza > 0) e->setMaximumWidth(larghezza);
    if (numero) {
        e->setAlignment(Qt::AlignRight);
        // The flag is added to those the edit already has. Passing DecimalComma alone would
        // replace them and drop the rest of its keyboard and focus behaviour.
        FieldMechanics::setMechanics(e, FieldMechanics::mechanics(e) | FieldMechanics::DecimalComma);
    }
    return e;
}

// Creates a list box with two bindings: colonna is the Table1 column that receives the choice,
// while chiave and mostra are the key and the displayed column of the dataset named by elenco.
// With "Iva_Id", "TableIva", "Id", "Descrizione" the user picks a description and the article
// stores the Id.
bv::DBLookupComboBox* TForm3::lista(QWidget* p, const char* nome, const char* colonna, const char* elenco,
                                    const char* chiave, const char* mostra)
{
    auto* l = new bv::DBLookupComboBox(p);
    l->setObjectName(QLatin1String(nome));
    l->setDataSource(form_DB->Table1, QLatin1String(colonna));
    l->setListSource(form_DB->query(QLatin1String(elenco)), QLatin1String(chiave), QLatin1String(mostra));
    l->setMinimumWidth(160);
    return l;
}

// The tooltip depends on the text alone: "+" gives "Inserisci" and anything else gives "Modifica",
// so a button with a third meaning needs its tooltip set afterwards, or has to be built apart as
// the account buttons are.
QToolButton* TForm3::piccolo(QWidget* p, const char* nome, const QString& testo, void (TForm3::*click)())
{
    auto* b = new QToolButton(p);
    b->setObjectName(QLatin1String(nome));
    b->setText(testo);
    b->setToolTip(testo == u"+"_s ? u"Inserisci"_s : u"Modifica"_s);
    connect(b, &QToolButton::clicked, this, click);
    return b;
}

// Rows appear in the order of the calls on posto, two columns wide, with the Contenuto value
// telling the layout what kind of content a box holds. Buttons handed over with a box share its
// row.
QWidget* TForm3::paginaGenerale()
{
    using bv::layout::Contenuto;
    // Created without a parent because addTab in the constructor hands the page to the tab widget,
    // which then owns it together with the controls parented to it.
    auto* p = new QWidget;
    auto posto = bv::layout::Campi::elenco(new QVBoxLayout(p), 2);
    // Lists stand two to a row whatever they show.
    const auto conPulsanti = [&](const QString& testo, QWidget* lista, const QList<QWidget*>& pulsanti) {
        posto.aggiungi(testo, lista, Contenuto::Testo, pulsanti);
    };
    DBEdit1 = campo(p, "DBEdit1", "Codice", 180);
    DBEdit5 = campo(p, "DBEdit5", "Barre", 180);
    posto.aggiungi(u"Codice"_s, DBEdit1, Contenuto::Codice);
    posto.aggiungi(u"Codice Barre"_s, DBEdit5, Contenuto::Codice);
    DBEdit2 = campo(p, "DBEdit2", "Descrizione");
    posto.aggiungi(u"Descrizione"_s, DBEdit2, Contenuto::Descrizione);
    DBEdit3 = campo(p, "DBEdit3", "Prezzo", 110, true);
    DBEdit7 = campo(p, "DBEdit7", "Sconto", 70, true);
    posto.aggiungi(u"Valore Unitario"_s, DBEdit3, Contenuto::Importo);
    posto.aggiungi(u"Sconto"_s, DBEdit7, Contenuto::Importo);
    DBLookupComboBox2 = lista(p, "DBLookupComboBox2", "Iva_Id", "TableIva", "Id", "Descrizione");
    DBEdit6 = campo(p, "DBEdit6", "PrezzoCompleto", 110, true);
    auto* BitBtn1 = new QPushButton(u"="_s, p);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setToolTip(u"Calcola il Valore Unitario"_s);
    BitBtn1->setMaximumWidth(30);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
    conPulsanti(u"Aliquota Iva"_s, DBLookupComboBox2, {});
    posto.aggiungi(u"Prezzo Finale"_s, DBEdit6, Contenuto::Importo, {BitBtn1});
    DBEdit4 = campo(p, "DBEdit4", "Giacenza", 110, true);
    DBEdit11 = campo(p, "DBEdit11", "Scaffale", 140);
    posto.aggiungi(u"Giacenza"_s, DBEdit4, Contenuto::Importo);
    posto.aggiungi(u"Scaffale"_s, DBEdit11, Contenuto::Codice);
    DBLookupComboBox1 = lista(p, "DBLookupComboBox1", "Fornitore_ID", "Table9", "Id", "Fornitore");
    DBLookupComboBox1->setToolTip(u"Per poter scegliere è necessario avere inserito almeno un fornitore"_s);
    conPulsanti(u"Fornitore"_s, DBLookupComboBox1,
                {piccolo(p, "SpeedButton1", u"+"_s, &TForm3::SpeedButton1Click),
                 piccolo(p, "SpeedButton2", u"..."_s, &TForm3::SpeedButton2Click)});
    // Key and displayed column are the same here, so the article stores the department's text and
    // not an id. Modello, Tipo Colli, Taglia and Colore work the same way, whereas Marca and
    // Categoria store an Id.
    DBLookupComboBox3 = lista(p, "DBLookupComboBox3", "Reparto", "TableReparti", "Descrizione", "Descrizione");
    conPulsanti(u"Reparto"_s, DBLookupComboBox3,
                {piccolo(p, "SpeedButton3", u"+"_s, &TForm3::SpeedButton3Click),
                 piccolo(p, "SpeedButton4", u"..."_s, &TForm3::SpeedButton4Click)});
    DBLookupComboBox5 = lista(p, "DBLookupComboBox5", "Modello", "TableModelli", "Descrizione", "Descrizione");
    conPulsanti(u"Modello"_s, DBLookupComboBox5,
                {piccolo(p, "spdInserisciPiccolo", u"+"_s, &TForm3::spdInserisciPiccoloClick),
                 piccolo(p, "spdModificaPiccolo", u"..."_s, &TForm3::spdModificaPiccoloClick)});
    DBLookupComboBox8 = lista(p, "DBLookupComboBox8", "marca_id", "TableMarche", "Id", "Descrizione");
    conPulsanti(u"Marca"_s, DBLookupComboBox8,
                {piccolo(p, "SpeedButton10", u"+"_s, &TForm3::SpeedButton10Click),
                 piccolo(p, "SpeedButton11", u"..."_s, &TForm3::SpeedButton11Click)});
    DBLookupComboBox9 = lista(p, "DBLookupComboBox9", "categoria_id", "TableCategoriePrezziar", "Id", "Descrizione");
    conPulsanti(u"Categoria"_s, DBLookupComboBox9,
                {piccolo(p, "SpeedButton12", u"+"_s, &TForm3::SpeedButton12Click),
                 piccolo(p, "SpeedButton13", u"..."_s, &TForm3::SpeedButton13Click)});
    DBLookupComboBox4 = lista(p, "DBLookupComboBox4", "TipoColli", "TableColli", "Tipo", "Tipo");
    DBEdit8 = campo(p, "DBEdit8", "NumColli", 60, true);
    // The number of packages goes beside their kind, with its own short caption.
    auto* colli = new QLabel(u"Colli"_s, p);
    colli->setBuddy(DBEdit8);
    // The list of companions takes any widget, so the caption and the edit for the number of
    // packages travel in it after the button and land on the same row.
    conPulsanti(u"Tipo Colli"_s, DBLookupComboBox4,
                {piccolo(p, "SpeedButton9", u"..."_s, &TForm3::SpeedButton9Click), colli, DBEdit8});
    DBLookupComboBox6 = lista(p, "DBLookupComboBox6", "Taglia", "TableTaglie", "Descrizione", "Descrizione");
    DBLookupComboBox7 = lista(p, "DBLookupComboBox7", "Colore", "TableColori", "Descrizione", "Descrizione");
    // These four buttons are kept in local variables, unlike the ones built inside the conPulsanti
    // calls, because they are needed twice: for their rows and for the registration below.
    QToolButton* sb7 = piccolo(p, "SpeedButton7", u"+"_s, &TForm3::SpeedButton7Click);
    QToolButton* sb8 = piccolo(p, "SpeedButton8", u"..."_s, &TForm3::SpeedButton8Click);
    QToolButton* sb5 = piccolo(p, "SpeedButton5", u"+"_s, &TForm3::SpeedButton5Click);
    QToolButton* sb6 = piccolo(p, "SpeedButton6", u"..."_s, &TForm3::SpeedButton6Click);
    conPulsanti(u"Taglia"_s, DBLookupComboBox6, {sb7, sb8});
    conPulsanti(u"Colore"_s, DBLookupComboBox7, {sb5, sb6});
    // The layout makes the captions itself, so they can be fetched only once the rows of the two
    // lists have been added.
    Label22 = posto.etichettaDi(DBLookupComboBox6);
    Label22->setObjectName(u"Label22"_s);
    Label21 = posto.etichettaDi(DBLookupComboBox7);
    Label21->setObjectName(u"Label21"_s);
    // Enter and the arrows leave the size and colour lists to their own keys.
    for (QWidget* w : {static_cast<QWidget*>(DBLookupComboBox6), static_cast<QWidget*>(DBLookupComboBox7)})
        FieldMechanics::setMechanics(w, FieldMechanics::FocusColour | FieldMechanics::ClearLookup);
    // Hands over the size and colour controls as one group, captions and buttons included. It has
    // to follow the lines that assign both labels, since the list takes the pointers as they are
    // at this moment.
    registraControlliTaglieColori({Label21, Label22, DBLookupComboBox6, DBLookupComboBox7, sb5, sb6, sb7, sb8});
    // The article points to another one by Id, while the box shows that article's code.
    DBLookupComboBox10 =
        lista(p, "DBLookupComboBox10", "ArticoloCorrispondente_ID", "TableCorrispondenze", "Id", "Codice");
    DBEdit9 = campo(p, "DBEdit9", "DataInserimento", 110);
    posto.aggiungi(u"Articolo corrispondente"_s, DBLookupComboBox10, Contenuto::Codice);
    posto.aggiungi(u"Data di inserimento"_s, DBEdit9, Contenuto::Data);
    DBEdit10 = campo(p, "DBEdit10", "Note");
    posto.aggiungi(u"Note"_s, DBEdit10, Contenuto::Descrizione);
    DBCheckBox1 = new bv::DBCheckBox(u"Annullato"_s, p);
    DBCheckBox1->setObjectName(u"DBCheckBox1"_s);
    DBCheckBox1->setDataSource(form_DB->Table1, u"annullato"_s);
    DBCheckBox2 = new bv::DBCheckBox(u"Prezzo Imposto"_s, p);
    DBCheckBox2->setObjectName(u"DBCheckBox2"_s);
    DBCheckBox2->setDataSource(form_DB->Table1, u"PrezzoImposto"_s);
    posto.controllo(DBCheckBox1);
    posto.controllo(DBCheckBox2);
    auto* calcolo = new QPushButton(u"calcolo_prezzoIvato"_s, p);
    calcolo->setObjectName(u"Calcolo"_s);
    // Qt shows child widgets along with their parent unless they were hidden explicitly, so
    // without this call the button would appear on the page. Its handler can still be triggered
    // from code through click().
    calcolo->hide();
    connect(calcolo, &QPushButton::clicked, this, &TForm3::CalcoloClick);
    return p;
}

// The field rows go into a layout nested in v, and the row of buttons is added to v afterwards,
// which puts it below them. The closing stretch takes the spare height and keeps everything at the
// top.
QWidget* TForm3::paginaAcquisto()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto posto = bv::layout::Campi::elenco(v);
    DBEdit13 = campo(p, "DBEdit13", "Fornitore_ValoreUnitario", 110, true);
    posto.aggiungi(u"Valore Unitario"_s, DBEdit13);
    DBEdit14 = campo(p, "DBEdit14", "Fornitore_Sconto1", 60, true);
    DBEdit15 = campo(p, "DBEdit15", "Fornitore_Sconto2", 60, true);
    DBEdit16 = campo(p, "DBEdit16", "Fornitore_Sconto3", 60, true);
    DBEdit17 = campo(p, "DBEdit17", "Fornitore_Sconto4", 60, true);
    // The four discounts on one line, each after the first joined by a "+".
    QList<QWidget*> altriSconti;
    // Builds six widgets in order: "+", DBEdit15, "+", DBEdit16, "+", DBEdit17. DBEdit14 is the
    // row's main box, so the line reads as four boxes joined by three plus signs.
    for (bv::DBEdit* e : {DBEdit15, DBEdit16, DBEdit17}) altriSconti << new QLabel(u"+"_s, p) << e;
    posto.aggiungi(u"Sconto"_s, DBEdit14, altriSconti);
    DBLookupComboBox11 = lista(p, "DBLookupComboBox11", "Fornitore_Iva_id", "TableIva", "Id", "Descrizione");
    DBLookupComboBox11->setMaximumWidth(260);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox11);
    DBEdit12 = campo(p, "DBEdit12", "PrezzoFornitore", 110, true);
    auto* BitBtn2 = new QPushButton(u"="_s, p);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setToolTip(u"Calcola il Valore Unitario"_s);
    BitBtn2->setMaximumWidth(30);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    posto.aggiungi(u"Prezzo Finale di acquisto "_s, DBEdit12, {BitBtn2});
    DBEdit18 = campo(p, "DBEdit18", "PercentualeRicarico", 80, true);
    posto.aggiungi(u"Percentuale di ricarico"_s, DBEdit18);
    auto* pulsanti = new QHBoxLayout;
    const struct {
        const char* nome;
        QString testo;
        void (TForm3::*click)();
    } bottoni[] = {{"Button1", u"Ricalcola prezzi di vendita"_s, &TForm3::Button1Click},
                   {"Button2", u"Calcola Percentuale"_s, &TForm3::Button2Click},
                   {"Button3", u"Calcola prezzi di acquisto"_s, &TForm3::Button3Click}};
    for (const auto& b : bottoni) {
        auto* pb = new QPushButton(b.testo, p);
        pb->setObjectName(QLatin1String(b.nome));
        connect(pb, &QPushButton::clicked, this, b.click);
        pulsanti->addWidget(pb);
    }
    pulsanti->addStretch(1);
    v->addLayout(pulsanti);
    v->addStretch(1);
    return p;
}

// Unlike the other controls built here, the grid shows TableArticoliMateriali and not the
// article's own row. The buttons stand beside it from top to bottom in the order of the array,
// which is not the order of their numbers.
QWidget* TForm3::paginaMateriali()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    DBGrid3 = new bv::DBGrid(p);
    DBGrid3->setObjectName(u"DBGrid3"_s);
    // Cells cannot be edited in place, which leaves the double click free for DBGrid3DblClick and
    // changes to the buttons' handlers.
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setDataSource(form_DB->TableArticoliMateriali);
    DBGrid3->setColumns({{u"Materiale"_s, u"Materiale"_s, 320}, {u"Quantita"_s, u"Quantità"_s, 90}});
    connect(DBGrid3, &bv::DBGrid::titleClicked, this, &TForm3::DBGrid3TitleClick);
    h->addWidget(DBGrid3, 1);
    auto* v = new QVBoxLayout;
    const struct {
        const char* nome;
        QString testo;
        void (TForm3::*click)();
    } bottoni[] = {{"SpeedButton24", u"Aggiungi"_s, &TForm3::SpeedButton24Click},
                   {"SpeedButton25", u"Modifica"_s, &TForm3::SpeedButton25Click},
                   {"SpeedButton23", u"Elimina"_s, &TForm3::SpeedButton23Click},
                   {"SpeedButton22", u"Nuovo materiale"_s, &TForm3::SpeedButton22Click},
                   {"SpeedButton21", u"Apri materiale"_s, &TForm3::SpeedButton21Click}};
    for (const auto& b : bottoni) {
        auto* pb = new QPushButton(b.testo, p);
        pb->setObjectName(QLatin1String(b.nome));
        connect(pb, &QPushButton::clicked, this, b.click);
        v->addWidget(pb);
    }
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, &TForm3::DBGrid3DblClick);
    v->addStretch(1);
    h->addLayout(v);
    return p;
}

QWidget* TForm3::paginaAltro()
{
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* g = new QGridLayout;
    // The fields and the picture box added at the end share the width 3 to 2: of 1000 spare pixels
    // about 600 go to the fields and 400 to the picture, as far as minimum sizes allow.
    h->addLayout(g, 3);
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    DBEdit19 = campo(p, "DBEdit19", "QuaMinima", 100, true);
    posto.aggiungi(u"Scorta minima per il riordino automatico"_s, DBEdit19);
    DBEdit20 = campo(p, "DBEdit20", "Peso", 100, true);
    posto.aggiungi(u"Peso in KG"_s, DBEdit20);
    DBEdit21 = campo(p, "DBEdit21", "Volume", 100, true);
    posto.aggiungi(u"Volume"_s, DBEdit21);
    DBEdit23 = campo(p, "DBEdit23", "Scadenza", 110);
    posto.aggiungi(u"Data di scadenza"_s, DBEdit23);
    DBEdit22 = campo(p, "DBEdit22", "Immagine");
    auto* Button4 = new QPushButton(u"Trova"_s, p);
    Button4->setObjectName(u"Button4"_s);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    posto.aggiungi(u"Immagine"_s, DBEdit22, {Button4});
    // The forced accounts, chosen in their box or in the account list.
    const struct {
        const char* nome;
        const char* colonna;
        QString testo;
    } conti[] = {{"DBLookupComboBox12", "ContabilitaContoFattureVendita_ID", u"Nelle fatture di Vendita forza con questo conto"_s},
                 {"DBLookupComboBox13", "ContabilitaContoFattureAcquisto_ID", u"Nelle fatture di Acquisto forza con questo conto"_s},
                 {"DBLookupComboBox14", "ContabilitaContoNoteCreditoVendita_ID",
                  u"Nelle Note di credito di vendita forza con questo conto"_s},
                 {"DBLookupComboBox15", "ContabilitaContoNoteCreditoAcquisto_ID",
                  u"Nelle Note di credito da Fornitori forza con questo conto"_s}};
    // Numbers the account buttons in step with the array: the sales invoice account gets
    // SpeedButton14 and the supplier credit note account, the fourth, gets SpeedButton17.
    // Inserting an entry in the middle would shift the object names after it.
    int n = 14;
    for (const auto& c : conti) {
        auto* l = lista(p, c.nome, c.colonna, "TableContabilitaCercaConti", "Id", "Conto");
        auto* b = new QToolButton(p);
        b->setObjectName(u"SpeedButton%1"_s.arg(n++));
        b->setText(u"..."_s);
        b->setToolTip(u"Cerca il tipo di Conto"_s);
        // The lambda runs on a later click, when the loop variable and the array are gone, so it
        // captures its own copy of the column name.
        const QString colonna = QLatin1String(c.colonna);
        connect(b, &QToolButton::clicked, this, [this, colonna] { scegliContoArticolo(colonna); });
        posto.aggiungi(c.testo, l, {b});
    }
    auto* spunte = new QWidget(p);
    auto* hs = new QHBoxLayout(spunte);
    // Without the layout's default margins the check boxes line up with the rows above.
    hs->setContentsMargins(0, 0, 0, 0);
    for (const auto& [nome, colonna, testo] :
         {std::tuple{"DBCheckBox3", "Ricambio", u"Ricambio"_s}, std::tuple{"DBCheckBox4", "DaAggiornareWeb", u"Da aggiornare su web"_s},
          std::tuple{"DBCheckBox5", "ImportatoXml", u"importato da xml"_s}}) {
        auto* cb = new bv::DBCheckBox(testo, spunte);
        cb->setObjectName(QLatin1String(nome));
        cb->setDataSource(form_DB->Table1, QLatin1String(colonna));
        hs->addWidget(cb);
    }
    hs->addStretch(1);
    posto.controllo(spunte);
    DBMemo1 = new bv::DBMemo(p);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    DBMemo1->setDataSource(form_DB->Table1, u"DescrizioneDettagliata"_s);
    posto.aggiungi(u"Descrizione Dettagliata"_s, DBMemo1, bv::layout::Contenuto::Note);
    // Must come after the last row has been added: rowCount() - 1 is then the row of the detailed
    // description, and the memo takes the spare height. A row added later would sit below it
    // without any stretch.
    g->setRowStretch(g->rowCount() - 1, 1);
    Image1 = new ImmagineProporzionata(p);
    Image1->setObjectName(u"Image1"_s);
    Image1->setMinimumSize(220, 220);
    Image1->setToolTip(u"Doppio click per vedere l'immagine"_s);
    connect(Image1, &ImmagineProporzionata::doubleClicked, this, &TForm3::Image1Click);
    auto* box = new QGroupBox(u"Immagine"_s, p);
    auto* bv_ = new QVBoxLayout(box);
    bv_->addWidget(Image1);
    h->addWidget(box, 2);
    return p;
}

void TForm3::showEvent(QShowEvent* e)
{
    // The card shows the article as stored when it opens, not as its list read it earlier: a
    // document's row may have moved the stock since. A row being edited keeps what was typed.
    bv::Dataset* q = query();
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and do not reread the row. The state test protects an edit in progress, such as a
    // new article, and an inactive or empty dataset has no row to read. The reread precedes the
    // base class call, so that call already finds the fresh values.
    if (!e->spontaneous() && q->isActive() && q->state() == bv::Dataset::State::Browse && !q->isEmpty()) q->resync();
    DetailForm::showEvent(e);
    FormActivate();
}

void TForm3::FormActivate()
{
    // QTabWidget emits currentChanged only when the index really changes, so PageControl1Change
    // does not run from here if the first page is already in front.
    PageControl1->setCurrentIndex(0);
}

// Serves all the forced account rows of the last page: each button passes the column its list is
// bound to, so the choice made in the account window shows up in that list through the dataset.
void TForm3::scegliContoArticolo(const QString& colonna)
{
    const QVariant conto = scegliConto();
    // A null result means no account was chosen. Leaving before edit() keeps the row out of edit
    // state and the card unmarked.
    if (conto.isNull()) return;
    // The dataset has to be in edit state before the field is written. Nothing is posted here, so
    // the new account stays part of the pending edit.
    query()->edit();
    query()->fieldByName(colonna).setValue(conto);
    // Marks the card as changed, since this value was set by code and not typed into a control.
    // The article list sets the same flag before opening a copy that lacks its unique value.
    RecordModificato = 1;
}
