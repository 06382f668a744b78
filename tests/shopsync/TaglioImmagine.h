#pragma once
// A picture's upload cut short while the picture travels, as a shop's line cuts it, and the next
// upload: the same cases for every shop.
#include "LineaMuta.h"
#include "platform/Dataset.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/FileInviati.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "support/FtpServer.h"
#include "support/ScriptedDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace taglio {

// A large photograph's JPEG (some 10 MB: more than twice what a line holds in flight) whose
// copies stay well below a tenth of it.
inline void scriviFotoGrande(const QString& percorso)
{
    QImage foto(3000, 3000, QImage::Format_RGB32);
    QRandomGenerator caso(7);
    for (int y = 0; y < foto.height(); ++y) {
        auto* riga = reinterpret_cast<quint32*>(foto.scanLine(y));
        for (int x = 0; x < foto.width(); ++x) riga[x] = 0xFF000000u | (caso.generate() & 0xFFFFFFu);
    }
    ASSERT_TRUE(foto.save(percorso, "JPG", 95));
}

// The size of the copy of `foto` the program sends at larghezza x altezza.
inline qint64 dimensioneCopia(const QString& foto, int larghezza, int altezza)
{
    QTemporaryDir d;
    const QString copia = d.filePath(QStringLiteral("copia.jpg"));
    EXPECT_TRUE(shopsync::RidimensionaImmagine(foto, larghezza, altezza, copia));
    return QFileInfo(copia).size();
}

// What a shop's test tells: where the picture lands and how large each of its files is whole.
struct Negozio {
    QString locale;                                        // the picture on this computer
    QString remoto;                                        // its own file, on the server's disk
    std::function<std::vector<std::pair<QString, qint64>>()> interi;  // every file of it, on the server's disk
    std::function<void(int porta)> porta;                  // the options' FTP port, in the archive
    // "Upload Immagini" to the message `fine`; `senzaElenco`: the shop lacks the record of the
    // files sent and its user may not make it, which is said first.
    std::function<bool(const char* fine, bool senzaElenco)> upload;
    // The program started again with the shop's user one with the data rights alone, in a shop
    // without the record of the files sent; or the full one again.
    std::function<void(bool si)> soloDati;
    // The folder the program runs from (its record of the pictures sent).
    QString cartellaProgramma;
    // The shop names the picture's files by the id of the program's own row (PrestaShop's image):
    // whatever is there under those names is the program's, whichever record knows it.
    bool fileDellaRiga = false;
};

// The options' FTP server, as the user types it.
inline void serverFtp(const QString& host)
{
    shopsync::form_DB->Connessione.exec(QStringLiteral("update Opzioni set ftpHost = ?"), {host});
    shopsync::form_DB->TableOpzioni->requery();
}

// Stalls the data line a tenth into the picture's own file and silences the control line before
// pressing "Annulla", so the part stays on the server; the line then flows again.
inline void taglia(FtpServer& ftp, const Negozio& n, LineaMuta& linea, bool soliDati)
{
    const qint64 intera = QFileInfo(n.locale).size();
    const QString comando = ftp.root() + QStringLiteral(".linea");
    {
        QFile f(comando);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ferma " + QByteArray::number(intera / 10));
    }
    QTimer guarda;
    bool premuto = false;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        // A part of this upload: not the file an earlier one left whole.
        const qint64 ora = QFileInfo(n.remoto).size();
        if (premuto || ora < intera / 20 || ora >= intera / 2) return;
        premuto = true;
        linea.taci();
        QTest::mouseClick(shopsync::frmFtpUpload->avanzamento->btnAnnulla, Qt::LeftButton);
    });
    guarda.start(10);
    EXPECT_TRUE(n.upload("Upload annullato", soliDati));
    guarda.stop();
    EXPECT_TRUE(premuto);
    QFile::remove(comando);
    linea.riprendi();
}

