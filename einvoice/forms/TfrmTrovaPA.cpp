/*
 * Searches the archive's public administration offices, copies the chosen one into the current
 * customer and refreshes the office list. A search turns the filled boxes into bound SQL
 * conditions and reopens the form's dataset with them; going forward reads the current row of that
 * result and writes it to Table7, which must already stand on the customer to change. The refresh
 * takes its data from a download or from two local files, and afterwards repeats the open search,
 * if there is one.
 */
#include "TfrmTrovaPA.h"

#include "core/DataModule.h"
#include "core/Http.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "core/TextHelpers.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "einvoice/UfficiPA.h"

#include <QApplication>
#include <QFile>

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TfrmTrovaPA* frmTrovaPA = nullptr;

namespace {

// The text ends in "where", so at least one condition must follow it. The inner join leaves out
// offices whose municipality is not in Comuni, and Comune_id is taken from Comuni itself, so the
// value later copied to a customer belongs to an existing municipality.
const QString kSelect = QStringLiteral(
    "SELECT PA_Amministrazioni_FatturaElettronica.DescrizionePA, PA_Amministrazioni_FatturaElettronica.DescrizioneUfficio, "
    "PA_Amministrazioni_FatturaElettronica.codice_Amministrazione, PA_Amministrazioni_FatturaElettronica.cod_ou, "
    "PA_Amministrazioni_FatturaElettronica.codice_univoco, PA_Amministrazioni_FatturaElettronica.indirizzo, "
    "PA_Amministrazioni_FatturaElettronica.cap, PA_Amministrazioni_FatturaElettronica.cf, Comuni.Comune, "
    "Comuni.Provincia, PA_Amministrazioni_FatturaElettronica.tipologia_istat, Comuni.Id as Comune_id"
    " FROM PA_Amministrazioni_FatturaElettronica INNER JOIN Comuni ON PA_Amministrazioni_FatturaElettronica.Comune_Id = "
    "Comuni.ID where ");
const QString kOrdine = QStringLiteral(
    " ORDER BY Comuni.Comune, PA_Amministrazioni_FatturaElettronica.DescrizionePA, "
    "PA_Amministrazioni_FatturaElettronica.DescrizioneUfficio");

}  // namespace

TfrmTrovaPA::TfrmTrovaPA(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmTrovaPA"));
    setWindowTitle(QStringLiteral("Trova Pubblica Amministrazione"));
    setHelpContext(22700);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->TablePA_fatturazioneElettronica, QStringLiteral("Comune_id"));
    for (const char* b : {"spdAggiorna", "spdElimina", "spdInserisci"}) setSpeedButtonVisible(QLatin1String(b), false);
    speedButton(QStringLiteral("spdHelp"))->setToolTip(QStringLiteral("Guida in linea del programma"));
    connect(addSpeedButton(QStringLiteral("spdAggiornaPA"), QStringLiteral("Aggiorna P.A."),
                           QStringLiteral("Aggiorna l'elenco degli uffici dall'Indice delle Pubbliche Amministrazioni")),
            &QToolButton::clicked, this, &TfrmTrovaPA::spdAggiornaPAClick);

    auto* cerca = new QGroupBox(QStringLiteral("Cerca"), this);
    auto* g = new QGridLayout(cerca);
    auto posto = bv::layout::Campi::aMano(g);
    // `colonna` counts pairs of caption and box, hence the doubling: the fourth pair starts at
    // grid column 6, and column 8 is left for the buttons. `caratteri` sets the minimum width in
    // widths of the letter M.
    const auto campo = [&](const char* nome, const QString& etichetta, int riga, int colonna, int caratteri) {
        auto* e = new QLineEdit(cerca);
        e->setObjectName(QLatin1String(nome));
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * caratteri);
        posto.in({riga, colonna * 2}, etichetta, e);
        // Enter searches; the arrows move between the fields.
        bv::FieldMechanics::setMechanics(e, bv::FieldMechanics::FocusColour | bv::FieldMechanics::MoveOnArrows);
        connect(e, &QLineEdit::returnPressed, this, &TfrmTrovaPA::BitBtn2Click);
        return e;
    };
    Edit1 = campo("Edit1", QStringLiteral("Comune"), 0, 0, 14);
    Edit2 = campo("Edit2", QStringLiteral("Desc. PA"), 0, 1, 18);
    Edit3 = campo("Edit3", QStringLiteral("Cod. univoco"), 0, 2, 7);
    Edit4 = campo("Edit4", QStringLiteral("Ufficio"), 0, 3, 18);
    Edit5 = campo("Edit5", QStringLiteral("Cod. fiscale"), 1, 0, 11);
    Edit6 = campo("Edit6", QStringLiteral("Provincia"), 1, 1, 3);
    Edit6->setMaximumWidth(Edit6->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 4);
    Edit7 = campo("Edit7", QStringLiteral("Indirizzo"), 1, 2, 14);
    Edit8 = campo("Edit8", QStringLiteral("Tipologia"), 1, 3, 14);
    BitBtn2 = new QPushButton(QStringLiteral("cerca"), cerca);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("reset"), cerca);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    g->addWidget(BitBtn2, 0, 8);
    g->addWidget(BitBtn3, 1, 8);
    // Column 9 holds nothing and takes the spare width, which keeps boxes and buttons together on
    // the left.
    g->setColumnStretch(9, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmTrovaPA::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmTrovaPA::BitBtn3Click);
    body()->insertWidget(0, cerca);

    setColumns({
        {QStringLiteral("Comune"), QStringLiteral("Comune"), 191},
        {QStringLiteral("DescrizionePA"), QStringLiteral("Descrizione P.A. "), 298},
        {QStringLiteral("DescrizioneUfficio"), QStringLiteral("Ufficio"), 206},
        {QStringLiteral("codice_univoco"), QStringLiteral("Cod.Univoco"), 95},
        {QStringLiteral("tipologia_istat"), QStringLiteral("Tipologia"), 120},
        {QStringLiteral("indirizzo"), QStringLiteral("Indirizzo"), 172},
        {QStringLiteral("cf"), QStringLiteral("cod.fiscale"), 88},
        {QStringLiteral("Provincia"), QStringLiteral("Prov."), 35},
    });
    QFont grassetto = DBGrid1->horizontalHeader()->font();
    grassetto.setBold(true);
    DBGrid1->horizontalHeader()->setFont(grassetto);
    setGridLayoutKey(QStringLiteral("frmTrovaPA"));
}

