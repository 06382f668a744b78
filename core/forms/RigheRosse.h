#pragma once
#include "platform/controls/DBGrid.h"

#include <functional>

// Every cell of a row the predicate picks on a red background, the others white; text black.
inline bv::RowColourHook righeRosse(std::function<bool(int riga)> rossa)
{
    return [rossa = std::move(rossa)](int riga) {
        return bv::RowColours{rossa(riga) ? QColor(255, 0, 0) : QColor(Qt::white)};
    };
}
