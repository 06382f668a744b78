/*
 * Turns clicks on a grid of buttons into synthetic key events, so the focused line edit applies
 * its own validator and signals as for typing. The buttons share one slot, which receives the
 * key's name, places the cursor and sends a press and a release. The window's focus is looked up
 * at each click, and no field is remembered.
 */
#include "TastierinoVirtuale.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

void premi(QWidget* campo, int tasto, const QString& testo = {})
{
    QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(campo, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QApplication::sendEvent(campo, &su);
}

}  // namespace

TastierinoVirtuale::TastierinoVirtuale(QWidget* parent) : QGroupBox(u"Tastierino Virtuale"_s, parent)
{
    setObjectName(u"TastierinoVirtuale"_s);
    auto* g = new QGridLayout(this);
    const QStringList tasti{u"7"_s, u"8"_s, u"9"_s, u"4"_s, u"5"_s, u"6"_s, u"1"_s, u"2"_s, u"3"_s,
                            u"0"_s, u"Virgola"_s, u"Delete"_s, u"Canc"_s, u"Azzera"_s};
    for (int i = 0; i < tasti.size(); ++i) {
        const QString& t = tasti.at(i);
        auto* b = new QPushButton(t == u"Virgola"_s ? u","_s : t, this);
        b->setObjectName(u"btnTastierino"_s + t);
        // A button that took the focus would itself become window()->focusWidget(), and tasto
        // would find no line edit to type into.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(38);
        b->setMinimumWidth(52);
        b->setMaximumWidth(i == 13 ? 112 : 56);
        connect(b, &QPushButton::clicked, this, [this, t] { tasto(t); });
        // Twelve keys fill rows 0 to 3; in row 4 "Canc" (12) gets column 0 and "Azzera" (13)
        // columns 1 and 2.
        if (i < 12) g->addWidget(b, i / 3, i % 3);
        else g->addWidget(b, 4, (i - 12) * 2 - (i - 12), 1, i == 13 ? 2 : 1);
    }
}

void TastierinoVirtuale::tasto(const QString& nome)
{
    auto* campo = qobject_cast<QLineEdit*>(window()->focusWidget());
    if (!campo || campo->isReadOnly()) return;
    if (nome == u"Delete"_s) {
        campo->end(false);
        premi(campo, Qt::Key_Backspace);
    } else if (nome == u"Canc"_s) {
        // Forward delete from the start: 125 becomes 25.
        campo->home(false);
        premi(campo, Qt::Key_Delete);
        campo->end(false);
    } else if (nome == u"Azzera"_s) {
        campo->selectAll();
        premi(campo, Qt::Key_Delete);
    } else {
        campo->end(false);
        if (nome == u"Virgola"_s) premi(campo, Qt::Key_Comma, u","_s);
        else premi(campo, Qt::Key_0 + nome.toInt(), nome);
    }
    emit premuto();
}
