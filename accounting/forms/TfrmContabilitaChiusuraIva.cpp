/*
 * Shows and recomputes one VAT settlement period, quarterly or monthly. A single base form does
 * the work, driven by a VistaChiusuraIva that names the datasets, period column, labels and
 * messages; the two subclasses pass in their own description, and the monthly one also keeps the
 * month's name in step with its number. The tabs come from one table, and several of them share a
 * rows dataset, so changing tab sets the filter that picks the rows on view. "Calcola" checks the
 * period, then saves the record and computes it in one transaction before reloading header and
 * rows.
 */
#include "accounting/forms/TfrmContabilitaChiusuraIva.h"

#include "core/DataModule.h"
#include "core/forms/GridLayouts.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmContabilitaChiusuraIva* frmContabilitaChiusuraIva = nullptr;
TfrmContabilitaChiusuraIvaMensile* frmContabilitaChiusuraIvaMensile = nullptr;

namespace {

const QString kAvvisoAttenzione = u"Messaggio di avviso!!"_s;

// One tab with its title in each variant, its header columns and the filter of its rows. A null
// mesi title leaves the tab out of the monthly form, and a null imposta leaves out the tax field.
struct Pagina {
    const char* trimestri;
    const char* mesi;
    const char* imponibile;  // the header's figures on the tab
    const char* imposta;
    // Selects the non-subject rows dataset instead of the ordinary one and drops the tax column
    // from the grid.
    bool nonSoggetta;
    const char* condizione;
};

// The tabs after "Generale", in page order.
const Pagina kPagine[] = {
    {"  Acquisti  ", "  Acquisti  ", "AcquistiImponibile", "AcquistiImposta", false, "Carico = 1 and Corrispettivi = 0"},
    {"  Vendite  ", "  Vendite  ", "VenditaImponibile", "VenditaImposta", false, "Carico = 0 and Corrispettivi = 0"},
    {"  Corrispettivi  ", "Corrispettivi", "CorrispettiviImponibile", "CorrispettiviImposta", false, "Corrispettivi = 1"},
    {"Acquisti non Sogg.", "Acquisti Non Sogg.", "AcquistiImponibileNonSoggetta", nullptr, true,
     "Carico = 1 and Corrispettivi = 0"},
    {"Vendite non Sogg.", "Vendita Non Sogg.", "VenditaImponibileNonSoggetta", nullptr, true,
     "Carico = 0 and Corrispettivi = 0"},
    {"Corrisp. non sogg.", nullptr, "CorrispettiviImponibileNonSoggetta", nullptr, true, "Corrispettivi = 1"},
};

}  // namespace

