/*
 * Turns the choices on the statistics tab into a chart request made of an SQL text, a caption for
 * the period and a print code. Constant entries hold the columns, SELECT, order and code of each
 * document kind, and costruisciGrafico puts the conditions between SELECT and ORDER BY. Articles
 * join the list by barcode, and the chart is limited to what the list holds. The print step
 * receives just the code, so QueryStampa and ParametroStampa must be set before it is called. An
 * event filter supplies the Enter, Delete and Esc rules of the fields.
 */
#include "reports/StatisticsTab.h"

#include "reports/PrintTab.h"

#include "core/DataModule.h"
#include "core/DateText.h"
#include "core/TextHelpers.h"
#include "documents/RicercaArticolo.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

// One document kind as constant data. selectFrom carries no WHERE and ordine begins with a blank,
// because costruisciGrafico joins the pieces without adding separators.
struct Statistica {
    const char* colonnaData;
    const char* colonnaStorico;
    const char* selectFrom;
    const char* ordine;
    int codice;
};

// The entries are function statics, so the returned reference stays valid after the call. A new
// kind needs an entry here, a case in the switch and a test in tipoScelto.
const Statistica& statistica(TipoStatistica t)
{
    static const Statistica conti{
        "TotaliCo.Data", "TotaliCo.Storico",
        "SELECT Conti.Descrizione, Conti.Um, Conti.ValoreTotale, TotaliCo.Data FROM Conti INNER JOIN TotaliCo ON "
        "Conti.Testata_ID = TotaliCo.ID",
        " ORDER BY Conti.Descrizione", 13};
    static const Statistica noteCredito{
        "fattura.Data", "fattura.Storico",
        "SELECT NotaCreditoRighe.Um, NotaCreditoRighe.ValoreTotale, NotaCreditoRighe.Descrizione, fattura.Data FROM "
        "NotaCreditoRighe INNER JOIN fattura ON NotaCreditoRighe.NotaCredito_ID = fattura.ID",
        " ORDER BY NotaCreditoRighe.Descrizione", 14};
    // The period and the history flag are tested on PreventiTestata, while the Data column
    // selected comes from PreventiRighe.
    static const Statistica preventivi{
        "PreventiTestata.Data", "PreventiTestata.Storico",
        "SELECT CStr(PreventiRighe.Descrizione) as Descrizione, PreventiRighe.Um, PreventiRighe.ValoreTotale, "
        "PreventiRighe.Data FROM PreventiRighe INNER JOIN PreventiTestata ON PreventiRighe.Prev_ID = PreventiTestata.ID",
        " ORDER BY PreventiRighe.Descrizione", 15};
    static const Statistica ddt{
        "DDT.Data", "DDT.Storico",
        " SELECT DDTRighe.Descrizione, DDTRighe.Um, DDTRighe.Data FROM DDTRighe INNER JOIN Ddt ON DDTRighe.DDT_ID = Ddt.Id",
        " ORDER BY DDTRighe.Descrizione", 18};
    static const Statistica scontrini{
        "RegCassaTestata.Data", "RegCassaTestata.Storico",
        "SELECT RegCassaRighe.Descrizione, RegCassaRighe.Data, RegCassaRighe.Um FROM RegCassaRighe INNER JOIN "
        "RegCassaTestata ON RegCassaRighe.Testata_ID = RegCassaTestata.ID",
        "  ORDER BY RegCassaRighe.Descrizione", 40};
    // Carico and scarico both read Movimenti. This one joins fattura, so its period runs on the
    // document's registration date and not on the movement's own date.
    static const Statistica carico{
        "fattura.DataRegistrazione", "fattura.Storico",
        "SELECT Movimenti.Descrizione, Movimenti.PrezzoCompleto AS ValoreTotale, Movimenti.Data, Movimenti.Um FROM "
        "Movimenti INNER JOIN fattura ON Movimenti.Fattura_ID = fattura.ID",
        " ORDER BY Movimenti.Descrizione", 23};
    static const Statistica scarico{
        "Movimenti.Data", "Movimenti.Storico",
        "SELECT Movimenti.Descrizione, Movimenti.PrezzoCompleto AS ValoreTotale, Movimenti.Data, Movimenti.Um FROM "
        "Movimenti",
        " ORDER BY Movimenti.Descrizione", 24};
    static const Statistica fattVendita{
        "fattura.Data", "fattura.Storico",
        "SELECT fattdett.Descrizione, fattdett.ValoreTotale, fattdett.Um, fattura.Data FROM fattdett INNER JOIN fattura "
        "ON fattdett.NumFatt = fattura.ID",
        " ORDER BY fattdett.Descrizione", 94};
    switch (t) {
    case TipoStatistica::Conti: return conti;
    case TipoStatistica::NoteCredito: return noteCredito;
    case TipoStatistica::Preventivi: return preventivi;
    case TipoStatistica::DDT: return ddt;
    case TipoStatistica::Carico: return carico;
    case TipoStatistica::Scarico: return scarico;
    case TipoStatistica::Scontrini: return scontrini;
    case TipoStatistica::FattVendita: return fattVendita;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return scarico;
}

// A date field counts when something but its mask was typed (and not just "*").
bool dataPiena(const QString& testo)
{
    // An untouched field shown as __/__/____ leaves nothing here and counts as empty. A half-typed
    // 01/__/____ leaves "01", counts as filled and goes on to the date conversion.
    QString digitato;
    for (QChar ch : testo)
        if (ch != QLatin1Char('/') && ch != QLatin1Char('_') && !ch.isSpace()) digitato += ch;
    return !digitato.isEmpty() && digitato != QLatin1String("*");
}

// The first condition opens the WHERE and later ones are joined with AND, so any condition can be
// left out without the others knowing.
QString connettore(const QString& condizione)
{
    return condizione.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
}

// optScarico is not read: with none of the other buttons checked the kind is Scarico.
TipoStatistica tipoScelto(const ControlliStatistiche& f)
{
    if (f.optPreventivi->isChecked()) return TipoStatistica::Preventivi;
    if (f.optNoteCedito->isChecked()) return TipoStatistica::NoteCredito;
    if (f.optFattVendita->isChecked()) return TipoStatistica::FattVendita;
    if (f.optConti->isChecked()) return TipoStatistica::Conti;
    if (f.optDDT->isChecked()) return TipoStatistica::DDT;
    if (f.optScontrini->isChecked()) return TipoStatistica::Scontrini;
    if (f.optCarico->isChecked()) return TipoStatistica::Carico;
    return TipoStatistica::Scarico;
}

// NonStorico is the fallback in the same way, so optNonStorico is not read either.
SceltaStorico storicoScelto(const ControlliStatistiche& f)
{
    if (f.optStorico->isChecked()) return SceltaStorico::Storico;
    if (f.optTutti->isChecked()) return SceltaStorico::Tutti;
    return SceltaStorico::NonStorico;
}

}  // namespace

