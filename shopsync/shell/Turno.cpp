#include "shopsync/shell/Turno.h"

#include "shopsync/shell/ConnessioneMySql.h"

#include <QCryptographicHash>

namespace shopsync {

TurnoTrasferimento::TurnoTrasferimento(ConnessioneMySql& c, const QString& database, const char* sincronizzatore)
    : m_c(c),
      // Within the server's 64 characters.
      m_nome(QStringLiteral("brenvolt_") + QLatin1String(sincronizzatore) + QLatin1Char('_')
             + QString::fromLatin1(
                 QCryptographicHash::hash((database + QLatin1Char('.') + c.prefissoTabelle()).toUtf8(), QCryptographicHash::Md5).toHex()))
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

}  // namespace shopsync
