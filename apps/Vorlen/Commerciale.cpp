// Business documents (invoice, credit note, transport document, quote, orders, voucher, contract,
// receipt, return): one layout family; the kind's differences come from its description and from
// the columns its query gives.
#include "Documento.h"

#include "core/Arithmetic.h"
#include "documents/TipiDocumento.h"

#include <QRegularExpression>

#include <cstdlib>
#include <map>
#include <optional>

namespace vorlen {

namespace {

QString unisci(const QStringList& parti, const QString& sep = QStringLiteral(" "))
{
    QStringList piene;
    for (const QString& p : parti)
        if (!p.trimmed().isEmpty()) piene << p.trimmed();
    return piene.join(sep);
}

class Lettore {
public:
    Lettore(const Tabella& t, const std::vector<QVariant>& riga) : m_t(t), m_riga(riga) {}
    // The first of the named columns the query has, as the report shows it ("" when none).
    QString testo(std::initializer_list<const char*> nomi) const
    {
        const int c = primoIndice(m_t, nomi);
        return c < 0 ? QString() : testoCella(m_t, m_riga, c).trimmed();
    }
    QVariant grezzo(std::initializer_list<const char*> nomi) const
    {
        const int c = primoIndice(m_t, nomi);
        return c < 0 ? QVariant() : m_riga[size_t(c)];
    }

private:
    const Tabella& m_t;
    const std::vector<QVariant>& m_riga;
};

struct ColonnaRiga {
    const char* didascalia;
    const char* campi[2];  // the first the query has; none for the row amount
    bool numero;
    bool prezzo;  // left out when the document prints no prices
};

void voce(Dizionario& d, const char* sezione, const QString& etichetta, const QString& valore)
{
    if (valore.trimmed().isEmpty()) return;
    Dizionario& v = d.sezione(sezione);
    v.valore("ETICHETTA", etichetta);
    v.valore("VALORE", valore);
}

void rigaRiepilogo(Dizionario& s, const AliquotaStampata& a)
{
    Dizionario& r = s.sezione("ALIQUOTA");
    r.valore("DESCRIZIONE", a.descrizione.isEmpty() ? QStringLiteral("-") : a.descrizione);
    r.valore("PERCENTUALE", a.percentuale);
    r.valore("IMPONIBILE", testoImporto(a.imponibile));
    r.valore("IMPOSTA", testoImporto(a.imposta));
}

// VAT by rate: the document's own summary where its kind has one; else (receipts) from
// the VAT sub-report where the kind has one, else from the rows.
void riepilogoIva(Dizionario& d, const DatiReport& dati, const Tabella& t)
{
    if (!dati.riepilogoIva.empty()) {
        Dizionario& s = d.sezione("RIEPILOGO_IVA");
        for (const AliquotaStampata& a : dati.riepilogoIva) rigaRiepilogo(s, a);
        return;
    }
    const int imponibile = primoIndice(t, {"TotaleImponibile", "Imponibile_Riga"});
    const int totale = indice(t, QStringLiteral("ValoreTotale"));
    const int descrizione = indice(t, QStringLiteral("IVA_Descrizione"));
    const int aliquota = indice(t, QStringLiteral("AliquotaIva"));
    if (imponibile < 0 || totale < 0 || (descrizione < 0 && aliquota < 0)) return;
    std::map<QString, AliquotaStampata> perAliquota;
    for (const auto& riga : t.righe) {
        if (riga[size_t(imponibile)].isNull() && riga[size_t(totale)].isNull()) continue;
        const QString desc = descrizione >= 0 ? riga[size_t(descrizione)].toString() : QString();
        const QString perc = aliquota >= 0 && !riga[size_t(aliquota)].isNull()
                                 ? testoQuantita(riga[size_t(aliquota)].toDouble()) + QLatin1Char('%')
                                 : QString();
        AliquotaStampata& a = perAliquota[desc + QLatin1Char('|') + perc];
        a.descrizione = desc;
        a.percentuale = perc;
        const double imp = riga[size_t(imponibile)].toDouble();
        a.imponibile += imp;
        a.imposta += riga[size_t(totale)].toDouble() - imp;
    }
    if (perAliquota.empty()) return;
    Dizionario& s = d.sezione("RIEPILOGO_IVA");
    for (const auto& [chiave, a] : perAliquota) rigaRiepilogo(s, a);
}

// What each row amounts to on the page: what its document's totals count for it, quantity × price
// less its discounts (the four a purchase document has, where the query reads them), with its VAT
// where the rows print theirs, to the cent. A stored amount within a cent of that is the row's own
// rounding (a price paid at the till) and prints as stored; one further off was stored with
// figures no total counts, and prints what the row counts, so that the rows add up on the page and
// a rounding line carries only a rounding. A row with no figures prints what it stores (nothing
// for a row of text). A till's paid amount prints as it was paid.
std::vector<std::optional<double>> importiRighe(const DatiReport& r, int importo, bool ivate)
{
    const Tabella& t = r.dati;
    std::vector<std::optional<double>> out;
    out.reserve(t.righe.size());
    const int um = indice(t, QStringLiteral("Um")), unitario = indice(t, QStringLiteral("ValoreUnitario"));
    const int aliquota = indice(t, QStringLiteral("AliquotaIva"));
    int sconti[4] = {indice(t, QStringLiteral("Sconto")), indice(t, QStringLiteral("Sconto2")),
                     indice(t, QStringLiteral("Sconto3")), indice(t, QStringLiteral("Sconto4"))};
    const bool quattroSconti = r.descrizione.tipo && r.descrizione.tipo().totali.variante == VarianteTotali::Acquisto;
    const bool pagato = t.colonne[importo].compare(QLatin1String("PrezzoCompleto"), Qt::CaseInsensitive) == 0;
    const bool calcolabile = um >= 0 && unitario >= 0 && (!ivate || aliquota >= 0) && !pagato &&
                             (!quattroSconti || (sconti[1] >= 0 && sconti[2] >= 0 && sconti[3] >= 0));
    for (const auto& riga : t.righe) {
        const QVariant v = riga[size_t(importo)];
        const std::optional<double> memorizzato = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
        if (!calcolabile || (riga[size_t(um)].isNull() && riga[size_t(unitario)].isNull())) {
            out.push_back(memorizzato);
            continue;
        }
        double s[4] = {};
        for (int k = 0; k < 4; ++k) s[k] = sconti[k] >= 0 ? riga[size_t(sconti[k])].toDouble() : 0;
        const double u = riga[size_t(unitario)].toDouble(), q = riga[size_t(um)].toDouble();
        const double atteso = ivate ? CalcolaTotaleRiga(1, s[0], s[1], s[2], s[3], riga[size_t(aliquota)].toDouble(), u, q)
                                    : ArrotondaDueDecimali(CalcolaImponibileRiga(0, s[0], s[1], s[2], s[3], u, q));
        if (memorizzato ? std::llabs(UnitaDecimali(*memorizzato, 2) - UnitaDecimali(atteso, 2)) <= 1 : atteso == 0)
            out.push_back(memorizzato);
        else
            out.push_back(atteso);
    }
    return out;
}

// What each rate's rows, every amount rounded as printed, leave to the rate's figure in the summary
// (its taxable amount, with its VAT where the rows print theirs): the electronic invoice's rounding,
// printed as a row of its own so that the rows add up to the totals below them. Keyed by rate in
// hundredths; the document's rows all in one when the query reads no rate.
struct Arrotondamento {
    QString descrizione, percentuale;
    qint64 centesimi = 0;
};
std::map<qint64, Arrotondamento> arrotondamenti(const DatiReport& r, const std::vector<std::optional<double>>& importi,
                                                bool ivate)
{
    const Tabella& t = r.dati;
    const int aliquota = indice(t, QStringLiteral("AliquotaIva"));
    const auto chiave = [aliquota](double v) { return aliquota < 0 ? qint64(0) : UnitaDecimali(v, 2); };
    std::map<qint64, Arrotondamento> perAliquota;
    for (const AliquotaStampata& a : r.riepilogoIva) {
        Arrotondamento& x = perAliquota[chiave(a.aliquota)];
        if (x.percentuale.isEmpty()) {
            x.descrizione = a.descrizione;
            x.percentuale = a.percentuale;
        }
        x.centesimi += UnitaDecimali(a.imponibile, 2) + (ivate ? UnitaDecimali(a.imposta, 2) : 0);
    }
    for (size_t i = 0; i < t.righe.size(); ++i) {
        if (!importi[i]) continue;
        const double a = aliquota < 0 ? 0 : t.righe[i][size_t(aliquota)].toDouble();
        Arrotondamento& x = perAliquota[chiave(a)];
        if (x.percentuale.isEmpty()) x.percentuale = testoQuantita(a) + QLatin1Char('%');
        x.centesimi -= UnitaDecimali(*importi[i], 2);
    }
    std::erase_if(perAliquota, [](const auto& x) { return x.second.centesimi == 0; });
    return perAliquota;
}

void scadenze(Dizionario& d, const Tabella& t)
{
    const int data = indice(t, QStringLiteral("DataScadenza"));
    const int importo = indice(t, QStringLiteral("Importo"));
    if (data < 0 || importo < 0) return;
    Dizionario* s = nullptr;
    for (const auto& riga : t.righe) {
        const Lettore l(t, riga);
        if (l.grezzo({"NonVisualizzareStampa"}).toInt() != 0) continue;
        if (!s) s = &d.sezione("SCADENZE");
        Dizionario& r = s->sezione("SCADENZA");
        r.valore("NUMERO", l.testo({"Numero"}));
        r.valore("DATA", l.testo({"DataScadenza"}));
        r.valore("IMPORTO", l.testo({"Importo"}));
        r.valore("PAGAMENTO", l.testo({"ModPagamento"}));
        r.valore("BANCA", unisci({l.testo({"Banca"}), l.testo({"Iban"}).isEmpty() ? QString() : QStringLiteral("IBAN ") + l.testo({"Iban"})}, QStringLiteral(" - ")));
    }
}

// The totals under the rows: every part of the printed total on a line of its own, so the lines
// add up to it whichever kind prints. The stored total already holds the stamp duty and is net of
// the withholding; a part the kind's query does not read counts as none.
void totali(Dizionario& d, const Lettore& testa, const QString& tipoDocumento)
{
    const QVariant totale =
        testa.grezzo({"TotFattura", "TotDDT", "TotalePreventivo", "TotaleOrdine", "TotReso", "TotaleContratto"});
    if (totale.isNull()) return;
    Dizionario& tot = d.sezione("TOTALI");
    voce(tot, "TOTALE", QStringLiteral("Imponibile"), testa.testo({"TotImponibile"}));
    voce(tot, "TOTALE", QStringLiteral("IVA"), testa.testo({"TotImposta"}));
    const double ritenuta = testa.grezzo({"RitenutaAcconto"}).toDouble();
    const double bollo = testa.grezzo({"ImportoMarcaBollo"}).toDouble();
    // Under split payment the administration pays the VAT to the treasury, not to the firm.
    const bool scissione = testa.grezzo({"ScissionePagamenti"}).toInt() != 0;
    const double ivaEnte = scissione ? testa.grezzo({"TotImposta"}).toDouble() : 0;
    if (bollo != 0)
        voce(tot, "TOTALE",
             testa.grezzo({"MarcaBolloVirtuale"}).toInt() != 0 ? QStringLiteral("Imposta di bollo (virtuale)")
                                                               : QStringLiteral("Imposta di bollo"),
             testoImporto(bollo));
    // What the document amounts to, before what others pay for the customer.
    if (ritenuta != 0 || ivaEnte != 0)
        voce(tot, "TOTALE", QStringLiteral("Totale documento"), testoImporto(totale.toDouble() + ritenuta));
    if (ritenuta != 0) voce(tot, "TOTALE", QStringLiteral("Ritenuta d'acconto"), testoImporto(-ritenuta));
    if (ivaEnte != 0) voce(tot, "TOTALE", QStringLiteral("IVA versata dall'ente"), testoImporto(-ivaEnte));
    if (scissione)
        d.sezione("ANNOTAZIONE").valore("TESTO", QStringLiteral("Scissione dei pagamenti – art. 17-ter DPR 633/72"));
    Dizionario& finale = tot.sezione("DA_PAGARE");
    finale.valore("ETICHETTA", tipoDocumento == QLatin1String("Nota di credito") ? QStringLiteral("Totale a credito")
                               : tipoDocumento == QLatin1String("Fattura")       ? QStringLiteral("Totale da pagare")
                                                                                  : QStringLiteral("Totale"));
    finale.valore("VALORE", QStringLiteral("€ ") + testoImporto(totale.toDouble() - ivaEnte));
    voce(tot, "TOTALE", QStringLiteral("Contanti"), testa.testo({"SoldiDati"}));
    voce(tot, "TOTALE", QStringLiteral("Resto"), testa.testo({"Resto"}));
}

// "17" or "17/A": the number with its series.
QString numeroDocumento(const Tabella& t)
{
    const Lettore testa(t, t.righe.front());
    QString numero = testa.testo({"Num", "Numero", "NumeroCarico"});
    if (const QString serie = testa.testo({"SerieFatturazione"}); !serie.isEmpty()) numero += QLatin1Char('/') + serie;
    return numero;
}

}  // namespace

QString titoloDocumento(const DatiReport& r)
{
    const Tabella& t = r.dati;
    if (t.righe.empty()) return r.descrizione.titolo;
    const QString numero = numeroDocumento(t);
    const QString data = Lettore(t, t.righe.front()).testo({"FatturaData", "Data"});
    return unisci({r.descrizione.titolo, numero.isEmpty() ? QString() : QStringLiteral("n. ") + numero,
                   data.isEmpty() ? QString() : QStringLiteral("del ") + data});
}

QString nomeFileDocumento(const DatiReport& r)
{
    const Tabella& t = r.dati;
    if (t.righe.empty()) return {};
    const Lettore testa(t, t.righe.front());
    QString nome;
    if (r.descrizione.famiglia == Famiglia::Documento) {
        const QString numero = numeroDocumento(t);
        const QString data = testa.testo({"FatturaData", "Data"});  // dd/mm/yyyy
        if (numero.isEmpty()) return {};
        nome = QStringList{r.descrizione.tipoDocumento, numero, data.section(QLatin1Char('/'), 2, 2)}.join(QLatin1Char(' '));
    } else if (r.descrizione.famiglia == Famiglia::Scheda && t.righe.size() == 1) {
        // A card of one record (a service ticket) is named after its record: its key never repeats.
        const QString id = testa.testo({"Id", "Scheda"});
        if (id.isEmpty()) return {};
        nome = r.descrizione.titolo + QLatin1Char(' ') + id;
    } else {
        return {};
    }
    // Only what every file system and mail program takes.
    static const QRegularExpression altro(QStringLiteral("[^A-Za-z0-9]+"));
    return nome.replace(altro, QStringLiteral("_")).remove(QRegularExpression(QStringLiteral("^_+|_+$")));
}

QString corpoDocumento(const DatiReport& r, Impaginato& p)
{
    // A word longer than its column (a part code, an address) is cut inside it: the amounts keep
    // to the page.
    p.spezzaParole = true;
    const Tabella& t = r.dati;
    const DescrizioneReport& descr = r.descrizione;
    Dizionario d;
    d.valore("TIPO", descr.tipoDocumento);
    d.valore("PARTE", descr.parte);

    static const ColonnaRiga kColonne[] = {
        {"Scadenza", {"DataScadenza"}, false, false},
        {"Codice", {"Codice"}, false, false},
        {"Descrizione", {"Descrizione"}, false, false},
        {"Quantità", {"Um"}, true, false},
        {"U.M.", {"TipoColli"}, false, false},
        {"Prezzo", {"ValoreUnitario", "PrezzoCompleto"}, true, true},
        {"Sconto %", {"Sconto"}, true, true},
        {"IVA", {"AliquotaIva", "IVA_Descrizione"}, true, true},
        {"Importo", {nullptr, nullptr}, true, true},
    };
    const int importo = descr.righeIvate ? primoIndice(t, {"ValoreTotale", "PrezzoCompleto", "Imponibile_Riga", "TotaleImponibile"})
                                         : primoIndice(t, {"Imponibile_Riga", "TotaleImponibile", "ValoreTotale", "PrezzoCompleto"});
    const auto eColonna = [&t](int i, const char* nome) { return t.colonne[i].compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
    const bool ivate = importo >= 0 && (eColonna(importo, "ValoreTotale") || eColonna(importo, "PrezzoCompleto"));
    const std::vector<std::optional<double>> importi = importo >= 0 ? importiRighe(r, importo, ivate)
                                                                    : std::vector<std::optional<double>>(t.righe.size());
    // The columns this document prints: those of its query that hold something.
    std::vector<std::pair<const ColonnaRiga*, int>> colonne;
    for (const ColonnaRiga& c : kColonne) {
        if (c.prezzo && !descr.prezzi) continue;
        int i = importo;
        if (c.campi[0]) {
            i = indice(t, QString::fromLatin1(c.campi[0]));
            if (i < 0 && c.campi[1]) i = indice(t, QString::fromLatin1(c.campi[1]));
        }
        if (i < 0) continue;
        bool pieno = c.didascalia == std::string_view("Descrizione");
        for (const auto& riga : t.righe) pieno = pieno || !testoCella(t, riga, i).trimmed().isEmpty();
        if (pieno || c.didascalia == std::string_view("Quantità")) colonne.emplace_back(&c, i);
    }
    for (const auto& [c, i] : colonne) {
        Dizionario& col = d.sezione("COLONNA");
        col.valore("DIDASCALIA", QString::fromUtf8(c->didascalia));
        col.valore("ALLINEA", c->numero ? QStringLiteral("right") : QStringLiteral("left"));
    }
    d.valore("COLONNE", QString::number(colonne.size()));

    if (t.righe.empty()) {
        d.mostra("NESSUN_DATO");
        return riempi(trovaModello({r.base, nomeRitratto(r.base), QStringLiteral("Documento")}), d);
    }

    const Lettore testa(t, t.righe.front());
    d.valore("NUMERO", numeroDocumento(t));
    d.valore("DATA", testa.testo({"FatturaData", "Data"}));
    d.valore("ORA", testa.testo({"Ora"}));

    Dizionario& parte = d.sezione("INTESTATARIO");
    parte.valore("NOME", testa.testo({"Cliente", "Fornitore"}));
    parte.valore("INDIRIZZO", unisci({testa.testo({"CliVia", "ForVia"}), testa.testo({"CliNumero", "ForNumero"})}));
    const QString provincia = testa.testo({"CliProvincia", "ForProvincia"});
    parte.valore("LUOGO", unisci({testa.testo({"CliCap", "ForCap"}), testa.testo({"CliCitta", "ForComune"}),
                                  provincia.isEmpty() ? QString() : QStringLiteral("(%1)").arg(provincia)}));
    voce(parte, "DATO", QStringLiteral("Partita IVA"), testa.testo({"CliIva"}));
    voce(parte, "DATO", QStringLiteral("Codice fiscale"), testa.testo({"CliCodFiscale"}));
    voce(parte, "DATO", QStringLiteral("Telefono"), unisci({testa.testo({"CliTelefono"}), testa.testo({"CliCellulare"})}, QStringLiteral(" - ")));
    const QString destinazione = testa.testo({"CliDestMerce", "DestinazioneMerce"});
    if (!destinazione.isEmpty()) d.sezione("DESTINAZIONE").valore("TESTO", destinazione);

    if (const QString rif = testa.testo({"NCFattNumRif"}); !rif.isEmpty() && rif != QLatin1String("0")) {
        const QString serie = testa.testo({"NCFatSerieRif"});
        voce(d, "INFO", QStringLiteral("Fattura di riferimento"),
             unisci({QStringLiteral("n. ") + rif + (serie.isEmpty() ? QString() : QLatin1Char('/') + serie),
                     testa.testo({"NCFattDataRif"})},
                    QStringLiteral(" del ")));
    }
    voce(d, "INFO", QStringLiteral("Pagamento"), testa.testo({"ModPagamento"}));
    voce(d, "INFO", QStringLiteral("Banca"), testa.testo({"Banca"}));
    voce(d, "INFO", QStringLiteral("IBAN"), testa.testo({"Iban"}));
    voce(d, "INFO", QStringLiteral("Causale"), testa.testo({"Causale"}));
    voce(d, "INFO", QStringLiteral("Agente"), testa.testo({"Agente"}));
    voce(d, "INFO", QStringLiteral("Rif. DDT"), unisci({testa.testo({"DdtNumero"}), testa.testo({"DdtData"})}, QStringLiteral(" del ")));
    voce(d, "INFO", QStringLiteral("Inizio trasporto"), testa.testo({"datatrasporto"}));
    voce(d, "INFO", QStringLiteral("Vettore"), testa.testo({"VettoreDesc"}));
    voce(d, "INFO", QStringLiteral("Incaricato del trasporto"), testa.testo({"Personale"}));
    voce(d, "INFO", QStringLiteral("Aspetto dei beni"), testa.testo({"Aspetto", "Qualita"}));
    voce(d, "INFO", QStringLiteral("Natura"), testa.testo({"Natura"}));
    voce(d, "INFO", QStringLiteral("Porto"), testa.testo({"Porto"}));
    voce(d, "INFO", QStringLiteral("Colli"), testa.testo({"Colli", "Quantita"}));

    for (size_t n = 0; n < t.righe.size(); ++n) {
        const auto& riga = t.righe[n];
        const Lettore l(t, riga);
        Dizionario& rd = d.sezione("RIGA");
        for (const auto& [c, i] : colonne) {
            Dizionario& cella = rd.sezione("CELLA");
            cella.valore("ALLINEA", c->numero ? QStringLiteral("right") : QStringLiteral("left"));
            cella.valore("A_CAPO", c->numero ? QStringLiteral("nowrap") : QStringLiteral("normal"));
            QString s = c->campi[0] ? testoCella(t, riga, i) : importi[n] ? testoImporto(*importi[n]) : QString();
            if (c->didascalia == std::string_view("Descrizione")) {
                const QString dettagli = unisci({l.testo({"Taglia"}), l.testo({"Colore"})}, QStringLiteral(", "));
                if (!dettagli.isEmpty()) s += QStringLiteral(" (") + dettagli + QLatin1Char(')');
                const QString note = l.testo({"RigheNote"});
                if (!note.isEmpty()) s += QStringLiteral(" - ") + note;
            }
            if (c->didascalia == std::string_view("IVA") && t.colonne[i].compare(QLatin1String("AliquotaIva"), Qt::CaseInsensitive) == 0) {
                s = riga[size_t(i)].isNull() ? l.testo({"IVA_Descrizione"}) : s + QLatin1Char('%');
            }
            cella.valore("TESTO", s);
        }
    }
    // Only beside the document's own summary: the figures the rows are to add up to.
    if (descr.prezzi && importo >= 0 && !r.riepilogoIva.empty()) {
        for (const auto& [aliquota, a] : arrotondamenti(r, importi, ivate)) {
            Dizionario& rd = d.sezione("RIGA");
            for (const auto& [c, i] : colonne) {
                const std::string_view didascalia(c->didascalia);
                Dizionario& cella = rd.sezione("CELLA");
                cella.valore("ALLINEA", c->numero ? QStringLiteral("right") : QStringLiteral("left"));
                cella.valore("A_CAPO", c->numero ? QStringLiteral("nowrap") : QStringLiteral("normal"));
                if (didascalia == "Descrizione") cella.valore("TESTO", QStringLiteral("Arrotondamento"));
                if (didascalia == "IVA")
                    cella.valore("TESTO", eColonna(i, "AliquotaIva") || a.descrizione.isEmpty() ? a.percentuale : a.descrizione);
                if (didascalia == "Importo") cella.valore("TESTO", testoImporto(double(a.centesimi) / 100));
            }
        }
    }

    if (descr.prezzi) {
        riepilogoIva(d, r, r.sottoreport.size() > 1 ? r.sottoreport[1] : t);
        totali(d, testa, descr.tipoDocumento);
        if (!r.sottoreport.empty()) scadenze(d, r.sottoreport.front());
    }
    if (const QString testo = testa.testo({"TestoContratto"}); !testo.isEmpty()) d.sezione("CONDIZIONI").valore("TESTO", testo);
    if (const QString note = testa.testo({"TestataNote"}); !note.isEmpty()) d.sezione("NOTE").valore("TESTO", note);
    return riempi(trovaModello({r.base, nomeRitratto(r.base), QStringLiteral("Documento")}), d);
}

}  // namespace vorlen
