// The body laid out by QTextDocument onto the pages of the PDF or of the printer, inside the frame filled for each
// page. The body's table headings repeat on every page (thead).
//
// A long list comes in runs of rows (Pezzo): each run is laid out on its own and the pages are cut
// between table rows here, since QTextDocument lays one long table out in a time that grows
// faster than its rows, and paints each page by walking the whole table again.
#include "Modello.h"
#include "Richiesta.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <optional>

namespace vorlen {

namespace {

// Points and millimetres at the writer's resolution.
constexpr int kRisoluzione = 96;
constexpr double kMargineMm = 10;
const char* const kSeparatorePiede = "<!--PIEDE-->";

// The document read from its HTML, not laid out yet: nothing here touches a font or the writer,
// so it may run away from the thread that draws.
void leggi(QTextDocument& d, const Impaginato& p, const QString& html, double larghezza)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    // No ligatures: the PDF's text stays searchable and copyable as written ("fi", not one glyph).
    f.setStyleStrategy(QFont::PreferNoShaping);
    d.setDefaultFont(f);
    d.setDocumentMargin(0);
    // Lines break between words only: a column too narrow for a word widens instead of splitting it,
    // unless the layout asks that a word too long for its column be cut there.
    QTextOption a(d.defaultTextOption());
    a.setWrapMode(p.spezzaParole ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    d.setDefaultTextOption(a);
    for (const auto& [nome, img] : p.immagini) d.addResource(QTextDocument::ImageResource, QUrl(nome), img);
    d.setPageSize(QSizeF(larghezza, -1));
    d.setHtml(html);
}

// Laid out for the writer as it is read.
void prepara(QTextDocument& d, QPagedPaintDevice& w, const Impaginato& p, double larghezza, const QString& html)
{
    d.documentLayout()->setPaintDevice(&w);
    leggi(d, p, html, larghezza);
}

// The runs' documents, in order. Where the screen has the writer's resolution a run laid out
// without the writer is laid out as with it, so the next runs are read ahead on a few threads
// while this one lays out and draws; each is handed over to this thread once read.
class Lettori {
public:
    Lettori(const Impaginato& p, QPagedPaintDevice& w, double larghezza) : m_p(p), m_w(w), m_larghezza(larghezza)
    {
        const QScreen* schermo = QGuiApplication::primaryScreen();
        const bool anticipa = schermo && qRound(schermo->logicalDotsPerInchX()) == m_w.logicalDpiX() &&
                              qRound(schermo->logicalDotsPerInchY()) == m_w.logicalDpiY();
        if (!anticipa) return;
        m_letti.resize(p.pezzi.size());
        for (size_t i = 0; i < std::min(kAnticipo, m_letti.size()); ++i) avvia(i);
    }

    std::unique_ptr<QTextDocument> prendi(size_t i)
    {
        if (m_letti.empty()) {
            auto d = std::make_unique<QTextDocument>();
            prepara(*d, m_w, m_p, m_larghezza, m_p.pezzi[i].html);
            return d;
        }
        if (i + kAnticipo < m_letti.size()) avvia(i + kAnticipo);
        auto d = m_letti[i].get();
        d->documentLayout()->setPaintDevice(&m_w);
        return d;
    }

private:
    static constexpr size_t kAnticipo = 3;

    void avvia(size_t i)
    {
        QThread* qui = QThread::currentThread();
        m_letti[i] = std::async(std::launch::async, [this, i, qui] {
            auto d = std::make_unique<QTextDocument>();
            leggi(*d, m_p, m_p.pezzi[i].html, m_larghezza);
            d->moveToThread(qui);
            return d;
        });
    }

