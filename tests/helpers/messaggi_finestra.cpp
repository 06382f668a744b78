// The dialog service's boxes shown under a real display and window manager, as a user sees them:
// messaggi_finestra <cases.json> <results.json> <screenshots folder, or "-"> <title font> <title size>.
// Each case ({"nome", "tipo": messaggio|input|scelta, "titolo", "testo", "icona", "pulsanti", "valore",
// "voci", "premi": the button's text, or "Invio"/"Esc"}) is shown through the Qt dialog service over a
// maximised window of the program's; once the box has settled (the window manager's frame on it and
// its size still for a while, within a bound) it is measured, photographed and answered by a click or
// a key. The results: one object a case, what was measured and the answer.
#include "platform/controls/DialoghiQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QJsonArray rettangolo(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Where X shows the box, asked of the X server itself rather than of Qt's copy of it: the window
// manager's frame (the outermost window below the root that holds the box; empty while there is
// none) and the box's own window, in the root's coordinates.
struct SuSchermo {
    QRect cornice, finestra;
    bool operator==(const SuSchermo&) const = default;
};

SuSchermo suSchermo(QWidget* box)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t* c = x11->connection();
    const auto finestra = xcb_window_t(box->winId());
    xcb_window_t cima = finestra, radice = 0;
    for (;;) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, cima), nullptr);
        if (!t) return {};
        radice = t->root;
        const xcb_window_t padre = t->parent;
        std::free(t);
        if (padre == radice || padre == XCB_NONE) break;
        cima = padre;
    }
    SuSchermo s;
    const auto rettangoloX = [&](xcb_window_t w) {
        QRect r;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        xcb_translate_coordinates_reply_t* o =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, radice, 0, 0), nullptr);
        if (g && o) r = QRect(o->dst_x, o->dst_y, g->width, g->height);
        std::free(g);
        std::free(o);
        return r;
    };
    s.finestra = rettangoloX(finestra);
    if (cima != finestra) s.cornice = rettangoloX(cima);
    return s;
}

// A widget of the box in the root's coordinates, and the part of it shown: its rectangle cut by
// every widget it sits in.
QRect globale(const QWidget* w, const QWidget* box, const QRect& finestra)
{
    return QRect(finestra.topLeft() + w->mapTo(box, QPoint(0, 0)), w->size());
}

QRect mostrato(const QWidget* w, const QWidget* box, const QRect& finestra)
{
    QRect r = globale(w, box, finestra);
    for (const QWidget* p = w == box ? nullptr : w->parentWidget(); p; p = p == box ? nullptr : p->parentWidget())
        r &= globale(p, box, finestra);
    return r;
}

struct Attesa {
    SuSchermo ultima;
    QElapsedTimer ferma, totale;
};

// What the user sees of the box, measured.
QJsonObject misura(QWidget* box, const QJsonObject& caso, const QFont& fontTitolo, bool assestato, qint64 attesa,
                   const SuSchermo& x)
{
    QJsonObject r;
    r[u"nome"] = caso[u"nome"];
    r[u"assestato"] = assestato;
    r[u"attesaMs"] = attesa;
    r[u"schermo"] = rettangolo(box->screen()->geometry());
    r[u"cornice"] = rettangolo(x.cornice);
    r[u"finestra"] = rettangolo(x.finestra);
    r[u"titoloMostrato"] = box->windowTitle();
    r[u"larghezzaTitolo"] = QFontMetrics(fontTitolo).horizontalAdvance(box->windowTitle());
    const QString testo = caso[u"testo"].toString();
    QLabel* etichetta = nullptr;
    for (QLabel* l : box->findChildren<QLabel*>())
        if (l->text() == testo) etichetta = l;
    r[u"testoTrovato"] = etichetta != nullptr;
    if (etichetta) {
        r[u"testo"] = rettangolo(globale(etichetta, box, x.finestra));
        r[u"testoMostrato"] = rettangolo(mostrato(etichetta, box, x.finestra));
        // What the text takes at the width it has: wrapped, its height; else its one line's width.
        r[u"aCapo"] = etichetta->wordWrap();
        r[u"altezzaNecessaria"] = etichetta->wordWrap() ? etichetta->heightForWidth(etichetta->width())
                                                         : etichetta->sizeHint().height();
        r[u"larghezzaNecessaria"] = etichetta->wordWrap() ? etichetta->minimumSizeHint().width()
                                                           : etichetta->sizeHint().width();
        // A text in a scroll area sits on its viewport.
        QWidget* sopra = etichetta->parentWidget();
        auto* area = qobject_cast<QScrollArea*>(sopra ? sopra->parentWidget() : nullptr);
        r[u"scorreVerticale"] = area && area->verticalScrollBar()->isVisible();
        r[u"scorreOrizzontale"] = area && area->horizontalScrollBar()->isVisible();
        if (area) r[u"areaMostrata"] = rettangolo(mostrato(area->viewport(), box, x.finestra));
    }
    QJsonArray pulsanti;
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        pulsanti.append(QJsonObject{{u"testo"_s, b->text()},
                                    {u"rettangolo"_s, rettangolo(globale(b, box, x.finestra))},
                                    {u"mostrato"_s, rettangolo(mostrato(b, box, x.finestra))}});
    }
    r[u"pulsanti"] = pulsanti;
    return r;
}

