// The report drawn page by page on a PDF: headings, the chart, and tables whose header row is
// repeated on every page. Cells hold one line each, so a list of any length lays out in one pass.
#include "Documento.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace vorlen {

namespace {

constexpr int kRisoluzione = 300;
// Column widths are measured on the first rows only; longer texts further down are cut short.
constexpr size_t kRigheMisurate = 2000;

int mm(double millimetri)
{
    return int(millimetri * kRisoluzione / 25.4);
}

QFont carattere(double punti, bool grassetto = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

class Impaginatore {
public:
    explicit Impaginatore(QPdfWriter& w)
        : m_w(w), m_p(&w), m_larghezza(w.width()), m_altezza(w.height() - mm(6)), m_normale(carattere(7.5)),
          m_grassetto(carattere(7.5, true)), m_riga(QFontMetrics(m_normale, &w).height() + 2 * kMargineCella)
    {
    }

    void fine() { numeroPagina(); }

    // A paragraph across the page, wrapped.
    void paragrafo(const QString& testo, const QFont& f, int spazioDopo = mm(2))
    {
        m_p.setFont(f);
        const QRect r = m_p.boundingRect(QRect(0, 0, m_larghezza, m_altezza), Qt::TextWordWrap, testo);
        spazio(r.height());
        m_p.drawText(QRect(0, m_y, m_larghezza, r.height()), Qt::TextWordWrap, testo);
        m_y += r.height() + spazioDopo;
    }

    void immagine(const QImage& img)
    {
        QSize s = img.size().scaled(m_larghezza, m_altezza / 2, Qt::KeepAspectRatio);
        spazio(s.height());
        m_p.drawImage(QRect(QPoint(0, m_y), s), img);
        m_y += s.height() + mm(3);
    }

    void tabella(const Tabella& t)
    {
        const Disposizione d = disponi(t);
        intestazione(t, d.intestazione);
        if (d.tabella.empty()) return;
        const std::vector<int> larghezze = misura(t, d.tabella);
        const bool immagini = std::any_of(d.tabella.begin(), d.tabella.end(), [&](int c) {
            return t.tipi[size_t(c)] == QMetaType::QByteArray;
        });
        const int altezzaRiga = immagini ? 3 * m_riga : m_riga;

        auto testata = [&] {
            int x = 0;
            m_p.setFont(m_grassetto);
            for (size_t i = 0; i < d.tabella.size(); ++i) {
                const QRect cella(x, m_y, larghezze[i], m_riga);
                m_p.fillRect(cella, QColor(0xdd, 0xdd, 0xdd));
                disegna(cella, t.colonne[d.tabella[i]], Qt::AlignCenter);
                x += larghezze[i];
            }
            m_y += m_riga;
            m_p.setFont(m_normale);
        };
        spazio(m_riga + altezzaRiga);
        testata();
        for (const auto& riga : t.righe) {
            if (m_y + altezzaRiga > m_altezza) {
                nuovaPagina();
                testata();
            }
            int x = 0;
            for (size_t i = 0; i < d.tabella.size(); ++i) {
                const int c = d.tabella[i];
                const QRect cella(x, m_y, larghezze[i], altezzaRiga);
                const QVariant& v = riga[size_t(c)];
                if (v.typeId() == QMetaType::QByteArray) {
                    const QImage img = QImage::fromData(v.toByteArray());
                    if (!img.isNull()) {
                        const QRect dentro = cella.adjusted(kMargineCella, kMargineCella, -kMargineCella, -kMargineCella);
                        const QSize s = img.size().scaled(dentro.size(), Qt::KeepAspectRatio);
                        m_p.drawImage(QRect(dentro.topLeft(), s), img);
                    }
                    m_p.setPen(QColor(0x99, 0x99, 0x99));
                    m_p.drawRect(cella);
                    m_p.setPen(Qt::black);
                } else {
                    disegna(cella, testoValore(v, t.tipi[size_t(c)]), allineamento(t, c));
                }
                x += larghezze[i];
            }
            m_y += altezzaRiga;
        }
        totali(t, d.tabella, larghezze);
        m_y += mm(4);
    }

private:
    static constexpr int kMargineCella = 8;

    void spazio(int h)
    {
        if (m_y > 0 && m_y + h > m_altezza) nuovaPagina();
    }

    void nuovaPagina()
    {
        numeroPagina();
        m_w.newPage();
        ++m_pagina;
        m_y = 0;
    }

    void numeroPagina()
    {
        m_p.setFont(m_normale);
        m_p.drawText(QRect(0, m_altezza, m_larghezza, mm(6)), Qt::AlignRight | Qt::AlignBottom,
                     QString::number(m_pagina));
    }

    static Qt::Alignment allineamento(const Tabella& t, int c)
    {
        const auto tipo = t.tipi[size_t(c)];
        return tipo == QMetaType::Double || tipo == QMetaType::Int ? Qt::AlignRight : Qt::AlignLeft;
    }

    void disegna(const QRect& cella, const QString& testo, Qt::Alignment a)
    {
        m_p.setPen(QColor(0x99, 0x99, 0x99));
        m_p.drawRect(cella);
        m_p.setPen(Qt::black);
        const QRect dentro = cella.adjusted(kMargineCella, 0, -kMargineCella, 0);
        const QString visibile = m_p.fontMetrics().elidedText(QString(testo).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                              Qt::ElideRight, dentro.width());
        m_p.drawText(dentro, int(a | Qt::AlignVCenter), visibile);
    }

    // What every row shares, as "name  value" lines; values wrap.
    void intestazione(const Tabella& t, const std::vector<int>& colonne)
    {
        if (colonne.empty()) return;
        const QFontMetrics fm(m_grassetto, &m_w);
        int chiave = 0;
        for (int c : colonne) chiave = std::max(chiave, fm.horizontalAdvance(t.colonne[c]));
        chiave += mm(3);
        for (int c : colonne) {
            const QString valore = testoValore(t.righe.front()[size_t(c)], t.tipi[size_t(c)]);
            m_p.setFont(m_normale);
            const QRect r = m_p.boundingRect(QRect(0, 0, m_larghezza - chiave, m_altezza), Qt::TextWordWrap, valore);
            const int h = std::max(r.height(), fm.height());
            spazio(h);
            m_p.drawText(QRect(chiave, m_y, m_larghezza - chiave, h), Qt::TextWordWrap, valore);
            m_p.setFont(m_grassetto);
            m_p.drawText(QRect(0, m_y, chiave, h), Qt::AlignLeft | Qt::AlignTop, t.colonne[c]);
            m_y += h;
        }
        m_y += mm(3);
    }

    // Each column as wide as its widest text, shrunk together when they do not fit the page.
    std::vector<int> misura(const Tabella& t, const std::vector<int>& colonne)
    {
        const QFontMetrics normale(m_normale, &m_w), grassetto(m_grassetto, &m_w);
        std::vector<int> l;
        for (int c : colonne) {
            int w = grassetto.horizontalAdvance(t.colonne[c]);
            const size_t n = std::min(t.righe.size(), kRigheMisurate);
            for (size_t r = 0; r < n; ++r)
                w = std::max(w, normale.horizontalAdvance(testoValore(t.righe[r][size_t(c)], t.tipi[size_t(c)])));
            if (t.tipi[size_t(c)] == QMetaType::QByteArray) w = mm(30);
            l.push_back(w + 2 * kMargineCella + mm(1));
        }
        double somma = 0;
        for (int w : l) somma += w;
        for (int& w : l) w = int(w * m_larghezza / somma);
        return l;
    }

    // A last row with the sum of each amount column, when there is one.
    void totali(const Tabella& t, const std::vector<int>& colonne, const std::vector<int>& larghezze)
    {
        if (t.righe.size() < 2) return;
        std::vector<QString> celle;
        bool almenoUno = false;
        for (int c : colonne) {
            QString s;
            if (daTotalizzare(t, c)) {
                double somma = 0;
                bool valori = false;
                for (const auto& riga : t.righe)
                    if (!riga[size_t(c)].isNull()) {
                        somma += riga[size_t(c)].toDouble();
                        valori = true;
                    }
                if (valori) s = testoImporto(somma);
                almenoUno = almenoUno || valori;
            }
            celle.push_back(s);
        }
        if (!almenoUno) return;
        if (celle.front().isEmpty()) celle.front() = QStringLiteral("Totale");
        spazio(m_riga);
        m_p.setFont(m_grassetto);
        int x = 0;
        for (size_t i = 0; i < celle.size(); ++i) {
            disegna(QRect(x, m_y, larghezze[i], m_riga), celle[i], Qt::AlignRight);
            x += larghezze[i];
        }
        m_p.setFont(m_normale);
        m_y += m_riga;
    }

    QPdfWriter& m_w;
    QPainter m_p;
    const int m_larghezza, m_altezza;
    const QFont m_normale, m_grassetto;
    const int m_riga;
    int m_y = 0;
    int m_pagina = 1;
};

}  // namespace

void scriviPdf(const Report& r, const QString& file)
{
    QFile::remove(file);
    const bool largo = r.orizzontale || disponi(r.dati).tabella.size() > 8;
    {
        QPdfWriter w(file);
        w.setResolution(kRisoluzione);
        w.setTitle(r.titolo);
        w.setCreator(QStringLiteral("Vorlen"));
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), largo ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        Impaginatore pagine(w);
        if (!r.ditta.isEmpty()) pagine.paragrafo(r.ditta, carattere(10, true), mm(1));
        pagine.paragrafo(r.titolo, carattere(14, true));
        if (!r.parametro.isEmpty()) pagine.paragrafo(r.parametro, carattere(8));
        if (r.grafico) {
            pagine.immagine(*r.grafico);
            pagine.tabella(r.riepilogoGrafico);
        } else {
            pagine.tabella(r.dati);
        }
        for (size_t i = 0; i < r.sottoreport.size(); ++i) {
            pagine.paragrafo(QStringLiteral("Prospetto %1").arg(i + 1), carattere(9, true), mm(1));
            pagine.tabella(r.sottoreport[i]);
        }
        pagine.fine();
    }
    if (QFileInfo(file).size() == 0) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
}

}  // namespace vorlen