void TfrmTrovaPA::BitBtn2Click()
{
    bv::Dataset* uffici = query();
    // Closing comes first, so a search without usable criteria leaves an empty grid and not the
    // previous result.
    uffici->close();
    // The typed texts are bound: "*" is the user's wildcard, every other character is literal.
    QStringList condizioni;
    QVariantList valori;
    // Adds a "contains" condition: "roma" in the first box gives a like on Comuni.Comune with
    // "%roma%" bound to it. An empty box or a lone "*" would match everything and adds nothing.
    // Column names come only from the constants below, never from typed text.
    const auto contiene = [&](QLineEdit* e, const char* colonna) {
        const QString t = e->text();
        if (t.isEmpty() || t == QLatin1String("*")) return;
        // Condition and value are appended together; the placeholders are filled by position, so
        // the two lists must keep the same order and length.
        condizioni << QStringLiteral(" %1 like ? escape '\\'").arg(QLatin1String(colonna));
        valori << QLatin1Char('%') + ModelloLike(t) + QLatin1Char('%');
    };
    contiene(Edit1, "Comuni.Comune");
    contiene(Edit2, "PA_Amministrazioni_FatturaElettronica.DescrizionePA");
    contiene(Edit3, "PA_Amministrazioni_FatturaElettronica.codice_univoco");
    contiene(Edit4, "PA_Amministrazioni_FatturaElettronica.DescrizioneUfficio");
    contiene(Edit5, "PA_Amministrazioni_FatturaElettronica.cf");
    // The province is compared whole, without surrounding "%", and only when exactly two
    // characters are typed. "RM" is bound as it is; "R" is ignored, and if nothing else is filled
    // in it leads to the warning below.
    if (Edit6->text().size() == 2) {
        condizioni << QStringLiteral(" Comuni.Provincia like ? escape '\\'");
        valori << ModelloLike(Edit6->text());
    }
    contiene(Edit7, "PA_Amministrazioni_FatturaElettronica.indirizzo");
    contiene(Edit8, "PA_Amministrazioni_FatturaElettronica.tipologia_istat");
    // Without this return the statement would read "where ORDER BY", which is not valid SQL.
    if (condizioni.isEmpty()) {
        bv::dialogs().message(QStringLiteral("Attenzione ! E' necessario inserire i criteri di ricerca !"),
                              QStringLiteral("Messaggio di avviso"), bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    // With "roma" as municipality and "RM" as province, two conditions are joined by "and", and
    // the values are "%roma%" and "RM", in that order.
    uffici->setSql(kSelect + condizioni.join(QStringLiteral(" and ")) + kOrdine, valori);
    uffici->open();
}

// Returns to the state before any search: empty boxes, closed dataset, no filter. Going forward
// then does nothing until a new search finds an office.
void TfrmTrovaPA::BitBtn3Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->clear();
    query()->close();
    query()->setFilter({});
}

void TfrmTrovaPA::spdAvantiClick()
{
    bv::Dataset* uffici = query();
    // Reading fields needs a current office, so a closed or empty result ends here, before the
    // question is put.
    if (!uffici->isActive() || uffici->isEmpty()) return;
    if (bv::dialogs().message(
            QStringLiteral("Posso sovrascrivere i dati della PA scelta con quelli del Cliente ? Vuoi proseguire ?"),
            QStringLiteral("Messaggio di avviso"), bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    const auto ufficio = [&](const char* colonna) { return uffici->fieldByName(QLatin1String(colonna)).asString(); };
    // The name is cut to 80 characters once and the same text goes into all three name columns: a
    // description of 95 characters loses its last 15 in each.
    const QString nome = ufficio("DescrizionePA").left(80);
    bv::Dataset* clienti = form_DB->Table7;
    // The customer row is put into edit state only after the user's yes, so a refusal leaves it as
    // it was.
    clienti->edit();
    const auto scrivi = [&](const char* colonna, const QVariant& v) { clienti->fieldByName(QLatin1String(colonna)).setValue(v); };
    scrivi("Cliente", nome);
    scrivi("NominativoDocumenti", nome);
    scrivi("NominativoVisualizzato", nome);
    // The key is passed on as the field's own value, not as text like the other columns, so it
    // keeps its type.
    scrivi("Comune_id", uffici->fieldByName(QStringLiteral("Comune_id")).value());
    scrivi("Citta", ufficio("Comune"));
    scrivi("Cap", ufficio("cap"));
    scrivi("CodFiscale", ufficio("cf"));
    scrivi("CodiceUnivocoUfficio", ufficio("codice_univoco"));
    scrivi("PubblicaAmministrazione", true);
    // The address is cut to 60 characters, while municipality, postcode and codes are copied
    // whole.
    scrivi("Via", ufficio("indirizzo").left(60));
    scrivi("DestinazioneMerce", ufficio("DescrizioneUfficio"));
    // The row is saved here, before the form closes, so the copied data do not wait for a save in
    // another window.
    SalvaRecord(*clienti);
    chiudi();
}

// Works in three stages: choose the source, gather the data, then load them behind a wait cursor.
// Cancelling a dialog or failing to read a file returns before the database is touched.
void TfrmTrovaPA::spdAggiornaPAClick()
{
    const QString titolo = QStringLiteral("Aggiorna uffici P.A.");
    const std::optional<int> origine = bv::dialogs().choice(
        titolo, QStringLiteral("Da dove leggo l'elenco degli uffici della pubblica amministrazione ?"),
        {QStringLiteral("Scarica dall'Indice delle Pubbliche Amministrazioni"),
         QStringLiteral("Leggi i file già scaricati (enti e uffici di fatturazione elettronica)")});
    // No value means the choice was cancelled. Otherwise it is the position in the list above: 0
    // downloads, 1 reads local files.
    if (!origine) return;
    FileIpa enti, uffici;
    if (*origine == 1) {
        const QString filtro = QStringLiteral("File CSV (*.csv *.txt *.tsv);;Tutti i file (*)");
        enti.nome = bv::dialogs().openFile(QStringLiteral("File degli enti dell'Indice P.A."), {}, filtro);
        if (enti.nome.isEmpty()) return;
        uffici.nome = bv::dialogs().openFile(
            QStringLiteral("File delle unità organizzative che ricevono fatture elettroniche"), {}, filtro);
        if (uffici.nome.isEmpty()) return;
        // Both files are read whole into memory before either is used, so an unreadable second
        // file cannot stop an import halfway. When downloading, `enti` and `uffici` stay empty and
        // are not used.
        for (FileIpa* f : {&enti, &uffici}) {
            QFile file(f->nome);
            if (!file.open(QIODevice::ReadOnly)) {
                bv::dialogs().message(QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(f->nome, file.errorString()),
                                      titolo, bv::MsgIcon::Error, bv::mbOK);
                return;
            }
            f->dati = file.readAll();
        }
    }
    EsitoUfficiPA esito;
    QString errore;
    // The handlers below only keep the message, so the normal cursor is back before an error
    // dialog opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        esito = *origine == 1 ? CaricaUfficiPA(form_DB->Connessione, enti, uffici)
                              : ScaricaUfficiPA(form_DB->Connessione, opzioneText(opz::IndirizzoIpaEnti),
                                                opzioneText(opz::IndirizzoIpaUffici));
    } catch (const ErroreUfficiPA& e) {
        errore = e.message();
    } catch (const HttpError& e) {
        // This handler and the next add that the list was not changed; an ErroreUfficiPA message
        // is shown exactly as it comes.
        errore = e.message() + QStringLiteral("\nL'elenco degli uffici non è stato cambiato.");
    } catch (const bv::DbError& e) {
        errore = e.message() + QStringLiteral("\nL'elenco degli uffici non è stato cambiato.");
    }
    QApplication::restoreOverrideCursor();
    if (!errore.isEmpty()) {
        bv::dialogs().message(errore, titolo, bv::MsgIcon::Error, bv::mbOK);
        return;
    }
    // Only an open search is repeated, with the SQL and values it already has; without one there
    // are no rows on screen to renew.
    if (query()->isActive()) query()->requery();
    QString testo = QStringLiteral("Elenco aggiornato: %1 uffici della pubblica amministrazione.").arg(esito.uffici);
    // These offices fall outside the inner join of the search, so their number is reported here;
    // with none, the line is left out.
    if (esito.senzaComune > 0)
        testo += QStringLiteral("\nUffici con un comune che non è in archivio (la ricerca non li mostra): %1.")
                     .arg(esito.senzaComune);
    bv::dialogs().message(testo, titolo, bv::MsgIcon::Information, bv::mbOK);
}
