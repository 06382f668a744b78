#include "FileFatturaPA.h"

#include "DatiDitta.h"
#include "EsportazioneFatturaPA.h"
#include "FatturaPAEmessa.h"
#include "ValidazioneXml.h"
#include "core/Options.h"
#include "core/TextFiles.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kPrecedente = u".precedente"_s;
const QString kEsportazione = u".esportazione"_s;
const QString kParziale = u".parziale"_s;

QString nonScritto(const QString& percorso) { return u"Attenzione impossibile scrivere il file : "_s + percorso; }

// What a kill -9 cannot undo is ordered on disk as well: a power cut keeps the same order.
bool sincronizza(QFile& f) { return f.flush() && ::fsync(f.handle()) == 0; }

void sincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool rinomina(const QString& da, const QString& a)
{
    return std::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

bool scriviDurevole(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size() && sincronizza(f);
}

QByteArray impronta(const QByteArray& dati) { return QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex(); }

// Empty when the file cannot be read.
QByteArray improntaDelFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? impronta(f.readAll()) : QByteArray();
}

// The stem of every name an export of `archivio` gives its own files beside `nome`.
QString radice(const QString& nome, const QString& archivio) { return u'.' + nome + u'.' + archivio; }

// A record: table, document, mark, file name, whether a previous file was kept; then, from this
// version on, the archive, the temporary and the new file's digest. The previous version wrote the
// first five lines only.
struct Tentativo {
    QString tabella;
    qint64 documento = 0, segno = 0;
    QString nomeFile;
    bool precedente = false;
    QString archivio, temporaneo;
    QByteArray impronta;
};

std::optional<Tentativo> leggiTentativo(const QByteArray& dati)
{
    const QStringList righe = QString::fromUtf8(dati).split(u'\n');
    if (righe.size() < 5) return std::nullopt;
    Tentativo t;
    bool ok1 = false, ok2 = false;
    t.tabella = righe[0];
    t.documento = righe[1].toLongLong(&ok1);
    t.segno = righe[2].toLongLong(&ok2);
    t.nomeFile = righe[3];
    t.precedente = righe[4] == u"1"_s;
    if (righe.size() >= 8) {
        t.archivio = righe[5];
        t.temporaneo = righe[6];
        t.impronta = righe[7].toLatin1();
    }
    // A name with a separator would reach outside the folder.
    if (!ok1 || !ok2 || t.nomeFile.isEmpty() || t.nomeFile.contains(u'/') || t.temporaneo.contains(u'/'))
        return std::nullopt;
    return t;
}

std::optional<Tentativo> leggiTentativo(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return leggiTentativo(f.readAll());
}

