#pragma once
// A link as far away as a hosted shop: a TCP relay on 127.0.0.1 that holds every piece of data it
// passes, either way, for a fixed delay before handing it on.
#include <chrono>
#include <memory>

namespace bench {

class RitardoRete {
public:
    // Relays to 127.0.0.1:portaServer, delaying each way by `ritardo`.
    RitardoRete(int portaServer, std::chrono::milliseconds ritardo);
    ~RitardoRete();
    RitardoRete(const RitardoRete&) = delete;
    RitardoRete& operator=(const RitardoRete&) = delete;

    // Where a client connects to reach the server through the delay.
    int porta() const;

private:
    struct Stato;
    std::unique_ptr<Stato> m;
};

}  // namespace bench
