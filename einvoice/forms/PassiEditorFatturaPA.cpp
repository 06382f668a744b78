/*
 * Builds the callbacks through which an export acts on an open document editor. They hold the
 * editor by reference, so it must outlive the returned object, while `id` is copied to find the
 * record again.
 */
#include "einvoice/forms/PassiEditorFatturaPA.h"

#include "core/forms/DetailForm.h"
#include "platform/DBField.h"
#include "platform/Dataset.h"
#include "platform/controls/DBControls.h"

using namespace Qt::StringLiterals;

PassiEditorFatturaPA passiEditorFatturaPA(DetailForm& editor, const QVariant& id)
{
    const QString campo = u"DatiTrasmissione_ProgressivoInvio"_s;
    PassiEditorFatturaPA passi;
    passi.progressivo = [&editor, campo]() -> std::optional<QString> {
        bv::Dataset* q = editor.query();
        // No value means there is no record to read, which is different from a record whose
        // progressive is empty.
        if (!q || q->isEmpty()) return std::nullopt;
        return q->fieldByName(campo).asString();
    };
    passi.mostraProgressivo = [&editor, campo] {
        for (auto* e : editor.findChildren<bv::DBEdit*>())
            if (e->dataField() == campo) editor.mostraControllo(e);
    };
    passi.salva = [&editor] {
        if (!editor.RecordModificato) return true;
        editor.spdSalvaClick();
        // Success is read from the form's flag after the click; without pending edits the step
        // succeeds at once.
        return !editor.SalvataggioFallito;
    };
    // The mark the archive now holds: a record being browsed is read again, one being edited is told.
    passi.esportato = [&editor, id] {
        bv::Dataset* q = editor.query();
        if (!q) return;
        if (q->state() == bv::Dataset::State::Browse) {
            q->requery();
            q->locate(u"ID"_s, id);
        } else if (!q->isEmpty()) {
            q->fieldByName(u"EsportatoXml"_s).setValue(true);
        }
    };
    return passi;
}