// Each condition brings its own leading blank and connector. For Scarico, NonStorico, no dates and
// articles A and B the middle part becomes " WHERE Scarico = true AND Movimenti.Storico = false
// AND (Descrizione = 'A' OR Descrizione = 'B')".
RichiestaGrafico costruisciGrafico(TipoStatistica tipo, SceltaStorico storico, const QString& da, const QString& a,
                                   const QStringList& articoli)
{
    const Statistica& s = statistica(tipo);
    const QString colonnaData = QString::fromLatin1(s.colonnaData);
    RichiestaGrafico r;
    QString condizione;
    if (dataPiena(da)) {
        r.parametro = QStringLiteral("Dalla Data :") + da + QLatin1Char(' ');
        condizione = QStringLiteral(" WHERE ") + colonnaData + QStringLiteral(" >= ") + DataSql(da);
    }
    // With no start date, condizione is still empty here and connettore supplies the WHERE. The
    // caption is appended to, so it can hold either end of the period or both.
    if (dataPiena(a)) {
        r.parametro += QStringLiteral(" Fino alla Data : ") + a;
        condizione += connettore(condizione) + colonnaData + QStringLiteral(" <=") + DataSqlFineGiorno(a);
    }
    // The history condition comes before the counter-unloading one for "Storico", after it for
    // "Non Storico".
    if (storico == SceltaStorico::Storico)
        condizione += connettore(condizione) + QString::fromLatin1(s.colonnaStorico) + QStringLiteral(" = true");
    // Loads and unloadings share the Movimenti table and are told apart by this flag; the other
    // kinds have tables of their own and need no such condition.
    if (tipo == TipoStatistica::Carico || tipo == TipoStatistica::Scarico)
        condizione += connettore(condizione) +
                      (tipo == TipoStatistica::Scarico ? QStringLiteral("Scarico = true") : QStringLiteral("Scarico = false"));
    if (storico == SceltaStorico::NonStorico)
        condizione += connettore(condizione) + QString::fromLatin1(s.colonnaStorico) + QStringLiteral(" = false");
    // The bracket around the OR list is needed because AND binds tighter than OR: without it the
    // period and history would restrict only the first article. The plus sign belongs to the
    // second branch, so the bracket opens once, at index 0.
    for (qsizetype i = 0; i < articoli.size(); ++i) {
        condizione += i > 0 ? QStringLiteral(" OR ") : connettore(condizione) + QLatin1Char('(');
        condizione += QStringLiteral("Descrizione = '") + RaddoppiaApici(articoli[i]) + QLatin1Char('\'');
    }
    // Closed only if the loop opened it; an empty list adds no article condition at all.
    if (!articoli.isEmpty()) condizione += QLatin1Char(')');

    r.query = QString::fromLatin1(s.selectFrom) + condizione + QString::fromLatin1(s.ordine);
    r.codice = s.codice;
    return r;
}

// The user's giving up is tested before the missing identifier, so that it is not reported as a
// code that was not found.
std::optional<QString> cercaArticoloPerBarre(bv::Connection& c, const QString& codice)
{
    const ArticoloLetto letto = ScegliArticoloPerBarre(c, codice);
    if (letto.rinuncia) return QString();
    if (!letto.id) return std::nullopt;
    return c.scalar(QStringLiteral("select Descrizione from prezziar where Id = ?"), {letto.id}).toString();
}

