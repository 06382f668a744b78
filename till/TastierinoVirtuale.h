#pragma once
#include <QGroupBox>

// The on-screen keypad "Tastierino Virtuale" of the till's windows: it types into the edit field
// of its window that has the focus, as the keyboard would (a digit or the decimal comma at the
// end, "Delete" the last character, "Canc" the first, "Azzera" all). Its buttons never take the
// focus. Any other control with the focus (a grid, a check box, a drop-down) is left alone.
class TastierinoVirtuale : public QGroupBox {
    Q_OBJECT
public:
    explicit TastierinoVirtuale(QWidget* parent = nullptr);

signals:
    // A button acted on a field (the window marks its record as modified).
    void premuto();

private:
    void tasto(const QString& nome);
};