// The description is kept by reference in m_vista and read again by the checks and the
// calculation, so it must outlive the form. Its dataset entries are pointers to members of the
// data module, resolved with form_DB->*.
TfrmContabilitaChiusuraIvaBase::TfrmContabilitaChiusuraIvaBase(const VistaChiusuraIva& vista, QWidget* parent)
    : DetailForm(parent), m_vista(vista)
{
    setWindowTitle(QString::fromUtf8(vista.captionForm));
    if (vista.aiutoForm) setHelpContext(vista.aiutoForm);
    bv::Dataset* q = form_DB->*vista.testata;
    setQuery(q, u"Id"_s);
    // The variant is recognised by the address of its type, not by its contents: a description
    // holding a copy of LiquidazioneMensile would get the quarterly titles and tabs.
    const bool mesi = &vista.tipo == &LiquidazioneMensile;
    const CampiDati campi(q);
    using bv::layout::Contenuto;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    // Every tab stays in sight: the form is as wide as its tabs.
    PageControl1->setUsesScrollButtons(false);
    body()->addWidget(PageControl1);

    auto* generale = new QWidget(PageControl1);
    PageControl1->addTab(generale, u"Generale   "_s);
    auto* g = new QGridLayout(generale);
    bv::layout::Campi c(g, 1);
    DBEdit1 = campi.edit(generale, "DBEdit1", "Anno", 0);
    c.aggiungi(u"Anno"_s, DBEdit1, Contenuto::Numero);
    DBLookupComboBox1 = campi.lookup(generale, mesi ? "DBLookupComboBox10" : "DBLookupComboBox1", vista.tipo.colonnaPeriodo,
                                     form_DB->*vista.periodi, vista.chiavePeriodi, vista.nomePeriodi, 160);
    c.aggiungi(QString::fromLatin1(vista.etichettaPeriodo), DBLookupComboBox1, Contenuto::Testo);
    c.aggiungi(u"Credito Precedente"_s, campi.edit(generale, "DBEdit2", vista.tipo.colonnaCredito, 0), Contenuto::Importo);
    c.aggiungi(u"Debito"_s, campi.edit(generale, "DBEdit3", "TotaleIvaDebito", 0), Contenuto::Importo);
    c.aggiungi(u"Credito"_s, campi.edit(generale, "DBEdit4", "TotaleIvaCredito", 0), Contenuto::Importo);
    SpeedButton3 = new QToolButton(generale);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    SpeedButton3->setText(u"Calcola"_s);
    SpeedButton3->setToolTip(u"calcola la chiusura Iva per questo trimestre"_s);
    SpeedButton1 = new QToolButton(generale);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"NonSoggetta"_s);
    SpeedButton1->hide();
    c.riga(SpeedButton3);
    c.riga(SpeedButton1);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmContabilitaChiusuraIvaBase::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmContabilitaChiusuraIvaBase::SpeedButton1Click);

    // The first tab uses DBEdit1 to DBEdit4, so the numbering goes on from 5. A tab with a tax
    // field takes two numbers and a non-subject tab one: purchases 5 and 6, sales 7 and 8, takings
    // 9 and 10, then 11, 12 and, in the quarterly form only, 13.
    int campo = 5;
    for (const Pagina& p : kPagine) {
        const char* titolo = mesi ? p.mesi : p.trimestri;
        // A skipped page adds no tab, no grid and no filter, which keeps the tab positions and the
        // two lists aligned.
        if (!titolo) continue;
        auto* pagina = new QWidget(PageControl1);
        PageControl1->addTab(pagina, QString::fromUtf8(titolo));
        auto* v = new QVBoxLayout(pagina);
        auto* campiPagina = new QGridLayout;
        v->addLayout(campiPagina);
        bv::layout::Campi cp(campiPagina, 2);
        const QByteArray n1 = "DBEdit" + QByteArray::number(campo++);
        cp.aggiungi(u"Imponibile"_s, campi.edit(pagina, n1.constData(), p.imponibile, 0), Contenuto::Importo);
        if (p.imposta) {
            const QByteArray n2 = "DBEdit" + QByteArray::number(campo++);
            cp.aggiungi(u"Imposta"_s, campi.edit(pagina, n2.constData(), p.imposta, 0), Contenuto::Importo);
        }
        auto* grid = new bv::DBGrid(pagina);
        grid->setObjectName(u"DBGrid%1"_s.arg(griglie.size() + 1));
        // All subject tabs share one dataset and all non-subject tabs another. Their grids
        // therefore differ only by the filter that PageControl1Change sets when a tab is entered.
        bv::Dataset* righe = form_DB->*(p.nonSoggetta ? vista.righeNonSoggetta : vista.righe);
        grid->setDataSource(righe);
        QVector<bv::GridColumn> colonne{{u"IvaDescrizione"_s, u"Iva"_s, 200}, {u"TotaleImponibile"_s, u"Imponibile"_s, 110}};
        if (!p.nonSoggetta) colonne.push_back({u"TotaleIva"_s, u"Tot. Iva"_s, 100});
        grid->setColumns(colonne);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(grid);
        const int indice = int(griglie.size());
        // The first griglieConMenu grids get a layout of their own, under a key numbered from 1:
        // the grid at index 0 uses the prefix followed by 1. The fallback below takes the menu of
        // griglie.front(), so a subject page has to stay first in kPagine.
        if (indice < vista.griglieConMenu) {
            const QString chiave = QString::fromLatin1(vista.layoutGriglie) + QString::number(indice + 1);
            registerGrid(chiave, grid);
            installGridLayoutMenu(grid, chiave);
        } else if (p.nonSoggetta) {
            // The non-subject grids carry the purchase grid's menu, which acts on the purchase grid.
            grid->setPopupMenu(griglie.front()->popupMenu());
        }
        griglie << grid;
        // Added in step with griglie: entry k of both lists belongs to tab k + 1, because
        // "Generale" is tab 0 and has neither.
        m_filtri << Filtro{righe, QString::fromLatin1(p.condizione)};
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmContabilitaChiusuraIvaBase::PageControl1Change);
}