// Answers the box as the case says: a click on the button of that text, or a key.
void rispondi(QWidget* box, const QString& premi)
{
    if (premi == u"Invio") {
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        return;
    }
    if (premi == u"Esc") {
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        return;
    }
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == premi) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    std::fprintf(stderr, "no button \"%s\"\n", qPrintable(premi));
    box->close();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    if (argc < 6) return 2;
    QFile ingresso(QString::fromLocal8Bit(argv[1]));
    if (!ingresso.open(QIODevice::ReadOnly)) return 2;
    const QJsonArray casi = QJsonDocument::fromJson(ingresso.readAll()).array();
    const QString foto = QString::fromLocal8Bit(argv[3]);
    QFont fontTitolo(QString::fromLocal8Bit(argv[4]));
    fontTitolo.setPointSizeF(QString::fromLocal8Bit(argv[5]).toDouble());
    fontTitolo.setBold(true);

    // The boxes come over the program's window, as they do in the program: maximised and active.
    QWidget programma;
    programma.setWindowTitle(u"Brenvolt - Rossi Srl"_s);
    programma.showMaximized();
    if (!QTest::qWaitForWindowActive(&programma, 10000)) std::fprintf(stderr, "the program's window never became active\n");

    bv::QtDialogService qt;
    QJsonArray risultati;
    for (const QJsonValue v : casi) {
        const QJsonObject caso = v.toObject();
        QJsonObject esito;
        Attesa a;
        a.totale.start();
        a.ferma.start();
        QTimer sonda;
        sonda.setInterval(50);
        QObject::connect(&sonda, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
            // Settled: the window manager's frame is on it and neither its size nor its frame has
            // moved for a second and a half (a layout request of Qt's comes within one); 15 s at most.
            const SuSchermo ora = suSchermo(box);
            if (!(ora == a.ultima)) {
                a.ultima = ora;
                a.ferma.restart();
            }
            // What Qt has laid out is on the screen too: its size is the window's.
            const bool assestato = !ora.cornice.isEmpty() && ora.finestra.size() == box->size() && a.ferma.elapsed() >= 1500;
            if (!assestato && a.totale.elapsed() < 15000) return;
            sonda.stop();
            esito = misura(box, caso, fontTitolo, assestato, a.totale.elapsed(), ora);
            if (!foto.isEmpty() && foto != u"-")
                box->screen()->grabWindow(0).save(foto + u'/' + caso[u"nome"].toString() + u".png"_s);
            rispondi(box, caso[u"premi"].toString());
        });
        sonda.start();
        const QString tipo = caso[u"tipo"].toString();
        const QString titolo = caso[u"titolo"].toString(), testo = caso[u"testo"].toString();
        if (tipo == u"input") {
            const auto scritto = qt.input(titolo, testo, caso[u"valore"].toString());
            esito[u"risposta"] = scritto ? QJsonValue(*scritto) : QJsonValue();
        } else if (tipo == u"scelta") {
            QStringList voci;
            for (const QJsonValue x : caso[u"voci"].toArray()) voci << x.toString();
            const auto scelta = qt.choice(titolo, testo, voci);
            esito[u"risposta"] = scelta ? QJsonValue(*scelta) : QJsonValue(-1);
        } else {
            esito[u"risposta"] = qt.message(testo, titolo, bv::MsgIcon(caso[u"icona"].toInt()), caso[u"pulsanti"].toInt());
        }
        sonda.stop();
        risultati.append(esito);
    }
    QFile uscita(QString::fromLocal8Bit(argv[2]));
    if (!uscita.open(QIODevice::WriteOnly)) return 3;
    uscita.write(QJsonDocument(risultati).toJson());
    return 0;
}
