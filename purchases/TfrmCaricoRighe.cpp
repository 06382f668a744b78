// The rows page of the purchase document editor: every entry path goes through the document
// engine, which writes the row, moves the stock and rewrites the totals in one transaction.
#include "TfrmCarico.h"

#include "articles/TForm2.h"
#include "TfrmModificaRigheAcquisto.h"
#include "accounting/forms/RateDocumento.h"

#include "articles/TForm3.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/ListForm.h"
#include "documents/RigheDocumento.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "sales/EditorVendita.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
const QString kAvviso = u"Messaggio di avviso"_s;
}

void TfrmCarico::collegaRighe()
{
    bv::FieldMechanics::onEnter(txtCodiceBarre, this, &TfrmCarico::txtCodiceBarreKeyPress);
    bv::FieldMechanics::onEnter(Edit1, this, &TfrmCarico::Edit1KeyPress);
    connect(spdEliminaDett, &QToolButton::clicked, this, &TfrmCarico::spdEliminaDettClick);
    connect(spdAvantiDett, &QToolButton::clicked, this, &TfrmCarico::spdAvantiDettClick);
    connect(spdInserisciDett, &QToolButton::clicked, this, &TfrmCarico::spdInserisciDettClick);
    connect(spdArticoloNonArchivio, &QToolButton::clicked, this, &TfrmCarico::spdArticoloNonArchivioClick);
    connect(SpeedButton18, &QToolButton::clicked, this, &TfrmCarico::SpeedButton18Click);
    connect(SpeedButton25, &QToolButton::clicked, this, &TfrmCarico::SpeedButton25Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmCarico::spdAvantiDettClick);
}

void TfrmCarico::dopoRiga(qint64 riga)
{
    // The header as the form last read it: the total before the row routine ran the totals.
    const double prima = m_testata->isEmpty() ? 0 : m_testata->fieldByName(u"TotFattura"_s).asFloat();
    RicaricaQuery(*m_testata, u"ID"_s);  // on its own record, whatever the list's filter
    m_righe->requery();
    if (riga > 0) m_righe->locate(QString::fromLatin1(tipo().righe.chiave), riga);
    if (form_DB->TableFatturaScadenze->isActive()) form_DB->TableFatturaScadenze->requery();
    dopoTotali(prima);
}

void TfrmCarico::txtCodiceBarreKeyPress()
{
    const QString codice = txtCodiceBarre->text();
    txtCodiceBarre->clear();
    if (codice.isEmpty()) return;
    const RigaPerBarre letta = AggiungiRigaPerBarre(form_DB->Connessione, tipo(), idDocumento(m_testata), codice);
    if (letta.rinuncia) return;
    const qint64 riga = letta.riga;
    if (!riga) {
        if (tipo().testata.nota) {
            bv::dialogs().message(u"Attenzione il codice a barre non risulta in archivio!!!"_s, kAvviso, bv::MsgIcon::Warning,
                                  bv::mbOK);
            return;
        }
        articoloMancante(u"Attenzione il codice a barre non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?"_s,
                         u"Barre"_s, codice);
        return;
    }
    dopoRigaArticolo(riga);
}

void TfrmCarico::Edit1KeyPress()
{
    const QString codice = Edit1->text();
    if (codice.isEmpty()) return;
    Edit1->clear();
    const qint64 riga = AggiungiRigaPerCodice(form_DB->Connessione, tipo(), idDocumento(m_testata), codice);
    if (!riga) {
        if (tipo().testata.nota) {
            bv::dialogs().message(u"Attenzione il codice non risulta in archivio!!!"_s, kAvviso, bv::MsgIcon::Warning, bv::mbOK);
            return;
        }
        articoloMancante(u"Attenzione il codice articolo non risulta in archivio!!! Vuoi inserire un nuovo articolo adesso ?"_s,
                         u"Codice"_s, codice);
        return;
    }
    dopoRigaArticolo(riga);
}

