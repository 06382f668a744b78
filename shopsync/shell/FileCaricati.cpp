#include "shopsync/shell/FileCaricati.h"

#include "core/Ftp.h"
#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <memory>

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
    if (!m_tenuto || (m_nomi && m_nomi->contains(nome))) return;
    m_c.esegui(QStringLiteral("INSERT INTO %1 (nome) SELECT ? FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE BINARY nome = BINARY ?)")
                   .arg(m_tabella),
               {nome, nome}, kFallimento);
    if (m_nomi) m_nomi->insert(nome);
}

bool FileCaricati::nostro(const QString& nome)
{
    if (!m_tenuto) return false;
    if (!m_nomi) {
        m_nomi.emplace();
        for (const QVariantList& r : m_c.seleziona(QStringLiteral("SELECT DISTINCT nome FROM %1").arg(m_tabella), {}, kFallimento).righe)
            m_nomi->insert(r.at(0).toString());
    }
    return m_nomi->contains(nome);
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
    if (m_nomi) m_nomi->remove(nome);
}

int FileCaricati::togliSostituiti(CartellaRemota& cartella, const QStringList& nominati)
{
    int tolti = 0;
    for (const QString& n : sostituiti(nominati)) {
        if (togliSePresente(cartella, n)) ++tolti;
        dimentica(n);
    }
    return tolti;
}

namespace {

// "01-31-24  09:15PM       12345 name" (or "<DIR>" for a folder), as MS-DOS style servers list.
std::optional<std::pair<QString, qint64>> rigaDos(const QString& riga)
{
    static const QRegularExpression re(QStringLiteral("^\\d{1,2}-\\d{1,2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}\\s*(?:[AaPp][Mm])?\\s+(\\d+)\\s(.+?)\\r?$"));
    const QRegularExpressionMatch m = re.match(riga);
    if (!m.hasMatch()) return std::nullopt;
    return std::pair{m.captured(2), m.captured(1).toLongLong()};
}

// Whether a line of a long listing is one the program reads: an entry, or what names nothing (the
// count of a Unix listing, the folder itself).
bool rigaLetta(const QString& riga)
{
    const QString t = riga.trimmed();
    return t.isEmpty() || t.startsWith(QLatin1String("total "), Qt::CaseInsensitive) || t.endsWith(QLatin1String(" ."))
           || AnalizzaRigaElencoFtp(riga) || rigaDos(riga);
}

}  // namespace

CartellaRemota::CartellaRemota(ClienteFtp& ftp, bool nuova) : m_ftp(ftp)
{
    if (nuova) {
        m_dimensioni.emplace();
        return;
    }
    // Every name as listed, two alike but for letter case included.
    m_elencati = ftp.elencoNomi();
    for (const QString& n : std::as_const(m_elencati)) m_nomi.insert(n.toCaseFolded(), n);
    if (!m_nomi.isEmpty()) return;
    // Some servers give names only in the long listing.
    m_dimensioni.emplace();
    for (const QString& riga : m_ftp.elenco().split(QLatin1Char('\n'))) {
        if (const auto v = AnalizzaRigaElencoFtp(riga)) {
            m_nomi.insert(v->nome.toCaseFolded(), v->nome);
            m_elencati << v->nome;
            if (!v->cartella()) m_dimensioni->insert(v->nome.toCaseFolded(), v->dimensione);
        } else if (const auto dos = rigaDos(riga)) {
            m_nomi.insert(dos->first.toCaseFolded(), dos->first);
            m_elencati << dos->first;
            m_dimensioni->insert(dos->first.toCaseFolded(), dos->second);
        } else if (!rigaLetta(riga)) {
            m_illeggibile = true;
        }
    }
    // Nothing read is not nothing there: a folder the user may not read lists empty.
    m_senzaElenco = m_nomi.isEmpty();
}

bool CartellaRemota::elencaCartelle()
{
    // A listing of the session has named something, or the folder's parent names something (this
    // folder at least). One that hides its folders' content names nothing anywhere; a parent it
    // will not list proves nothing.
    if (!m_elencaCartelle) {
        m_elencaCartelle = m_ftp.haElencato();
        if (!*m_elencaCartelle) {
            try {
                if (m_ftp.elencoNomi(QStringLiteral("..")).isEmpty()) m_ftp.elenco(QStringLiteral(".."));
                m_elencaCartelle = m_ftp.haElencato();
            } catch (const FtpError&) {
                m_elencaCartelle = false;
            }
        }
    }
    return *m_elencaCartelle;
}

