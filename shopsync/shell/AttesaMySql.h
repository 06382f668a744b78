#pragma once
#include <chrono>
#include <functional>

struct st_mysql;

// How a call of the client library that waits on the shop's line is carried to its end: the
// library's non-blocking form, the socket watched here, so the windows answer while it waits and
// a line gone silent is given up instead of waited for until the system's keepalive (hours).
namespace shopsync::attesa {

enum class Esito {
    Fatto,      // the call ended (well or with the library's own error)
    Silenzio,   // the line said nothing for too long: given up
    Annullato,  // the user asked to stop ("Annulla") and the answer did not come soon after
};

struct Regole {
    // How long the line may say nothing before `sonda` is asked.
    std::chrono::milliseconds silenzio;
    // Whether the server is still at work (Fatto: wait again) or gone (Silenzio), or the user
    // stopped meanwhile (Annullato); none: gone.
    std::function<Esito()> sonda;
    // The windows' events, and whether the user asked to stop (bv::AttesaFinestre); may be empty.
    const std::function<bool()>* mentreAttende = nullptr;
};

// Runs the call that `stato` (what its _start returned) leaves waiting, through `continua` (its
// _cont). Given up, or left by what the windows' events threw (which goes on), the connection is
// cut (every later read and write fails at once) and the call is still carried to its end, failed.
// Begun from the events of another wait: throws std::logic_error, nothing sent.
Esito porta(st_mysql* m, int stato, const std::function<int(int)>& continua, const Regole& regole);

// Keeps the kernel watching an idle line: a path that died answers no probe, and data left
// unacknowledged for long closes the connection, as a line gone silent is given up here.
void sorvegliaLinea(st_mysql* m, std::chrono::milliseconds silenzio);

}  // namespace shopsync::attesa
