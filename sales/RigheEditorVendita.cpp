#include "RigheEditorVendita.h"
#include "core/RecordRoutines.h"

#include "articles/TForm2.h"
#include "EditorVendita.h"
#include "core/DataModule.h"
#include "core/forms/ListForm.h"
#include "documents/FileEsportato.h"
#include "documents/RigheDocumento.h"
#include "documents/forms/TfrmModificaRigheDocumento.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

RigheEditorVendita::RigheEditorVendita(QObject* parent, const TipoDocumento& tipo, bv::Dataset* testata,
                                       bv::Dataset* righe, bv::Dataset* scadenze,
                                       std::function<TfrmModificaRigheDocumento&()> editorRighe)
    : QObject(parent), m_tipo(tipo), m_testata(testata), m_righe(righe), m_scadenze(scadenze),
      m_editorRighe(std::move(editorRighe))
{
}

QToolButton* RigheEditorVendita::bottone(QWidget* pagina, const char* nome)
{
    static const struct {
        const char* nome;
        const char* testo;
        const char* suggerimento;
        void (RigheEditorVendita::*azione)();
    } comandi[] = {
        {"spdInserisciDett", "Aggiungi", "Inserisce un nuovo Record", &RigheEditorVendita::aggiungiDaScelta},
        {"spdAvantiDett", "Modifica", "", &RigheEditorVendita::modifica},
        {"spdEliminaDett", "Elimina", "Elimina il record corrente ", &RigheEditorVendita::elimina},
        {"SpeedButton18", "Spese di Trasporto", "", &RigheEditorVendita::aggiungiSpeseTrasporto},
        {"SpeedButton25", "Spese di Incasso", "", &RigheEditorVendita::aggiungiSpeseIncasso},
        {"spdArticoloNonArchivio", "Articolo non in archivio", "Inserisci un articolo non codificato nel tariffario",
         &RigheEditorVendita::aggiungiLibera},
    };
    for (const auto& k : comandi) {
        if (qstrcmp(k.nome, nome) != 0) continue;
        auto* b = new QToolButton(pagina);
        b->setObjectName(QString::fromLatin1(k.nome));
        b->setText(QString::fromUtf8(k.testo));
        b->setToolTip(QString::fromUtf8(k.suggerimento));
        connect(b, &QToolButton::clicked, this, k.azione);
        return b;
    }
    Q_ASSERT_X(false, "RigheEditorVendita::bottone", nome);
    return nullptr;
}

bool RigheEditorVendita::senzaDocumento() const
{
    return m_testata->isEmpty();
}

qint64 RigheEditorVendita::documento() const
{
    return m_testata->isEmpty() ? 0 : m_testata->fieldByName(u"ID"_s).asLargeInt();
}

void RigheEditorVendita::righeCambiate(qint64 riga)
{
    // The header as the form last read it: the total before the row routine ran the totals.
    const double prima = m_testata->isEmpty() ? 0 : m_testata->fieldByName(u"TotFattura"_s).asFloat();
    m_righe->requery();
    if (riga > 0) m_righe->locate(QString::fromLatin1(m_tipo.righe.chiave), riga);
    RicaricaQuery(*m_testata, u"ID"_s);
    if (m_scadenze->isActive()) m_scadenze->requery();
    avvisaIncassiEccedenti(m_testata, m_tipo, prima);
}

Consenso RigheEditorVendita::modificaConsentita() const
{
    return ConsentiModificaContenuto(form_DB->Connessione, m_tipo, documento());
}

void RigheEditorVendita::apriEditor(bool nuova, bool annulla)
{
    TfrmModificaRigheDocumento& editor = m_editorRighe();
    editor.dopoModifica = [this] { righeCambiate(0); };
    editor.eliminaRiga = [this] { elimina(); };
    // A row just added was allowed when it was added (the word held by the action that opened it); a
    // document exported since then asks. "No" to a change of a row the file states shows the row as stored.
    editor.primaDiSalvare = [this] {
        return ConsentiModificaContenuto(form_DB->Connessione, m_tipo, documento(),
                                         !ConsensoTenuto(documento()) &&
                                             RigaCambiaFileEsportato(form_DB->Connessione, m_tipo, *m_righe),
                                         m_righe);
    };
    editor.RecordModificato = nuova ? 1 : 0;
    if (annulla) editor.apriNuovo();
    else editor.apri();
}

void RigheEditorVendita::aggiungiDaScelta()
{
    if (senzaDocumento()) return;
    QList<int> articoli;
    for (const QVariant& id : scegliArticoli(true)) articoli << id.toInt();
    if (articoli.isEmpty()) return;
    const Consenso consenso = modificaConsentita();
    if (!consenso) return;
    const qint64 riga = aggiungiArticoliScelti(m_tipo, documento(), articoli);
    if (!riga) return;
    // An article without a rate, and none standard: each such row's editor asks for it now.
    const QList<qint64> senzaAliquota =
        RigheAggiunteSenzaAliquota(form_DB->Connessione, m_tipo, documento(), riga, articoli.size());
    righeCambiate(riga);
    for (const qint64 r : senzaAliquota) apriRigaNuova(r);
    if (m_tipo.editor.dopoScelta && !senzaAliquota.contains(riga)) {
        righeCambiate(riga);
        apriEditor(true, false);
    }
}