    const Impaginato& m_p;
    QPagedPaintDevice& m_w;
    const double m_larghezza;
    // Waited for when dropped, also when a run is cancelled halfway.
    std::vector<std::future<std::unique_ptr<QTextDocument>>> m_letti;
};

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

// A horizontal strip of a laid-out run, drawn as it is on some page.
struct Striscia {
    QTextDocument* doc;
    double su, giu;
    double altezza() const { return giu - su; }
};

// Where the parts of a laid-out run lie: what precedes its table, the table's headings, its own
// rows (the top of each, then the table's end) and what follows the table.
struct Misure {
    bool valide = false;
    std::vector<std::pair<double, double>> prima, dopo;
    std::pair<double, double> testa{0, 0};
    std::vector<double> cime;
};

Misure misura(const QTextDocument& d, const Pezzo& pezzo)
{
    Misure m;
    QAbstractTextDocumentLayout* l = d.documentLayout();
    std::vector<std::pair<double, QTextFrame*>> parti;  // the top of each part, its frame
    QTextFrame* radice = d.rootFrame();
    for (auto it = radice->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* f = it.currentFrame()) parti.emplace_back(l->frameBoundingRect(f).top(), f);
        else parti.emplace_back(l->blockBoundingRect(it.currentBlock()).top(), nullptr);
    }
    const double fine = d.size().height();
    auto dopo = [&](size_t i) { return i + 1 < parti.size() ? parti[i + 1].first : fine; };
    size_t t = 0;
    while (t < parti.size() && !qobject_cast<QTextTable*>(parti[t].second)) ++t;
    if (t == parti.size()) return m;
    auto* tabella = static_cast<QTextTable*>(parti[t].second);
    const int testa = tabella->format().headerRowCount();
    if (tabella->rows() != testa + pezzo.prova + pezzo.righe) return m;

    for (size_t i = 0; i < t; ++i) m.prima.emplace_back(parti[i].first, dopo(i));
    // A row starts above its tallest cell's text by the cell's padding and border: cells may
    // sit in the middle of their row.
    const QTextTableFormat formato = tabella->format();
    // Cells share a few formats: each one's padding is read once.
    QHash<int, double> margini;
    auto margine = [&](const QTextTableCell& cella) {
        const int indice = cella.tableCellFormatIndex();
        if (const auto it = margini.constFind(indice); it != margini.cend()) return *it;
        const QTextTableCellFormat f = cella.format().toTableCellFormat();
        const double m = (f.hasProperty(QTextFormat::TableCellTopPadding) ? f.topPadding() : formato.cellPadding()) +
                         formato.border();
        margini.insert(indice, m);
        return m;
    };
    auto cimaRiga = [&](int riga) {
        double y = std::numeric_limits<double>::max();
        for (int c = 0; c < tabella->columns(); ++c) {
            const QTextTableCell cella = tabella->cellAt(riga, c);
            if (cella.row() != riga) continue;
            y = std::min(y, l->blockBoundingRect(d.findBlock(cella.firstPosition())).top() - margine(cella));
        }
        return y;
    };
    const double su = parti[t].first, giu = l->frameBoundingRect(tabella).bottom();
    auto cima = [&](int riga) { return riga == 0 ? su : std::clamp(cimaRiga(riga), su, giu); };
    m.testa = {su, cima(testa)};
    for (int r = 0; r < pezzo.righe; ++r) m.cime.push_back(cima(testa + pezzo.prova + r));
    m.cime.push_back(giu);
    // What follows starts below the table, though the layout may place the block after it higher.
    for (size_t i = t; i < parti.size(); ++i) {
        const double a = std::max(giu, i == t ? giu : parti[i].first), b = std::max(giu, dopo(i));
        if (b > a) m.dopo.emplace_back(a, b);
    }
    m.valide = true;
    return m;
}

// The strips of the body, page by page, as the layout of one long document would place them: a
// table row that does not fit goes to the next page, under the table's headings again, and the
// headings never stay alone at the foot of a page. Unlike that layout, a row is never torn
// between two pages unless it is taller than a page.
class Impaginatore {
public:
    Impaginatore(double altezza, const Avanzamento& avanzamento) : m_altezza(altezza), m_avanzamento(avanzamento) {}

    void aggiungi(QTextDocument& d, const Pezzo& pezzo, const Misure& m)
    {
        // What precedes the table shows with its first run only, what follows with its last.
        if (pezzo.primo)
            for (const auto& [su, giu] : m.prima) metti({&d, su, giu}, false);
        const bool continua = !pezzo.primo && m_intestazione.has_value();
        m_intestazione = Striscia{&d, m.testa.first, m.testa.second};
        if (!continua && m.testa.second > m.testa.first) m_testaInAttesa = true;
        for (size_t r = 0; r + 1 < m.cime.size(); ++r) metti({&d, m.cime[r], m.cime[r + 1]}, true);
        if (pezzo.ultimo)
            for (const auto& [su, giu] : m.dopo) metti({&d, su, giu}, false);
    }

