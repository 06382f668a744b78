/*
 * Supplies the default columns of the article grid, each with its field, its title and, for some,
 * a width.
 */
#include "shopsync/shell/Negozio.h"

namespace shopsync {

// Widths fit the titles in the program's font.
QVector<bv::GridColumn> colonneArticoliPredefinite()
{
    // Entries without a third value leave the width to GridColumn's own default. The list is built
    // anew at each call, so a shop can alter its copy without touching another's.
    return {
        {QStringLiteral("Codice"), QStringLiteral("Codice"), 73},
        {QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 175},
        {QStringLiteral("Giacenza"), QStringLiteral("Giacenza"), 64},
        {QStringLiteral("categoria"), QStringLiteral("categoria"), 79},
        {QStringLiteral("Fornitore"), QStringLiteral("Fornitore")},
        {QStringLiteral("Taglia"), QStringLiteral("Taglia")},
        {QStringLiteral("Colore"), QStringLiteral("Colore")},
        {QStringLiteral("PrezzoCompleto"), QStringLiteral("Prezzo")},
        {QStringLiteral("Reparto"), QStringLiteral("Reparto")},
        {QStringLiteral("Modello"), QStringLiteral("Modello"), 85},
        {QStringLiteral("DataInserimento"), QStringLiteral("DataInserimento"), 110},
        {QStringLiteral("marca"), QStringLiteral("marca"), 86},
    };
}

}  // namespace shopsync
