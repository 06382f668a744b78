#pragma once
#include "platform/DialogService.h"

#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace bv {

// A message read whole: its title in the window's bar, its text wrapped beside the icon and, when
// it is longer than the screen holds, scrolled inside the box while the buttons stay on screen.
// The box works out its size once, from its title, its text and its screen, and keeps it: no
// later layout request brings back an earlier guess.
class BoxMessaggio : public QDialog {
    Q_OBJECT
public:
    // `buttons`: MsgButton bits; none gives "OK". The first present, in the order OK, Sì, No,
    // Interrompi, Riprova, Ignora, Annulla, is the default one.
    BoxMessaggio(MsgIcon icon, const QString& caption, const QString& text, int buttons, QWidget* owner = nullptr);

    // The button chosen (a MsgButton bit); Escape and the close box choose the box's escape button:
    // "Annulla", a lone button, else the one "Interrompi" or "No".
    int risposta() const { return m_risposta; }

    QLabel* testo() const { return m_testo; }
    QScrollArea* area() const { return m_area; }
    QList<QAbstractButton*> pulsanti() const;
    QAbstractButton* pulsante(int bit) const;

    void reject() override;

    // How wide a window must be for `caption` to show whole in its bar: the title in a bold face, a
    // little larger than the program's (a window manager's is often so), with the bar's icon and buttons.
    static int larghezzaTitolo(const QWidget& w, const QString& caption);

private:
    void dimensiona();

    QHBoxLayout* m_riga = nullptr;  // the icon and the text
    QLabel* m_icona = nullptr;
    QLabel* m_testo = nullptr;
    QScrollArea* m_area = nullptr;
    QDialogButtonBox* m_barra = nullptr;
    QList<std::pair<int, QAbstractButton*>> m_pulsanti;
    int m_escape = 0;   // the bit Escape chooses; 0: none
    int m_risposta = 0;
    int m_ripiego = mbCancel;
};

}  // namespace bv
