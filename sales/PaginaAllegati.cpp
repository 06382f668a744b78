/*
 * Builds the attachments page of a sales editor, a button bar above a grid, and carries out its
 * commands. The rows live in form_DB->TableFatturaAllegati, which the grid, the slots and the
 * attachment editor share, so its current row is the one acted on. Adding and deleting go through
 * the connection and then requery that dataset. Both first obtain a Consenso for the document and
 * stop without it.
 */
#include "PaginaAllegati.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/MasterForm.h"
#include "documents/Allegati.h"
#include "documents/FileEsportato.h"
#include "einvoice/forms/TfrmModifica_Fattura_Allegati.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The editor becomes the QObject parent and so deletes this object with itself. `tipo` is kept by
// reference and `testata` as a pointer, so both must outlive the page.
PaginaAllegati::PaginaAllegati(MasterForm& editor, QWidget* pagina, const TipoDocumento& tipo, bv::Dataset* testata)
    : QObject(&editor), m_tipo(tipo), m_testata(testata)
{
    auto* barra = new QHBoxLayout;
    // Makes one button, names it, connects it to the given slot and adds it to the bar; the order
    // of the calls below is the order on screen.
    const auto bottone = [&](const char* nome, const QString& testo, const QString& hint, void (PaginaAllegati::*azione)()) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(testo);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, azione);
        barra->addWidget(b);
    };
    bottone("spdEliminaAllegato", u"Elimina"_s, u"Elimina il record corrente "_s, &PaginaAllegati::spdEliminaAllegatoClick);
    bottone("spdInserisciAllegato", u"Aggiungi"_s, u"Inserisce un nuovo Record"_s, &PaginaAllegati::spdInserisciAllegatoClick);
    bottone("spdModificaAllegato", u"Modifica"_s, u"Sava le modifiche effettuate"_s, &PaginaAllegati::spdModificaAllegatoClick);
    barra->addStretch();
    // The cast is unchecked: the page must already have a QVBoxLayout. The bar is added before the
    // grid is created.
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(barra);
    // The title click sorts through the master form's own rule.
    DBGrid13 = editor.creaGriglia(pagina, {u"DBGrid13"_s,
                                           form_DB->TableFatturaAllegati,
                                           {{u"NomeAttachment"_s, u"Nome"_s, 220},
                                            {u"DescrizioneAttachment"_s, u"Descrizione"_s, 360},
                                            {u"PercorsoCompleto"_s, u"Percorso"_s, 460}}});
    connect(DBGrid13, &QAbstractItemView::doubleClicked, this, &PaginaAllegati::DBGrid13DblClick);
}

void PaginaAllegati::spdInserisciAllegatoClick()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    // An attachment needs a header to hang on, so with no document shown nothing happens.
    if (m_testata->isEmpty()) return;
    bv::Connection& c = form_DB->Connessione;
    const qint64 documento = m_testata->fieldByName(u"ID"_s).asLargeInt();
    // The electronic invoice carries the attachments: an exported one's file changes only with a word,
    // given here for the new attachment and what its editor gives it.
    const Consenso consenso = ConsentiModificaContenuto(c, m_tipo, documento);
    // `consenso` is a local that lasts to the end of the slot, so it is still held while the
    // attachment's editor is opened below.
    if (!consenso) return;
    qint64 id = 0;
    try {
        // On an error the slot ends before the dataset is touched, and the grid keeps what it
        // showed.
        id = AggiungiAllegato(c, m_tipo, documento);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // A closed dataset is given the query for this document; an open one keeps its own SQL and is
    // only read again.
    if (!a->isActive()) {
        a->setSql(u"select * from Fattura_Allegati where Fattura_Id = ? order by NomeAttachment"_s, {documento});
        a->open();
    } else {
        a->requery();
    }
    // The editor works on the dataset's current row, so it opens only once the new row has been
    // found.
    if (!a->locate(u"ID"_s, id)) return;
    istanza(frmModifica_Fattura_Allegati).apriNuovo();
}

void PaginaAllegati::spdModificaAllegatoClick()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    // Also reached by a double click on the grid, where there may be no row to edit.
    if (!a->isActive() || a->isEmpty()) return;
    istanza(frmModifica_Fattura_Allegati).apri();
}

void PaginaAllegati::spdEliminaAllegatoClick()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    if (!a->isActive() || a->isEmpty()) return;
    // The user confirms first; only then is consent asked for the document, so a "No" here brings
    // no second question.
    if (bv::dialogs().message(u"Sei sicuro di voler eliminare il Record dell'Allegato ?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    bv::Connection& c = form_DB->Connessione;
    // The document comes from the attachment's own row here, not from the header dataset as when
    // adding.
    const qint64 documento = a->fieldByName(u"Fattura_Id"_s).asLargeInt();
    const Consenso consenso = ConsentiModificaContenuto(c, m_tipo, documento);
    if (!consenso) return;
    try {
        EliminaAllegato(c, m_tipo, documento, a->fieldByName(u"ID"_s).asLargeInt());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return;
    }
    // Only a successful delete gets here; the row was removed through the connection, so the
    // dataset still holds it until this.
    a->requery();
}

// Sorts the shared dataset itself, so the new order holds for whatever else reads it.
void PaginaAllegati::DBGrid13TitleClick(const QString& campo)
{
    MasterForm::ordinaPerTitolo(form_DB->TableFatturaAllegati, campo);
}
