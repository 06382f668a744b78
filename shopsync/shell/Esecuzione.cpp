#include "shopsync/shell/Esecuzione.h"

#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"

#include <QCryptographicHash>

namespace shopsync {

TransazioneMySql::TransazioneMySql(ConnessioneMySql& c) : m_c(c)
{
    m_c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
}

TransazioneMySql::~TransazioneMySql()
{
    if (!m_chiusa) m_c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
}

void TransazioneMySql::conferma()
{
    m_c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
    m_chiusa = true;
}

TurnoTrasferimento::TurnoTrasferimento(ConnessioneMySql& c, const QString& database, const char* programma)
    : m_c(c),
      // Within the server's 64 characters.
      m_nome(QStringLiteral("brenvolt_") + QLatin1String(programma) + QLatin1Char('_')
             + QString::fromLatin1(QCryptographicHash::hash((database + QLatin1Char('.') + c.prefissoTabelle()).toUtf8(),
                                                            QCryptographicHash::Md5).toHex()))
{
    const std::optional<QString> preso = c.valore(QStringLiteral("SELECT GET_LOCK(?, ?)"), {m_nome, 600},
                                                  QStringLiteral("Attesa del turno di aggiornamento fallita; Errore:"));
    if (preso.value_or(QString()) != QLatin1String("1"))
        throw ErroreMySql(QStringLiteral("Un'altra postazione sta aggiornando il negozio da troppo tempo: riprovare più tardi."));
}

TurnoTrasferimento::~TurnoTrasferimento()
{
    m_c.eseguiSenzaEsito(QStringLiteral("SELECT RELEASE_LOCK(?)"), {m_nome});
}

bool verificaOperazione(const std::function<void(StatoSincronizzatore&, bool)>& controllo)
{
    StatoSincronizzatore& s = Stato();
    s.ErroreVerifica = 1;
    if (!ApriConnessioneNegozio()) return false;
    bv::Dataset& opzioni = *form_DB->TableOpzioni;
    const bool taglieColori = opzioni.isActive() && !opzioni.isEmpty()
                              && opzioni.fieldByName(QStringLiteral("GestioneTaglieColori")).asBoolean();
    try {
        controllo(s, taglieColori);
    } catch (const ErroreMySql& e) {
        mostraErroreMySql(e);
        return false;
    }
    s.ErroreVerifica = 0;
    return true;
}

}  // namespace shopsync
