/*
 * Counts, per document id, the live objects that hold the user's consent: construction adds one,
 * lascia() takes one away, and a move hands the hold over without touching the count.
 */
#include "ConsensoFileEsportato.h"

#include <QHash>

namespace {

// The exported documents whose file the user has agreed to change, while the actions that asked write.
QHash<qint64, int>& consensi()
{
    static QHash<qint64, int> c;
    return c;
}

}  // namespace

bool ConsensoTenuto(qint64 id) { return consensi().value(id) > 0; }

ConsensoFileEsportato::ConsensoFileEsportato(qint64 documento) : m_documento(documento)
{
    if (documento > 0) ++consensi()[documento];
}

ConsensoFileEsportato::ConsensoFileEsportato(ConsensoFileEsportato&& altro) noexcept : m_documento(altro.m_documento)
{
    altro.m_documento = 0;
}

ConsensoFileEsportato& ConsensoFileEsportato::operator=(ConsensoFileEsportato&& altro) noexcept
{
    if (this != &altro) {
        // The hold this object already had is given up first, or its count would never drop.
        lascia();
        m_documento = altro.m_documento;
        altro.m_documento = 0;
    }
    return *this;
}

ConsensoFileEsportato::~ConsensoFileEsportato() { lascia(); }

void ConsensoFileEsportato::lascia()
{
    if (m_documento <= 0) return;
    auto it = consensi().find(m_documento);
    // With two holders the count goes from 2 to 1 and the entry stays; the last one erases it.
    if (it != consensi().end() && --it.value() <= 0) consensi().erase(it);
    m_documento = 0;
}
