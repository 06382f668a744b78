/*
 * Sums a report's rows by description and draws the quantities as a bar chart image. The first
 * function returns a small table with the description in column 0, the quantity in column 1 and,
 * when the source has one, the value in column 2. The second reads columns 0 and 1 by position, so
 * a table passed to it must keep that order.
 */
#include "Grafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QRegularExpression>
#include <QValueAxis>

#include <map>

namespace vorlen {

Tabella riepilogoPerArticolo(const Tabella& righe)
{
    const int descrizione = int(righe.colonne.indexOf(QRegularExpression(QStringLiteral("^Descrizione$"),
                                                                          QRegularExpression::CaseInsensitiveOption)));
    const int um = int(righe.colonne.indexOf(QRegularExpression(QStringLiteral("^Um$"),
                                                                 QRegularExpression::CaseInsensitiveOption)));
    const int valore = int(righe.colonne.indexOf(QRegularExpression(QStringLiteral("^ValoreTotale$"),
                                                                     QRegularExpression::CaseInsensitiveOption)));
    Tabella t;
    t.colonne << QStringLiteral("Descrizione") << QStringLiteral("Quantità");
    t.tipi = {QMetaType::QString, QMetaType::Double};
    if (valore >= 0) {
        t.colonne << QStringLiteral("Valore");
        t.tipi.push_back(QMetaType::Double);
    }
    // Without descriptions there is nothing to group by, and the result has its headings but no
    // rows.
    if (descrizione < 0) return t;

    std::map<QString, size_t> posizione;
    for (const auto& r : righe.righe) {
        const QString d = r[size_t(descrizione)].toString();
        // The map gives each description the index of its row, so the result keeps the order of
        // first appearance: A, B, A gives A in row 0 and B in row 1.
        auto [it, nuovo] = posizione.try_emplace(d, t.righe.size());
        if (nuovo) {
            std::vector<QVariant> riga{d, 0.0};
            if (valore >= 0) riga.push_back(0.0);
            t.righe.push_back(std::move(riga));
        }
        auto& riga = t.righe[it->second];
        if (um >= 0) riga[1] = riga[1].toDouble() + r[size_t(um)].toDouble();
        if (valore >= 0) riga[2] = riga[2].toDouble() + r[size_t(valore)].toDouble();
    }
    return t;
}

QImage disegnaGrafico(const Tabella& riepilogo, const QString& titolo)
{
    // Drawn at twice the resolution, so it stays sharp once printed.
    const QSizeF misura(800, 450);
    constexpr int kScala = 2;
    auto* chart = new QChart;  // owned by the scene
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(titolo);
    chart->legend()->setVisible(false);

    auto* quantita = new QBarSet(QStringLiteral("Quantità"));
    QStringList categorie;
    double massimo = 0;
    for (const auto& r : riepilogo.righe) {
        // Labels and bars are matched by position. The axis drops duplicate categories, so
        // descriptions must be unique.
        categorie << r[0].toString();
        *quantita << r[1].toDouble();
        massimo = std::max(massimo, r[1].toDouble());
    }
    auto* serie = new QBarSeries;
    serie->append(quantita);
    serie->setLabelsVisible(true);
    chart->addSeries(serie);

    auto* asseX = new QBarCategoryAxis;
    asseX->append(categorie);
    chart->addAxis(asseX, Qt::AlignBottom);
    serie->attachAxis(asseX);
    auto* asseY = new QValueAxis;
    // Leaves a tenth of room above the tallest bar; with no positive quantity the range is 0 to 1,
    // never empty.
    asseY->setRange(0, massimo > 0 ? massimo * 1.1 : 1);
    // Comes before the label format, which depends on the rounded maximum.
    asseY->applyNiceNumbers();
    // Whole numbers read best, but small quantities need their decimal to tell the ticks apart.
    asseY->setLabelFormat(asseY->max() >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    chart->addAxis(asseY, Qt::AlignLeft);
    serie->attachAxis(asseY);

    QGraphicsScene scena;
    scena.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), misura));

    QImage img((misura * kScala).toSize(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The image is 1600x900 pixels while the scene keeps its 800x450 coordinates.
    p.scale(kScala, kScala);
    scena.render(&p, QRectF(QPointF(0, 0), misura), QRectF(QPointF(0, 0), misura));
    return img;
}

}  // namespace vorlen
