// Lists: one generic layout driven by the report's description (totals, groups, balances).
#include "Documento.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include <map>
#include <set>

namespace vorlen {

namespace {

// Past this many columns a list drops the empty ones and uses a smaller type.
constexpr size_t kColonneLarghe = 12;

// A row's sign in a balance: credit notes count negative.
double segno(const Tabella& t, const std::vector<QVariant>& riga, bool noteNegative)
{
    if (!noteNegative) return 1;
    const int nota = indice(t, QStringLiteral("FattNota"));
    return nota >= 0 && riga[size_t(nota)].toInt() != 0 ? -1 : 1;
}

struct Somme {
    std::map<int, double> colonne;
    std::map<int, bool> presenti;
    // Balance of documents with instalments: each document once.
    std::set<QString> documentiVisti;
    double documenti = 0, pagato = 0;
    // Cash book.
    double entrate = 0, uscite = 0;

    void azzera() { *this = Somme(); }
};

class ComponiElenco {
public:
    ComponiElenco(const DatiReport& r, const Tabella& t, const DescrizioneReport& d, bool principale)
        : m_r(r), m_t(t), m_d(d), m_principale(principale)
    {
        m_gruppo = principale && !d.gruppo.isEmpty() ? indice(t, d.gruppo) : -1;
        for (int c = 0; c < int(t.colonne.size()); ++c) {
            if (c == m_gruppo || colonnaTecnica(t.colonne[c]) || t.tipi[size_t(c)] == QMetaType::QByteArray) continue;
            m_visibili.push_back(c);
        }
        // A wide list leaves out what no row fills, so the rest keeps readable widths.
        if (m_visibili.size() > kColonneLarghe && !t.righe.empty())
            std::erase_if(m_visibili, [&t](int c) {
                return std::all_of(t.righe.begin(), t.righe.end(), [&](const auto& riga) {
                    return testoCella(t, riga, c).trimmed().isEmpty();
                });
            });
        for (const QString& n : d.totali)
            if (const int c = indice(t, n); c >= 0) m_totali.insert(c);
        for (const QString& n : d.documento)
            if (const int c = indice(t, n); c >= 0) m_documento.push_back(c);
        m_fattura = indice(t, QStringLiteral("TotFattura"));
        m_importo = indice(t, QStringLiteral("Importo"));
        m_pagamento = indice(t, QStringLiteral("DataPagamento"));
        m_entrata = indice(t, QStringLiteral("Entrata"));
        m_uscita = indice(t, QStringLiteral("Uscita"));
    }

    void componi(Dizionario& tab, const QString& titolo)
    {
        if (!titolo.isEmpty()) tab.sezione("TITOLO_TABELLA").valore("TITOLO", titolo);
        for (int c : m_visibili) {
            Dizionario& col = tab.sezione("COLONNA");
            col.valore("DIDASCALIA", didascalia(m_t.colonne[c]));
            col.valore("ALLINEA", allineamento(c));
        }
        tab.valore("COLONNE", QString::number(m_visibili.size()));
        tab.valore("CARATTERE", m_visibili.size() > kColonneLarghe ? QStringLiteral("6.5pt") : QStringLiteral("7.5pt"));
        if (m_t.righe.empty()) {
            tab.sezione("RIGA").sezione("NESSUN_DATO").valore("COLONNE", QString::number(m_visibili.size()));
            return;
        }
        QString gruppoCorrente, documentoPrecedente;
        bool primo = true;
        for (const auto& riga : m_t.righe) {
            if (m_gruppo >= 0) {
                const QString g = testoCella(m_t, riga, m_gruppo);
                if (primo || g != gruppoCorrente) {
                    if (!primo) chiudiGruppo(tab, gruppoCorrente);
                    gruppoCorrente = g;
                    Dizionario& gr = tab.sezione("RIGA").sezione("GRUPPO");
                    gr.valore("TESTO", didascalia(m_t.colonne[m_gruppo]) + QStringLiteral(": ") +
                                           (g.isEmpty() ? QStringLiteral("(nessuno)") : g));
                    gr.valore("COLONNE", QString::number(m_visibili.size()));
                    documentoPrecedente.clear();
                }
            }
            primo = false;
            const QString documento = chiaveDocumento(riga, gruppoCorrente);
            const bool stessoDocumento = !m_documento.empty() && documento == documentoPrecedente;
            documentoPrecedente = documento;
            Dizionario& dati = tab.sezione("RIGA").sezione("DATI");
            const double s = segno(m_t, riga, m_d.noteNegative);
            for (int c : m_visibili) {
                Dizionario& cella = dati.sezione("CELLA");
                cella.valore("ALLINEA", allineamento(c));
                cella.valore("A_CAPO", aCapo(c));
                const bool ripetuta = stessoDocumento && std::find(m_documento.begin(), m_documento.end(), c) != m_documento.end();
                cella.valore("TESTO", ripetuta ? QString() : testo(riga, c, s));
            }
            somma(m_parziali, riga, documento, s);
            somma(m_generali, riga, documento, s);
        }
        if (m_gruppo >= 0) chiudiGruppo(tab, gruppoCorrente);
        rigaTotali(tab, m_generali, QStringLiteral("Totale generale"), m_gruppo < 0 ? QStringLiteral("Totale") : QString());
        riepilogo(tab, m_generali, m_gruppo >= 0);
    }

private:
    QString allineamento(int c) const
    {
        return colonnaNumerica(m_t, c) ? QStringLiteral("right") : QStringLiteral("left");
    }

