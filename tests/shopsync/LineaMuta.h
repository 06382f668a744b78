#pragma once
// A line to the test's server that can go silent as a dropped Wi-Fi, a VPN or a firewall leaves it:
// a relay on 127.0.0.1 that, once told, forwards nothing more on the connections it holds, and
// takes the ones that come later without forwarding anything on them either, closing none. Told to
// speak again, it forwards the connections that come from then on; the silenced ones stay so (as a
// firewall that forgot them) until the relay goes. It may hold what it passes, either way, for a
// delay, as a distant shop's line does.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <list>
#include <thread>
#include <vector>

class LineaMuta {
public:
    // Relays to 127.0.0.1:portaServer; porta() == 0 when it could not listen.
    explicit LineaMuta(int portaServer, std::chrono::milliseconds ritardo = {}) : m_portaServer(portaServer), m_ritardo(ritardo)
    {
        m_ascolto = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a = indirizzo(0);
        socklen_t n = sizeof a;
        if (::bind(m_ascolto, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_ascolto, 16) != 0
            || ::getsockname(m_ascolto, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        m_porta = ntohs(a.sin_port);
        m_filo = std::thread([this] { inoltra(); });
    }
    ~LineaMuta()
    {
        m_fine = true;
        if (m_filo.joinable()) m_filo.join();
        for (const Coppia& c : m_coppie) chiudi(c);
        ::close(m_ascolto);
    }
    LineaMuta(const LineaMuta&) = delete;
    LineaMuta& operator=(const LineaMuta&) = delete;

    int porta() const { return m_porta; }
    // Every connection, held or to come, goes silent.
    void taci() { m_muta = true; }
    // Only the connections held now go silent (a firewall that forgot them); new ones are forwarded.
    void taciQuelle()
    {
        m_taciQuelle = true;
        while (m_taciQuelle) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The answers stop: what the program sends still reaches the server (a COMMIT on its way runs
    // there), what the server says back is lost; the connections to come are not forwarded at all.
    void taciRisposte() { m_senzaRisposte = true; }
    void riprendi()
    {
        m_muta = false;
        m_senzaRisposte = false;
    }
    // Only the newest connection goes silent.
    void taciUltima()
    {
        m_taciUltima = true;
        while (m_taciUltima) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    struct Pezzo {
        std::chrono::steady_clock::time_point quando;
        int verso;
        std::vector<char> dati;
    };
    struct Coppia {
        int cliente;
        int server;  // -1: taken while silent, never forwarded
        bool muta;
        bool soloAndata = false;  // the server's answers are dropped
        std::deque<Pezzo> inViaggio = {};  // held for the delay, in the order read
    };
    static sockaddr_in indirizzo(int porta)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(porta));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    static void chiudi(const Coppia& c)
    {
        ::close(c.cliente);
        if (c.server >= 0) ::close(c.server);
    }
    static bool scrivi(int s, const char* dati, ssize_t n)
    {
        while (n > 0) {
            const ssize_t k = ::send(s, dati, size_t(n), MSG_NOSIGNAL);
            if (k <= 0) return false;
            dati += k;
            n -= k;
        }
        return true;
    }
    void inoltra()
    {
        std::vector<char> buffer(64 * 1024);
        while (!m_fine) {
            // Marked before anything more is read.
            const bool quelle = m_taciQuelle.exchange(false), muta = m_muta, senzaRisposte = m_senzaRisposte;
            for (Coppia& c : m_coppie) {
                c.muta = c.muta || quelle;
                c.soloAndata = c.soloAndata || senzaRisposte;
            }
            if (m_taciUltima.exchange(false) && !m_coppie.empty()) m_coppie.back().muta = true;
            std::vector<pollfd> attese{{m_ascolto, POLLIN, 0}};
            std::vector<std::pair<Coppia*, bool>> di;  // whose end each descriptor is (true: the client's)
            for (Coppia& c : m_coppie) {
                c.muta = c.muta || muta;
                if (c.muta) continue;
                attese.push_back({c.cliente, POLLIN, 0});
                di.push_back({&c, true});
                attese.push_back({c.server, POLLIN, 0});
                di.push_back({&c, false});
            }
            const auto ora = std::chrono::steady_clock::now();
            auto attesa = std::chrono::milliseconds(50);
            for (Coppia& c : m_coppie) {
                // Due, and still forwarded: handed on in order.
                while (!c.muta && !m_muta && !c.inViaggio.empty() && c.inViaggio.front().quando <= ora) {
                    const Pezzo& p = c.inViaggio.front();
                    if (!scrivi(p.verso, p.dati.data(), ssize_t(p.dati.size()))) {
                        ::shutdown(c.cliente, SHUT_RDWR);
                        ::shutdown(c.server, SHUT_RDWR);
                        c.muta = true;
                    }
                    c.inViaggio.pop_front();
                }
                if (!c.inViaggio.empty())
                    attesa = std::min(attesa, std::max(std::chrono::milliseconds(1), std::chrono::duration_cast<std::chrono::milliseconds>(c.inViaggio.front().quando - ora)));
            }
            if (::poll(attese.data(), attese.size(), int(attesa.count())) <= 0) continue;
            if (attese[0].revents & POLLIN) {
                const int cliente = ::accept(m_ascolto, nullptr, nullptr);
                if (cliente >= 0) {
                    int server = -1;
                    if (!m_muta && !m_senzaRisposte) {
                        server = ::socket(AF_INET, SOCK_STREAM, 0);
                        const sockaddr_in a = indirizzo(m_portaServer);
                        if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
                            ::close(server);
                            server = -1;
                        }
                    }
                    m_coppie.push_back({cliente, server, server < 0});
                }
            }
            for (size_t i = 1; i < attese.size(); ++i) {
                if (!(attese[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Coppia& c = *di[i - 1].first;
                if (c.muta || m_muta) continue;
                const int verso = di[i - 1].second ? c.server : c.cliente;
                const ssize_t n = ::recv(attese[i].fd, buffer.data(), buffer.size(), 0);
                const bool risposta = !di[i - 1].second;
                if (n > 0 && risposta && (c.soloAndata || m_senzaRisposte)) continue;
                if (n > 0 && m_ritardo.count() > 0) {
                    c.inViaggio.push_back({std::chrono::steady_clock::now() + m_ritardo, verso, {buffer.begin(), buffer.begin() + n}});
                    continue;
                }
                if (n <= 0 || !scrivi(verso, buffer.data(), n)) {
                    ::shutdown(c.cliente, SHUT_RDWR);
                    ::shutdown(c.server, SHUT_RDWR);
                    c.muta = true;  // closed: nothing more to forward
                }
            }
        }
    }

    int m_portaServer;
    std::chrono::milliseconds m_ritardo;
    int m_ascolto = -1;
    int m_porta = 0;
    std::atomic<bool> m_muta{false};
    std::atomic<bool> m_taciQuelle{false};
    std::atomic<bool> m_taciUltima{false};
    std::atomic<bool> m_senzaRisposte{false};
    std::atomic<bool> m_fine{false};
    std::list<Coppia> m_coppie;
    std::thread m_filo;
};
