// The body laid out by QTextDocument onto the pages of the PDF, inside the frame filled for each
// page. The body's table headings repeat on every page (thead).
#include "Modello.h"
#include "Richiesta.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace vorlen {

namespace {

// Points and millimetres at the writer's resolution.
constexpr int kRisoluzione = 96;
constexpr double kMargineMm = 10;
const char* const kSeparatorePiede = "<!--PIEDE-->";

void prepara(QTextDocument& d, QPdfWriter& w, const Impaginato& p, double larghezza, const QString& html)
{
    d.documentLayout()->setPaintDevice(&w);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    // No ligatures: the PDF's text stays searchable and copyable as written ("fi", not one glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    d.setDefaultFont(f);
    d.setDocumentMargin(0);
    for (const auto& [nome, img] : p.immagini) d.addResource(QTextDocument::ImageResource, QUrl(nome), img);
    d.setTextWidth(larghezza);
    d.setHtml(html);
}

// The frame of page n of m: its header and its footer.
std::pair<QString, QString> cornice(const Impaginato& p, int n, int m)
{
    p.valoriCornice->valore("PAGINA", QString::number(n));
    p.valoriCornice->valore("PAGINE", QString::number(m));
    const QString tutto = riempi(p.cornice, *p.valoriCornice);
    const qsizetype i = tutto.indexOf(QLatin1String(kSeparatorePiede));
    if (i < 0) return {tutto, QString()};
    return {tutto.left(i), tutto.mid(i + qsizetype(qstrlen(kSeparatorePiede)))};
}

}  // namespace

void scriviPdf(const Impaginato& p, const QString& file)
{
    QFile::remove(file);
    {
        QPdfWriter w(file);
        w.setResolution(kRisoluzione);
        w.setTitle(p.titolo);
        w.setCreator(QStringLiteral("Vorlen"));
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    p.orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(kMargineMm, kMargineMm, kMargineMm, kMargineMm), QPageLayout::Millimeter));
        const double larghezza = w.width(), altezza = w.height();
        const double spazio = 3.0 * kRisoluzione / 25.4;

        // Page numbers do not change the frame's height: measured once on the first page.
        auto [testa, piede] = cornice(p, 1, 1);
        QTextDocument t, pi;
        prepara(t, w, p, larghezza, testa);
        prepara(pi, w, p, larghezza, piede);
        const double altezzaTesta = t.size().height() + spazio, altezzaPiede = pi.size().height() + spazio;

        QTextDocument corpo;
        prepara(corpo, w, p, larghezza, p.corpo);
        const double altezzaCorpo = altezza - altezzaTesta - altezzaPiede;
        if (altezzaCorpo < altezza / 4)
            throw Errore{QStringLiteral("Il modello %1 lascia troppo poco spazio alla pagina.").arg(p.cornice), 8};
        corpo.setPageSize(QSizeF(larghezza, altezzaCorpo));
        const int pagine = std::max(1, corpo.pageCount());

        QPainter painter(&w);
        for (int i = 0; i < pagine; ++i) {
            if (i > 0) w.newPage();
            const auto [testaN, piedeN] = cornice(p, i + 1, pagine);
            QTextDocument tn, pn;
            prepara(tn, w, p, larghezza, testaN);
            prepara(pn, w, p, larghezza, piedeN);
            tn.drawContents(&painter);
            painter.save();
            painter.translate(0, altezza - pn.size().height());
            pn.drawContents(&painter);
            painter.restore();
            painter.save();
            painter.translate(0, altezzaTesta - i * altezzaCorpo);
            corpo.drawContents(&painter, QRectF(0, i * altezzaCorpo, larghezza, altezzaCorpo));
            painter.restore();
        }
    }
    if (QFileInfo(file).size() == 0) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
}

}  // namespace vorlen