    // Numbers and dates never break inside; texts wrap.
    QString aCapo(int c) const
    {
        static const QRegularExpression data(QStringLiteral("^data|data$|^ora$|scadenza$"), QRegularExpression::CaseInsensitiveOption);
        return colonnaNumerica(m_t, c) || data.match(m_t.colonne[c]).hasMatch() ? QStringLiteral("nowrap")
                                                                                : QStringLiteral("normal");
    }

    QString testo(const std::vector<QVariant>& riga, int c, double s) const
    {
        const QString colonna = m_t.colonne[c];
        if (m_d.noteNegative && colonna.compare(QLatin1String("FattNota"), Qt::CaseInsensitive) == 0)
            return riga[size_t(c)].toInt() != 0 ? QStringLiteral("Nota di credito") : QStringLiteral("Fattura");
        if (s < 0 && m_t.tipi[size_t(c)] == QMetaType::Double && tipoNumero(colonna) == TipoNumero::Importo &&
            !riga[size_t(c)].isNull())
            return testoImporto(-riga[size_t(c)].toDouble());
        return testoCella(m_t, riga, c);
    }

    QString chiaveDocumento(const std::vector<QVariant>& riga, const QString& gruppo) const
    {
        QStringList k{gruppo};
        for (int c : m_documento) k << riga[size_t(c)].toString();
        return k.join(QChar(0x1f));
    }

    void somma(Somme& s, const std::vector<QVariant>& riga, const QString& documento, double segnoRiga) const
    {
        for (int c : m_totali)
            if (!riga[size_t(c)].isNull()) {
                s.colonne[c] += segnoRiga * riga[size_t(c)].toDouble();
                s.presenti[c] = true;
            }
        if (!m_documento.empty() && m_fattura >= 0) {
            if (s.documentiVisti.insert(documento).second) s.documenti += segnoRiga * riga[size_t(m_fattura)].toDouble();
            if (m_importo >= 0 && m_pagamento >= 0 && !riga[size_t(m_pagamento)].isNull())
                s.pagato += segnoRiga * riga[size_t(m_importo)].toDouble();
        }
        if (m_d.saldoPrimaNota && m_entrata >= 0 && m_uscita >= 0) {
            s.entrate += riga[size_t(m_entrata)].toDouble();
            s.uscite += riga[size_t(m_uscita)].toDouble();
        }
    }

    void chiudiGruppo(Dizionario& tab, const QString& gruppo)
    {
        rigaTotali(tab, m_parziali, QStringLiteral("Totale ") + gruppo, QString());
        riepilogoGruppo(tab, m_parziali, gruppo);
        m_parziali.azzera();
    }

