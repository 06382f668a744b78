#include "FileFatturaPA.h"

#include "ValidazioneXml.h"
#include "core/TextFiles.h"
#include "platform/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPrecedente = u".precedente"_s;
const QString kEsportazione = u".esportazione"_s;
const QString kParziale = u".esportazione.parziale"_s;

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

struct Tentativo {
    qint64 documento = 0, segno = 0;
    QString nomeFile;
    bool precedente = false;
};

std::optional<Tentativo> leggiTentativo(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList righe = QString::fromUtf8(f.readAll()).split(u'\n');
    if (righe.size() < 5) return std::nullopt;
    Tentativo t;
    bool ok1 = false, ok2 = false;
    t.documento = righe[1].toLongLong(&ok1);
    t.segno = righe[2].toLongLong(&ok2);
    t.nomeFile = righe[3];
    t.precedente = righe[4] == u"1"_s;
    // A name with a separator would reach outside the folder.
    if (!ok1 || !ok2 || t.nomeFile.isEmpty() || t.nomeFile.contains(u'/')) return std::nullopt;
    return t;
}

}  // namespace

FileFatturaPA::FileFatturaPA(const QString& percorso) : m_percorso(QFileInfo(percorso).absoluteFilePath()) {}

FileFatturaPA::~FileFatturaPA() { annulla(); }

QString FileFatturaPA::scrivi(const QByteArray& xml)
{
    const QFileInfo destinazione(m_percorso);
    // Beside the chosen file, so the rename stays within one file system.
    QTemporaryFile t(destinazione.absolutePath() + u"/."_s + destinazione.fileName() + u".XXXXXX"_s);
    t.setAutoRemove(false);
    if (!t.open()) return nonScritto(m_percorso);
    m_temporaneo = t.fileName();
    m_scritto = true;
    if (t.write(xml) != xml.size() || !sincronizza(t)) return nonScritto(m_percorso);
    t.close();
    if (!PermessiComeFileFinale(m_temporaneo, m_percorso)) return nonScritto(m_percorso);
    return ValidaFatturaPA(m_temporaneo);
}

QString FileFatturaPA::mettiAPosto(const QString& tabella, qint64 documento, qint64 segno)
{
    const QString cartella = QFileInfo(m_percorso).absolutePath();
    const QString precedente = m_temporaneo + kPrecedente, tentativo = m_temporaneo + kEsportazione;
    if (QFileInfo(m_percorso).isFile()) {
        QFile vecchio(m_percorso);
        if (!vecchio.open(QIODevice::ReadOnly) || !scriviDurevole(precedente, vecchio.readAll())) {
            QFile::remove(precedente);
            return nonScritto(m_percorso);
        }
        m_precedente = true;
    }
    const QByteArray righe = (tabella + u'\n' + QString::number(documento) + u'\n' + QString::number(segno) + u'\n' +
                              QFileInfo(m_percorso).fileName() + u'\n' + (m_precedente ? u"1"_s : u"0"_s) + u'\n')
                                 .toUtf8();
    // Whole or absent: a record cut in its writing is no record.
    if (!scriviDurevole(m_temporaneo + kParziale, righe) || !rinomina(m_temporaneo + kParziale, tentativo)) {
        QFile::remove(m_temporaneo + kParziale);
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

void FileFatturaPA::concludi()
{
    if (m_aPosto) {
        QFile::remove(m_temporaneo + kEsportazione);
        QFile::remove(m_temporaneo + kPrecedente);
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
        if (m_precedente) rinomina(m_temporaneo + kPrecedente, m_percorso);
        else QFile::remove(m_percorso);
        sincronizzaCartella(QFileInfo(m_percorso).absolutePath());
        QFile::remove(m_temporaneo + kEsportazione);
    } else if (m_scritto) {
        QFile::remove(m_temporaneo);
    }
    m_aPosto = m_scritto = m_precedente = false;
}

void RiprendiEsportazioniInterrotte(bv::Connection& c, const QString& cartella, const QString& inCorso)
{
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) return;
    // Only the names this export gives its own files: a user's hidden files in the folder stay.
    static const QRegularExpression nome(u"^(\\..+\\.xml\\.[A-Za-z0-9]{6})(\\.precedente|\\.esportazione(\\.parziale)?)?$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QDateTime> temporanei;  // each attempt's stem, with its temporary's time when it is still there
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = nome.match(f.fileName());
        if (!m.hasMatch() || (!inCorso.isEmpty() && m.captured(1) == QFileInfo(inCorso).fileName())) continue;
        QDateTime& quando = temporanei[m.captured(1)];
        if (m.captured(2).isEmpty()) quando = f.lastModified().toUTC();
    }
    const QDateTime unMinutoFa = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const auto& [radice, quando] : temporanei) {
        const QString t = dir.filePath(radice);
        const QString precedente = t + kPrecedente, tentativo = t + kEsportazione;
        if (const std::optional<Tentativo> r = leggiTentativo(tentativo)) {
            const bool registrato =
                c.scalar(u"select Id from fatturaClienteInviato where Fattura_ID = ?"_s, {r->documento}).toLongLong() ==
                r->segno;
            // Not committed, and the temporary gone: the file in place is the attempt's.
            if (!registrato && !QFileInfo::exists(t)) {
                const QString percorso = dir.filePath(r->nomeFile);
                if (r->precedente) rinomina(precedente, percorso);
                else QFile::remove(percorso);
                sincronizzaCartella(dir.absolutePath());
            }
            QFile::remove(t);
        } else if (quando.isValid() && quando < unMinutoFa) {
            QFile::remove(t);
        }
        // Copies and records are written under the archive's lock, which the caller holds: any
        // left now belongs to an attempt that ended.
        QFile::remove(precedente);
        QFile::remove(tentativo);
        QFile::remove(t + kParziale);
    }
}