// Tab 0 has no rows and is ignored. Tab 2, for example, takes m_filtri[1] and shows the rows with
// Carico = 0 and Corrispettivi = 0. A dataset that is not open is left without the filter.
void TfrmContabilitaChiusuraIvaBase::PageControl1Change(int pagina)
{
    if (pagina < 1 || pagina > m_filtri.size()) return;
    const Filtro& f = m_filtri[pagina - 1];
    if (f.query->isActive()) f.query->setFilter(f.condizione);
}

// Passes the record's own Id together with its year and period. The values come from the dataset's
// fields, and the period column from the description, so the same test serves quarters and months.
bool TfrmContabilitaChiusuraIvaBase::periodoDuplicato()
{
    bv::Dataset& q = *query();
    return PeriodoIvaDuplicato(q.connection(), m_vista.tipo, q.fieldByName(u"Id"_s).asLargeInt(),
                               q.fieldByName(u"Anno"_s).asInteger(),
                               q.fieldByName(QString::fromLatin1(m_vista.tipo.colonnaPeriodo)).asInteger());
}

// The year is judged by the length of its trimmed text: "202" has three characters and is refused,
// "2024" passes. The period label is lower-cased because it ends the sentence of the message.
QList<DetailForm::Controllo> TfrmContabilitaChiusuraIvaBase::controlli()
{
    return {
        {DBEdit1, [this] { return DBEdit1->text().trimmed().size() <= 3; }, u"Attenzione manca l' Anno"_s},
        {DBLookupComboBox1, [this] { return vuoto(DBLookupComboBox1); }, QString::fromUtf8(m_vista.mancaPeriodo)},
        {DBLookupComboBox1, [this] { return periodoDuplicato(); },
         u"Attenzione esiste già una chiusura con lo stesso anno e %1"_s.arg(
             QString::fromLatin1(m_vista.etichettaPeriodo).toLower())},
    };
}

// Runs the tests in order and stops at the first that fails. The duplicate test comes after those
// on year and period because it needs both, and everything comes before ricalcola, which posts the
// record itself.
void TfrmContabilitaChiusuraIvaBase::SpeedButton3Click()
{
    if (!bv::domanda(QString::fromUtf8(m_vista.domandaCalcola))) return;
    const auto rifiuta = [this](QWidget* campo, const QString& testo) {
        bv::dialogs().message(testo, kAvvisoAttenzione, bv::MsgIcon::Warning, bv::mbOK);
        mostraControllo(campo);
    };
    if (DBEdit1->text().trimmed().size() != 4)
        return rifiuta(DBEdit1, u"Attenzione E' necessario definire correttamente l'anno di calcolo..."_s);
    if (vuoto(DBLookupComboBox1)) return rifiuta(DBLookupComboBox1, QString::fromUtf8(m_vista.mancaPeriodoCalcolo));
    if (periodoDuplicato())
        return rifiuta(DBLookupComboBox1, u"Attenzione esiste già una chiusura con lo stesso anno e %1"_s.arg(
                                              QString::fromLatin1(m_vista.etichettaPeriodo).toLower()));
    if (!corrispettiviConfermati()) return;
    ricalcola();
}

// Returns true without asking when no takings are left out; otherwise the user's answer decides
// whether the calculation goes on.
bool TfrmContabilitaChiusuraIvaBase::corrispettiviConfermati()
{
    // A fresh archive or a changed till may leave the day's takings in a source the option does
    // not read: the settlement would then store a debit without them.
    bv::Dataset& q = *query();
    bv::Connection& c = q.connection();
    const QString esclusi = CorrispettiviNonContati(c, m_vista.tipo, q.fieldByName(u"Anno"_s).asInteger(),
                                                    q.fieldByName(QString::fromLatin1(m_vista.tipo.colonnaPeriodo)).asInteger());
    if (esclusi.isEmpty()) return true;
    // The join gives the description of the source chosen in the options. An empty result is
    // reported in the question as an option that is not set.
    const QString scelta =
        c.scalar(u"select t.Descrizione from opzioni o join TipologiaContabilitaCorrispettivi t"
                 " on t.Id = o.TipologiaContabilitaCorrispettivi_Id limit 1"_s)
            .toString();
    // Both texts go into one arg call, which replaces %1 and %2 in a single pass; a percent sign
    // followed by a digit inside a description is then not taken for a placeholder.
    return bv::domanda(u"Nel periodo ci sono corrispettivi in \"%1\", ma l'opzione \"Corrispettivi da:\" %2, "
                       "quindi la chiusura non li conterà.\nCalcolare comunque ?"_s.arg(
                           esclusi, scelta.isEmpty() ? u"non è impostata"_s : u"indica \"%1\""_s.arg(scelta)));
}

