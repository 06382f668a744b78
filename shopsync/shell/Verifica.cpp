#include "shopsync/shell/Verifica.h"

#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"

namespace shopsync {

bool VerificaNegozio(const std::function<void(StatoSincronizzatore&, bool)>& verifica)
{
    StatoSincronizzatore& s = Stato();
    s.ErroreVerifica = 1;
    if (!ApriConnessioneNegozio()) return false;
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    const bool taglieColori = opzioni.isActive() && !opzioni.isEmpty()
                              && opzioni.fieldByName(QStringLiteral("GestioneTaglieColori")).asBoolean();
    try {
        verifica(s, taglieColori);
    } catch (const ErroreMySql& e) {
        mostraErroreMySql(e);
        return false;
    }
    s.ErroreVerifica = 0;
    return true;
}

}  // namespace shopsync
