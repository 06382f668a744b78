// Lists: one generic layout driven by the report's description (totals, groups, balances).
#include "Documento.h"

#include "core/Arithmetic.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

#include <map>
#include <set>

namespace vorlen {

namespace {

// Past this many columns a list drops the empty ones and uses a smaller type.
constexpr size_t kColonneLarghe = 12;
// Both limits are strict: up to 12 columns print at 7.5pt, 13 to 16 at 6.5pt, 17 or more at 5.5pt.
// The count is taken after the empty columns are dropped.
constexpr size_t kColonneMoltoLarghe = 16;
// Rows laid out together: a few pages' worth.
constexpr size_t kVociPerPezzo = 100;

// A row's sign in a balance: credit notes count negative.
double segno(const Tabella& t, const std::vector<QVariant>& riga, bool noteNegative)
{
    // Without the option, or when the query has no FattNota column, amounts keep their own sign.
    if (!noteNegative) return 1;
    const int nota = indice(t, QStringLiteral("FattNota"));
    return nota >= 0 && riga[size_t(nota)].toInt() != 0 ? -1 : 1;
}

// Added exactly, as a document's amounts are: a long list's sum of doubles drifts below the half
// cent it reads as.
struct Somme {
    std::map<int, SommaDenaro> colonne;
    // Columns that met at least one non-null value. It tells a real total of zero, which is
    // printed, from a column with nothing to add, which stays blank.
    std::map<int, bool> presenti;
    // Balance of documents with instalments: each document once.
    std::set<QString> documentiVisti;
    // `documenti` takes each document's total once, while `pagato` takes the paid instalments row
    // by row; their difference is what is still owed.
    SommaDenaro documenti, pagato;
    // Cash book.
    SommaDenaro entrate, uscite;

    void azzera() { *this = Somme(); }
};

// One row of a list's table, as the layout's RIGA section shows it.
struct Voce {
    // Also the name of the layout section the row opens, so a new type needs a section of the same
    // name there. It points to a string literal, so nothing has to own it.
    const char* tipo;             // GRUPPO, DATI, TOTALE, SALDO_GRUPPO, NESSUN_DATO
    QString testo;                // the text of a row across all columns
    // Empty for a row across all columns, and this is what scriviVoce and righeDiProva test to
    // tell the two sorts of row apart. Otherwise it runs parallel to `didascalie`, with blank
    // strings where nothing shows.
    std::vector<QString> celle;   // one per column
};

// A list's table: headings, rows and the summary below it.
struct TabellaElenco {
    QString titolo;
    QStringList didascalie;
    // Indexed like `didascalie`: entry c of each belongs to column c.
    std::vector<QString> allinea, aCapo;
    QString carattere;
    std::vector<Voce> voci;
    std::vector<std::pair<QString, QString>> riepilogo;
};

// Turns one query result into a TabellaElenco. The constructor settles which columns are shown,
// totalled or used as keys; componi then walks the rows once, filling the group and general sums
// as it goes. The general sums are not reset, so an object serves for a single call of componi. It
// keeps references to the report, the data and the description, which must outlive it.
class ComponiElenco {
public:
    ComponiElenco(const DatiReport& r, const Tabella& t, const DescrizioneReport& d, bool principale)
        : m_r(r), m_t(t), m_d(d), m_principale(principale)
    {
        // Groups belong to the main table only. An index of -1 means "no such column" throughout
        // the class, and the parts that depend on it are skipped.
        m_gruppo = principale && !d.gruppo.isEmpty() ? indice(t, d.gruppo) : -1;
        m_chiaveGruppo = m_gruppo >= 0 && !d.chiaveGruppo.isEmpty() ? indice(t, d.chiaveGruppo) : -1;
        for (int c = 0; c < int(t.colonne.size()); ++c) {
            // The group's column is left out because its value already stands in the heading row
            // above the group; binary data has no text to show.
            if (c == m_gruppo || colonnaTecnica(t.colonne[c]) || t.tipi[size_t(c)] == QMetaType::QByteArray) continue;
            m_visibili.push_back(c);
        }
        // A wide list leaves out what no row fills, so the rest keeps readable widths.
        if (m_visibili.size() > kColonneLarghe && !t.righe.empty())
            std::erase_if(m_visibili, [&t](int c) {
                // Emptiness is judged on the text as printed, so a column of nulls or blanks goes
                // while one that prints a zero stays.
                return std::all_of(t.righe.begin(), t.righe.end(), [&](const auto& riga) {
                    return testoCella(t, riga, c).trimmed().isEmpty();
                });
            });
        // Names the query lacks are passed over, so one description can serve queries with
        // different columns.
        for (const QString& n : d.totali)
            if (const int c = indice(t, n); c >= 0) m_totali.insert(c);
        for (const QString& n : d.documento)
            if (const int c = indice(t, n); c >= 0) m_documento.push_back(c);
        m_fattura = indice(t, QStringLiteral("TotFattura"));
        m_importo = indice(t, QStringLiteral("Importo"));
        m_pagata = indice(t, QStringLiteral("RataPagata"));
        m_entrata = indice(t, QStringLiteral("Entrata"));
        m_uscita = indice(t, QStringLiteral("Uscita"));
    }

