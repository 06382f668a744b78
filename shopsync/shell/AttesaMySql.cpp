#include "shopsync/shell/AttesaMySql.h"

#include "platform/AttesaFinestre.h"

#include <mysql.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace shopsync::attesa {

namespace {

using Orologio = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After "Annulla", the answer still has this long to come: a statement that ends in time lets the
// run stop where it stops cleanly (a transfer, between two articles).
constexpr milliseconds kGraziaAnnullo{2000};

short eventiPoll(int stato)
{
    return short(((stato & MYSQL_WAIT_READ) ? POLLIN : 0) | ((stato & MYSQL_WAIT_WRITE) ? POLLOUT : 0)
                 | ((stato & MYSQL_WAIT_EXCEPT) ? POLLPRI : 0));
}

int eventiMySql(short revents, int stato)
{
    // A closed or broken socket is for the library to meet, on what it waits for.
    if (revents & (POLLERR | POLLHUP | POLLNVAL)) return stato & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
    return ((revents & POLLIN) ? MYSQL_WAIT_READ : 0) | ((revents & POLLOUT) ? MYSQL_WAIT_WRITE : 0)
           | ((revents & POLLPRI) ? MYSQL_WAIT_EXCEPT : 0);
}

// The line is cut: whatever the call waits for now fails at once, and it ends.
void taglia(st_mysql* m, int stato, const std::function<int(int)>& continua)
{
    if (mariadb_cancel(m) != 0 && mysql_get_socket(m) >= 0) ::shutdown(mysql_get_socket(m), SHUT_RDWR);
    for (int volte = 0; stato != 0 && volte < 1000; ++volte) {
        const int eventi = stato & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
        stato = continua(eventi ? eventi : MYSQL_WAIT_TIMEOUT);
    }
}

}  // namespace

Esito porta(st_mysql* m, int stato, const std::function<int(int)>& continua, const Regole& regole)
{
    Orologio::time_point segno = Orologio::now();  // the line's last sign of life
    std::optional<bv::AttesaFinestre> inAttesa;
    try {
        bv::AttesaFinestre& attesa = inAttesa.emplace(regole.mentreAttende, kGraziaAnnullo);
        attesa.turno();
        while (stato != 0) {
            std::optional<Orologio::time_point> scadenza;  // the library's own timeout (connecting)
            if (stato & MYSQL_WAIT_TIMEOUT) scadenza = Orologio::now() + milliseconds(mysql_get_timeout_value_ms(m));
            pollfd p{mysql_get_socket(m), eventiPoll(stato), 0};
            const nfds_t quanti = p.fd >= 0 && p.events ? 1 : 0;
            int pronti = 0;
            while (pronti == 0) {
                if (attesa.scaduta()) {
                    taglia(m, stato, continua);
                    return Esito::Annullato;
                }
                // Until the windows' next turn, or the library's timeout.
                milliseconds fetta = attesa.finoAlTurno();
                if (scadenza) fetta = std::clamp(std::chrono::duration_cast<milliseconds>(*scadenza - Orologio::now()), milliseconds(0), fetta);
                const int n = ::poll(&p, quanti, int(fetta.count()));
                attesa.turno();
                if (n > 0) {
                    pronti = eventiMySql(p.revents, stato);
                    continue;
                }
                if (n < 0 && errno != EINTR) {
                    pronti = stato & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
                    continue;
                }
                if (scadenza && Orologio::now() >= *scadenza) {
                    pronti = MYSQL_WAIT_TIMEOUT;
                    continue;
                }
                if (n < 0 || Orologio::now() - segno < regole.silenzio) continue;
                const Esito sonda = regole.sonda ? regole.sonda() : Esito::Silenzio;
                // An answer that came while the server was asked is still an answer.
                if (sonda == Esito::Fatto || ::poll(&p, quanti, 0) > 0) {
                    segno = Orologio::now();
                    continue;
                }
                taglia(m, stato, continua);
                return sonda;
            }
            segno = Orologio::now();
            stato = continua(pronti);
        }
    } catch (...) {
        // Out of the windows' events: the call is carried to its end, failed, so its answer never
        // reaches the next one.
        taglia(m, stato, continua);
        throw;
    }
    return Esito::Fatto;
}

void sorvegliaLinea(st_mysql* m, milliseconds silenzio)
{
    const int s = mysql_get_socket(m);
    if (s < 0) return;
    const int si = 1;
    const int inattivo = int(std::max<long long>(1, silenzio.count() / 1000));  // seconds without traffic before probing
    const int intervallo = 10, prove = 6;
    const unsigned int senzaRisposta = unsigned(std::max<long long>(1000, 2 * silenzio.count()));
    ::setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &si, sizeof si);
    ::setsockopt(s, IPPROTO_TCP, TCP_KEEPIDLE, &inattivo, sizeof inattivo);
    ::setsockopt(s, IPPROTO_TCP, TCP_KEEPINTVL, &intervallo, sizeof intervallo);
    ::setsockopt(s, IPPROTO_TCP, TCP_KEEPCNT, &prove, sizeof prove);
    ::setsockopt(s, IPPROTO_TCP, TCP_USER_TIMEOUT, &senzaRisposta, sizeof senzaRisposta);
}

}  // namespace shopsync::attesa
