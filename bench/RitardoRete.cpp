/*
 * Relays loopback TCP connections and passes each piece on a fixed time after reading it. A thread
 * started by the constructor accepts clients, connects each to the server and builds a
 * Collegamento with one Verso per direction. In a Verso one thread reads and queues pieces with
 * their due time while another waits and writes, so pieces under way overlap as on a real link.
 * Teardown stops the accepting first, then ends the connections.
 */
#include "RitardoRete.h"

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

namespace {

using Orologio = std::chrono::steady_clock;

int collega(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) qFatal("relay: the server does not answer");
    return s;
}

// Nagle's algorithm can hold back small writes until earlier data is acknowledged, which would add
// waits beyond the chosen delay.
void senzaNagle(int s)
{
    const int si = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
}

// One direction of one connection: what is read from `da` is written to `a` once its delay is over.
// An empty piece is the end of the stream.
class Verso {
public:
    // The threads start in the body, once the mutex, condition and queue exist. The descriptors
    // are borrowed: Verso does not close them.
    Verso(int da, int a, std::chrono::milliseconds ritardo) : m_da(da), m_a(a), m_ritardo(ritardo)
    {
        m_lettore = std::thread([this] { leggi(); });
        m_scrittore = std::thread([this] { scrivi(); });
    }
    // Only waits for the threads. The owner must shut the sockets down first, or a reader blocked
    // in read would keep join from returning.
    ~Verso()
    {
        m_lettore.join();
        m_scrittore.join();
    }

private:
    struct Pezzo {
        Orologio::time_point quando;
        std::vector<char> dati;
    };
    void metti(Pezzo p)
    {
        std::lock_guard l(m_mutex);
        m_coda.push_back(std::move(p));
        m_cv.notify_one();
    }
    void leggi()
    {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = ::read(m_da, buffer.data(), buffer.size());
            if (n <= 0) break;
            // The due time counts from the reading, not from the previous write: with 10 ms,
            // pieces read at 0 and 3 ms leave at 10 and 13, not at 10 and 20.
            metti({Orologio::now() + m_ritardo, {buffer.begin(), buffer.begin() + n}});
        }
        // The end of the stream waits its turn behind the data and is delayed just the same.
        metti({Orologio::now() + m_ritardo, {}});
    }
    void scrivi()
    {
        for (;;) {
            Pezzo p;
            {
                // The lock is released before the sleep, so the reader can go on queueing
                // meanwhile.
                std::unique_lock l(m_mutex);
                m_cv.wait(l, [this] { return !m_coda.empty(); });
                p = std::move(m_coda.front());
                m_coda.pop_front();
            }
            std::this_thread::sleep_until(p.quando);
            if (p.dati.empty()) break;
            // write may accept only part of a piece; the rest is sent from where it stopped.
            for (size_t fatto = 0; fatto < p.dati.size();) {
                const ssize_t n = ::write(m_a, p.dati.data() + fatto, p.dati.size() - fatto);
                if (n <= 0) {
                    ::shutdown(m_da, SHUT_RD);  // the far end is gone: stop reading too
                    return;
                }
                fatto += size_t(n);
            }
        }
        ::shutdown(m_a, SHUT_WR);
    }

    int m_da, m_a;
    std::chrono::milliseconds m_ritardo;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Pezzo> m_coda;
    std::thread m_lettore, m_scrittore;
};

struct Collegamento {
    int cliente, server;
    std::unique_ptr<Verso> andata, ritorno;
    // Shutting down wakes threads blocked on the sockets, the resets join them, and only then are
    // the descriptors closed, so none is reused while a thread still holds its number.
    ~Collegamento()
    {
        ::shutdown(cliente, SHUT_RDWR);
        ::shutdown(server, SHUT_RDWR);
        andata.reset();
        ritorno.reset();
        ::close(cliente);
        ::close(server);
    }
};

}  // namespace

struct RitardoRete::Stato {
    int ascolto = -1;
    int porta = 0;
    std::thread accetta;
    // Guards `collegamenti` while the accepting thread adds to it.
    std::mutex mutex;
    std::vector<std::unique_ptr<Collegamento>> collegamenti;
};

RitardoRete::RitardoRete(int portaServer, std::chrono::milliseconds ritardo) : m(std::make_unique<Stato>())
{
    m->ascolto = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, which getsockname reads back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lunghezza = sizeof a;
    if (::bind(m->ascolto, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m->ascolto, 16) != 0
        || ::getsockname(m->ascolto, reinterpret_cast<sockaddr*>(&a), &lunghezza) != 0)
        qFatal("relay: cannot listen");
    m->porta = ntohs(a.sin_port);
    m->accetta = std::thread([this, portaServer, ritardo] {
        for (;;) {
            const int cliente = ::accept(m->ascolto, nullptr, nullptr);
            if (cliente < 0) return;  // closed by the destructor
            const int server = collega(portaServer);
            senzaNagle(cliente);
            senzaNagle(server);
            auto c = std::make_unique<Collegamento>();
            c->cliente = cliente;
            c->server = server;
            c->andata = std::make_unique<Verso>(cliente, server, ritardo);
            c->ritorno = std::make_unique<Verso>(server, cliente, ritardo);
            std::lock_guard l(m->mutex);
            m->collegamenti.push_back(std::move(c));
        }
    });
}

RitardoRete::~RitardoRete()
{
    ::shutdown(m->ascolto, SHUT_RDWR);
    ::close(m->ascolto);
    // After this join nothing can add a connection, so the list is cleared without the lock.
    m->accetta.join();
    m->collegamenti.clear();
}

int RitardoRete::porta() const
{
    return m->porta;
}

}  // namespace bench