    // Builds the headings, then the rows in query order. Rows must arrive sorted by group: a group
    // is closed as soon as its key changes, so a key coming back later would open a second heading
    // with its own partial total.
    TabellaElenco componi(const QString& titolo)
    {
        TabellaElenco tab;
        tab.titolo = titolo;
        for (int c : m_visibili) {
            tab.didascalie << didascalia(m_t.colonne[c]);
            tab.allinea.push_back(allineamento(c));
            tab.aCapo.push_back(aCapo(c));
        }
        // The widest lists (invoices with their bank, stamp and split-payment columns) only fit a landscape
        // page in a smaller type.
        tab.carattere = m_visibili.size() > kColonneMoltoLarghe ? QStringLiteral("5.5pt")
                        : m_visibili.size() > kColonneLarghe    ? QStringLiteral("6.5pt")
                                                                : QStringLiteral("7.5pt");
        if (m_t.righe.empty()) {
            // The early return leaves out totals and summary, yet the table still has one row,
            // which corpoElenco needs to produce a piece for it.
            tab.voci.push_back({"NESSUN_DATO", {}, {}});
            return tab;
        }
        QString gruppoCorrente, chiaveCorrente, documentoPrecedente;
        bool primo = true;
        for (const auto& riga : m_t.righe) {
            if (m_gruppo >= 0) {
                const QString g = testoCella(m_t, riga, m_gruppo);
                // The key column keeps apart groups that read the same, such as two customers with
                // one name. The separator, a control character, stops name and key from running
                // together: "A1" with "2" must differ from "A" with "12".
                const QString k = m_chiaveGruppo < 0 ? g : g + QChar(0x1f) + riga[size_t(m_chiaveGruppo)].toString();
                if (primo || k != chiaveCorrente) {
                    // The old group is closed before the new heading is added, so its total lands
                    // under its own rows. The first row has nothing to close.
                    if (!primo) chiudiGruppo(tab, gruppoCorrente);
                    gruppoCorrente = g;
                    chiaveCorrente = k;
                    tab.voci.push_back({"GRUPPO",
                                        didascalia(m_t.colonne[m_gruppo]) + QStringLiteral(": ") +
                                            (g.isEmpty() ? QStringLiteral("(nessuno)") : g),
                                        {}});
                    documentoPrecedente.clear();
                }
            }
            primo = false;
            const QString documento = chiaveDocumento(riga, chiaveCorrente);
            // Compares with the row just before, so the instalments of a document must be adjacent
            // for the repeated cells to be blanked. The first row can't match the empty starting
            // text, since a key with document columns holds at least one separator.
            const bool stessoDocumento = !m_documento.empty() && documento == documentoPrecedente;
            documentoPrecedente = documento;
            Voce dati{"DATI", {}, {}};
            dati.celle.reserve(m_visibili.size());
            const double s = segno(m_t, riga, m_d.noteNegative);
            for (int c : m_visibili) {
                const bool ripetuta = stessoDocumento && std::find(m_documento.begin(), m_documento.end(), c) != m_documento.end();
                // Only the printed text is blanked; the sums below still read the full row.
                dati.celle.push_back(ripetuta ? QString() : testo(riga, c, s));
            }
            tab.voci.push_back(std::move(dati));
            // Each row goes into both sums: the partial ones are cleared when a group closes, the
            // general ones run to the end of the list.
            somma(m_parziali, riga, documento, s);
            somma(m_generali, riga, documento, s);
        }
        // No key change follows the last group, so it is closed here, before the grand total.
        if (m_gruppo >= 0) chiudiGruppo(tab, gruppoCorrente);
        rigaTotali(tab, m_generali, QStringLiteral("Totale generale"), m_gruppo < 0 ? QStringLiteral("Totale") : QString());
        riepilogo(tab, m_generali, m_gruppo >= 0);
        return tab;
    }

private:
    QString allineamento(int c) const
    {
        return colonnaNumerica(m_t, c) ? QStringLiteral("right") : QStringLiteral("left");
    }

