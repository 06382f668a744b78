/*
 * Turns a grid's columns into three parallel lists, kept in one row per computer and grid key, and
 * rebuilds the grid from them. A save writes the user set and, when asked or when none is stored,
 * the default set; a load picks one set, parses it whole and falls back to saving the present
 * columns. Forms enter their grids in a registry. The start-up restores those already there and
 * notes its dataset and computer name, so a grid registered later loads at once. The pop-up menu
 * goes through the same save and load, and column changes pass through setGridColumns to keep the
 * stock colour on its field.
 */
#include "GridLayouts.h"

#include "core/DataModule.h"
#include "core/TextHelpers.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

using bv::Dataset;
using bv::DBGrid;
using bv::DbError;
using bv::GridColumn;

namespace {

const QString kGiacenza = QStringLiteral("Giacenza");
// Blue is the high byte and red the low one: 15 * 65536 + 189 * 256 + 240 = 1031664.
const QColor kColoreGiacenza(240, 189, 15);  // stored as the colour number 1031664

// ---------------------------------------------------------------- the stored lists

QString joinItems(const QStringList& items)
{
    // The bar ends each item instead of parting two, so an empty title keeps its place: "A", "",
    // "B" gives "A||B|", and no items give an empty string.
    QString s;
    for (const QString& i : items) s += i + QLatin1Char('|');
    return s;
}

// Item i of each list describes the same column. The member order matters to the brace
// initialisers below.
struct StoredLayout {
    QString campi, widths, captions;
};

StoredLayout layoutOf(const DBGrid* grid)
{
    // The visible flag is not stored: a hidden column goes into the lists like the others.
    QStringList campi, widths, captions;
    const int defaultWidth = grid->horizontalHeader()->defaultSectionSize();
    for (const GridColumn& c : grid->columns()) {
        campi << c.fieldName;
        // A negative width is written as the header's default, so that the list holds real widths:
        // with a default of 100, widths 64 and -1 become "64|100|".
        widths << QString::number(c.width >= 0 ? c.width : defaultWidth);
        captions << c.caption;
    }
    return {joinItems(campi), joinItems(widths), joinItems(captions)};
}

// The columns a stored layout describes; nullopt when it cannot be read (no field, a width
// missing or not a number). A missing title is an empty one.
std::optional<QVector<GridColumn>> columnsOf(const StoredLayout& l)
{
    const QChar sep = QLatin1Char('|');
    // The field list alone sets the number of columns. "Codice|Prezzo|" with widths "64|80|" and
    // titles "Codice|" gives two columns, the second without a title; with widths "64|" the second
    // width fails and the whole layout is refused.
    const int n = ContaCampiSeparati(l.campi, sep);
    if (n == 0) return std::nullopt;
    QVector<GridColumn> cols;
    for (int i = 1; i <= n; ++i) {
        bool ok = false;
        const int width = EstraiCampo(l.widths, i, sep).trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
        cols.push_back({EstraiCampo(l.campi, i, sep), EstraiCampo(l.captions, i, sep), width, true});
    }
    return cols;
}

// ---------------------------------------------------------------- columns on screen

ColoreColonnaDelegate* stockColour(DBGrid* grid)
{
    // The delegate's presence as a child of the grid is itself the on/off state; null means the
    // stock colour is off.
    return grid->findChild<ColoreColonnaDelegate*>(QString(), Qt::FindDirectChildrenOnly);
}

// Works by column index, so it must run before the columns change. Delegates other than this one
// stay where they are.
void uncolour(DBGrid* grid, ColoreColonnaDelegate* colour)
{
    for (int i = 0; i < grid->datasetModel()->columnCount(); ++i)
        if (grid->itemDelegateForColumn(i) == colour) grid->setItemDelegateForColumn(i, nullptr);
}

// The stock colour follows its field: whenever the columns change here it moves with them.
void setGridColumns(DBGrid* grid, const QVector<GridColumn>& cols)
{
    // A delegate belongs to a column index, not to a field. If Giacenza moves from index 3 to 2,
    // the colour would stay on 3 unless it were taken off first and set again afterwards. When the
    // field is no longer among the columns, the delegate remains as an unused child until the
    // field comes back.
    ColoreColonnaDelegate* colour = stockColour(grid);
    if (colour) uncolour(grid, colour);
    grid->setColumns(cols);
    if (!colour) return;
    for (int i = 0; i < grid->datasetModel()->columnCount(); ++i)
        if (grid->datasetModel()->fieldName(i) == kGiacenza) grid->setItemDelegateForColumn(i, colour);
}

// Only creates or deletes the delegate. Putting it on a column is left to setGridColumns, which
// has to follow.
void setStockColour(DBGrid* grid, bool on)
{
    ColoreColonnaDelegate* colour = stockColour(grid);
    if (on && !colour) new ColoreColonnaDelegate(kColoreGiacenza, grid);
    if (!on && colour) {
        // The view does not own its delegates, so the columns let go of this one before it is
        // deleted.
        uncolour(grid, colour);
        delete colour;
    }
}

void showColumn(const QString& fieldName, DBGrid* grid, bool visible)
{
    QVector<GridColumn> cols = grid->columns();
    for (GridColumn& c : cols) {
        if (c.fieldName != fieldName) continue;
        // Already as asked: the grid is not rebuilt, and a later column on the same field is not
        // tried.
        if (c.visible == visible) return;
        c.visible = visible;
        setGridColumns(grid, cols);
        return;
    }
}

void filterOn(Dataset& griglie, const QString& key, const QString& computerName)
{
    // The values are bound in the order of the question marks, computer first, although the
    // parameters come the other way round.
    griglie.setFilter(QStringLiteral("NomeComputer = ? and NomeGriglia = ?"), {computerName, key});
}

// ---------------------------------------------------------------- registry

QHash<QString, QPointer<DBGrid>>& registry()
{
    // An entry turns null when its grid is destroyed while its key stays; registering the key
    // again replaces it.
    static QHash<QString, QPointer<DBGrid>> grids;
    return grids;
}

// The key is also the value stored in NomeGriglia, so changing one cuts that grid off from its
// saved layouts. Keys follow no single pattern (Form7_DBGrid1, frmTrovaCap, frmNotaCreditoDBGrid1)
// and cannot be built from the other two names.
const GrigliaProgramma kGriglie[] = {
    {"Form2_Griglia", "TForm2", "DBGrid1"},
    {"Form7_DBGrid1", "TForm7", "DBGrid1"},
    {"Form7_DBGrid2", "TForm7", "DBGrid2"},
    {"Form7_DBGrid3", "TForm7", "DBGrid3"},
    {"frmAssistenzaDaConsegnare", "TfrmAssistenzaDaConsegnare", "DBGrid1"},
    {"frmAssistenzaConsegnato", "TfrmAssistenzaConsegnato", "DBGrid1"},
    {"frmRegCassa_Griglia", "TfrmRegCassa", "DBGrid2"},
    {"frmGrigliaRegCassa_Griglia", "TfrmGrigliaRegCassa", "DBGrid1"},
    {"Fornitori_Griglia", "TFornitori", "DBGrid1"},
    {"frmCarico_DBGrid1", "TfrmCarico", "DBGrid1"},
    {"frmCarico_DBGrid3", "TfrmCarico", "DBGrid3"},
    {"frmGrigliaCarico_Griglia", "TfrmGrigliaCarico", "DBGrid1"},
    {"frmClienti_Griglia", "TfrmClienti", "DBGrid1"},
    {"frmGrigliaOrdini_Griglia", "TfrmGrigliaOrdini", "DBGrid1"},
    {"frmColli_Griglia", "TfrmColli", "DBGrid1"},
    {"frmConto_Griglia", "TfrmConto", "DBGrid2"},
    {"frmDDT_Griglia", "TfrmDDT", "DBGrid1"},
    {"frmFiltroArticoli_Griglia", "TfrmFiltroArticoli", "DBGrid2"},
    {"frmGrigliaBanche_Griglia", "TfrmGrigliaBanche", "DBGrid1"},
    {"frmGrigliaComuni_Griglia", "TfrmGrigliaComuni", "DBGrid1"},
    {"frmGrigliaFatture_Griglia", "TfrmGrigliaFatture", "DBGrid1"},
    {"frmGrigliaPersonale_Griglia", "TfrmGrigliaPersonale", "DBGrid1"},
    {"frmModelli_Griglia", "TfrmModelli", "DBGrid1"},
    {"frmModPagam_Griglia", "TfrmModPagam", "DBGrid1"},
    {"frmNotaCreditoDBGrid1", "TfrmNotaCredito", "DBGrid1"},
    {"frmNotaCreditoDBGrid3", "TfrmNotaCredito", "DBGrid3"},
    {"frmOrdini_Griglia", "TfrmOrdini", "DBGrid2"},
    {"frmPreventivi_Griglia", "TfrmPreventivi", "DBGrid1"},
    {"frmReparti_Griglia", "TfrmReparti", "DBGrid1"},
    {"frmScadenziario_Griglia", "TfrmScadenziario", "DBGrid1"},
    {"frmGrigliaPreventivi_Griglia", "TfrmGrigliaPreventivi", "DBGrid1"},
    {"frmGrigliaDDT_Griglia", "TfrmGrigliaDDT", "DBGrid1"},
    {"frmGrigliaNoteCredito_Griglia", "TfrmGrigliaNoteCredito", "DBGrid1"},
    {"frmGrigliaConti_Griglia", "TfrmGrigliaConti", "DBGrid1"},
    {"frmPuntiVendita_Griglia", "TfrmPuntiVendita", "DBGrid1"},
    {"frmScarico_Griglia", "TfrmScarico", "DBGrid1"},
    {"Form5_DBGrid1", "TForm5", "DBGrid1"},
    {"frmTrovaCap", "TfrmTrovaCap", "DBGrid1"},
    {"frmMarche_Griglia", "TfrmMarche", "DBGrid1"},
    {"frmCategoriePrezziar", "TfrmCategoriePrezziar", "DBGrid1"},
    {"frmCategorieClienti_Griglia", "TfrmCategorieClienti_Griglia", "DBGrid1"},
    {"frmCategorieFornitori_Griglia", "TfrmCategorieFornitori_Griglia", "DBGrid1"},
    {"frmGrigliaDDTFornitori", "TfrmGrigliaDDTFornitori", "DBGrid1"},
    {"frmDDTFornitori_dbgrid1", "TfrmDDTFornitori", "DBGrid1"},
    {"frmGrigliaContabilitaClassi", "TfrmGrigliaContabilitaClassi", "DBGrid2"},
    {"frmGrigliaContabilitaConti", "TfrmGrigliaContabilitaConti", "DBGrid2"},
    {"frmGrigliaContabilitaRaggruppamenti", "TfrmGrigliaContabilitaRaggruppamenti", "DBGrid2"},
    {"frmGrigliaNoteCreditoFornitori", "TfrmGrigliaNoteCreditoFornitori", "DBGrid1"},
    {"frmNotaCreditoFornitore_DBGrid1", "TfrmNotaCreditoFornitore", "DBGrid1"},
    {"frmNotaCreditoFornitore_DBGrid3", "TfrmNotaCreditoFornitore", "DBGrid3"},
    {"frmGrigliaContabilitaChiusuraIva", "TfrmGrigliaContabilitaChiusuraIva", "DBGrid2"},
    {"frmContabilitaChiusuraIva_DBGrid1", "TfrmContabilitaChiusuraIva", "DBGrid1"},
    {"frmContabilitaChiusuraIva_DBGrid2", "TfrmContabilitaChiusuraIva", "DBGrid2"},
    {"frmContabilitaChiusuraIva_DBGrid3", "TfrmContabilitaChiusuraIva", "DBGrid3"},
    {"frmAssistenzaConsegnatiDettaglio_dbGrid1", "TfrmAssistenzaConsegnatiDettaglio", "DBGrid1"},
    {"frmAssistenzaDaConsegnareDettaglio_dbGrid1", "TfrmAssistenzaDaConsegnareDettaglio", "DBGrid1"},
    {"frmStoriaArticoli", "TfrmStoriaArticoli", "DBGrid1"},
    {"frmGrigliaIva", "TfrmGrigliaIva", "DBGrid1"},
    {"frmGrigliaContratti", "TfrmGrigliaContratti", "DBGrid1"},
    {"frmContrattiDettaglio", "TfrmContrattiDettaglio", "DBGrid1"},
    {"frmGrigliaScedenzeContratti", "TfrmGrigliaScedenzeContratti", "DBGrid1"},
    {"Form3_DBGrid1", "TForm3", "DBGrid1"},
    {"Form3_DBGrid4", "TForm3", "DBGrid4"},
    {"frmStoriaContabilita", "TfrmStoriaContabilita", "DBGrid1"},
    {"frmGrigliaCalendario", "TfrmGrigliaCalendario", "DBGrid1"},
    {"frmGrigliaOrdiniClienti", "TfrmGrigliaOrdiniClienti", "DBGrid1"},
    {"frmOrdiniClienti", "TfrmOrdiniClienti", "DBGrid2"},
    {"frmGrigliaResi", "TfrmGrigliaResi", "DBGrid1"},
    {"frmResiDettaglio", "TfrmResiDettaglio", "DBGrid1"},
    {"frmGrigliaMateriali", "TfrmGrigliaMateriali", "DBGrid1"},
    {"frmStoriaMateriali", "TfrmStoriaMateriali", "DBGrid1"},
    {"frmContabilitaChiusuraIvaMensile_DBGrid1", "TfrmContabilitaChiusuraIvaMensile", "DBGrid1"},
    {"frmContabilitaChiusuraIvaMensile_DBGrid2", "TfrmContabilitaChiusuraIvaMensile", "DBGrid2"},
    {"frmGrigliaContabilitaChiusuraIvaMensile", "TfrmGrigliaContabilitaChiusuraIvaMensile", "DBGrid2"},
    {"frmTrovaPA", "TfrmTrovaPA", "DBGrid1"},
    {"frmGrigliaErroriFatturazioneElettronica", "TfrmGrigliaErroriFatturazioneElettronica", "DBGrid1"},
    {"frmGrigliaAvvisi", "TfrmGrigliaAvvisi", "DBGrid1"},
};

// ---------------------------------------------------------------- pop-up menu

void reportErrors(const std::function<void()>& work)
{
    // Used where a slot or a form's construction is the caller, as Qt does not support exceptions
    // leaving a slot. Anything other than a DbError still passes through.
    try {
        work();
    } catch (const DbError& e) {
        bv::messaggioErrore(e.message());
    }
}

// The column the user chose: the current one, or on an empty grid the one under the pointer when
// the menu opened.
int chosenColumn(DBGrid* grid, const QPoint& menuPos)
{
    if (grid->currentIndex().isValid()) return grid->currentIndex().column();
    // columnAt wants a viewport coordinate and gives -1 to the right of the last column, which
    // eliminaColonna ignores.
    return grid->columnAt(grid->viewport()->mapFromGlobal(menuPos).x());
}

void eliminaColonna(DBGrid* grid, int logical)
{
    if (logical < 0) return;
    QVector<GridColumn> cols = grid->columns();
    // The list is in display order while the click gives a logical index. With A, B, C and C
    // dragged to the front, C has logical index 2 but visual index 0, and the list reads C, A, B.
    // Only the grid changes here; the table follows at the next save.
    const int visual = grid->horizontalHeader()->visualIndex(logical);
    if (visual < 0 || visual >= cols.size()) return;
    cols.remove(visual);
    setGridColumns(grid, cols);
}

}  // namespace

void ColoreColonnaDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class fills the background from the model, so the colour has to be set after it or
    // it would be overwritten.
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = m_color;
}

void NascondiColonna(const QString& fieldName, DBGrid* grid)
{
    showColumn(fieldName, grid, false);
}

void MostraColonna(const QString& fieldName, DBGrid* grid)
{
    showColumn(fieldName, grid, true);
}

void SalvaLayoutGriglia(const QString& key, DBGrid* grid, Dataset& griglie, const QString& computerName,
                        quint8 forzaPredefiniti)
{
    // Checked before the query is touched, so no empty row is left pending.
    if (grid->columns().isEmpty()) return;
    const StoredLayout l = layoutOf(grid);
    filterOn(griglie, key, computerName);
    try {
        // No row for this computer and key means a new one; otherwise the row found is edited
        // under its filter.
        if (griglie.recordCount() == 0) {
            griglie.setFilter(QString());
            griglie.append();
        } else {
            griglie.edit();
        }
        griglie.fieldByName(QStringLiteral("NomeGriglia")).setValue(key);
        griglie.fieldByName(QStringLiteral("CampiUtente")).setValue(l.campi);
        griglie.fieldByName(QStringLiteral("WidthUtente")).setValue(l.widths);
        griglie.fieldByName(QStringLiteral("NomeComputer")).setValue(computerName);
        griglie.fieldByName(QStringLiteral("CaptionUtente")).setValue(l.captions);
        // A plain save leaves an existing default alone, which is what "Reset Griglia" goes back
        // to after columns were removed. The first save of a grid finds none and fills both sets.
        if (forzaPredefiniti == 1 || griglie.fieldByName(QStringLiteral("CampiPredefiniti")).isNull()) {
            griglie.fieldByName(QStringLiteral("CampiPredefiniti")).setValue(l.campi);
            griglie.fieldByName(QStringLiteral("WidthPredefiniti")).setValue(l.widths);
            griglie.fieldByName(QStringLiteral("CaptionPredefiniti")).setValue(l.captions);
            // CaricaLayoutGriglia compares this count with the grid to notice a new design, so it
            // must change together with the three default lists.
            griglie.fieldByName(QStringLiteral("TotaleCampiPredefiniti")).setValue(grid->columns().size());
        }
        griglie.post();
    } catch (const DbError&) {
        // The shared query must not keep a refused row pending: every later call would fail on it.
        griglie.cancel();
        // The filter comes off on this way out too, before the error goes on to the caller.
        griglie.setFilter(QString());
        throw;
    }
    griglie.setFilter(QString());
}