    std::vector<std::vector<Striscia>> pagine()
    {
        if (m_pagine.empty()) m_pagine.emplace_back();
        return std::move(m_pagine);
    }

private:
    void nuovaPagina()
    {
        m_pagine.emplace_back();
        m_occupato = 0;
        m_soloTesta = false;
        if (m_avanzamento && m_pagine.size() > 1) m_avanzamento(int(m_pagine.size()) - 1, 0);
    }

    void appendi(const Striscia& s)
    {
        if (m_pagine.empty()) nuovaPagina();
        std::vector<Striscia>& pagina = m_pagine.back();
        // Strips that follow each other in one run are drawn at once.
        if (!pagina.empty() && pagina.back().doc == s.doc && pagina.back().giu == s.su) pagina.back().giu = s.giu;
        else pagina.push_back(s);
        m_occupato += s.altezza();
    }

    void metti(Striscia s, bool rigaDiTabella)
    {
        if (m_pagine.empty()) nuovaPagina();
        const double testa = rigaDiTabella && m_testaInAttesa ? m_intestazione->altezza() : 0;
        const bool vuota = m_occupato == 0 || m_soloTesta;
        if (!vuota && m_occupato + testa + s.altezza() > m_altezza) {
            nuovaPagina();
            if (rigaDiTabella && !m_testaInAttesa) {
                appendi(*m_intestazione);
                m_soloTesta = true;
            }
        }
        if (rigaDiTabella && m_testaInAttesa) {
            appendi(*m_intestazione);
            m_testaInAttesa = false;
        }
        if (!rigaDiTabella) m_intestazione.reset();
        // Taller than what is left of an empty page: cut where the page ends.
        while (m_occupato + s.altezza() > m_altezza && m_altezza - m_occupato > 1) {
            const double taglio = s.su + (m_altezza - m_occupato);
            appendi({s.doc, s.su, taglio});
            s.su = taglio;
            nuovaPagina();
            if (rigaDiTabella) appendi(*m_intestazione);
        }
        appendi(s);
        m_soloTesta = false;
    }

    const double m_altezza;
    const Avanzamento& m_avanzamento;
    std::vector<std::vector<Striscia>> m_pagine;
    double m_occupato = 0;
    bool m_soloTesta = false;
    std::optional<Striscia> m_intestazione;
    bool m_testaInAttesa = false;
};

QPageLayout pagina(const Impaginato& p)
{
    return QPageLayout(QPageSize(QPageSize::A4), p.orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kMargineMm, kMargineMm, kMargineMm, kMargineMm), QPageLayout::Millimeter);
}