    // Numbers and dates never break inside; texts wrap.
    QString aCapo(int c) const
    {
        // Matches names that start or end with "data", end with "scadenza", or are exactly "ora",
        // in any case.
        static const QRegularExpression data(QStringLiteral("^data|data$|^ora$|scadenza$"), QRegularExpression::CaseInsensitiveOption);
        return colonnaNumerica(m_t, c) || data.match(m_t.colonne[c]).hasMatch() ? QStringLiteral("nowrap")
                                                                                : QStringLiteral("normal");
    }

    QString testo(const std::vector<QVariant>& riga, int c, double s) const
    {
        const QString colonna = m_t.colonne[c];
        if ((m_d.noteNegative || m_d.etichettaNota) && colonna.compare(QLatin1String("FattNota"), Qt::CaseInsensitive) == 0)
            return riga[size_t(c)].toInt() != 0 ? QStringLiteral("Nota di credito") : QStringLiteral("Fattura");
        if (const TipoNumero tipo = tipoNumero(colonna);
            s < 0 && m_t.tipi[size_t(c)] == QMetaType::Double && (tipo == TipoNumero::Importo || tipo == TipoNumero::Prezzo) &&
            !riga[size_t(c)].isNull())
            return testoValore(-riga[size_t(c)].toDouble(), QMetaType::Double, colonna);
        return testoCella(m_t, riga, c);
    }

    QString chiaveDocumento(const std::vector<QVariant>& riga, const QString& gruppo) const
    {
        // The group comes first in the key, so a document found in two groups counts in both. The
        // grand total thus stays the sum of the groups' totals.
        QStringList k{gruppo};
        for (int c : m_documento) k << riga[size_t(c)].toString();
        return k.join(QChar(0x1f));
    }

    void somma(Somme& s, const std::vector<QVariant>& riga, const QString& documento, double segnoRiga) const
    {
        for (int c : m_totali)
            if (!riga[size_t(c)].isNull()) {
                // Both maps are filled together; rigaTotali relies on it when it reads `colonne`
                // with at(), which throws on a missing key.
                s.colonne[c].aggiungi(segnoRiga * riga[size_t(c)].toDouble());
                s.presenti[c] = true;
            }
        if (!m_documento.empty() && m_fattura >= 0) {
            // A query with instalments repeats the document's total on each of its rows, and
            // insert reports true only the first time. An invoice of 300 in three instalments of
            // 100, two of them paid, adds 300 to `documenti` and 200 to `pagato`, leaving 100 to
            // pay.
            if (s.documentiVisti.insert(documento).second) s.documenti.aggiungi(segnoRiga * riga[size_t(m_fattura)].toDouble());
            if (m_importo >= 0 && m_pagata >= 0 && riga[size_t(m_pagata)].toInt() != 0)
                s.pagato.aggiungi(segnoRiga * riga[size_t(m_importo)].toDouble());
        }
        if (m_d.saldoPrimaNota && m_entrata >= 0 && m_uscita >= 0) {
            // The cash book ignores the credit note sign; a null cell counts as zero.
            s.entrate.aggiungi(riga[size_t(m_entrata)].toDouble());
            s.uscite.aggiungi(riga[size_t(m_uscita)].toDouble());
        }
    }

