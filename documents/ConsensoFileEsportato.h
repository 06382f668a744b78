#pragma once
#include <QtGlobal>

#include <optional>
#include <vector>

// The user's word, held by an action while it writes, that it may change what the exported file of
// one document states. Every writer of what a file states (header columns, transport, terms, bank,
// instalments, credited invoice, rows, attachments, the document deleted) is refused on an exported
// document without it, inside its own transaction, by the archive's door (PortaFileEsportato), so a
// new action cannot forget to ask. Only the questions (FileEsportato) give one, and it covers the file
// only when the user agreed while the document was exported: the go-ahead for a document not exported
// (or for an action that leaves its file as it is) covers nothing, and once another workstation
// exports it the action's writes of what the file states are refused until the user is asked.
class ConsensoFileEsportato {
public:
    ConsensoFileEsportato(ConsensoFileEsportato&& altro) noexcept;
    ConsensoFileEsportato(const ConsensoFileEsportato&) = delete;
    ConsensoFileEsportato& operator=(const ConsensoFileEsportato&) = delete;
    ConsensoFileEsportato& operator=(ConsensoFileEsportato&& altro) noexcept;
    ~ConsensoFileEsportato();

private:
    friend class ConcessioneConsenso;
    explicit ConsensoFileEsportato(qint64 documento);
    void lascia();
    qint64 m_documento = 0;
};
using Consenso = std::optional<ConsensoFileEsportato>;
using Consensi = std::optional<std::vector<ConsensoFileEsportato>>;

// Whether an action holds the user's word for exported document `id` (a form that an asking action opened).
bool ConsensoTenuto(qint64 id);
