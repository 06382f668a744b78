/*
 * Runs a shop check and keeps its outcome in the shared synchroniser state. VerificaNegozio opens
 * the connection, hands the check that state and one archive option, and shows the database error
 * that stops it. The other two functions take a connection and suit the body of such a check: an
 * ErroreMySql that leaves them there ends in VerificaNegozio's catch.
 */
#include "shopsync/shell/Verifica.h"

#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"

namespace shopsync {

bool VerificaNegozio(const std::function<void(StatoSincronizzatore&, bool)>& verifica)
{
    StatoSincronizzatore& s = Stato();
    // Set to failed before anything can go wrong: an early return, or an exception not caught
    // here, leaves it at 1, and only a check that ran to its end clears it.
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

bool aggiungiMarcatori(ConnessioneMySql& c, std::span<const Marcatore> marcatori, QHash<QString, QString>* rifiutati)
{
    bool aggiunta = false;
    for (const Marcatore& m : marcatori) {
        const QString tabella = QString::fromLatin1(m.tabella), colonna = QString::fromLatin1(m.colonna);
        QString rifiuto;
        if (c.aggiungiColonna(tabella, colonna, QString::fromLatin1(m.definizione), QString::fromLatin1(m.dopo),
                              QString::fromUtf8(m.fallimento), &rifiuto)) {
            aggiunta = true;
            continue;
        }
        // Neither added nor refused: nothing to do for this marker.
        if (rifiuto.isEmpty()) continue;
        if (m.facoltativo) {
            // Keyed by table alone, so a second optional refusal on the same table replaces the
            // first reason.
            if (rifiutati) rifiutati->insert(tabella, rifiuto);
            continue;
        }
        // Every statement that reads or writes the column would fail: the check stops here, saying why.
        throw ErroreMySql(QStringLiteral("Il negozio non permette di aggiungere la colonna %1 alla tabella %2, con cui il programma "
                                         "riconosce ciò che vi scrive: l'utente del database non ha il diritto di modificare le tabelle "
                                         "(ALTER). Collegarsi una volta al negozio con un utente che ha tutti i diritti; in seguito "
                                         "basta un utente che legge e scrive i dati. Errore: %3")
                              .arg(colonna, c.prefissoTabelle() + tabella, rifiuto));
    }
    return aggiunta;
}

void LeggiSetCaratteriTesti(ConnessioneMySql& c, const char* tabella, const char* colonna)
{
    const std::optional<QString> set = c.valore(
        QStringLiteral("SELECT CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
        {c.prefissoTabelle() + QString::fromLatin1(tabella), QString::fromLatin1(colonna)},
        QStringLiteral("Query del set di caratteri fallita; Errore:"));
    // Any set but utf8mb4 counts, so "latin1" gives true as "utf8" does; with no value found the
    // flag goes to false.
    c.setTestiUtf8mb3(set && !set->startsWith(QLatin1String("utf8mb4")));
}

}  // namespace shopsync