QString CartellaRemota::trova(const QString& nome)
{
    const QString chiave = nome.toCaseFolded();
    const QString trovato = m_nomi.value(chiave);
    // The name as written, asked for: missing in one letter case, a server may hold it in another.
    if (!trovato.isEmpty() || !m_senzaElenco || m_chiesti.contains(nome)) return trovato;
    m_chiesti.insert(nome);
    std::optional<qint64> d;
    try {
        d = m_ftp.dimensione(nome);
    } catch (const FtpDimensioneIgnota&) {
        // Nor sized: an empty listing stands where the server shows its folders' content; else
        // the name may be there, of a size nobody tells.
        if (!m_illeggibile && elencaCartelle()) return {};
        m_ignoti.insert(chiave);
        m_forse.insert(chiave);
        m_nomi.insert(chiave, nome);
        return nome;
    }
    if (!d) return {};
    m_nomi.insert(chiave, nome);
    if (m_dimensioni) m_dimensioni->insert(chiave, *d);
    return nome;
}

std::optional<qint64> CartellaRemota::dimensione(const QString& nome)
{
    const QString remoto = trova(nome);
    if (remoto.isEmpty() || m_ignoti.contains(remoto.toCaseFolded())) return std::nullopt;
    if (!m_dimensioni) {
        m_dimensioni.emplace();
        for (const QString& riga : m_ftp.elenco().split(QLatin1Char('\n'))) {
            if (const auto v = AnalizzaRigaElencoFtp(riga); v && !v->cartella())
                m_dimensioni->insert(v->nome.toCaseFolded(), v->dimensione);
            else if (const auto dos = rigaDos(riga))
                m_dimensioni->insert(dos->first.toCaseFolded(), dos->second);
        }
    }
    if (const auto d = m_dimensioni->constFind(remoto.toCaseFolded()); d != m_dimensioni->cend()) return *d;
    // A listing of another form: the server is asked for this one.
    std::optional<qint64> d;
    try {
        d = m_ftp.dimensione(remoto);
    } catch (const FtpDimensioneIgnota&) {
        m_ignoti.insert(remoto.toCaseFolded());
        return std::nullopt;
    }
    if (d) m_dimensioni->insert(remoto.toCaseFolded(), *d);
    return d;
}

std::optional<invii::Invio> CartellaRemota::inviato(const QString& remoto) const
{
    return invii::di(m_ftp.indirizzo(remoto), m_ftp.indirizzoPrecedente(remoto), [this](const QString& host) { return m_ftp.stessoServer(host); });
}

void CartellaRemota::confermato(const QString& remoto, const invii::Invio& invio)
{
    invii::conferma(m_ftp.indirizzo(remoto), invio);
}

void CartellaRemota::inviato(const QString& nome, qint64 dimensione)
{
    const QString chiave = nome.toCaseFolded();
    if (!m_nomi.contains(chiave)) m_nomi.insert(chiave, nome);
    m_chiesti.insert(nome);
    m_ignoti.remove(chiave);
    m_forse.remove(chiave);
    if (m_dimensioni) m_dimensioni->insert(chiave, dimensione);
}

void CartellaRemota::tolto(const QString& nome)
{
    const QString chiave = nome.toCaseFolded();
    m_nomi.remove(chiave);
    m_chiesti.insert(nome);
    m_ignoti.remove(chiave);
    m_forse.remove(chiave);
    if (m_dimensioni) m_dimensioni->remove(chiave);
}

QStringList& immaginiIncerte()
{
    static QStringList nomi;
    return nomi;
}

QStringList& immaginiIgnote()
{
    static QStringList nomi;
    return nomi;
}

