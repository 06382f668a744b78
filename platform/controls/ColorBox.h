#pragma once
#include <QComboBox>

namespace bv {

// The sixteen standard colours under their Italian names, the first one chosen at the start. The
// values are Windows colours (red + 256 × green + 65536 × blue), as the archive stores them.
// The customer detail and the label pictures show the same list.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int Bianco = 16777215;

    explicit ColorBox(QWidget* parent = nullptr);

    // The chosen colour; a colour given that is not in the list stays the value until one is chosen.
    int selected() const;
    void setSelected(int colour);

    static int valoreWindows(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
    static QColor daValoreWindows(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

private:
    int m_fuoriLista = 0;
};

}  // namespace bv