void CaricaLayoutGriglia(const QString& key, DBGrid* grid, Dataset& griglie, const QString& computerName,
                         quint8 coloreGiacenza, quint8 predefinito)
{
    // The 1 forces the default set as well, so the present columns become both layouts and the
    // grid itself is not changed.
    const auto saveAsDesign = [&] {
        griglie.setFilter(QString());
        SalvaLayoutGriglia(key, grid, griglie, computerName, 1);
    };
    filterOn(griglie, key, computerName);
    if (griglie.recordCount() == 0) return saveAsDesign();

    // Only the number of columns is compared, so on an ordinary load the grid must still have its
    // design columns. With 8 stored and 7 present, an ordinary load sees a new design and stores
    // the 7, while a reset sees a deletion and brings back the 8. With 9 present both see a new
    // design.
    const int totale = griglie.fieldByName(QStringLiteral("TotaleCampiPredefiniti")).asInteger();
    const int present = int(grid->columns().size());
    // The user only removes columns, so on a reset fewer columns are deletions to undo.
    const bool designChanged = predefinito == 1 ? present > totale : present != totale;
    if (designChanged || griglie.fieldByName(QStringLiteral("WidthUtente")).isNull() ||
        griglie.fieldByName(QStringLiteral("CampiUtente")).isNull())
        return saveAsDesign();

    const auto text = [&](const char* name) { return griglie.fieldByName(QLatin1String(name)).asString(); };
    const StoredLayout stored = predefinito == 1
                                    ? StoredLayout{text("CampiPredefiniti"), text("WidthPredefiniti"), text("CaptionPredefiniti")}
                                    : StoredLayout{text("CampiUtente"), text("WidthUtente"), text("CaptionUtente")};
    // Read whole before the grid changes: a layout that cannot be read leaves the grid as it is.
    const auto cols = columnsOf(stored);
    // The unreadable lists are overwritten with the grid's present columns, so the next load finds
    // a layout it can read.
    if (!cols) return saveAsDesign();
    // The delegate must exist before the columns are set, because setGridColumns is what places it
    // on Giacenza. In the other order a newly made one would colour nothing until the next column
    // change.
    setStockColour(grid, coloreGiacenza == 1);
    setGridColumns(grid, *cols);
}

