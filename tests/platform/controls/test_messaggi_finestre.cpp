// The dialog service's boxes as a user sees them: on a 1366×768 screen of its own (Xvfb) under a
// window manager (openbox), measured once each box has settled, and answered by a click or a key.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/DialogService.h"

using namespace Qt::StringLiterals;

namespace {

// The bar's title face of the window manager's configuration below.
constexpr const char* kFontTitolo = "sans";
constexpr int kPuntiTitolo = 8;

// A display and a window manager of the test's own, ended with it.
class SchermoConFinestre {
public:
    SchermoConFinestre()
    {
        m_xvfb.setProgram(u"Xvfb"_s);
        // Xvfb chooses a free display and writes its number: no display of the machine's is met.
        m_xvfb.setArguments({u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1366x768x24"_s, u"-dpi"_s, u"96"_s,
                             u"-nolisten"_s, u"tcp"_s});
        m_xvfb.start();
        QDeadlineTimer limite(20000);
        QByteArray numero;
        while (!limite.hasExpired() && !numero.contains('\n') && m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.waitForReadyRead(200);
            numero += m_xvfb.readAllStandardOutput();
        }
        if (!numero.contains('\n')) return;
        m_display = u":"_s + QString::fromLatin1(numero.trimmed());

        for (const char* d : {"home", "config", "runtime", "cache", "data"}) {
            QDir().mkpath(m_cartella.filePath(QLatin1String(d)));
            QFile::setPermissions(m_cartella.filePath(QLatin1String(d)),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_ambiente = QProcessEnvironment::systemEnvironment();
        m_ambiente.insert(u"DISPLAY"_s, m_display);
        m_ambiente.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        m_ambiente.insert(u"HOME"_s, m_cartella.filePath(u"home"_s));
        m_ambiente.insert(u"XDG_CONFIG_HOME"_s, m_cartella.filePath(u"config"_s));
        m_ambiente.insert(u"XDG_RUNTIME_DIR"_s, m_cartella.filePath(u"runtime"_s));
        m_ambiente.insert(u"XDG_CACHE_HOME"_s, m_cartella.filePath(u"cache"_s));
        m_ambiente.insert(u"XDG_DATA_HOME"_s, m_cartella.filePath(u"data"_s));
        m_ambiente.remove(u"QT_SCALE_FACTOR"_s);
        m_ambiente.remove(u"QT_FONT_DPI"_s);

        // Openbox as it ships: its theme, its bar (icon, title, three buttons), its title face.
        const QString rc = m_cartella.filePath(u"rc.xml"_s);
        QFile f(rc);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><theme><name>Clearlooks</name>"
                               "<titleLayout>NLIMC</titleLayout>"
                               "<font place=\"ActiveWindow\"><name>%1</name><size>%2</size><weight>bold</weight></font>"
                               "<font place=\"InactiveWindow\"><name>%1</name><size>%2</size><weight>bold</weight></font>"
                               "</theme></openbox_config>\n")
                    .arg(QLatin1String(kFontTitolo))
                    .arg(kPuntiTitolo)
                    .toUtf8());
        f.close();
        const QString pronto = m_cartella.filePath(u"pronto"_s);
        m_openbox.setProcessEnvironment(m_ambiente);
        m_openbox.start(u"openbox"_s, {u"--config-file"_s, rc, u"--sm-disable"_s, u"--startup"_s,
                                       u"touch "_s + pronto});
        // Managing windows once its start-up command has run.
        while (!limite.hasExpired() && !QFileInfo::exists(pronto) && m_openbox.state() != QProcess::NotRunning)
            m_openbox.waitForFinished(100);
        m_pronto = QFileInfo::exists(pronto);
    }

