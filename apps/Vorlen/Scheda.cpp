// Cards and charts: one record as captioned fields; a chart above its summary.
#include "Documento.h"
#include "Grafico.h"

#include "core/Options.h"

namespace vorlen {

namespace {

// The controller's identity and contacts, then the firm's text a paragraph a line.
void riempiInformativa(Dizionario& d, const Informativa& i)
{
    Dizionario& inf = d.sezione("INFORMATIVA");
    const Ditta& t = i.titolare;
    auto voce = [&inf](const QString& etichetta, const QString& valore) {
        if (valore.trimmed().isEmpty()) return;
        Dizionario& v = inf.sezione("TITOLARE");
        v.valore("ETICHETTA", etichetta);
        v.valore("VALORE", valore);
    };
    voce(QStringLiteral("Titolare del trattamento"), t.ragioneSociale);
    voce(QStringLiteral("Sede"), t.indirizzo);
    QStringList fiscali;
    if (!t.partitaIva.isEmpty()) fiscali << QStringLiteral("P. IVA ") + t.partitaIva;
    if (!t.codiceFiscale.isEmpty()) fiscali << QStringLiteral("C.F. ") + t.codiceFiscale;
    voce(QStringLiteral("Dati fiscali"), fiscali.join(QStringLiteral(" - ")));
    QStringList contatti{t.contatti};
    if (!t.pec.isEmpty()) contatti << QStringLiteral("PEC ") + t.pec;
    contatti.removeAll(QString());
    voce(QStringLiteral("Contatti"), contatti.join(QStringLiteral(" - ")));
    voce(QStringLiteral("Referente per i dati personali"), t.responsabileDati);
    for (const QString& riga : i.testo.split(QLatin1Char('\n')))
        if (!riga.trimmed().isEmpty()) inf.sezione("PARAGRAFO").valore("TESTO", riga.trimmed());
}

}  // namespace

Informativa leggiInformativa(bv::Connection& c, const Ditta& ditta)
{
    return {ditta, valoreOpzione(Opzione::InformativaPrivacy, c).toString()};
}

QString corpoScheda(const DatiReport& r, Impaginato&)
{
    Dizionario d;
    if (r.descrizione.informativaPrivacy) {
        d.sezione("TITOLO_SCHEDA").valore("TITOLO", QStringLiteral("Dati dell'interessato"));
        if (!r.dati.righe.empty()) riempiInformativa(d, r.informativa);
    }
    for (const auto& riga : r.dati.righe) {
        Dizionario& scheda = d.sezione("SCHEDA");
        for (int c = 0; c < int(r.dati.colonne.size()); ++c) {
            if (colonnaTecnica(r.dati.colonne[c])) continue;
            const QString testo = testoCella(r.dati, riga, c);
            if (testo.trimmed().isEmpty()) continue;
            Dizionario& campo = scheda.sezione("CAMPO");
            campo.valore("DIDASCALIA", didascalia(r.dati.colonne[c]));
            campo.valore("VALORE", testo);
        }
    }
    if (r.dati.righe.empty()) d.mostra("NESSUN_DATO");
    return riempi(trovaModello({r.base, nomeRitratto(r.base), QStringLiteral("Scheda")}), d);
}

QString corpoGrafico(const DatiReport& r, Impaginato& p)
{
    const Tabella riepilogo = riepilogoPerArticolo(r.dati);
    p.immagini[QStringLiteral("img:grafico")] = disegnaGrafico(riepilogo, r.descrizione.titolo);
    Dizionario d;
    d.valore("LARGHEZZA", QString::number(qRound((p.orizzontale ? 250 : 185) * 96 / 25.4)));
    d.valore("ALTEZZA", QString::number(qRound((p.orizzontale ? 250 : 185) * 96 / 25.4 * 9 / 16)));
    for (int c = 0; c < int(riepilogo.colonne.size()); ++c) {
        Dizionario& col = d.sezione("COLONNA");
        col.valore("DIDASCALIA", riepilogo.colonne[c]);
        col.valore("ALLINEA", c == 0 ? QStringLiteral("left") : QStringLiteral("right"));
    }
    std::vector<double> totali(riepilogo.colonne.size(), 0);
    for (const auto& riga : riepilogo.righe) {
        Dizionario& rd = d.sezione("RIGA");
        for (size_t c = 0; c < riga.size(); ++c) {
            Dizionario& cella = rd.sezione("CELLA");
            cella.valore("ALLINEA", c == 0 ? QStringLiteral("left") : QStringLiteral("right"));
            if (c == 0) {
                cella.valore("TESTO", riga[c].toString());
            } else {
                totali[c] += riga[c].toDouble();
                cella.valore("TESTO", c == 1 ? testoQuantita(riga[c].toDouble()) : testoImporto(riga[c].toDouble()));
            }
        }
    }
    if (riepilogo.righe.empty()) {
        d.sezione("NESSUN_DATO").valore("COLONNE", QString::number(riepilogo.colonne.size()));
    } else {
        Dizionario& tot = d.sezione("TOTALE");
        tot.valore("QUANTITA", testoQuantita(totali[1]));
        if (totali.size() > 2) tot.sezione("VALORE").valore("TESTO", testoImporto(totali[2]));
    }
    return riempi(trovaModello({r.base, QStringLiteral("Grafico")}), d);
}

}  // namespace vorlen
