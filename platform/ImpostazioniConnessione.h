#pragma once
#include <functional>

namespace bv {

class Connection;

// What an upper layer sets up on every connection the program opens on an archive (its SQL functions,
// its TEMP triggers), registered once, from the layer's own start-up: run after each opening and again
// once the archive's tables changed (its creation, an upgrade), so no connection writes without it. A
// set-up looks at the archive and leaves alone one it does not apply to.
using ImpostazioneConnessione = std::function<void(Connection&)>;
void registraImpostazioneConnessione(ImpostazioneConnessione impostazione);
void applicaImpostazioniConnessione(Connection& c);

}  // namespace bv