void TfrmCarico::articoloMancante(const QString& domanda, const QString& colonna, const QString& codice)
{
    if (bv::dialogs().message(domanda, kAvviso, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes) return;
    const qint64 articolo = nuovoArticoloFornitore(colonna, codice, m_testata->fieldByName(u"Fornitore_ID"_s).value(),
                                                   m_testata->fieldByName(u"Fornitore"_s).value());
    if (articolo > 0)
        dopoRigaArticolo(AggiungiRigaArticolo(form_DB->Connessione, tipo(), idDocumento(m_testata), int(articolo), true));
}

void TfrmCarico::dopoRigaArticolo(qint64 riga)
{
    dopoRiga(riga);
    // An article without a purchase rate, and none standard: the row's editor asks for it now.
    if (!RigheSenzaAliquota(form_DB->Connessione, tipo(), idDocumento(m_testata), riga).isEmpty()) apriEditorRiga(true);
}

void TfrmCarico::spdInserisciDettClick()
{
    // The invoice offers the whole archive, withdrawn articles too, or the supplier's articles
    // under the option; the credit note the articles in use.
    QVariantList scelti;
    if (tipo().testata.nota) {
        scelti = scegliArticoli(true);
    } else {
        PickerFornitore p;
        p.fornitore = m_testata->fieldByName(u"Fornitore_ID"_s).asInteger();
        p.annullati = PickerFornitore::Annullati::Sempre;
        p.avviso = true;
        scelti = scegliArticoliFornitore(p);
    }
    QList<int> articoli;
    for (const QVariant& id : scelti) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    const qint64 riga = aggiungiArticoliScelti(tipo(), idDocumento(m_testata), articoli);
    if (!riga) return;
    dopoRiga(riga);
    // The credit note's quantity and price are settled in the row editor, on the last row added.
    if (tipo().testata.nota) apriEditorRiga(true, false);
}

void TfrmCarico::spdEliminaDettClick()
{
    if (!EliminaSenzaConferma) {
        if (m_righe->isEmpty()) return;
        if (bv::dialogs().message(QString::fromUtf8(tipo().righe.domandaElimina), kAvviso, bv::MsgIcon::Question,
                                  bv::mbYes | bv::mbNo) != bv::mbYes)
            return;
    }
    if (m_righe->isEmpty()) return;
    EliminaRigaDocumento(form_DB->Connessione, tipo(), m_righe->fieldByName(QString::fromLatin1(tipo().righe.chiave)).asLargeInt());
    dopoRiga(0);
}

void TfrmCarico::apriEditorRiga(bool nuova, bool ritirabile)
{
    TfrmModificaRigheAcquisto& e = tipo().testata.nota ? static_cast<TfrmModificaRigheAcquisto&>(istanza(frmModificaNotaCreditoFornitoreRighe))
                                               : istanza(frmModificaCaricoRighe);
    e.eliminaRiga = [this] { spdEliminaDettClick(); };
    e.dopoModifica = [this] { dopoRiga(m_righe->fieldByName(QString::fromLatin1(tipo().righe.chiave)).asLargeInt()); };
    e.RecordModificato = nuova ? 1 : 0;
    // A row just added by mistake (a charge, a free row, a scan) can be withdrawn: its editor may
    // ask for a rate it has not got, and would keep it open.
    if (nuova && ritirabile) e.apriNuovo();
    else e.apri();
}

void TfrmCarico::spdAvantiDettClick()
{
    if (m_righe->isEmpty()) return;
    apriEditorRiga(false);
}

void TfrmCarico::spdArticoloNonArchivioClick()
{
    dopoRiga(AggiungiRigaLibera(form_DB->Connessione, tipo(), idDocumento(m_testata)));
    apriEditorRiga(true);
}

void TfrmCarico::SpeedButton18Click()
{
    dopoRiga(AggiungiSpeseTrasporto(form_DB->Connessione, tipo(), idDocumento(m_testata)));
    apriEditorRiga(true);
}

void TfrmCarico::SpeedButton25Click()
{
    dopoRiga(AggiungiSpeseIncasso(form_DB->Connessione, tipo(), idDocumento(m_testata)));
    apriEditorRiga(true);
}

void TfrmCarico::SpeedButton6Click()
{
    if (m_righe->isEmpty()) return;
    // The invoice shows the card from its first page, the credit note where it was left.
    mostraSchedaArticolo(m_righe->fieldByName(u"Articolo_ID"_s).value(), !tipo().testata.nota);
}

void TfrmCarico::SpeedButton7Click()
{
    nuovoArticolo(true);
}

void TfrmCarico::spdInserisciPiccoloClick()
{
    AggiungiRataDocumento(tipo(), *m_testata);
}

void TfrmCarico::spdModificaPiccoloClick()
{
    ModificaRataDocumento(tipo());
}

void TfrmCarico::spdEliminaPiccoloClick()
{
    EliminaRataDocumento(tipo(), *m_testata);
}
