// The article form's promotions and price-list pages: their grids and the buttons that open the
// row editors.
#include "TForm3.h"
#include "TfrmModificaListini.h"
#include "TfrmModificaPromozioni.h"
#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/forms/RowEditor.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Active promotions stand out in aqua, the others on white.
std::optional<bv::RowColours> coloreAttivo(bv::Dataset* d, int riga)
{
    // Reads the cell by row index, so the colour belongs to the row asked for, whichever record is
    // current. Both outcomes give a colour, so the optional is never returned empty.
    return bv::RowColours{d->valueAt(riga, d->fieldIndex(u"Attivo"_s)).toBool() ? QColor(0, 255, 255) : QColor(Qt::white)};
}

// Sorts by the clicked column and reverses the direction. The direction comes from the end of the
// whole sort text, whatever column it names: after "Prezzo" ASC, a click on DataFine gives
// "DataFine" DESC.
void ordina(bv::Dataset* d, const QString& campo)
{
    // An empty sort does not end in ASC, so the first click sorts ascending.
    const bool asc = d->sort().right(3) == QLatin1String("ASC");
    d->setSort(u"\"%1\""_s.arg(campo) + (asc ? u" DESC"_s : u" ASC"_s));
}

// What a new row takes from the article.
void dallArticolo(bv::Dataset& r)
{
    // The source is the current row of Table1, so the article list must stand on the right article
    // when a row is added.
    bv::Dataset& a = *form_DB->Table1;
    r.fieldByName(u"Articolo_ID"_s).setValue(a[u"Id"_s].value());
    // These four fields must bear the same name in the article table and in both row tables, since
    // one name serves for reading and writing.
    for (const char* c : {"Prezzo", "PrezzoCompleto", "AliquotaIva", "Iva_Id"})
        r.fieldByName(QLatin1String(c)).setValue(a.fieldByName(QLatin1String(c)).value());
}

}  // namespace

// Builds one of the two pages and sets its grid pointer and its RigheMaster. The click slots below
// use that master without testing it, so they may run only once the matching page has been built.
QWidget* TForm3::paginaRighe(bool promozioni)
{
    // Created without a parent: the caller takes the returned page and must give it one.
    auto* p = new QWidget;
    auto* h = new QHBoxLayout(p);
    auto* grid = new bv::DBGrid(p);
    // No editing in the cells: rows are changed through the editor form that the RigheMaster is
    // given.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bv::Dataset* righe = promozioni ? form_DB->TablePromozioni : form_DB->TableListini;
    grid->setDataSource(righe);
    RowEditor* editor = nullptr;
    if (promozioni) {
        DBGrid1 = grid;
        grid->setObjectName(u"DBGrid1"_s);
        grid->setColumns({{u"DataInizio"_s, u"Data Inizio"_s, 100}, {u"DataFine"_s, u"Data Fine"_s, 100},
                          {u"Prezzo"_s, u"Val. Unitario"_s, 100}, {u"AliquotaIva"_s, u"Aliquota Iva"_s, 80},
                          {u"PrezzoCompleto"_s, u"Prezzo Finale"_s, 100}});
        // Only promotions are coloured. The lambda keeps its own copy of the dataset pointer, as
        // it runs long after this method has returned.
        grid->setRowColours([righe](int riga) { return coloreAttivo(righe, riga); });
        installGridLayoutMenu(grid, u"Form3_DBGrid1"_s);
        registerGrid(u"Form3_DBGrid1"_s, grid);
        editor = &istanza(frmModificaPromozioni);
        // On top of the article's values, a new promotion starts and ends today and is active, so
        // it covers a single day until the user changes the dates.
        m_promozioni = new RigheMaster(righe, editor, [](bv::Dataset& r) {
            dallArticolo(r);
            r.fieldByName(u"DataInizio"_s).setValue(QDate::currentDate());
            r.fieldByName(u"DataFine"_s).setValue(QDate::currentDate());
            r.fieldByName(u"Attivo"_s).setValue(true);
        }, this);
    } else {
        DBGrid4 = grid;
        grid->setObjectName(u"DBGrid4"_s);
        grid->setColumns({{u"ClientiCategoria"_s, u"Categoria di Clienti"_s, 240}, {u"Prezzo"_s, u"Val. Unitario"_s, 100},
                          {u"AliquotaIva"_s, u"Aliquota Iva"_s, 80}, {u"PrezzoCompleto"_s, u"Prezzo Finale"_s, 100}});
        installGridLayoutMenu(grid, u"Form3_DBGrid4"_s);
        registerGrid(u"Form3_DBGrid4"_s, grid);
        editor = &istanza(frmModificaListini);
        // A price-list row takes just the article's values; ClientiCategoria is left for the user
        // to choose.
        m_listini = new RigheMaster(righe, editor, dallArticolo, this);
    }
    connect(grid, &bv::DBGrid::titleClicked, this, [righe](const QString& campo) { ordina(righe, campo); });
    // A double click does the same as the page's "Modifica" button. The slots take no argument, so
    // Qt drops the index the signal carries.
    connect(grid, &QAbstractItemView::doubleClicked, this, promozioni ? &TForm3::spdAvantiDettClick : &TForm3::SpeedButton20Click);
    h->addWidget(grid, 1);
    auto* v = new QVBoxLayout;
    // Each entry serves both pages: text and tooltip are shared, while object name and slot come
    // in pairs, promotions first.
    const struct {
        const char* nome;
        const char* nomeListini;
        QString testo, suggerimento;
        void (TForm3::*promo)();
        void (TForm3::*listino)();
    } bottoni[] = {
        {"spdEliminaDett", "SpeedButton18", u"Elimina"_s, u"Elimina il record corrente "_s, &TForm3::spdEliminaDettClick,
         &TForm3::SpeedButton18Click},
        {"spdInserisciDett", "SpeedButton19", u"Aggiungi"_s, u"Inserisce un nuovo Record"_s, &TForm3::spdInserisciDettClick,
         &TForm3::SpeedButton19Click},
        {"spdAvantiDett", "SpeedButton20", u"Modifica"_s, u"Sava le modifiche effettuate"_s, &TForm3::spdAvantiDettClick,
         &TForm3::SpeedButton20Click},
    };
    for (const auto& b : bottoni) {
        auto* pb = new QPushButton(b.testo, p);
        pb->setObjectName(QLatin1String(promozioni ? b.nome : b.nomeListini));
        pb->setToolTip(b.suggerimento);
        // In a dialog Qt makes push buttons auto-default, and Enter in the grid could then press
        // one of them.
        pb->setAutoDefault(false);
        connect(pb, &QPushButton::clicked, this, promozioni ? b.promo : b.listino);
        v->addWidget(pb);
    }
    v->addStretch(1);
    h->addLayout(v);
    return p;
}

void TForm3::spdInserisciDettClick()
{
    m_promozioni->aggiungi();
}

void TForm3::spdAvantiDettClick()
{
    m_promozioni->modifica();
}

void TForm3::spdEliminaDettClick()
{
    m_promozioni->elimina();
}

// The numbers do not follow the order of the promotion slots: 18 deletes, 19 adds and 20 edits.
void TForm3::SpeedButton19Click()
{
    m_listini->aggiungi();
}

void TForm3::SpeedButton20Click()
{
    m_listini->modifica();
}

void TForm3::SpeedButton18Click()
{
    m_listini->elimina();
}
