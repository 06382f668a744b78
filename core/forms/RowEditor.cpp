#include "RowEditor.h"

#include "ListForm.h"
#include "core/RecordRoutines.h"
#include "core/SchedeNuove.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

RigheMaster::RigheMaster(bv::Dataset* righe, RowEditor* editor, std::function<void(bv::Dataset&)> eredita,
                         QObject* parent)
    : QObject(parent), m_righe(righe), m_editor(editor), m_eredita(std::move(eredita))
{
}

void RigheMaster::aggiungi()
{
    m_righe->append();
    // A row that cannot be stored is dropped: left pending, the next move in the grid would post it.
    try {
        if (m_eredita) m_eredita(*m_righe);
    } catch (...) {
        m_righe->cancel();
        throw;
    }
    // A row a card lists for itself (a price-list row) is noted until the user saves or keeps it.
    if (!SalvaSchedaNuova(*m_righe, QStringLiteral("Id"))) {
        m_righe->cancel();
        return;
    }
    m_editor->RecordModificato = 1;
    m_editor->apriNuovo();
}

void RigheMaster::modifica()
{
    if (m_righe->isEmpty()) return;
    m_editor->RecordModificato = 0;
    m_editor->apri();
}

void RigheMaster::elimina()
{
    const bool senzaConferma = EliminaSenzaConferma;
    if (!senzaConferma && m_righe->isEmpty()) return;
    if (!senzaConferma && bv::dialogs().message(m_domanda,
                                                QStringLiteral("Messaggio di avviso"), bv::MsgIcon::Question,
                                                bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    EliminaRecord(*m_righe, QStringLiteral("ID"));
}