std::span<const GrigliaProgramma> griglieProgramma()
{
    return kGriglie;
}

namespace {

// Where the start-up restored the layouts from; a grid built after it loads its own layout there.
// Gone with the data module, so a later archive starts over.
struct Ripristino {
    QPointer<Dataset> griglie;
    QString computer;
};
// The dataset is null until a restore has run, which registerGrid takes to mean that the start-up
// will still load its grid.
Ripristino& ripristino()
{
    static Ripristino r;
    return r;
}

void caricaLayoutUtente(const QString& key, DBGrid* grid, Dataset& griglie, const QString& computerName)
{
    // This one key gets the stock colour; the final 0 below asks for the user layout.
    const quint8 colore = key == QLatin1String("Form2_Griglia") ? 1 : 0;
    CaricaLayoutGriglia(key, grid, griglie, computerName, colore, 0);
}

}  // namespace

bool registerGrid(const QString& key, DBGrid* grid)
{
    for (const GrigliaProgramma& g : kGriglie) {
        if (key == QLatin1String(g.key)) {
            // Entered before the load, so the grid stays registered, and the result is true, even
            // when the archive refuses the layout.
            registry().insert(key, grid);
            // A form made on first use does what the start-up would have done to it.
            if (Dataset* griglie = ripristino().griglie)
                reportErrors([&] { caricaLayoutUtente(key, grid, *griglie, ripristino().computer); });
            return true;
        }
    }
    return false;
}