    void chiudiGruppo(TabellaElenco& tab, const QString& gruppo)
    {
        rigaTotali(tab, m_parziali, QStringLiteral("Totale ") + gruppo, QString());
        riepilogoGruppo(tab, m_parziali, gruppo);
        // Must come last: the two rows above still read the group's sums, and the next group has
        // to start from zero.
        m_parziali.azzera();
    }

    // A row of column totals; `etichetta` goes in the first column when that one has no total.
    void rigaTotali(TabellaElenco& tab, const Somme& s, const QString& etichetta, const QString& etichettaSenzaGruppi)
    {
        // With no value added in a totalled column there is no row at all, rather than a row of
        // blanks.
        if (s.presenti.empty()) return;
        Voce tot{"TOTALE", {}, {}};
        bool primo = true;
        for (int c : m_visibili) {
            // The cells follow the visible columns, so the total of a hidden column isn't printed.
            // When the first column has a total of its own, that figure takes the place of the
            // label.
            if (s.presenti.count(c)) tot.celle.push_back(testoImporto(s.colonne.at(c).valore()));
            else if (primo) tot.celle.push_back(etichettaSenzaGruppi.isEmpty() ? etichetta : etichettaSenzaGruppi);
            else tot.celle.push_back(QString());
            primo = false;
        }
        tab.voci.push_back(std::move(tot));
    }

    void riepilogoGruppo(TabellaElenco& tab, const Somme& s, const QString& gruppo)
    {
        // The balance needs both the columns that identify a document and its total.
        if (m_documento.empty() || m_fattura < 0) return;
        tab.voci.push_back({"SALDO_GRUPPO",
                            QStringLiteral("%1 - documenti: %2   pagato: %3   da saldare: %4")
                                .arg(gruppo, testoImporto(s.documenti.valore()), testoImporto(s.pagato.valore()),
                                     testoImporto(s.documenti.valore() - s.pagato.valore())),
                            {}});
    }