// For each cut: the data line stalls a tenth into the picture's own file, and "Annulla" is
// pressed, the control line answering, or gone silent too (so nothing can be removed then), the
// latter also with a shop user who may make no table (so the shop cannot record the file). The
// run says it was cancelled; the next upload, on a line that flows, leaves every file of the
// picture whole and says so.
inline void provaTagli(FtpServer& ftp, const Negozio& n)
{
    const qint64 intera = QFileInfo(n.locale).size();
    const QString comando = ftp.root() + QStringLiteral(".linea");
    // The program reads the options it holds open again.
    auto porta = [&](int p) {
        n.porta(p);
        shopsync::form_DB->TableOpzioni->requery();
    };
    const struct {
        bool muta, soliDati;
    } casi[] = {{false, false}, {true, false}, {true, true}};
    for (const auto [muta, soliDati] : casi) {
        SCOPED_TRACE(muta ? "control line silent" : "data line stalled");
        SCOPED_TRACE(soliDati ? "shop user with data rights only" : "shop user with every right");
        if (soliDati) n.soloDati(true);
        for (const auto& [file, dimensione] : n.interi()) QFile::remove(file);
        LineaMuta linea(ftp.port());
        ASSERT_GT(linea.porta(), 0);
        porta(muta ? linea.porta() : ftp.port());
        {
            QFile f(comando);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ferma " + QByteArray::number(intera / 10));
        }
        // Once the stall holds the picture halfway.
        QTimer guarda;
        bool premuto = false;
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            if (premuto || QFileInfo(n.remoto).size() < intera / 20) return;
            premuto = true;
            if (muta) linea.taci();
            QTest::mouseClick(shopsync::frmFtpUpload->avanzamento->btnAnnulla, Qt::LeftButton);
        });
        guarda.start(10);
        EXPECT_TRUE(n.upload("Upload annullato", soliDati));
        guarda.stop();
        EXPECT_TRUE(premuto);
        EXPECT_LT(QFileInfo(n.remoto).size(), intera);
        EXPECT_EQ(QFileInfo::exists(n.remoto), muta);  // removed again where the line let it

        QFile::remove(comando);
        linea.riprendi();
        EXPECT_TRUE(n.upload("Trasferimento effettuato con successo !", soliDati));
        for (const auto& [file, dimensione] : n.interi()) EXPECT_EQ(QFileInfo(file).size(), dimensione) << qPrintable(file);
        QFile inviata(n.remoto), locale(n.locale);
        ASSERT_TRUE(inviata.open(QIODevice::ReadOnly) && locale.open(QIODevice::ReadOnly));
        EXPECT_TRUE(inviata.readAll() == locale.readAll());
        porta(ftp.port());
        if (soliDati) n.soloDati(false);
    }
}

// The record of the pictures sent rewritten as the program's previous version wrote it: each
// address "server:port/folder/name" as "user@server as typed:port/folder as walked/name" (the
// same, with the server typed as its address and a login folder at the root; a walk begun at the
// root marks its first folder "%2F"), a whole file's line without the file's identity.
inline void registroPrecedente(const QString& registro)
{
    const bool dallaRadice = shopsync::form_DB->TableOpzioni->fieldByName(QStringLiteral("ftpDirectory")).asString().startsWith(u'/');
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray testo;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        QList<QByteArray> c = riga.split(' ');
        if (c.size() >= 2) {
            QString indirizzo = QUrl::fromPercentEncoding(c[1]);
            if (dallaRadice) indirizzo.insert(indirizzo.indexOf(u'/') + 1, u"%2F"_qs);
            c[1] = QUrl::toPercentEncoding(FtpServer::user() + u'@' + indirizzo);
            if (c[0] == "F") c = c.mid(0, 5);
        }
        if (!riga.isEmpty()) testo += c.join(' ') + '\n';
    }
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