DBGrid* registeredGrid(const QString& key)
{
    // Null both for a key not registered and for a grid since destroyed.
    return registry().value(key);
}

void RipristinaLayoutGriglie(Dataset& griglie, const QString& computerName)
{
    // Walks the table and not the registry, because a QHash has no defined order.
    for (const GrigliaProgramma& g : kGriglie) {
        const QString key = QLatin1String(g.key);
        DBGrid* grid = registeredGrid(key);
        if (grid) caricaLayoutUtente(key, grid, griglie, computerName);
    }
    // Set after the loop: from here on registerGrid loads each new grid itself.
    ripristino() = {&griglie, computerName};
}

void RipristinaLayoutGriglie()
{
    if (!form_DB || !form_DB->TableGriglie) return;
    RipristinaLayoutGriglie(*form_DB->TableGriglie, NomeComputerLocale);
}

namespace {

QMenu* buildMenu(DBGrid* grid, const QString& key, quint8 coloreGiacenza,
                 std::function<std::pair<Dataset*, QString>()> target)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    auto* salva = menu->addAction(QStringLiteral("Salva Griglia"));
    salva->setObjectName(QStringLiteral("SalvaGriglia1"));
    auto* elimina = menu->addAction(QStringLiteral("Elimina Colonna"));
    elimina->setObjectName(QStringLiteral("EliminaColonna1"));
    auto* reset = menu->addAction(QStringLiteral("Reset Griglia"));
    reset->setObjectName(QStringLiteral("ResetGriglia1"));

