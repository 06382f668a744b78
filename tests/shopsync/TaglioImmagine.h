#pragma once
// A picture's upload cut short while the picture travels, as a shop's line cuts it, and the next
// upload: the same cases for every shop.
#include "LineaMuta.h"
#include "platform/Dataset.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "support/FtpServer.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
};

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

}  // namespace taglio
