#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <stdexcept>

// The barcode drawer of the label pictures: the 23 symbologies of the label form's type list, in
// its order (the position is what the options store as TipoCodiceBarre). zint encodes what it
// has; Code 128 in a forced subset and GS1-128 (FNC1 and the data, in one subset) are encoded here,
// since zint chooses its subsets by itself.
namespace codici_barre {

enum Simbologia : int {
    Code128A, Code128B, Code128C, Code39, Code39Extended, Code93, Code93Extended, Codabar,
    EAN128A, EAN128B, EAN128C, EAN13, EAN8, MSI, PostNet, UPC_A, UPC_E0, UPC_E1, UPC_Supp2,
    UPC_Supp5, Industrial25, Interleaved25, Matrix25,
    NumeroSimbologie
};

// The entries of the type list, "bcCode128A" … "bcCode_2_5_matrix".
const QStringList& nomi();

// The modules of a code: rows from top to bottom, each a run of modules (true = bar) and its share
// of the height. A linear code has one row; a height-modulated one (PostNet) has more.
struct Moduli {
    QList<QList<bool>> righe;
    QList<double> altezze;
    int larghezza() const { return righe.isEmpty() ? 0 : int(righe.first().size()); }
    // The top row as "1" and "0", for reading a code at a glance.
    QString testo(int riga = 0) const;
};

// A text the symbology cannot encode: `motivo` says why, in Italian.
struct CodiceNonValido : std::runtime_error {
    explicit CodiceNonValido(const QString& m) : std::runtime_error(m.toStdString()), motivo(m) {}
    QString motivo;
};

// The modules of `testo` in the symbology; throws CodiceNonValido.
Moduli codifica(int simbologia, const QString& testo);

// A white picture of `dimensione` with the code drawn from its top-left corner: every module the
// same whole number of pixels, as many as fit the width (at least one, the rest cut at the right
// edge), each row its share of the height; the code's spaces in `sfondo`.
QImage disegna(const Moduli& m, QSize dimensione, const QColor& barre = Qt::black, const QColor& sfondo = Qt::white);

// The preview's sample, "0000000000007", or where the symbology cannot hold it a sample of its own
// length and kind, so the preview always shows a code.
QString campione(int simbologia);

// The picture as PNG bytes (how label rows keep it) and back.
QByteArray png(const QImage& img);

}  // namespace codici_barre
