// The article list's copies and checks: "Copia", "Clona", "Anomalie" and "Corrispondenze".
#include "ArticoliRoutines.h"
#include "CopieArticolo.h"
#include "TForm2.h"
#include "TForm3.h"
#include "TfrmClona.h"
#include "TfrmErroriAnagraficaArticoli.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/forms/TfrmCorrispondenze.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

void errore(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
}

// A form that stays open beside the list: a window of the list's own, so the list's modal run
// leaves it usable.
void accanto(QWidget& form, QWidget* lista)
{
    if (form.parentWidget() != lista) form.setParent(lista, form.windowFlags() | Qt::Dialog);
    form.show();
    form.raise();
    form.activateWindow();
}

void apriScheda()
{
    Form3->PageControl1->setCurrentIndex(0);
    Form3->btnImmagineClick();
    Form3->apri();
}

}  // namespace

void TForm2::spdCopiaClick()
{
    bv::Dataset& a = *query();
    if (a.isEmpty() || a[u"Id"_s].isNull()) return;
    if (a.state() != bv::Dataset::State::Browse) a.cancel();
    RegoleBarre regole;
    regole.automatico = opzioneBool(opz::AutoCodBarre);
    regole.lunghezza = opzioneInt(opz::LungCodBarreInterni);
    const bool barreUnico =
        a.connection().scalar(u"select PrezziarCampoUnico from ditta limit 1"_s).toString().trimmed() == u"Barre"_s;
    const RegolaUnivoca univoca = regolaUnivoca(a.connection());
    qint64 id = 0;
    try {
        id = copiaArticolo(a.connection(), a[u"Id"_s].asLargeInt(), regole, barreUnico, univoca);
    } catch (const bv::DbError& e) {
        // Nothing was written and the list stays on the source.
        errore(u"Impossibile copiare l'articolo: "_s + e.message());
        return;
    }
    // The copy keeps its source's barcode: the user is told before its card opens.
    avvisaBarreCondivisa(a.connection(), id);
    a.requery();
    if (!a.gotoBookmark(id)) {
        // The search in force may leave the copy out: the whole archive shows it.
        BitBtn3Click();
        a.gotoBookmark(id);
    }
    // A copy left without its own value of the unique column is a new article that still lacks it:
    // its card asks for it on "Indietro", and "Annulla" takes the copy back.
    const QString colonna = colonnaAmmessa(univoca.colonna);
    if (!colonna.isEmpty() && a.fieldIndex(colonna) >= 0 && a[colonna].asString().isEmpty()) {
        Form3->PageControl1->setCurrentIndex(0);
        Form3->btnImmagineClick();
        Form3->RecordModificato = 1;
        Form3->apriNuovo();
        return;
    }
    apriScheda();
}

void TForm2::spdClonaClick()
{
    if (query()->isEmpty()) return;
    for (bv::Dataset* d : {form_DB->TableTaglie, form_DB->TableColori})
        if (!d->isActive()) d->open();
    accanto(istanza(frmClona), this);
}

void TForm2::spdAnomalieClick()
{
    bv::Dataset& a = *query();
    if (a.isEmpty()) return;
    if (bv::dialogs().message(u"Attenzione verrà analizzato tutto l'archivio per verificarne anomalie nell'anagrafica !"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    QStringList righe;
    try {
        righe = anomalieArticoli(a.connection(), a.filter(), a.filterParams());
    } catch (const bv::DbError& e) {
        errore(e.message());
        return;
    }
    TfrmErroriAnagraficaArticoli& f = istanza(frmErroriAnagraficaArticoli);
    f.Memo1->setPlainText(righe.join(u'\n'));
    bv::dialogs().message(u"Verifica dei dati completata con successo !"_s, u"Messaggio di avviso"_s,
                          bv::MsgIcon::Information, bv::mbOK);
    accanto(f, this);
}

void TForm2::Corrispondenze1Click()
{
    TfrmCorrispondenze& f = istanza(frmCorrispondenze);
    QTableWidget* g = f.StringGrid1;
    g->clearContents();
    g->setRowCount(1);
    g->setHorizontalHeaderLabels({u"id"_s, u"Codice"_s, u"Descrizione"_s, u"Giacenza"_s, u"Fornitore"_s, u"Scaffale"_s});
    const QVariantList scelti = DBGrid1->selectedKeys();
    if (scelti.isEmpty() || query()->isEmpty()) {
        bv::dialogs().message(u"Seleziona un articolo per poter calcolare le corrispondenze"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    QVector<Corrispondente> gruppo;
    try {
        gruppo = gruppoCorrispondenze(query()->connection(), (*query())[u"Id"_s].asLargeInt());
    } catch (const bv::DbError& e) {
        errore(e.message());
        return;
    }
    // One row per article and an empty one at the end.
    g->setRowCount(gruppo.size() + 1);
    auto cella = [g](int r, int c, const QString& testo) {
        if (!testo.isEmpty()) g->setItem(r, c, new QTableWidgetItem(testo));
    };
    for (int r = 0; r < gruppo.size(); ++r) {
        const Corrispondente& c = gruppo[r];
        cella(r, 0, c.id > 0 ? QString::number(c.id) : QString());
        cella(r, 1, c.codice);
        cella(r, 2, c.descrizione);
        cella(r, 3, c.giacenza > 0 ? QString::number(static_cast<qint64>(c.giacenza)) : QString());
        cella(r, 4, c.fornitore);
        cella(r, 5, c.scaffale);
    }
    f.azzeraRicercaArticoli = [this] { BitBtn3Click(); };
    f.apriArticolo = [] { apriScheda(); };
    f.showModal();
}