namespace {

// The local picture as the choice needs it, read on a thread of its own: a share that stops
// answering holds that thread only, and "Annulla" reaches the run.
struct ImmagineLocale {
    qint64 dimensione = 0;
    bool comeInviata = false;  // still what the record says went
    std::optional<invii::Invio> confermata;  // so, as its bytes said
};

ImmagineLocale leggiLocale(ClienteFtp& ftp, const QString& percorso, const std::optional<invii::Invio>& inviata)
{
    const auto esito = std::make_shared<ImmagineLocale>();
    ftp.inAttesa([esito, percorso, inviata] {
        esito->dimensione = QFileInfo(percorso).size();
        invii::Invio confermata;
        if (inviata) esito->comeInviata = invii::stessoContenuto(*inviata, percorso, &confermata);
        if (esito->comeInviata && confermata.intero) esito->confermata = confermata;
    });
    return *esito;
}

}  // namespace

bool daInviare(CartellaRemota& cartella, const QString& locale, const QString& nome, const QStringList& copie, bool nostra)
{
    const QString remoto = cartella.trova(nome);
    if (remoto.isEmpty()) return true;
    const std::optional<invii::Invio> inviata = cartella.inviato(remoto);
    // A file the program began and never finished is no picture, whatever the shop records.
    if (inviata && !inviata->intero) return true;
    const std::optional<qint64> remota = cartella.dimensione(nome);
    const ImmagineLocale qui = leggiLocale(cartella.ftp(), locale, inviata);
    if (qui.confermata) cartella.confermato(remoto, *qui.confermata);
    // An empty file is no picture, whoever left it.
    if (remota && *remota == 0 && qui.dimensione > 0) return true;
    // A file not as expected may be the owner's or a part another workstation cut short: it goes
    // again only where the shop's record or the name says it is the program's; else it is named.
    const auto incerta = [&] {
        if (nostra) return true;
        QStringList& nominate = cartella.forse(nome) ? immaginiIgnote() : immaginiIncerte();
        if (!nominate.contains(locale)) nominate << locale;
        return false;
    };
    // Whether this workstation's record still tells the files there.
    bool registroValido = inviata.has_value();
    if (inviata && remota && *remota != inviata->dimensione) {
        // Not the file that went whole from here: cut or replaced since. Of the picture's own size it is
        // the picture another workstation sent whole, as where no record knows it; else it is uncertain.
        if (*remota != qui.dimensione) return incerta();
        registroValido = false;
    } else if (inviata) {
        // Still what the program sent: it goes again when the local picture has changed since.
        if (!qui.comeInviata) return true;
    } else if (!remota || *remota != qui.dimensione) {
        // A size the server does not tell is known only for what the program sent whole.
        return incerta();
    }
    for (const QString& c : copie) {
        const QString copia = cartella.trova(c);
        if (copia.isEmpty()) return true;
        const std::optional<invii::Invio> i = cartella.inviato(copia);
        if (i && !i->intero) return true;
        const std::optional<qint64> d = cartella.dimensione(copia);
        if (d && *d == 0) return true;
        // The copies of a picture another workstation sent are of sizes this record never saw.
        if (registroValido && i && d && *d != i->dimensione) return incerta();
    }
    return false;
}

bool togliSePresente(CartellaRemota& cartella, const QString& nome)
{
    if (cartella.trova(nome) != nome) return false;
    const bool forse = cartella.forse(nome);
    try {
        cartella.ftp().elimina(nome);
    } catch (const FtpError&) {
        if (!forse) throw;
        return false;
    }
    cartella.tolto(nome);
    return true;
}

QString avvisoCartelleNascoste(QStringList cartelle)
{
    if (cartelle.isEmpty()) return {};
    cartelle.removeDuplicates();
    return QStringLiteral("Cartelle delle immagini che il server mostra vuote, come fa con una cartella che l'utente FTP non può "
                          "leggere: vi sono stati cercati per nome, e cancellati, i file delle immagini; un file con un altro nome, "
                          "anche solo per maiuscole e minuscole, se c'è non si vede e resta. Per cancellarlo, abilitare sul server "
                          "la lettura della cartella e ripetere la cancellazione delle immagini, prima di eliminare gli articoli.\n")
        + cartelle.join(QLatin1Char('\n'));
}

void togliPerRifare(ClienteFtp& ftp, CartellaRemota& cartella, const QString& nome)
{
    const QString remoto = cartella.trova(nome);
    if (remoto.isEmpty()) return;
    try {
        ftp.elimina(remoto);
    } catch (const FtpError&) {
        // Refused: the store replaces it. A session the refusal closed says so at the next command.
        return;
    }
    cartella.tolto(remoto);
}

}  // namespace shopsync