    // By the time an entry is clicked the pointer is over the menu, so its position is taken as
    // the menu opens. The lambdas outlive this function, hence the shared ownership.
    auto menuPos = std::make_shared<QPoint>();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menuPos] { *menuPos = QCursor::pos(); });
    QObject::connect(salva, &QAction::triggered, grid, [=] {
        reportErrors([&] {
            // The target is asked for at the click, inside reportErrors, so an archive that is not
            // open ends in a message.
            auto [griglie, computer] = target();
            SalvaLayoutGriglia(key, grid, *griglie, computer, 0);
        });
    });
    QObject::connect(elimina, &QAction::triggered, grid, [=] { eliminaColonna(grid, chosenColumn(grid, *menuPos)); });
    QObject::connect(reset, &QAction::triggered, grid, [=] {
        reportErrors([&] {
            auto [griglie, computer] = target();
            // The load puts the default columns back on screen; the save then makes them the user
            // layout too, or the next start would bring the old one back. Its 0 leaves the stored
            // default as it is.
            CaricaLayoutGriglia(key, grid, *griglie, computer, coloreGiacenza, 1);
            SalvaLayoutGriglia(key, grid, *griglie, computer, 0);
        });
    });
    grid->setPopupMenu(menu);
    return menu;
}

}  // namespace

QMenu* installGridLayoutMenu(DBGrid* grid, const QString& key, quint8 coloreGiacenza)
{
    return buildMenu(grid, key, coloreGiacenza, [] {
        if (!form_DB || !form_DB->TableGriglie) throw DbError(QStringLiteral("L'archivio non è aperto."));
        return std::pair<Dataset*, QString>(form_DB->TableGriglie, NomeComputerLocale);
    });
}

QMenu* installGridLayoutMenu(DBGrid* grid, const QString& key, Dataset& griglie, const QString& computerName,
                             quint8 coloreGiacenza)
{
    // Held as a plain pointer, so the dataset must live as long as the menu can be used.
    Dataset* ds = &griglie;
    return buildMenu(grid, key, coloreGiacenza, [ds, computerName] { return std::pair<Dataset*, QString>(ds, computerName); });
}
