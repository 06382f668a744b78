#pragma once

// How the report runner ends, which both the runner and the print request that starts it read.

// The runner's exit code when the report was written but no viewer could open it; its message
// names the file.
inline constexpr int kStampaSenzaVisualizzatore = 7;

// The runner's exit code when no printer could take the report: it was written as a PDF, shown
// where possible, and its message names the file.
inline constexpr int kStampaSenzaStampante = 10;

// The runner tells its progress on its standard output, a line each: "pagine N" while it lays
// the pages out, then "pagina N M" as it writes page N of M. Asked to end (SIGTERM), it stops
// with this code and leaves no file.
inline constexpr int kStampaAnnullata = 9;