// Goes straight to the calculation, with no question and no period checks. The test for an empty
// query is needed because ricalcola reads the Id of the current record.
void TfrmContabilitaChiusuraIvaBase::SpeedButton1Click()
{
    if (query()->isEmpty()) return;
    ricalcola();
}

// Saves pending edits, computes the settlement and brings the stored results back into the form.
// Both writes share one transaction, and the commit is reached only if neither throws.
void TfrmContabilitaChiusuraIvaBase::ricalcola()
{
    bv::Dataset& q = *query();
    QStringList senzaAliquota;
    {
        // The year and period typed and not yet saved are stored with the figures they give.
        bv::Connection::Transaction tx(q.connection());
        // Posting has to come first: the calculation receives only the connection, the type and
        // the Id, so it can learn the year and period only from the stored row.
        if (q.state() != bv::Dataset::State::Browse) q.post();
        CalcolaLiquidazioneIva(q.connection(), m_vista.tipo, q.fieldByName(u"Id"_s).asLargeInt(), &senzaAliquota);
        tx.commit();
    }
    // The calculation wrote through the connection, not through these datasets, so the header and
    // any open rows dataset are read again to show the new figures.
    RicaricaQuery(q, u"Id"_s);
    for (auto righe : {m_vista.righe, m_vista.righeNonSoggetta})
        if ((form_DB->*righe)->isActive()) (form_DB->*righe)->requery();
    RecordModificato = 1;
    // The list was filled during the calculation. The figures are already committed here, so the
    // warning does not undo them; the user corrects the rows and calculates again.
    if (!senzaAliquota.isEmpty())
        bv::messaggioAvviso(u"Attenzione: nel periodo ci sono righe con un'aliquota Iva che non è in archivio; la chiusura"
                            " le conta alla voce \"%1\". Correggere l'aliquota Iva delle righe e ricalcolare:\n%2"_s.arg(
                                QString::fromUtf8(kSenzaAliquota), senzaAliquota.join(u'\n')));
}

TfrmContabilitaChiusuraIva::TfrmContabilitaChiusuraIva(QWidget* parent)
    : TfrmContabilitaChiusuraIvaBase(VistaTrimestrale, parent)
{
    setObjectName(u"frmContabilitaChiusuraIva"_s);
}

TfrmContabilitaChiusuraIvaMensile::TfrmContabilitaChiusuraIvaMensile(QWidget* parent)
    : TfrmContabilitaChiusuraIvaBase(VistaMensile, parent)
{
    setObjectName(u"frmContabilitaChiusuraIvaMensile"_s);
    // Can only be connected here, once the base constructor has created the box. In the monthly
    // form its object name is DBLookupComboBox10, hence the slot's name.
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmContabilitaChiusuraIvaMensile::DBLookupComboBox10Click);
}

// "Mese" is the month's number in the settlement but its name in TableMesi. With Mese = 3, the
// months table is moved to the row whose numero is 3, and that row's Mese text is copied into
// DescrizioneMese.
void TfrmContabilitaChiusuraIvaMensile::DBLookupComboBox10Click()
{
    bv::Dataset& q = *query();
    bv::Dataset& mesi = *form_DB->TableMesi;
    RecordModificato = 1;
    const QVariant numero = q.fieldByName(u"Mese"_s).value();
    if (numero.isNull() || !mesi.locate(u"numero"_s, numero)) {
        // Emptied: the month's name goes with it.
        q.edit();
        q.fieldByName(u"DescrizioneMese"_s).clear();
        return;
    }
    const QString nome = mesi.fieldByName(u"Mese"_s).asString();
    // A month row without a name leaves the settlement's description untouched.
    if (nome.isEmpty()) return;
    q.edit();
    q.fieldByName(u"DescrizioneMese"_s).setValue(nome);
}