    ~SchermoConFinestre()
    {
        for (QProcess* p : {&m_openbox, &m_xvfb}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    bool pronto() const { return m_pronto; }
    QString descrizione() { return QString::fromLocal8Bit(m_xvfb.readAllStandardError() + m_openbox.readAllStandardError()); }

    // Runs the box program on the cases; its results, or an empty list (`errori` says why).
    QJsonArray mostra(const QJsonArray& casi, QString& errori)
    {
        const QString ingresso = m_cartella.filePath(u"casi.json"_s), uscita = m_cartella.filePath(u"esiti.json"_s);
        QFile f(ingresso);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(QJsonDocument(casi).toJson());
        f.close();
        // BRENVOLT_FOTO_MESSAGGI names a folder for the screen of each box, to look at.
        const QString foto = qEnvironmentVariable("BRENVOLT_FOTO_MESSAGGI", u"-"_s);
        QProcess p;
        p.setProcessEnvironment(m_ambiente);
        p.start(QCoreApplication::applicationDirPath() + u"/messaggi_finestra"_s,
                {ingresso, uscita, foto, QLatin1String(kFontTitolo), QString::number(kPuntiTitolo)});
        const bool finito = p.waitForFinished(180000);
        errori = QString::fromLocal8Bit(p.readAllStandardError());
        if (!finito) {
            p.kill();
            p.waitForFinished(5000);
            errori += u"\n(the boxes did not end within three minutes)"_s;
            return {};
        }
        if (p.exitCode() != 0) return {};
        QFile r(uscita);
        if (!r.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(r.readAll()).array();
    }

private:
    QTemporaryDir m_cartella;
    QProcess m_xvfb, m_openbox;
    QString m_display;
    QProcessEnvironment m_ambiente;
    bool m_pronto = false;
};

QRect rettangolo(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return a.size() == 4 ? QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()) : QRect();
}

std::string testo(const QRect& r)
{
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

struct Caso {
    const char* nome;
    const char* tipo;  // messaggio, input, scelta
    const char* titolo;
    QString testo;
    int pulsanti;
    const char* premi;  // a button's text, or "Invio", "Esc"
    QJsonValue risposta;
    bool scorre = false;  // longer than the screen: the text scrolls inside the box
    bv::MsgIcon icona = bv::MsgIcon::Warning;
};

QString elencoImmagini()
{
    QString t = u"Le seguenti immagini non sono state inviate:\n"_s;
    for (int i = 1; i <= 80; ++i)
        t += u"\n"_s + QStringLiteral("articolo-%1_fronte.jpg: il server non ha risposto entro il tempo previsto")
                             .arg(i, 5, 10, QLatin1Char('0'));
    return t;
}

// Every box is read whole: its title within the bar of its frame (the title in the bar's face, beside
// the bar's icon and three buttons, each about as wide as the bar is tall), its text unwrapped or
// wrapped within the box and shown whole, or, past the screen, scrolling inside it; the box and every
// button within the screen; the answer the one clicked or keyed.
TEST(MessaggiFinestre, OgniBoxSiLeggeIntero)
{
    SchermoConFinestre schermo;
    ASSERT_TRUE(schermo.pronto()) << qPrintable(schermo.descrizione());

    using namespace bv;
    const Caso casi[] = {
        {"breve", "messaggio", "Messaggio di avviso", u"Salvato."_s, mbOK, "OK", mbOK},
        {"pagamento", "messaggio", "Messaggio di avviso", u"Attenzione manca la Modalità di pagamento"_s, mbOK, "Invio",
         mbOK},
        {"lungo", "messaggio", "Archivio occupato",
         u"L'archivio \"/home/negozio/Documenti/Brenvolt/archivio.mdb\" è occupato: un'altra postazione vi sta "
         "scrivendo e non lo ha ancora liberato. L'avvio attende che finisca; i dati già salvati non cambiano.\n"
         "Riprovare ora?"_s,
         mbRetry | mbCancel, "Riprova", mbRetry},
        {"righe", "messaggio", "Messaggio di errore",
         u"Righe senza aliquota:\nriga 1: Sedia da ufficio\nriga 2: Scrivania\nriga 3: Lampada\n\nSalvare comunque?"_s,
         mbYes | mbNo, "No", mbNo},
        // No icon, and a box as wide as its longest line, a path: no line wraps, nothing scrolls.
        {"percorso", "messaggio", "Brenvolt", u"File di Help non Trovato\n/tmp/messaggi_prog/bin/Brenvolt.chm"_s, mbOK,
         "OK", mbOK, false, MsgIcon::None},
        {"titoloLungo", "messaggio",
         "Attenzione: il documento è stato esportato e il file inviato al Sistema di Interscambio riporta questi dati",
         u"Modificare comunque?"_s, mbYes | mbNo, "Esc", mbNo},
        {"elenco", "messaggio", "Messaggio di avviso", elencoImmagini(), mbOK, "OK", mbOK, true},
        {"input", "input", "Password del database del negozio online", u"Password:"_s, 0, "OK", u"segreta"_s},
        {"scelta", "scelta", "Più articoli hanno questo codice a barre: scegliere quello da vendere",
         u"Articolo:"_s, 0, "OK", 0},
    };
    QJsonArray richiesta;
    for (const Caso& c : casi)
        richiesta.append(QJsonObject{{u"nome"_s, QLatin1String(c.nome)},
                                     {u"tipo"_s, QLatin1String(c.tipo)},
                                     {u"titolo"_s, QString::fromUtf8(c.titolo)},
                                     {u"testo"_s, c.testo},
                                     {u"icona"_s, int(c.icona)},
                                     {u"pulsanti"_s, c.pulsanti},
                                     {u"valore"_s, u"segreta"_s},
                                     {u"voci"_s, QJsonArray{u"SED01 Sedia da ufficio"_s, u"SED02 Sedia pieghevole"_s}},
                                     {u"premi"_s, QLatin1String(c.premi)}});
    QString errori;
    const QJsonArray esiti = schermo.mostra(richiesta, errori);
    ASSERT_EQ(esiti.size(), qsizetype(std::size(casi))) << qPrintable(errori);

    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        const QJsonObject e = esiti[qsizetype(i)].toObject();
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(e[u"assestato"_s].toBool())
            << "still moving after " << e[u"attesaMs"_s].toInt() << " ms\n" << qPrintable(errori.right(3000));
        const QRect video = rettangolo(e[u"schermo"_s]), cornice = rettangolo(e[u"cornice"_s]),
                    finestra = rettangolo(e[u"finestra"_s]);
        EXPECT_TRUE(video.contains(cornice)) << testo(cornice) << " on " << testo(video);
        const int barra = finestra.top() - cornice.top();
        EXPECT_GT(barra, 10) << "no frame of the window manager: " << testo(cornice);
        const int titolo = e[u"larghezzaTitolo"_s].toInt() + 4 * barra + 12;
        EXPECT_GE(cornice.width(), titolo) << "the title needs " << titolo << " px";

        ASSERT_TRUE(e[u"testoTrovato"_s].toBool());
        const QRect etichetta = rettangolo(e[u"testo"_s]), mostrato = rettangolo(e[u"testoMostrato"_s]);
        EXPECT_TRUE(finestra.contains(mostrato)) << testo(mostrato);
        EXPECT_GE(etichetta.width(), e[u"larghezzaNecessaria"_s].toInt());
        EXPECT_GE(etichetta.height(), e[u"altezzaNecessaria"_s].toInt());
        EXPECT_FALSE(e[u"scorreOrizzontale"_s].toBool());
        EXPECT_EQ(e[u"scorreVerticale"_s].toBool(), c.scorre);
        if (c.scorre) {
            EXPECT_EQ(mostrato.width(), etichetta.width());  // every line whole across, scrolled down
        } else {
            EXPECT_EQ(mostrato, etichetta) << testo(mostrato) << " of " << testo(etichetta);
        }

        const QJsonArray pulsanti = e[u"pulsanti"_s].toArray();
        EXPECT_FALSE(pulsanti.isEmpty());
        for (const QJsonValue p : pulsanti) {
            const QRect r = rettangolo(p[u"rettangolo"_s]);
            EXPECT_EQ(rettangolo(p[u"mostrato"_s]), r) << qPrintable(p[u"testo"_s].toString());
            EXPECT_TRUE(video.contains(r)) << qPrintable(p[u"testo"_s].toString()) << " " << testo(r);
        }
        EXPECT_EQ(e[u"risposta"_s], c.risposta);
    }
}

}  // namespace
