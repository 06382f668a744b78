#include "shopsync/shell/Verifica.h"

#include "shopsync/shell/ConnessioneMySql.h"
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

bool aggiungiMarcatori(ConnessioneMySql& c, std::span<const Marcatore> marcatori)
{
    bool aggiunta = false;
    for (const Marcatore& m : marcatori)
        aggiunta |= c.aggiungiColonna(QString::fromLatin1(m.tabella), QString::fromLatin1(m.colonna), QString::fromLatin1(m.definizione),
                                      QString::fromLatin1(m.dopo), QString::fromUtf8(m.fallimento));
    return aggiunta;
}

void LeggiSetCaratteriTesti(ConnessioneMySql& c, const char* tabella, const char* colonna)
{
    const std::optional<QString> set = c.valore(
        QStringLiteral("SELECT CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
        {c.prefissoTabelle() + QString::fromLatin1(tabella), QString::fromLatin1(colonna)},
        QStringLiteral("Query del set di caratteri fallita; Errore:"));
    c.setTestiUtf8mb3(set && !set->startsWith(QLatin1String("utf8mb4")));
}

}  // namespace shopsync
