#pragma once
// How long a loaded machine may take where an idle one takes a tenth of a second: a test's limits
// say the wait keeps turning and that the stop, not the library's minute, ends a command. The
// figures themselves are bench/run.sh's (bench_ftp).
#include <QtGlobal>

inline constexpr qint64 kBucoMassimoMs = 5000;    // the longest the windows may go without an event
inline constexpr qint64 kAnnullaEntroMs = 20000;  // from "Annulla" to the command's end