// The pages onto the device, which has its page layout at the runner's resolution. Only the pages
// of the device's ranges are drawn, when it has any.
void disegna(const Impaginato& p, QPagedPaintDevice& w, const Avanzamento& avanzamento)
{
    const double larghezza = w.width(), altezza = w.height();
    const double spazio = 3.0 * kRisoluzione / 25.4;

    // Page numbers do not change the frame's height: measured once on the first page.
    auto [testa, piede] = cornice(p, 1, 1);
    QTextDocument t, pi;
    prepara(t, w, p, larghezza, testa);
    prepara(pi, w, p, larghezza, piede);
    const double altezzaTesta = t.size().height() + spazio, altezzaPiede = pi.size().height() + spazio;
    const double altezzaCorpo = altezza - altezzaTesta - altezzaPiede;
    if (altezzaCorpo < altezza / 4)
        throw Errore{QStringLiteral("Il modello %1 lascia troppo poco spazio alla pagina.").arg(p.cornice), 8};

    // The strips of each page: of the runs of rows, else of the whole body paginated by its layout.
    std::vector<std::unique_ptr<QTextDocument>> documenti;
    std::vector<std::vector<Striscia>> pagine;
    if (!p.pezzi.empty()) {
        Impaginatore impaginatore(altezzaCorpo, avanzamento);
        Lettori lettori(p, w, larghezza);
        bool riuscito = true;
        for (size_t i = 0; i < p.pezzi.size() && riuscito; ++i) {
            auto& d = *documenti.emplace_back(lettori.prendi(i));
            const Misure m = misura(d, p.pezzi[i]);
            if ((riuscito = m.valide)) impaginatore.aggiungi(d, p.pezzi[i], m);
        }
        if (riuscito) pagine = impaginatore.pagine();
        else documenti.clear();
    }
    if (documenti.empty()) {
        auto& corpo = *documenti.emplace_back(std::make_unique<QTextDocument>());
        prepara(corpo, w, p, larghezza, p.corpoIntero ? p.corpoIntero() : p.corpo);
        corpo.setPageSize(QSizeF(larghezza, altezzaCorpo));
        const int n = std::max(1, corpo.pageCount());
        for (int i = 0; i < n; ++i) pagine.push_back({{&corpo, i * altezzaCorpo, (i + 1) * altezzaCorpo}});
    }
    const int n = int(pagine.size());
    if (avanzamento) avanzamento(n, 0);

    const QPageRanges scelte = w.pageRanges();
    QPainter painter(&w);
    QString testaPrecedente;
    QTextDocument tn;
    bool prima = true;
    for (int i = 0; i < n; ++i) {
        if (!scelte.isEmpty() && !scelte.contains(i + 1)) continue;
        if (!prima) w.newPage();
        const auto [testaN, piedeN] = cornice(p, i + 1, n);
        // The header seldom changes from page to page: laid out again only when it does.
        if (prima || testaN != testaPrecedente) {
            tn.clear();
            prepara(tn, w, p, larghezza, testaN);
            testaPrecedente = testaN;
        }
        prima = false;
        QTextDocument pn;
        prepara(pn, w, p, larghezza, piedeN);
        tn.drawContents(&painter);
        painter.save();
        painter.translate(0, altezza - pn.size().height());
        pn.drawContents(&painter);
        painter.restore();
        double y = altezzaTesta;
        for (const Striscia& s : pagine[size_t(i)]) {
            painter.save();
            painter.translate(0, y - s.su);
            // Not a hair more: the layout draws every row the clip touches, hidden or not.
            s.doc->drawContents(&painter, QRectF(0, s.su + 0.01, larghezza, s.altezza() - 0.02));
            painter.restore();
            y += s.altezza();
        }
        if (avanzamento) avanzamento(i + 1, n);
    }
}

}  // namespace

void scriviPdf(const Impaginato& p, const QString& file, const Avanzamento& avanzamento)
{
    // Written aside and put in place once complete: a run stopped halfway leaves nothing behind.
    QSaveFile uscita(file);
    if (!uscita.open(QIODevice::WriteOnly)) throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
    {
        QPdfWriter w(&uscita);
        w.setResolution(kRisoluzione);
        w.setTitle(p.titolo);
        w.setCreator(QStringLiteral("Vorlen"));
        w.setPageLayout(pagina(p));
        disegna(p, w, avanzamento);
    }
    if (uscita.size() == 0 || !uscita.commit())
        throw Errore{QStringLiteral("Impossibile scrivere il file %1.").arg(file), 6};
}

void stampa(const Impaginato& p, QPrinter& stampante, const QString& nome, const Avanzamento& avanzamento)
{
    // At the PDF's resolution the printer gets the very same layout.
    stampante.setResolution(kRisoluzione);
    stampante.setDocName(nome);
    stampante.setCreator(QStringLiteral("Vorlen"));
    stampante.setFullPage(false);
    stampante.setPageLayout(pagina(p));
    // Qt's print engine cannot abort a job: once its painter ends, even while an error unwinds, it
    // sends the pages drawn so far. A run stopped halfway ends the program right where it is
    // stopped instead, taking the engine's spool file with it.
    QTemporaryDir spool;
    if (spool.isValid()) qputenv("TMPDIR", QFile::encodeName(spool.path()));
    disegna(p, stampante, [&](int pagina, int pagine) {
        try {
            if (avanzamento) avanzamento(pagina, pagine);
        } catch (const Errore& e) {
            spool.remove();
            std::fprintf(stderr, "%s\n", qPrintable(e.testo));
            std::fflush(stderr);
            std::_Exit(e.codice);
        }
    });
    if (stampante.printerState() == QPrinter::Error)
        throw Errore{QStringLiteral("La stampa su %1 non è riuscita.").arg(stampante.printerName()), 11};
}

}  // namespace vorlen