    void riepilogo(TabellaElenco& tab, const Somme& s, bool gruppi)
    {
        auto voce = [&](const QString& etichetta, double v) { tab.riepilogo.emplace_back(etichetta, testoImporto(v)); };
        if (!m_documento.empty() && m_fattura >= 0) {
            voce(gruppi ? QStringLiteral("Totale documenti (note di credito in negativo)")
                        : QStringLiteral("Totale documenti"),
                 s.documenti.valore());
            voce(QStringLiteral("Totale pagato"), s.pagato.valore());
            voce(QStringLiteral("Saldo da pagare"), s.documenti.valore() - s.pagato.valore());
        }
        if (m_d.saldoPrimaNota && m_principale && m_entrata >= 0) {
            // The opening balance is the text typed as the report's parameter, with a decimal
            // comma or point: "1000,50" reads as 1000.5. Text that is empty or isn't a number
            // gives 0. With 1000 at the start, 500 in and 200 out, the final balance is 1300.
            const double iniziale = QLocale(QLocale::C).toDouble(m_r.parametro.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
            voce(QStringLiteral("Saldo iniziale"), iniziale);
            voce(QStringLiteral("Entrate"), s.entrate.valore());
            voce(QStringLiteral("Uscite"), s.uscite.valore());
            voce(QStringLiteral("Saldo finale"), iniziale + s.entrate.valore() - s.uscite.valore());
        }
    }

    const DatiReport& m_r;
    const Tabella& m_t;
    const DescrizioneReport& m_d;
    bool m_principale;
    int m_gruppo = -1, m_chiaveGruppo = -1, m_fattura = -1, m_importo = -1, m_pagata = -1, m_entrata = -1, m_uscita = -1;
    std::vector<int> m_visibili, m_documento;
    std::set<int> m_totali;
    Somme m_parziali, m_generali;
};

// One row into the layout's RIGA section.
void scriviVoce(Dizionario& tab, const TabellaElenco& t, const Voce& v)
{
    Dizionario& riga = tab.sezione("RIGA").sezione(v.tipo);
    // A row across all columns needs the number of columns to span, and its text only if it has
    // one.
    if (v.celle.empty()) {
        if (!v.testo.isEmpty()) riga.valore("TESTO", v.testo);
        riga.valore("COLONNE", QString::number(t.didascalie.size()));
        return;
    }
    for (size_t c = 0; c < v.celle.size(); ++c) {
        Dizionario& cella = riga.sezione("CELLA");
        cella.valore("ALLINEA", t.allinea[c]);
        cella.valore("A_CAPO", t.aCapo[c]);
        cella.valore("TESTO", v.celle[c]);
    }
}

// The table with the rows named (by index), its title and its summary when asked.
void scriviTabella(Dizionario& d, const TabellaElenco& t, const std::vector<size_t>& righe, bool titolo, bool riepilogo)
{
    Dizionario& tab = d.sezione("TABELLA");
    // A long table is written in several pieces, so the title is asked for on the first alone and
    // the summary on the last.
    if (titolo && !t.titolo.isEmpty()) tab.sezione("TITOLO_TABELLA").valore("TITOLO", t.titolo);
    for (qsizetype c = 0; c < t.didascalie.size(); ++c) {
        Dizionario& col = tab.sezione("COLONNA");
        col.valore("DIDASCALIA", t.didascalie[c]);
        col.valore("ALLINEA", t.allinea[size_t(c)]);
    }
    tab.valore("COLONNE", QString::number(t.didascalie.size()));
    tab.valore("CARATTERE", t.carattere);
    for (size_t i : righe) scriviVoce(tab, t, t.voci[i]);
    if (!riepilogo || t.riepilogo.empty()) return;
    Dizionario& sezione = tab.sezione("RIEPILOGO");
    for (const auto& [etichetta, valore] : t.riepilogo) {
        Dizionario& x = sezione.sezione("VOCE");
        x.valore("ETICHETTA", etichetta);
        x.valore("VALORE", valore);
    }
}

// A table's column widths follow its widest texts and its longest words. The rows holding, for
// each column, the two widest of each (measured in the list's type) give every run of rows the
// widths of the whole table. Rows across all columns count as one more column, and the last
// of them too, since the layout keeps its share of the widths.
std::vector<size_t> righeDiProva(const TabellaElenco& t)
{
    // Only the ranking of the widths counts here, not their size, so one type size serves the
    // lists printed smaller too. Index 0 is the normal weight, 1 the bold.
    QFont normale(QStringLiteral("DejaVu Sans"));
    normale.setPointSizeF(7.5);
    QFont grassetto = normale;
    grassetto.setBold(true);
    const QFontMetricsF metriche[2] = {QFontMetricsF(normale), QFontMetricsF(grassetto)};
    QHash<QString, std::pair<qreal, qreal>> misure[2];
    auto misura = [&](const QString& s, int g) {
        // Lists repeat many texts, so each is measured once per weight. The pair holds the width
        // of the whole text and that of its longest word.
        if (const auto it = misure[g].constFind(s); it != misure[g].cend()) return *it;
        qreal parola = 0;
        for (const QString& p : s.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            parola = std::max(parola, metriche[g].horizontalAdvance(p));
        const std::pair<qreal, qreal> m{metriche[g].horizontalAdvance(s), parola};
        misure[g].insert(s, m);
        return m;
    };
    // Keeps the widest offer with its row. The strict comparison leaves the earliest row in place
    // on a tie, and a width still at -1 means the column never had a text.
    struct Migliore {
        std::pair<qreal, size_t> v[1] = {{-1, 0}};
        void offri(qreal w, size_t i)
        {
            if (w > v[0].first) v[0] = {w, i};
        }
    };
    const size_t n = size_t(t.didascalie.size());
    // The extra slot at index n is for the rows across all columns.
    std::vector<Migliore> larghe(n + 1), parole(n + 1);
    std::set<size_t> scelte;
    for (size_t i = 0; i < t.voci.size(); ++i) {
        const Voce& v = t.voci[i];
        if (v.celle.empty()) {
            const auto [w, p] = misura(v.testo, 1);
            larghe[n].offri(w, i);
            parole[n].offri(p, i);
            continue;
        }
        const int g = qstrcmp(v.tipo, "TOTALE") == 0 ? 1 : 0;
        for (size_t c = 0; c < v.celle.size() && c < n; ++c) {
            if (v.celle[c].isEmpty()) continue;
            const auto [w, p] = misura(v.celle[c], g);
            larghe[c].offri(w, i);
            // A column that can't wrap needs room for its whole text; one that wraps can shrink as
            // far as its longest word.
            parole[c].offri(t.aCapo[c] == QLatin1String("nowrap") ? w : p, i);
        }
    }
    // One row is often the widest in several columns, and the set takes it once. With 10 columns
    // at most 22 rows are picked here, plus one below.
    for (const auto* gruppo : {&larghe, &parole})
        for (const Migliore& m : *gruppo)
            for (const auto& [w, i] : m.v)
                if (w >= 0) scelte.insert(i);
    for (size_t i = t.voci.size(); i-- > 0;)
        if (t.voci[i].celle.empty()) {
            scelte.insert(i);
            break;
        }
    return {scelte.begin(), scelte.end()};
}

}  // namespace

// Composes the main table and the sub-reports, then hands the body over through `p`: as pieces in
// `p.pezzi` and as a function that builds it whole in `p.corpoIntero`. The returned text is
// therefore empty.
QString corpoElenco(const DatiReport& r, Impaginato& p)
{
    // Shared because the function stored in `p.corpoIntero` can be called after this one has
    // returned; its copy of the pointer keeps the tables alive.
    auto tabelle = std::make_shared<std::vector<TabellaElenco>>();
    tabelle->push_back(ComponiElenco(r, r.dati, r.descrizione, true).componi(QString()));
    DescrizioneReport sotto;
    // Sub-reports have no description of their own, so these columns are totalled wherever a query
    // has them.
    sotto.totali = {QStringLiteral("Entrata"), QStringLiteral("Uscita"), QStringLiteral("Importo")};
    for (size_t i = 0; i < r.sottoreport.size(); ++i)
        tabelle->push_back(ComponiElenco(r, r.sottoreport[i], sotto, false)
                               .componi(r.descrizione.titoliSottoreport.value(qsizetype(i), QStringLiteral("Dettaglio"))));
    // The names go from the report's own layout to the generic one for lists.
    const QString modello = trovaModello({r.base, nomeRitratto(r.base), QStringLiteral("Elenco")});

    auto intero = [tabelle, modello] {
        Dizionario tutto;
        for (const TabellaElenco& tab : *tabelle) {
            std::vector<size_t> tutte(tab.voci.size());
            std::iota(tutte.begin(), tutte.end(), size_t(0));
            scriviTabella(tutto, tab, tutte, true, true);
        }
        return riempi(modello, tutto);
    };
    for (size_t t = 0; t < tabelle->size(); ++t) {
        const TabellaElenco& tab = (*tabelle)[t];
        // A table that fits in one piece sets its own widths and needs no sample rows.
        const std::vector<size_t> prova = tab.voci.size() > kVociPerPezzo ? righeDiProva(tab) : std::vector<size_t>();
        // A table of 250 rows gives the pieces 0-99, 100-199 and 200-249. componi leaves at least
        // one row in a table, so each table yields at least one piece.
        for (size_t da = 0; da < tab.voci.size(); da += kVociPerPezzo) {
            const size_t a = std::min(tab.voci.size(), da + kVociPerPezzo);
            // The sample rows go ahead of the piece's own and are extra copies. Their number is
            // stored in the piece beside that of the real rows, so the two can be told apart.
            std::vector<size_t> righe = prova;
            for (size_t i = da; i < a; ++i) righe.push_back(i);
            Dizionario d;
            scriviTabella(d, tab, righe, da == 0, a == tab.voci.size());
            p.pezzi.push_back({riempi(modello, d), int(t), int(prova.size()), int(a - da), da == 0, a == tab.voci.size()});
        }
    }
    p.corpoIntero = intero;
    return QString();
}

}  // namespace vorlen