// A file descriptor, closed (and its lock freed) when it goes.
class Descrittore {
public:
    explicit Descrittore(int fd = -1) : m_fd(fd) {}
    Descrittore(Descrittore&& d) noexcept : m_fd(std::exchange(d.m_fd, -1)) {}
    Descrittore& operator=(Descrittore&& d) noexcept
    {
        std::swap(m_fd, d.m_fd);
        return *this;
    }
    ~Descrittore()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    int fd() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool stessoFile(int fd, const QString& percorso)
{
    struct stat aperto, nome;
    return ::fstat(fd, &aperto) == 0 && ::stat(QFile::encodeName(percorso).constData(), &nome) == 0 &&
           aperto.st_dev == nome.st_dev && aperto.st_ino == nome.st_ino;
}

// A record as a settling finds it. Its export holds an exclusive lock on it from before it bears its
// name until it is gone; a look takes one too (a shared one where the file may only be read), and
// keeps it while it settles, so neither an export nor another settling meets the record meanwhile.
enum class Registro { assente, inVolo, concluso };

Registro guarda(const QString& percorso, Descrittore& blocco, QByteArray* dati = nullptr)
{
    const QByteArray nome = QFile::encodeName(percorso);
    // A record removed or replaced between the opening and the lock is looked at again: what bears the
    // name now.
    for (int volte = 0; volte < 3; ++volte) {
        int modo = LOCK_EX;
        Descrittore fd(::open(nome.constData(), O_RDWR | O_CLOEXEC));
        if (!fd && (errno == EACCES || errno == EROFS)) {
            fd = Descrittore(::open(nome.constData(), O_RDONLY | O_CLOEXEC));
            modo = LOCK_SH;
        }
        if (!fd) return errno == ENOENT ? Registro::assente : Registro::inVolo;  // unreadable: not to be judged
        // A folder whose file system keeps no locks (ENOLCK) is settled as before there were any.
        if (::flock(fd.fd(), modo | LOCK_NB) != 0 && errno == EWOULDBLOCK) return Registro::inVolo;
        if (!stessoFile(fd.fd(), percorso)) continue;
        if (dati) {
            QFile f;
            if (!f.open(fd.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return Registro::inVolo;
            *dati = f.readAll();
        }
        blocco = std::move(fd);
        return Registro::concluso;
    }
    return Registro::inVolo;
}

QString inCorsoAltrove(const QString& percorso)
{
    return u"Attenzione il file %1 è in corso di esportazione da un'altra postazione: riprovare fra poco."_s.arg(percorso);
}

bool registrato(bv::Connection& c, const Tentativo& t)
{
    return c.scalar(u"select Id from fatturaClienteInviato where Fattura_ID = ?"_s, {t.documento}).toLongLong() == t.segno;
}

bool piuVecchioDiUnMinuto(const QString& percorso)
{
    const QFileInfo f(percorso);
    return f.exists() && f.lastModified().toUTC() < QDateTime::currentDateTimeUtc().addSecs(-60);
}

// Names this archive gives its files: ".<name>.<archive>." then six letters or digits (a temporary),
// "precedente", "esportazione" or "esportazione.parziale".
QRegularExpression nomiPropri(const QString& archivio)
{
    return QRegularExpression(u"^\\.(.+)\\.%1\\.([A-Za-z0-9]{6}|precedente|esportazione|esportazione\\.parziale)$"_s.arg(
        QRegularExpression::escape(archivio)));
}

// The previous version's record: ".<name>.xml.XXXXXX.esportazione", naming no archive.
const QRegularExpression& recordPrecedenteVersione()
{
    static const QRegularExpression r(u"^\\.(.+\\.xml)\\.[A-Za-z0-9]{6}\\.esportazione$"_s,
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}

// An attempt of this archive for file `nome`, with `temporanei` its temporaries found in the folder.
void riprendiProprio(bv::Connection& c, const QDir& dir, const QString& nome, const QString& archivio,
                     const std::set<QString>& temporanei, const QString& inCorso)
{
    const QString base = dir.filePath(radice(nome, archivio));
    const QString tentativo = base + kEsportazione, precedente = base + kPrecedente;
    Descrittore blocco, bloccoParziale;
    QByteArray dati;
    const Registro stato = guarda(tentativo, blocco, &dati);
    // Still running in another process (a copy of this archive's file, exporting now): left whole.
    if (stato == Registro::inVolo || guarda(tentativo + kParziale, bloccoParziale) == Registro::inVolo) return;
    if (stato == Registro::concluso) {
        const std::optional<Tentativo> r = leggiTentativo(dati);
        // A record this archive cannot read as its own is left as it is, with its copy.
        if (!r || r->archivio != archivio || r->nomeFile != nome || r->temporaneo.isEmpty()) return;
        const QString percorso = dir.filePath(nome), temporaneo = dir.filePath(r->temporaneo);
        // Not committed, and the temporary gone: the file took its place. Put back what was there, unless
        // the file was written since by someone else (another archive naming its file alike).
        if (!registrato(c, *r) && !QFileInfo::exists(temporaneo)) {
            const bool presente = QFileInfo::exists(percorso);
            if (!presente || improntaDelFile(percorso) == r->impronta) {
                if (r->precedente) rinomina(precedente, percorso);
                else if (presente) QFile::remove(percorso);
                sincronizzaCartella(dir.absolutePath());
            }
        }
        if (temporaneo != inCorso) QFile::remove(temporaneo);
    }
    // Records and copies are written under the archive's lock, which the caller holds, and a copy after
    // its record: with no attempt running, any left now belongs to one that ended.
    QFile::remove(precedente);
    QFile::remove(tentativo);
    QFile::remove(tentativo + kParziale);
    for (const QString& t : temporanei) {
        const QString percorso = dir.filePath(t);
        if (percorso != inCorso && piuVecchioDiUnMinuto(percorso)) QFile::remove(percorso);
    }
}

// A record of the previous version: settled only when surely this archive's, else left whole, and
// returned when it names a file this archive gives its document.
std::optional<EsportazioneNonSistemata> riprendiPrecedenteVersione(bv::Connection& c, const QDir& dir,
                                                                   const QString& nomeRecord, const QString& nome)
{
    const QString tentativo = dir.filePath(nomeRecord);
    const std::optional<Tentativo> r = leggiTentativo(tentativo);
    if (!r || r->nomeFile != nome || r->tabella.compare(u"fattura"_s, Qt::CaseInsensitive) != 0) return std::nullopt;
    // Another archive's document and mark may bear the same numbers; its file has its firm's name.
    if (NomeFileFatturaPA(c, fatturaVendita(), r->documento) != nome) return std::nullopt;
    const QString temporaneo = tentativo.chopped(kEsportazione.size());
    // Committed here, for the file this archive gives the document: the file in place is its own.
    if (registrato(c, *r)) {
        QFile::remove(temporaneo);
        QFile::remove(temporaneo + kPrecedente);
        QFile::remove(tentativo);
        return std::nullopt;
    }
    // Not committed here: this archive's attempt cut before its commit, or a copy of this archive's. Which
    // one cannot be told, so the file stays as it is.
    EsportazioneNonSistemata e{.file = nome, .documento = r->documento};
    const QString nomeTemporaneo = QFileInfo(temporaneo).fileName();
    e.avanzi << nomeRecord << nomeTemporaneo + kPrecedente << nomeTemporaneo;
    if (r->precedente && QFileInfo::exists(temporaneo + kPrecedente)) e.precedente = nomeTemporaneo + kPrecedente;
    e.aPosto = !QFileInfo::exists(temporaneo) && QFileInfo::exists(dir.filePath(nome));
    return e;
}

// The digest of the firm's VAT number, as the header's application_id keeps it: never 0, which tells
// a name made before the firm was kept beside it.
qint64 improntaDitta(bv::Connection& c)
{
    const QByteArray h = QCryptographicHash::hash(PartitaIvaDitta(c).toUtf8(), QCryptographicHash::Sha256);
    const qint64 v = ((quint32(quint8(h[0])) << 24) | (quint32(quint8(h[1])) << 16) | (quint32(quint8(h[2])) << 8) |
                      quint32(quint8(h[3]))) & 0x7fffffff;
    return v == 0 ? 1 : v;
}

// The header's name and digest.
struct Intestazione {
    qint64 nome = 0, ditta = 0;
    QString esadecimale() const { return QString::number(quint32(nome), 16).rightJustified(8, u'0'); }
};

Intestazione intestazione(bv::Connection& c)
{
    return {c.scalar(u"pragma user_version"_s).toLongLong(), c.scalar(u"pragma application_id"_s).toLongLong()};
}

// `archivio` is the header's name, made beside the digest of the firm the card names now.
bool fattoPerLaDitta(bv::Connection& c, const QString& archivio)
{
    const Intestazione i = intestazione(c);
    return i.nome != 0 && i.esadecimale() == archivio && i.ditta == improntaDitta(c);
}

// How the export begins the names of this firm's files ("IT01234567897_"), its own naming asked with a
// progressive; empty for a card that names no one.
QString prefissoDitta(bv::Connection& c)
{
    QString nome;
    if (fatturapa::nomeFile(c.firstRow(u"select * from ditta order by Id limit 1"_s), u"1"_s, nome)) return {};
    const QString prefisso = nome.left(nome.lastIndexOf(u'_') + 1);
    return prefisso.size() > 3 ? prefisso : QString();
}

bool dellaDitta(const QString& nome, const QString& prefisso)
{
    return !prefisso.isEmpty() && nome.startsWith(prefisso, Qt::CaseInsensitive);
}

// A name as the exchange system's files are named: a country, a code with digits, "_", a progressive.
bool nomeDiUnaDitta(const QString& nome)
{
    static const QRegularExpression r(u"^[A-Z]{2}(?=[A-Z0-9]*[0-9])[A-Z0-9]{2,28}_[A-Z0-9]{1,5}\\.xml$"_s,
                                      QRegularExpression::CaseInsensitiveOption);
    return r.match(nome).hasMatch();
}

}  // namespace

QString IdentificativoArchivio(bv::Connection& c, bool crea, const QString& cartella)
{
    const qint64 ditta = improntaDitta(c);
    Intestazione i = intestazione(c);
    const auto fatto = [&] { return i.nome != 0 && i.ditta == ditta; };
    // An earlier version's name, which copies made for other firms may bear too.
    const auto ereditato = [&] { return i.nome != 0 && i.ditta == 0; };
    if (fatto()) return i.esadecimale();
    if (!crea) return ereditato() ? i.esadecimale() : QString();
    bv::Connection::Transaction tx(c);
    i = intestazione(c);
    if (fatto()) return i.esadecimale();
    const qint64 prima = i.nome;
    // What this firm's exports left under an earlier version's name is settled before the name goes, here
    // and where the start settles: no later settling looks for it. Listed under the lock, once: an export
    // cut since an earlier look is among it.
    if (ereditato()) {
        const QString opzioni = valoreOpzione(Opzione::CartellaEsportazioneFattureElettroniche, c).toString();
        std::set<QString> cartelle;
        for (const QString& d : {cartella, opzioni})
            if (!d.isEmpty() && QDir(d).exists()) cartelle.insert(QDir(d).canonicalPath());
        for (const QString& d : cartelle)
            RiprendiEsportazioniInterrotte(c, d, i.esadecimale(), AvanziEsportazioni(d, i.esadecimale()));
    }
    // Another firm's name (this file is a copy of its archive), or one no firm proves it made: what bears
    // it is another archive's, or settled.
    do i.nome = QRandomGenerator::system()->bounded(1, 0x7fffffff);
    while (i.nome == prima);
    c.exec(u"pragma user_version = %1"_s.arg(i.nome));
    c.exec(u"pragma application_id = %1"_s.arg(ditta));
    tx.commit();
    return i.esadecimale();
}

FileFatturaPA::FileFatturaPA(const QString& percorso, const QString& archivio)
    : m_percorso(QFileInfo(percorso).absoluteFilePath()), m_archivio(archivio)
{
}

FileFatturaPA::~FileFatturaPA() { annulla(); }

QString FileFatturaPA::registro() const
{
    const QFileInfo destinazione(m_percorso);
    return destinazione.absolutePath() + u'/' + radice(destinazione.fileName(), m_archivio) + kEsportazione;
}

QString FileFatturaPA::scrivi(const QByteArray& xml)
{
    const QFileInfo destinazione(m_percorso);
    // Beside the chosen file, so the rename stays within one file system.
    const QString stem = m_archivio.isEmpty() ? u'.' + destinazione.fileName() : radice(destinazione.fileName(), m_archivio);
    QTemporaryFile t(destinazione.absolutePath() + u'/' + stem + u".XXXXXX"_s);
    t.setAutoRemove(false);
    if (!t.open()) return nonScritto(m_percorso);
    m_temporaneo = t.fileName();
    m_scritto = true;
    m_impronta = impronta(xml);
    if (t.write(xml) != xml.size() || !sincronizza(t)) return nonScritto(m_percorso);
    t.close();
    if (!PermessiComeFileFinale(m_temporaneo, m_percorso)) return nonScritto(m_percorso);
    return ValidaFatturaPA(m_temporaneo);
}

QString FileFatturaPA::mettiAPosto(bv::Connection& c, const QString& tabella, qint64 documento, qint64 segno)
{
    m_c = &c;
    const QFileInfo destinazione(m_percorso);
    const QString cartella = destinazione.absolutePath();
    const QString tentativo = registro(), parziale = tentativo + kParziale;
    const QString precedente = tentativo.chopped(kEsportazione.size()) + kPrecedente;
    // A record of this file still held: a copy of this archive's file exporting it now, or settling it.
    Descrittore altrui;
    if (guarda(tentativo, altrui) == Registro::inVolo) return inCorsoAltrove(m_percorso);
    const auto rinuncia = [&](const QString& errore) {
        if (m_registro >= 0 && stessoFile(m_registro, parziale)) QFile::remove(parziale);
        if (registroProprio()) QFile::remove(tentativo);
        if (m_precedente) QFile::remove(precedente);
        m_precedente = false;
        rilasciaRegistro();
        return errore;
    };
    // The record first, locked before it bears its name, and whole or absent: a record cut in its
    // writing is no record.
    m_registro = ::open(QFile::encodeName(parziale).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_registro < 0) return nonScritto(m_percorso);
    if (::flock(m_registro, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        rilasciaRegistro();
        return inCorsoAltrove(m_percorso);
    }
    const bool sostituisce = destinazione.isFile();
    const QStringList campi{tabella, QString::number(documento), QString::number(segno), destinazione.fileName(),
                            sostituisce ? u"1"_s : u"0"_s, m_archivio, QFileInfo(m_temporaneo).fileName(),
                            QString::fromLatin1(m_impronta)};
    const QByteArray righe = (campi.join(u'\n') + u'\n').toUtf8();
    {
        QFile f;
        if (!f.open(m_registro, QIODevice::WriteOnly, QFileDevice::DontCloseHandle) || !f.resize(0) ||
            f.write(righe) != righe.size() || !sincronizza(f))
            return rinuncia(nonScritto(m_percorso));
    }
    if (!rinomina(parziale, tentativo)) return rinuncia(nonScritto(m_percorso));
    altrui = Descrittore();
    sincronizzaCartella(cartella);
    if (sostituisce) {
        QFile vecchio(m_percorso);
        m_precedente = true;
        if (!vecchio.open(QIODevice::ReadOnly) || !scriviDurevole(precedente, vecchio.readAll()))
            return rinuncia(nonScritto(m_percorso));
    }
    // rename() replaces an existing file at once: the old file stays whole until the new one is there.
    if (!rinomina(m_temporaneo, m_percorso)) return rinuncia(nonScritto(m_percorso));
    m_aPosto = true;
    sincronizzaCartella(cartella);
    return {};
}

bool FileFatturaPA::registroProprio() const { return m_registro >= 0 && stessoFile(m_registro, registro()); }

void FileFatturaPA::rilasciaRegistro()
{
    if (m_registro >= 0) ::close(m_registro);
    m_registro = -1;
}

void FileFatturaPA::concludi()
{
    if (m_aPosto) {
        const QString tentativo = registro();
        try {
            bv::Connection::Transaction tx(*m_c);
            if (registroProprio()) {
                QFile::remove(tentativo.chopped(kEsportazione.size()) + kPrecedente);
                QFile::remove(tentativo);
            }
            tx.commit();
        } catch (const bv::Error&) {
            // The mark is committed: the next settling finds the record and keeps the file.
        }
    }
    rilasciaRegistro();
    m_aPosto = m_scritto = m_precedente = false;
}

QString FileFatturaPA::sostituisci()
{
    if (!rinomina(m_temporaneo, m_percorso)) return nonScritto(m_percorso);
    m_scritto = false;
    return {};
}

void FileFatturaPA::annulla()
{
    if (m_aPosto) {
        // Under the archive's lock, and only while the record is still this attempt's.
        try {
            bv::Connection::Transaction tx(*m_c);
            if (registroProprio()) {
                const QString tentativo = registro();
                if (m_precedente) rinomina(tentativo.chopped(kEsportazione.size()) + kPrecedente, m_percorso);
                else QFile::remove(m_percorso);
                sincronizzaCartella(QFileInfo(m_percorso).absolutePath());
                QFile::remove(tentativo);
            }
            tx.commit();
        } catch (const bv::Error&) {
            // The record stays: the next settling puts the previous file back.
        }
    } else if (m_scritto) {
        QFile::remove(m_temporaneo);
    }
    rilasciaRegistro();
    m_aPosto = m_scritto = m_precedente = false;
}

QStringList AvanziEsportazioni(const QString& cartella, const QString& archivio)
{
    QStringList avanzi;
    if (cartella.isEmpty()) return avanzi;
    DIR* d = ::opendir(QFile::encodeName(cartella).constData());
    if (!d) return avanzi;
    const QRegularExpression propri = nomiPropri(archivio);
    // Names only, no look at each file: only hidden names can be the export's.
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] != '.') continue;
        const QString nome = QFile::decodeName(e->d_name);
        if ((!archivio.isEmpty() && propri.match(nome).hasMatch()) || recordPrecedenteVersione().match(nome).hasMatch())
            avanzi << nome;
    }
    ::closedir(d);
    return avanzi;
}

std::vector<EsportazioneNonSistemata> RiprendiEsportazioniInterrotte(bv::Connection& c, const QString& cartella,
                                                                     const QString& archivio, const QStringList& avanzi,
                                                                     const QString& inCorso)
{
    std::vector<EsportazioneNonSistemata> nonSistemate;
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) return nonSistemate;
    std::map<QString, std::set<QString>> propri;  // each file of this archive's attempts, with its temporaries
    std::map<QString, QString> precedenti;        // the previous version's records, with their file
    const QRegularExpression nomi = nomiPropri(archivio);
    for (const QString& nome : avanzi) {
        if (!archivio.isEmpty()) {
            if (const QRegularExpressionMatch m = nomi.match(nome); m.hasMatch()) {
                std::set<QString>& temporanei = propri[m.captured(1)];
                if (m.captured(2).size() == 6) temporanei.insert(nome);
                continue;
            }
        }
        if (const QRegularExpressionMatch m = recordPrecedenteVersione().match(nome); m.hasMatch())
            precedenti[nome] = m.captured(1);
    }
    const QString proprio = inCorso.isEmpty() ? QString() : QFileInfo(inCorso).absoluteFilePath();
    // The file's name says whose it is; one the user chose says nothing, and is this firm's only under a
    // name this firm made.
    const QString prefisso = prefissoDitta(c);
    const bool fatto = !propri.empty() && fattoPerLaDitta(c, archivio);
    for (const auto& [nome, temporanei] : propri)
        if (dellaDitta(nome, prefisso) || (fatto && !nomeDiUnaDitta(nome)))
            riprendiProprio(c, dir, nome, archivio, temporanei, proprio);
    for (const auto& [record, nome] : precedenti)
        if (std::optional<EsportazioneNonSistemata> e = riprendiPrecedenteVersione(c, dir, record, nome))
            nonSistemate.push_back(std::move(*e));
    return nonSistemate;
}

void TogliAvanzi(const QString& cartella, const EsportazioneNonSistemata& e)
{
    const QDir dir(cartella);
    for (const QString& nome : e.avanzi) QFile::remove(dir.filePath(nome));
}