    // A row of column totals; `etichetta` goes in the first column when that one has no total.
    void rigaTotali(Dizionario& tab, const Somme& s, const QString& etichetta, const QString& etichettaSenzaGruppi)
    {
        if (s.presenti.empty()) return;
        Dizionario& tot = tab.sezione("RIGA").sezione("TOTALE");
        bool primo = true;
        for (int c : m_visibili) {
            Dizionario& cella = tot.sezione("CELLA");
            cella.valore("ALLINEA", allineamento(c));
            cella.valore("A_CAPO", aCapo(c));
            if (s.presenti.count(c)) cella.valore("TESTO", testoImporto(s.colonne.at(c)));
            else if (primo) cella.valore("TESTO", etichettaSenzaGruppi.isEmpty() ? etichetta : etichettaSenzaGruppi);
            primo = false;
        }
    }

    void riepilogoGruppo(Dizionario& tab, const Somme& s, const QString& gruppo)
    {
        if (m_documento.empty() || m_fattura < 0) return;
        Dizionario& r = tab.sezione("RIGA").sezione("SALDO_GRUPPO");
        r.valore("COLONNE", QString::number(m_visibili.size()));
        r.valore("TESTO", QStringLiteral("%1 - documenti: %2   pagato: %3   da saldare: %4")
                              .arg(gruppo, testoImporto(s.documenti), testoImporto(s.pagato),
                                   testoImporto(s.documenti - s.pagato)));
    }

    void riepilogo(Dizionario& tab, const Somme& s, bool gruppi)
    {
        Dizionario* sezione = nullptr;
        auto voce = [&](const QString& etichetta, double v) {
            if (!sezione) sezione = &tab.sezione("RIEPILOGO");
            Dizionario& x = sezione->sezione("VOCE");
            x.valore("ETICHETTA", etichetta);
            x.valore("VALORE", testoImporto(v));
        };
        if (!m_documento.empty() && m_fattura >= 0) {
            voce(gruppi ? QStringLiteral("Totale documenti (note di credito in negativo)")
                        : QStringLiteral("Totale documenti"),
                 s.documenti);
            voce(QStringLiteral("Totale pagato"), s.pagato);
            voce(QStringLiteral("Saldo da pagare"), s.documenti - s.pagato);
        }
        if (m_d.saldoPrimaNota && m_principale && m_entrata >= 0) {
            const double iniziale = QLocale(QLocale::C).toDouble(m_r.parametro.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
            voce(QStringLiteral("Saldo iniziale"), iniziale);
            voce(QStringLiteral("Entrate"), s.entrate);
            voce(QStringLiteral("Uscite"), s.uscite);
            voce(QStringLiteral("Saldo finale"), iniziale + s.entrate - s.uscite);
        }
    }

    const DatiReport& m_r;
    const Tabella& m_t;
    const DescrizioneReport& m_d;
    bool m_principale;
    int m_gruppo = -1, m_fattura = -1, m_importo = -1, m_pagamento = -1, m_entrata = -1, m_uscita = -1;
    std::vector<int> m_visibili, m_documento;
    std::set<int> m_totali;
    Somme m_parziali, m_generali;
};

}  // namespace

QString corpoElenco(const DatiReport& r, Impaginato&)
{
    Dizionario d;
    ComponiElenco(r, r.dati, r.descrizione, true).componi(d.sezione("TABELLA"), QString());
    DescrizioneReport sotto;
    sotto.totali = {QStringLiteral("Entrata"), QStringLiteral("Uscita"), QStringLiteral("Importo")};
    for (size_t i = 0; i < r.sottoreport.size(); ++i)
        ComponiElenco(r, r.sottoreport[i], sotto, false)
            .componi(d.sezione("TABELLA"), r.descrizione.titoliSottoreport.value(qsizetype(i), QStringLiteral("Dettaglio")));
    return riempi(trovaModello({r.base, nomeRitratto(r.base), QStringLiteral("Elenco")}), d);
}

}  // namespace vorlen