// The part a workstation cut and could not remove (a shop user with the data rights alone, so no
// record in the shop), met by an upload that this workstation's record does not tell of it: from
// another program folder, after the record was lost, with the server typed otherwise (which the
// record still knows), with the record as the previous version wrote it; or that this
// workstation's record knows as sent whole: another workstation cut the picture sent again from
// its own folder, or this one did while its record could not be written. Where a record knows the
// part, or the shop's record says the file is the program's (a user with every right), the picture
// goes whole (and wherever the file is the shop's row's own); where nothing tells whose the part
// is, it stays and the run, not "successo", names the picture.
inline void provaTagliAltrove(FtpServer& ftp, const Negozio& n)
{
    const qint64 intera = QFileInfo(n.locale).size();
    QByteArray originale;
    {
        QFile f(n.locale);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        originale = f.readAll();
    }
    const QString registro = QDir(n.cartellaProgramma).filePath(QStringLiteral("immagini-inviate.txt"));
    const QTemporaryDir altraCartella;
    const QString altroRegistro = altraCartella.filePath(QStringLiteral("immagini-inviate.txt"));
    const char* const successo = "Trasferimento effettuato con successo !";
    enum class Via { AltraCartella, SenzaRegistro, ServerScrittoAltrimenti, RegistroPrecedente, InteraTagliataAltrove, RegistroNonScritto, InteraAltrove };
    const struct {
        Via via;
        bool soloDati;
        const char* nome;
    } casi[] = {{Via::AltraCartella, true, "another program folder"},
                {Via::SenzaRegistro, true, "the record lost"},
                {Via::ServerScrittoAltrimenti, true, "the server typed as localhost"},
                {Via::RegistroPrecedente, true, "the record written by the previous version"},
                {Via::InteraTagliataAltrove, true, "sent whole here, cut by another workstation"},
                {Via::RegistroNonScritto, true, "sent whole here, cut in a run whose record could not be written"},
                {Via::InteraTagliataAltrove, false, "sent whole here, cut by another workstation, a shop user with every right"},
                {Via::InteraAltrove, true, "sent whole here, the current picture sent whole by another workstation"},
                {Via::InteraAltrove, false, "sent whole here, the current picture sent whole by another workstation, a shop user with every right"}};
    const auto salvataDiNuovo = [&] {
        QFile f(n.locale);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(4096, '\0'));
    };
    bool soloDati = false;
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        if (k.soloDati != soloDati) n.soloDati(soloDati = k.soloDati);
        for (const auto& [file, dimensione] : n.interi()) QFile::remove(file);
        LineaMuta linea(ftp.port());
        ASSERT_GT(linea.porta(), 0);
        n.porta(linea.porta());
        shopsync::form_DB->TableOpzioni->requery();
        if (k.via == Via::InteraAltrove) {
            // Sent whole here; it leaves the server, the other workstation sends it whole, the photo is
            // saved again and the other workstation sends it whole again: the file there is the picture,
            // and this workstation's next upload says so and sends nothing.
            EXPECT_TRUE(n.upload(successo, soloDati));
            for (const auto& [file, dimensione] : n.interi()) QFile::remove(file);
            shopsync::invii::conservaIn(altroRegistro);
            EXPECT_TRUE(n.upload(successo, soloDati));
            salvataDiNuovo();
            EXPECT_TRUE(n.upload(successo, soloDati));
            shopsync::invii::conservaIn(registro);
            const QDateTime ieri = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 86400);
            for (const auto& [file, dimensione] : n.interi()) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly) && f.setFileTime(ieri, QFileDevice::FileModificationTime)) << qPrintable(file);
            }
            EXPECT_TRUE(n.upload(successo, soloDati));
            for (const auto& [file, dimensione] : n.interi()) EXPECT_EQ(QFileInfo(file).lastModified(), ieri) << qPrintable(file);
            EXPECT_EQ(QFileInfo(n.remoto).size(), QFileInfo(n.locale).size());
        } else if (k.via == Via::InteraTagliataAltrove || k.via == Via::RegistroNonScritto) {
            EXPECT_TRUE(n.upload(successo, soloDati));
            if (k.via == Via::InteraTagliataAltrove) {
                // It leaves the server (a reset, a clean-up); the other workstation sends it whole.
                for (const auto& [file, dimensione] : n.interi()) QFile::remove(file);
                shopsync::invii::conservaIn(altroRegistro);
                EXPECT_TRUE(n.upload(successo, soloDati));
            } else {
                // The record, read at the start, cannot be written from now on: told once.
                ASSERT_TRUE(QFile::rename(registro, registro + u".salvato"_qs));
                ASSERT_TRUE(QDir().mkdir(registro));
                ScriptedDialogs avviso;
                avviso.expectMessage(QStringLiteral("impossibile annotare"));
                shopsync::invii::annota(u"altrove:21/x.jpg"_qs, {}, ClienteFtp::Evento::Tolto);
            }
            // The photo saved again, of another size.
            salvataDiNuovo();
        }
        if (k.via != Via::InteraAltrove) {
            taglia(ftp, n, linea, soloDati);
            const qint64 parte = QFileInfo(n.remoto).size();
            ASSERT_GT(parte, 0);
            ASSERT_LT(parte, QFileInfo(n.locale).size());
            switch (k.via) {
            case Via::AltraCartella:
                shopsync::invii::conservaIn(altroRegistro);
                break;
            case Via::SenzaRegistro:
                ASSERT_TRUE(QFile::remove(registro));
                shopsync::invii::conservaIn(registro);
                break;
            case Via::ServerScrittoAltrimenti:
                serverFtp(QStringLiteral("localhost"));
                break;
            case Via::RegistroPrecedente:
                registroPrecedente(registro);
                shopsync::invii::conservaIn(registro);
                break;
            case Via::InteraTagliataAltrove:
                shopsync::invii::conservaIn(registro);
                break;
            case Via::RegistroNonScritto:
                ASSERT_TRUE(QDir().rmdir(registro));
                ASSERT_TRUE(QFile::rename(registro + u".salvato"_qs, registro));
                shopsync::invii::conservaIn(registro);
                break;
            }
            const bool nota = k.via == Via::ServerScrittoAltrimenti || k.via == Via::RegistroPrecedente || !k.soloDati || n.fileDellaRiga;
            if (nota) {
                EXPECT_TRUE(n.upload(successo, soloDati));
                for (const auto& [file, dimensione] : n.interi())
                    if (file != n.remoto) EXPECT_EQ(QFileInfo(file).size(), dimensione) << qPrintable(file);
                QFile inviata(n.remoto), locale(n.locale);
                ASSERT_TRUE(inviata.open(QIODevice::ReadOnly) && locale.open(QIODevice::ReadOnly));
                EXPECT_TRUE(inviata.readAll() == locale.readAll());
            } else {
                const QByteArray avviso = QStringLiteral("non sono state inviate: sul server c'è già un file con lo stesso nome").toUtf8();
                EXPECT_TRUE(n.upload(avviso.constData(), soloDati));
                EXPECT_EQ(QFileInfo(n.remoto).size(), parte);
                // Named, by its file on this computer.
                EXPECT_TRUE(n.upload(QDir::toNativeSeparators(n.locale).toUtf8().constData(), soloDati));
            }
        }
        serverFtp(QStringLiteral("127.0.0.1"));
        shopsync::invii::conservaIn(registro);
        n.porta(ftp.port());
        shopsync::form_DB->TableOpzioni->requery();
        QFile f(n.locale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(originale);
    }
    ASSERT_EQ(QFileInfo(n.locale).size(), intera);
    n.soloDati(false);
}

}  // namespace taglio
