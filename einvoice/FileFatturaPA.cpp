#include "FileFatturaPA.h"

#include "EsportazioneFatturaPA.h"
#include "ValidazioneXml.h"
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
#include <unistd.h>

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

std::optional<Tentativo> leggiTentativo(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList righe = QString::fromUtf8(f.readAll()).split(u'\n');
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
    if (QFileInfo::exists(tentativo)) {
        const std::optional<Tentativo> r = leggiTentativo(tentativo);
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
    // Copies and records are written under the archive's lock, which the caller holds: any left now
    // belongs to an attempt that ended.
    QFile::remove(precedente);
    QFile::remove(tentativo);
    QFile::remove(tentativo + kParziale);
    for (const QString& t : temporanei) {
        const QString percorso = dir.filePath(t);
        if (percorso != inCorso && piuVecchioDiUnMinuto(percorso)) QFile::remove(percorso);
    }
}

// A record of the previous version: settled only when surely this archive's, else left whole.
void riprendiPrecedenteVersione(bv::Connection& c, const QDir& dir, const QString& nomeRecord, const QString& nome)
{
    const QString tentativo = dir.filePath(nomeRecord);
    const std::optional<Tentativo> r = leggiTentativo(tentativo);
    if (!r || r->nomeFile != nome || r->tabella.compare(u"fattura"_s, Qt::CaseInsensitive) != 0) return;
    // Committed here, for the file this archive gives the document: the file in place is its own.
    // Another archive's document and mark may bear the same numbers; its file has its firm's name.
    if (!registrato(c, *r) || NomeFileFatturaPA(c, fatturaVendita(), r->documento) != nome) return;
    const QString temporaneo = tentativo.chopped(kEsportazione.size());
    QFile::remove(temporaneo);
    QFile::remove(temporaneo + kPrecedente);
    QFile::remove(tentativo);
}

}  // namespace

QString IdentificativoArchivio(bv::Connection& c, bool crea)
{
    const auto letto = [&] { return c.scalar(u"pragma user_version"_s).toLongLong(); };
    qint64 v = letto();
    if (v == 0 && crea) {
        bv::Connection::Transaction tx(c);
        v = letto();
        if (v == 0) {
            v = QRandomGenerator::system()->bounded(1, 0x7fffffff);
            c.exec(u"pragma user_version = %1"_s.arg(v));
            tx.commit();
        }
    }
    return v == 0 ? QString() : QString::number(quint32(v), 16).rightJustified(8, u'0');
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
    const QString tentativo = registro();
    const QString precedente = tentativo.chopped(kEsportazione.size()) + kPrecedente;
    if (destinazione.isFile()) {
        QFile vecchio(m_percorso);
        if (!vecchio.open(QIODevice::ReadOnly) || !scriviDurevole(precedente, vecchio.readAll())) {
            QFile::remove(precedente);
            return nonScritto(m_percorso);
        }
        m_precedente = true;
    }
    const QStringList campi{tabella, QString::number(documento), QString::number(segno), destinazione.fileName(),
                            m_precedente ? u"1"_s : u"0"_s, m_archivio, QFileInfo(m_temporaneo).fileName(),
                            QString::fromLatin1(m_impronta)};
    const QByteArray righe = (campi.join(u'\n') + u'\n').toUtf8();
    // Whole or absent: a record cut in its writing is no record.
    if (!scriviDurevole(tentativo + kParziale, righe) || !rinomina(tentativo + kParziale, tentativo)) {
        QFile::remove(tentativo + kParziale);
        QFile::remove(precedente);
        m_precedente = false;
        return nonScritto(m_percorso);
    }
    sincronizzaCartella(cartella);
    // rename() replaces an existing file at once: the old file stays whole until the new one is there.
    if (!rinomina(m_temporaneo, m_percorso)) {
        QFile::remove(tentativo);
        QFile::remove(precedente);
        m_precedente = false;
        return nonScritto(m_percorso);
    }
    m_aPosto = true;
    sincronizzaCartella(cartella);
    return {};
}

bool FileFatturaPA::registroProprio() const
{
    const std::optional<Tentativo> r = leggiTentativo(registro());
    return r && r->archivio == m_archivio && r->temporaneo == QFileInfo(m_temporaneo).fileName();
}

void FileFatturaPA::concludi()
{
    if (m_aPosto) {
        const QString tentativo = registro();
        try {
            bv::Connection::Transaction tx(*m_c);
            if (registroProprio()) {
                QFile::remove(tentativo);
                QFile::remove(tentativo.chopped(kEsportazione.size()) + kPrecedente);
            }
            tx.commit();
        } catch (const bv::Error&) {
            // The mark is committed: the next settling finds the record and keeps the file.
        }
    }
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
        // Under the archive's lock, and only while the record is still this attempt's: another export of
        // the file may have settled it and put its own in place meanwhile.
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

void RiprendiEsportazioniInterrotte(bv::Connection& c, const QString& cartella, const QString& archivio,
                                    const QStringList& avanzi, const QString& inCorso)
{
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) return;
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
    for (const auto& [nome, temporanei] : propri) riprendiProprio(c, dir, nome, archivio, temporanei, proprio);
    for (const auto& [record, nome] : precedenti) riprendiPrecedenteVersione(c, dir, record, nome);
}
