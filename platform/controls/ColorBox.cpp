/*
 * Fills a combo box with the fixed colours of kColori, each with a small swatch and its Windows
 * value as item data. Selection goes by that value, not by name or position, so the two entries
 * named "Verde acqua" stay distinct.
 */
#include "platform/controls/ColorBox.h"

#include <QPixmap>

namespace bv {

namespace {

struct Voce {
    const char* nome;
    int r, g, b;
};

// Two entries carry the same name, as in the list the users know.
constexpr Voce kColori[] = {
    {"Nero", 0, 0, 0},           {"Marrone", 128, 0, 0},     {"Verde", 0, 128, 0},     {"Oliva", 128, 128, 0},
    {"Blu marino", 0, 0, 128},   {"Viola", 128, 0, 128},     {"Verde acqua", 0, 128, 128}, {"Grigio", 128, 128, 128},
    {"Argento", 192, 192, 192},  {"Rosso", 255, 0, 0},       {"Verde lime", 0, 255, 0}, {"Giallo", 255, 255, 0},
    {"Blu", 0, 0, 255},          {"Fucsia", 255, 0, 255},    {"Verde acqua", 0, 255, 255}, {"Bianco", 255, 255, 255},
};

}  // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const Voce& v : kColori) {
        const QColor c(v.r, v.g, v.b);
        QPixmap swatch(16, 12);
        swatch.fill(c);
        addItem(QIcon(swatch), QString::fromUtf8(v.nome), valoreWindows(c));
    }
    setMaxVisibleItems(16);
    setCurrentIndex(0);
}

int ColorBox::selected() const
{
    return currentIndex() < 0 ? m_fuoriLista : currentData().toInt();
}

// A value the list lacks gives index -1, and selected() then returns the kept number: 255 picks
// "Rosso", 254 shows nothing but still reads back as 254.
void ColorBox::setSelected(int colour)
{
    m_fuoriLista = colour;
    setCurrentIndex(findData(colour));
}

}  // namespace bv
