#include "shopsync/shell/FileCaricati.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QHash>
#include <QSet>

namespace shopsync {

namespace {
const QString kFallimento = QStringLiteral("Query dell'elenco dei file caricati fallita; Errore:");
}

FileCaricati::FileCaricati(ConnessioneMySql& c) : m_c(c), m_tabella(c.tabella(QStringLiteral("Brenvolt_file")))
{
    // Looked up first: the server wants the CREATE right even for a table that exists.
    if (m_c.haTabella(QStringLiteral("Brenvolt_file"))) return;
    if (m_c.eseguiSenzaEsito(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                                            "nome VARCHAR(255) NOT NULL, KEY nome (nome(191))) DEFAULT CHARSET = utf8mb4")
                                 .arg(m_tabella)))
        return;
    m_tenuto = false;
    bv::messaggioAvviso(QStringLiteral("Il database del negozio non ha la tabella Brenvolt_file, l'elenco dei file caricati da "
                                       "questo programma, e l'utente del database non può crearla: le immagini vengono caricate, "
                                       "ma i file di quelle sostituite restano sul server.\nErrore:")
                        + m_c.ultimoErrore());
}

void FileCaricati::registra(const QString& nome)
{
    if (!m_tenuto) return;
    m_c.esegui(QStringLiteral("INSERT INTO %1 (nome) SELECT ? FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE BINARY nome = BINARY ?)")
                   .arg(m_tabella),
               {nome, nome}, kFallimento);
}

QStringList FileCaricati::sostituiti(const QStringList& nominati)
{
    if (!m_tenuto) return {};
    QSet<QString> restano;
    for (const QString& n : nominati) restano.insert(n.toCaseFolded());
    QStringList orfani;
    for (const QVariantList& r : m_c.seleziona(QStringLiteral("SELECT DISTINCT nome FROM %1").arg(m_tabella), {}, kFallimento).righe)
        if (!restano.contains(r.at(0).toString().toCaseFolded())) orfani << r.at(0).toString();
    return orfani;
}

void FileCaricati::dimentica(const QString& nome)
{
    if (!m_tenuto) return;
    m_c.esegui(QStringLiteral("DELETE FROM %1 WHERE BINARY nome = BINARY ?").arg(m_tabella), {nome}, kFallimento);
}

int FileCaricati::togliSostituiti(ClienteFtp& ftp, const QStringList& nominati)
{
    const QStringList orfani = sostituiti(nominati);
    if (orfani.isEmpty()) return 0;
    QSet<QString> presenti;
    for (const QString& n : ftp.elencoNomi()) presenti.insert(n);
    int tolti = 0;
    for (const QString& n : orfani) {
        if (presenti.contains(n)) {
            ftp.elimina(n);
            ++tolti;
        }
        dimentica(n);
    }
    return tolti;
}

}  // namespace shopsync