void RigheEditorVendita::aggiungiDaCampo(QLineEdit* campo, const AggiuntaPerTesto& aggiungi, const QString& assente)
{
    // The field is emptied at once, ready for the next scan.
    const QString testo = campo->text();
    campo->clear();
    if (testo.isEmpty() || senzaDocumento()) return;
    const Consenso consenso = modificaConsentita();
    if (!consenso) {
        campo->setText(testo);  // nothing added: the code stays for the user
        return;
    }
    const auto [riga, rinuncia] = aggiungi(documento(), testo);
    if (riga) {
        // An article without a rate, and none standard: the row's editor asks for it now.
        if (!RigheSenzaAliquota(form_DB->Connessione, m_tipo, documento(), riga).isEmpty()) apriRigaNuova(riga);
        else righeCambiate(riga);
        return;
    }
    if (rinuncia) return;
    bv::dialogs().message(assente, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
}

void RigheEditorVendita::aggiungiPerBarre(QLineEdit* campo)
{
    aggiungiDaCampo(
        campo,
        [this](qint64 documento, const QString& barre) {
            const RigaPerBarre r = AggiungiRigaPerBarre(form_DB->Connessione, m_tipo, documento, barre);
            return std::pair{r.riga, r.rinuncia};
        },
        u"Attenzione il codice a barre non risulta in archivio!!!"_s);
}

void RigheEditorVendita::aggiungiPerCodice(QLineEdit* campo)
{
    aggiungiDaCampo(
        campo,
        [this](qint64 documento, const QString& codice) {
            return std::pair{AggiungiRigaPerCodice(form_DB->Connessione, m_tipo, documento, codice), false};
        },
        u"Attenzione il codice non risulta in archivio!!!"_s);
}

// A free-text or charge row, or an article read without a rate, is completed in the row editor,
// which can withdraw it again.
void RigheEditorVendita::apriRigaNuova(qint64 riga)
{
    if (!riga) return;
    righeCambiate(riga);
    apriEditor(true, true);
}

void RigheEditorVendita::aggiungiLibera()
{
    if (senzaDocumento()) return;
    const Consenso consenso = modificaConsentita();
    if (!consenso) return;
    apriRigaNuova(AggiungiRigaLibera(form_DB->Connessione, m_tipo, documento()));
}

void RigheEditorVendita::aggiungiSpeseTrasporto()
{
    if (senzaDocumento()) return;
    const Consenso consenso = modificaConsentita();
    if (!consenso) return;
    apriRigaNuova(AggiungiSpeseTrasporto(form_DB->Connessione, m_tipo, documento()));
}

void RigheEditorVendita::aggiungiSpeseIncasso()
{
    if (senzaDocumento()) return;
    const Consenso consenso = modificaConsentita();
    if (!consenso) return;
    apriRigaNuova(AggiungiSpeseIncasso(form_DB->Connessione, m_tipo, documento()));
}

void RigheEditorVendita::elimina()
{
    bv::Dataset* r = m_righe;
    if (senzaDocumento()) return;
    if (!EliminaSenzaConferma) {
        if (r->isEmpty()) return;
        if (bv::dialogs().message(QString::fromUtf8(m_tipo.righe.domandaElimina), u"Messaggio di avviso"_s,
                                  bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
            return;
    }
    if (r->isEmpty()) return;
    // A row withdrawn as soon as it was added leaves the document as it was exported (the action
    // that added it holds the word).
    const Consenso consenso = EliminaSenzaConferma ? Consenso() : modificaConsentita();
    if (!EliminaSenzaConferma && !consenso) return;
    if (r->state() != bv::Dataset::State::Browse) r->cancel();
    const QString chiave = QString::fromLatin1(m_tipo.righe.chiave);
    const qint64 riga = r->fieldByName(chiave).asLargeInt();
    // The row before it becomes current, the one after when it was the first.
    r->prior();
    qint64 prossima = r->fieldByName(chiave).asLargeInt();
    if (prossima == riga) {
        r->next();
        prossima = r->fieldByName(chiave).asLargeInt();
    }
    EliminaRigaDocumento(form_DB->Connessione, m_tipo, riga);
    righeCambiate(prossima == riga ? 0 : prossima);
    // A deadline the row billed is open again in the contract's rows.
    if (m_tipo.righe.colonnaContratto && form_DB->TableContrattiRighe->isActive()) form_DB->TableContrattiRighe->requery();
}

void RigheEditorVendita::modifica()
{
    if (m_righe->isEmpty()) return;
    apriEditor(false, false);
}