// Keeps copies of the control pointers, so the controls must exist before this object and stay
// alive while its handlers can run.
TabStatistiche::TabStatistiche(const ControlliStatistiche& controlli, QObject* parent)
    : QObject(parent), m_form(controlli)
{
    connect(m_form.ListBox1, &QListWidget::itemDoubleClicked, this, &TabStatistiche::ListBox1DblClick);
    for (QWidget* w : std::initializer_list<QWidget*>{m_form.txtCodiceBarre, m_form.ListBox1, m_form.maskStatisticheDa,
                                                      m_form.maskStatisticheA, m_form.maskDa, m_form.maskA})
        w->installEventFilter(this);
}

// The caption is cleared before the list is checked, so a refused request leaves no period from an
// earlier chart behind.
void TabStatistiche::SpeedButton9Click()
{
    ParametroStampa.clear();
    if (m_form.ListBox1->count() == 0) {
        bv::dialogs().message(
            QStringLiteral("Attenzione per poter creare una statistica è necessario inserire gli articoli da esaminare..."),
            QStringLiteral("Messaggio di avviso!!"), bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    QStringList articoli;
    for (int i = 0; i < m_form.ListBox1->count(); ++i) articoli << m_form.ListBox1->item(i)->text();
    // displayText gives the dates with their mask, which dataPiena knows how to discount. If a
    // date cannot be converted the exception leaves here, before QueryStampa is changed.
    const RichiestaGrafico r = costruisciGrafico(tipoScelto(m_form), storicoScelto(m_form),
                                                 m_form.maskStatisticheDa->displayText(),
                                                 m_form.maskStatisticheA->displayText(), articoli);
    QueryStampa = r.query;
    ParametroStampa = r.parametro;
    richiediStampa(r.codice);
}

// A list can have a current row that is not selected, so both are checked before a row is removed.
// takeItem hands the item over to the caller, which must delete it.
void TabStatistiche::SpeedButton11Click()
{
    QListWidget* l = m_form.ListBox1;
    if (l->count() == 0 || l->currentRow() < 0 || !l->currentItem()->isSelected()) return;
    delete l->takeItem(l->currentRow());
}

void TabStatistiche::SpeedButton12Click()
{
    m_form.ListBox1->clear();
}

void TabStatistiche::ListBox1DblClick()
{
    SpeedButton11Click();
}

void TabStatistiche::txtCodiceBarreKeyPress(QChar key)
{
    if (key != QLatin1Char('\r')) return;
    // Done before the search, and even when the barcode field is empty; a closed Table1 is left
    // alone.
    if (form_DB->Table1->isActive()) form_DB->Table1->setFilter(QStringLiteral("annullato = false"));
    const QString codice = m_form.txtCodiceBarre->text();
    if (!codice.isEmpty()) {
        // There are three outcomes: a description joins the list, an empty one means that nothing
        // was chosen and passes silently, and no value shows the error.
        if (const auto descrizione = cercaArticoloPerBarre(form_DB->Connessione, codice)) {
            if (!descrizione->isEmpty()) aggiungiArticolo(*descrizione);
        }
        else
            bv::dialogs().message(QStringLiteral("Codice Barre non trovato!!!"), QStringLiteral("Errore di ricerca"),
                                  bv::MsgIcon::Error, bv::mbOK);
    }
    // Emptied after every outcome, so the next scan does not append to the old code.
    m_form.txtCodiceBarre->clear();
}

// A description already listed is skipped, as it would only repeat a condition in the OR list. The
// comparison is case-sensitive, so "Vite" and "VITE" are two entries.
void TabStatistiche::aggiungiArticolo(const QString& descrizione)
{
    if (m_form.ListBox1->findItems(descrizione, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        m_form.ListBox1->addItem(descrizione);
}

// Returning true consumes the key, and returning false lets the control handle it as usual.
bool TabStatistiche::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const ControlliStatistiche& f = m_form;
    // Both Enter keys become the carriage return that txtCodiceBarreKeyPress expects.
    if (watched == f.txtCodiceBarre && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        txtCodiceBarreKeyPress(QLatin1Char('\r'));
        return true;
    }
    if (watched == f.ListBox1 && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        SpeedButton11Click();
        return true;
    }
    if (key != Qt::Key_Escape) return false;
    // Esc empties a date field and moves on: the chart's fields to the barcode, the history
    // tab's fields to each other.
    const struct {
        QLineEdit* campo;
        QLineEdit* poi;
    } esc[] = {{f.maskStatisticheDa, f.txtCodiceBarre}, {f.maskStatisticheA, f.txtCodiceBarre},
               {f.maskDa, f.maskA}, {f.maskA, f.maskDa}};
    // Esc in the barcode field or in the list matches no row and goes on to the control.
    for (const auto& r : esc)
        if (watched == r.campo) {
            r.campo->clear();
            r.poi->setFocus();
            return true;
        }
    return false;
}
