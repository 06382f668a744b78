/*
 * Turns the base name of a report file into the settings that decide how it prints, and names and
 * classifies the columns of its data. descrizione looks the name up in a hash that tabella fills
 * once, through small builders that start from the struct's defaults or from one another's result.
 * A name that is not found is tried again without its option suffix, and failing that gets a title
 * made of its own words. The keys carry no landscape mark, so nomeRitratto has to run before the
 * search. didascalia, colonnaTecnica and tipoNumero work on column names alone and share no state
 * with that lookup.
 */
#include "Descrizioni.h"

#include "documents/TipiDocumento.h"

#include <QHash>
#include <QRegularExpression>

namespace vorlen {

namespace {

using F = Famiglia;

// The order of the words is the order of the columns. Doubled or trailing spaces add no nameless
// column, and a text without words gives an empty list.
QStringList parole(const char* s)
{
    return QString::fromLatin1(s).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The family stays at the struct's default, Elenco. Titles are decoded as UTF-8 because some carry
// accents, as "Storia della contabilità" does. Totals come before the group, so a list that groups
// without totalling still has to fill the second argument.
DescrizioneReport elenco(const char* titolo, const char* totali = "", const char* gruppo = "")
{
    DescrizioneReport d;
    d.titolo = QString::fromUtf8(titolo);
    d.totali = parole(totali);
    d.gruppo = QString::fromLatin1(gruppo);
    return d;
}

// Base of the builders for the other layouts: privacy, documento and grafico start from its result
// and add their own fields, while totals and group stay empty until a caller sets them.
DescrizioneReport famiglia(F f, const char* titolo)
{
    DescrizioneReport d;
    d.titolo = QString::fromUtf8(titolo);
    d.famiglia = f;
    return d;
}

// An ordinary Scheda plus the flag that makes the information text follow the card; used for the
// cards of a customer, a supplier and an employee.
DescrizioneReport privacy(const char* titolo)
{
    DescrizioneReport d = famiglia(F::Scheda, titolo);
    d.informativaPrivacy = true;
    return d;
}

// The title serves as the document's kind too. genere is stored as a function pointer and not
// called here: riepilogoIvaDocumento calls it when it needs the kind, and returns no rates when it
// is null.
DescrizioneReport documento(const char* tipo, const char* parte = "Cliente",
                            const TipoDocumento& (*genere)() = nullptr)
{
    DescrizioneReport d = famiglia(F::Documento, tipo);
    d.tipoDocumento = d.titolo;
    d.parte = QString::fromLatin1(parte);
    d.tipo = genere;
    return d;
}

DescrizioneReport grafico(const char* titolo)
{
    DescrizioneReport d = famiglia(F::Grafico, titolo);
    d.etichettaParametro = QStringLiteral("Selezione");
    d.totali = parole("Quantità Valore");
    return d;
}

// Built on elenco, so it stays a list, grouped by Tipologia, with Entrata and Uscita summed. The
// flag makes the request's Parametro count as the opening balance, and the caption has to say so.
DescrizioneReport primaNota(const char* titolo)
{
    DescrizioneReport d = elenco(titolo, "Entrata Uscita", "Tipologia");
    d.etichettaParametro = QStringLiteral("Saldo iniziale");
    d.saldoPrimaNota = true;
    return d;
}

// Takes the description by value and returns the changed copy, so it can wrap a call to elenco
// inside an entry. The two fields work together: noteNegative gives credit notes their sign,
// documento names the columns that repeat on the rows of one document, so that TotFattura enters
// the balance once.
DescrizioneReport saldo(DescrizioneReport d, const char* documentoColonne)
{
    d.noteNegative = true;
    d.documento = parole(documentoColonne);
    return d;
}

// One string serves lists of different documents, so it names the final amount of several kinds
// side by side: TotFattura, TotDDT, TotalePreventivo, TotaleOrdine, TotReso. didascalia heads
// these five with the same word, "Totale".
const char* const kTotaliDocumenti = "TotImponibile TotImposta TotFattura TotDDT TotalePreventivo TotaleOrdine TotReso";

// Keys are matched exactly, case included, and must be written without the landscape mark, which
// is gone before the search. A key inserted twice keeps the later description without any warning.
QHash<QString, DescrizioneReport> tabella()
{
    QHash<QString, DescrizioneReport> t;
    // The description arrives by value: a temporary is moved into the hash, while a named variable
    // is copied, so the code below can go on changing it for the next entry.
    auto metti = [&t](const char* nome, DescrizioneReport d) { t.insert(QString::fromLatin1(nome), std::move(d)); };
    metti("Clienti", elenco("Elenco clienti"));
    metti("Articoli", elenco("Listino articoli", "", "Reparto"));
    metti("Fornitori", elenco("Elenco fornitori"));
    metti("NoteCredito", documento("Nota di credito", "Cliente", notaCreditoVendita));
    metti("Preventivi", documento("Preventivo", "Cliente", preventivoVendita));
    // The same description as Preventivi under a second key; a change meant for both has to be
    // made twice.
    metti("PreventiviMeta", documento("Preventivo", "Cliente", preventivoVendita));
    metti("Conti", documento("Buono", "Cliente", buonoVendita));
    metti("Fatture", documento("Fattura", "Cliente", fatturaVendita));
    metti("PrimaNota", primaNota("Prima nota"));
    metti("PrimaNotaClienti", primaNota("Prima nota clienti"));
    metti("PrimaNotaFornitori", primaNota("Prima nota fornitori"));
    metti("PrimaNotaMese", primaNota("Prima nota del mese"));
    metti("PrimaNotaBanca", primaNota("Prima nota della banca"));
    metti("DDTListaFornitori", elenco("Documenti di trasporto dei fornitori"));
    metti("GraficoConti", grafico("Grafico dei buoni"));
    metti("GraficoNoteCredito", grafico("Grafico delle note di credito"));
    metti("GraficoPreventivi", grafico("Grafico dei preventivi"));
    metti("GraficoDdt", grafico("Grafico dei documenti di trasporto"));
    metti("GraficoCarico", grafico("Grafico degli acquisti"));
    metti("GraficoScarico", grafico("Grafico delle vendite al banco"));
    metti("GraficoScontrini", grafico("Grafico degli scontrini"));
    metti("GraficoFattureVendita", grafico("Grafico delle fatture di vendita"));
    // The second argument is the other party of the document. Orders and returns to suppliers say
    // Fornitore.
    metti("Ordini", documento("Ordine a fornitore", "Fornitore", ordineFornitore));
    metti("OrdiniLista", elenco("Elenco ordini a fornitori", kTotaliDocumenti));
    metti("DDT", documento("Documento di trasporto", "Cliente", ddtVendita));
    metti("Scadenziario", elenco("Scadenziario clienti", "Importo"));
    metti("Pagamenti", elenco("Pagamenti dei clienti", "Importo"));
    metti("AssistenzaRicambi", elenco("Ricambi delle assistenze", "ValoreTotale"));
    metti("Personale", elenco("Elenco del personale"));
    metti("Etichette", famiglia(F::Etichette, "Etichette articoli"));
    metti("AssistenzaRichiestaRiparazione", famiglia(F::Scheda, "Richiesta di riparazione"));
    metti("ChiusuraIvaMensile", elenco("Liquidazione IVA mensile"));
    metti("ContabilitaSituazioneConto", elenco("Situazione del conto", "TotaleImponibile", "Conto"));
    metti("FattureLista", elenco("Elenco fatture di vendita", kTotaliDocumenti));
    metti("CaricoLista", elenco("Elenco fatture di acquisto", kTotaliDocumenti));
    metti("ContiLista", elenco("Elenco buoni", kTotaliDocumenti));
    metti("NoteCreditoLista", elenco("Elenco note di credito", kTotaliDocumenti));
    metti("DDTLista", elenco("Elenco documenti di trasporto", kTotaliDocumenti));
    metti("PreventiviLista", elenco("Elenco preventivi", kTotaliDocumenti));
    metti("Scarico", elenco("Vendite al banco", "PrezzoCompleto"));
    metti("ScaricoLista", elenco("Elenco vendite al banco", "PrezzoCompleto"));
    metti("EtichetteClienti", famiglia(F::Etichette, "Etichette clienti"));
    metti("ScontriniLista", elenco("Elenco scontrini", kTotaliDocumenti));
    metti("EtichetteAzienda", famiglia(F::Etichette, "Etichette della ditta"));
    metti("ScadenziarioFornitori", elenco("Scadenziario fornitori", "Importo"));
    metti("PagamentiFornitori", elenco("Pagamenti ai fornitori", "Importo"));
    metti("AssistenzaConsegnati", elenco("Assistenze consegnate", "ValoreTotale"));
    metti("AssistenzaDaConsegnare", elenco("Assistenze da consegnare", "ValoreTotale"));
    metti("AssistenzaDaConsegnareScheda", famiglia(F::Scheda, "Scheda di assistenza"));
    metti("AssistenzaConsegnatiScheda", famiglia(F::Scheda, "Scheda di assistenza consegnata"));
    metti("EtichetteBarCode", famiglia(F::Etichette, "Etichette con codice a barre"));
    metti("PrivacyClienti", privacy("Dati personali del cliente"));
    metti("PrivacyFornitori", privacy("Dati personali del fornitore"));
    metti("PrivacyPersonale", privacy("Dati personali del dipendente"));
    metti("Lifo", elenco("Valorizzazione LIFO del magazzino", "TotaleImponibile"));
    metti("ArticoliFattureXReparto", elenco("Articoli fatturati per reparto", "TotaleImponibile ValoreTotale", "Reparto"));
    metti("ScaricoScheda", famiglia(F::Scheda, "Vendita al banco"));
    metti("NotaCreditoFornitoreLista", elenco("Elenco note di credito dei fornitori", kTotaliDocumenti));
    // The register's lines of a credit note are stored negative: printed and added as they are.
    DescrizioneReport registro = elenco("Registro IVA acquisti", "TotaleImponibile TotaleImposta Totale");
    // noteNegative stays false here, since it would apply the sign a second time to amounts
    // already stored negative; this flag only turns FattNota into words.
    registro.etichettaNota = true;
    metti("ContabilitaRegistroAcquisti", registro);
    // The purchase register already has its own copy in the hash, so the new title reaches the
    // sales register alone; totals and label are shared.
    registro.titolo = QStringLiteral("Registro IVA vendite");
    metti("ContabilitaRegistroVendite", registro);
    metti("ChiusuraIva", elenco("Liquidazione IVA trimestrale"));
    metti("Bilancio", elenco("Bilancio", "", "Classe"));
    metti("Provvigioni_fatt", elenco("Provvigioni sulle fatture", "TotaleImponibile Provvigione", "Agente"));
    metti("Provvigioni_note", elenco("Provvigioni sulle note di credito", "TotaleImponibile Provvigione", "Agente"));
    // A customer is one group under its card's name, whatever name its documents bear.
    DescrizioneReport situazioneClienti = saldo(elenco("Situazione clienti", "", "Cliente"),
                                                "CategoriaClienti Data Num SerieFatturazione FattNota TotFattura");
    // Cliente remains the group that is read, while a change of Cliente_ID opens a new one as
    // well. colonnaTecnica matches the "_ID" ending, which marks the column as not for print.
    situazioneClienti.chiaveGruppo = QStringLiteral("Cliente_ID");
    metti("SituazioneClienti", situazioneClienti);
    // The document columns have to be those of the suppliers' query: DataRegistrazione and
    // NumeroCarico stand where the customers' entry has Data and Num.
    metti("SituazioneFornitori", saldo(elenco("Situazione fornitori", "", "Fornitore"),
                                       "CategoriaFornitori DataRegistrazione NumeroCarico FattNota TotFattura"));
    DescrizioneReport fornitureClienti = elenco("Forniture ai clienti", "TotaleImponibile ValoreTotale", "Cliente");
    fornitureClienti.chiaveGruppo = QStringLiteral("Cliente_ID");
    metti("ElencoFornitureClienti", fornitureClienti);
    metti("Profitti", elenco("Profitti per articolo", "TotaleImponibile TotaleIva TotaleFinale", "Reparto"));
    metti("StoriaArticoli", elenco("Storia degli articoli"));
    metti("FattureAcquistoXReparto", elenco("Acquisti per reparto", "TotaleImponibile PrezzoCompleto", "Reparto"));
    metti("Contratti", documento("Contratto", "Cliente", contrattoVendita));
    metti("ContrattiLista", elenco("Elenco contratti", "TotaleContratto TotaleResiduo"));
    metti("ContrattiListaCompleta", elenco("Elenco contratti con le scadenze", "ValoreTotale"));
    metti("ScadenziarioContratti", elenco("Scadenziario contratti", "ValoreTotale", "Cliente"));
    metti("PersonaleCosti", elenco("Costi del personale", "Importo"));
    metti("PersonaleScadenze", elenco("Scadenze del personale"));
    metti("PersonaleStipendi", elenco("Stipendi del personale", "ImportoBonifico"));
    metti("PersonaleStipendiMese", elenco("Stipendi del mese", "ImportoBonifico"));
    metti("PersonaleStipendiDescrizioni", elenco("Stipendi con le descrizioni", "ImportoBonifico"));
    metti("StoriaContabilita", elenco("Storia della contabilità", "", "Conto"));
    metti("Calendario", elenco("Calendario"));
    metti("FatturazioneAnalitica", elenco("Fatturazione analitica", "Imponibile Imposta Totale"));
    metti("AnalisiQuantita", elenco("Analisi delle quantità"));
    // No kind is passed, so riepilogoIvaDocumento returns an empty list for a receipt and the VAT
    // summary is left to its rows.
    metti("Scontrino", documento("Scontrino"));
    DescrizioneReport situazione = elenco("Situazione contabile clienti", "TotImponibile TotImposta TotFattura", "Cliente");
    // Set directly and not through saldo, which would also require the list of document columns;
    // here documento stays empty.
    situazione.noteNegative = true;
    situazione.titoliSottoreport = {QStringLiteral("Movimenti di prima nota")};
    metti("PrimaNotaSituazioneClienti", situazione);
    // The customers' description goes on as the suppliers': title and group change, while the
    // totals, the sign of credit notes and the subreport's title are kept.
    situazione.titolo = QStringLiteral("Situazione contabile fornitori");
    situazione.gruppo = QStringLiteral("Fornitore");
    metti("PrimaNotaSituazioneFornitori", situazione);
    metti("Invenduto", elenco("Articoli invenduti"));
    metti("OrdiniClienti", documento("Ordine cliente", "Cliente", ordineCliente));
    metti("OrdiniClientiLista", elenco("Elenco ordini dei clienti", kTotaliDocumenti));
    // A return's rows carry the supplier's net price: their amount is the taxable one, the VAT
    // comes in the summary.
    DescrizioneReport reso = documento("Reso a fornitore", "Fornitore", resoFornitore);
    reso.righeIvate = false;
    metti("Reso", reso);
    metti("ResiLista", elenco("Elenco resi a fornitori", kTotaliDocumenti));
    metti("Materiali", elenco("Elenco materiali"));
    metti("MaterialiSottoscorta", elenco("Materiali sotto scorta"));
    metti("MaterialiArticoli", elenco("Materiali degli articoli", "", "Articolo"));
    metti("StoriaMateriali", elenco("Storia dei materiali"));
    metti("BuoniDaFatturare", elenco("Buoni da fatturare", kTotaliDocumenti, "Cliente"));
    metti("DdtDaFatturare", elenco("Documenti di trasporto da fatturare", kTotaliDocumenti, "Cliente"));
    metti("Avvisi", elenco("Avvisi ai clienti"));
    return t;
}

// Words of a name that is not in the table: "ScadenziarioFornitori" -> "Scadenziario fornitori".
QString inParole(const QString& nome)
{
    QString s = nome;
    // An underscore counts as a word break. Two in a row leave no gap, because the split below
    // drops empty parts.
    s.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Matches positions, not characters, so no letter is lost. The first alternative breaks
    // between a small letter and a capital; the second breaks before the last capital of a run
    // when a small letter follows it, so "DDTListaFornitori" becomes "DDT Lista Fornitori" and not
    // "DDTLista Fornitori". Digits cause no break.
    s.replace(QRegularExpression(QStringLiteral("(?<=[a-z])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])")), QStringLiteral(" "));
    const QStringList p = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList out;
    // The first word keeps its case. A later one keeps it only if it has two or more characters
    // and no small letter, so "TotaleIVA" gives "Totale IVA", while the lone X of
    // "ArticoliXReparto" is lowered: "Articoli x reparto".
    for (qsizetype i = 0; i < p.size(); ++i)
        out << (i == 0 || p[i].size() > 1 && p[i] == p[i].toUpper() ? p[i] : p[i].toLower());
    return out.join(QLatin1Char(' '));
}

}  // namespace

// The mark counts only at the end of the name, and digits after it are kept: "PersonaleLan" gives
// "Personale", "FattureLan2" gives "Fatture2". A name without the mark comes back unchanged.
QString nomeRitratto(const QString& base)
{
    QString s = base;
    s.replace(QRegularExpression(QStringLiteral("Lan(\\d*)$")), QStringLiteral("\\1"));
    return s;
}

// Returns a description for whatever name it gets; there is no error for an unknown one. The table
// is built at the first call and only read afterwards. The full name is tried before the suffixes,
// so an entry of its own wins over the variant rules, and at most one suffix is removed.
DescrizioneReport descrizione(const QString& base)
{
    static const QHash<QString, DescrizioneReport> t = tabella();
    QString nome = nomeRitratto(base);
    DescrizioneReport d;
    bool trovato = false;
    // On a hit it overwrites the whole of d with a copy of the entry. The option flags below must
    // therefore be set after the call, and setting them leaves the table as it was.
    auto prova = [&](const QString& n) {
        const auto it = t.find(n);
        if (it == t.end()) return false;
        d = *it;
        return trovato = true;
    };
    if (!prova(nome)) {
        // The option variants share their document's layout and differ in what it shows.
        if (nome.endsWith(QLatin1String("NoRigaIva"))) {
            // The count is the length of "NoRigaIva". "FattureNoRigaIva" becomes "Fatture", takes
            // that description and then drops VAT from the row amounts. The flag is set even when
            // the shorter name is not found either.
            nome.chop(9);
            prova(nome);
            d.righeIvate = false;
        } else if (nome.endsWith(QLatin1String("NoPrezzo"))) {
            nome.chop(8);
            prova(nome);
            d.prezzi = false;
        } else if (nome == QLatin1String("Preventivi2")) {
            // This variant has no suffix to cut, so the base entry is named outright; it prints as
            // Preventivi without prices.
            prova(QStringLiteral("Preventivi"));
            d.prezzi = false;
        } else if (nome.endsWith(QLatin1String("Piccole"))) {
            nome.chop(7);
            prova(nome);
            // "EtichettePiccole" takes the description of "Etichette" and differs from it in this
            // flag.
            d.piccole = true;
        }
    }
    // What is left of an unknown name becomes the title. The other fields keep the struct's
    // defaults, so it prints as a plain list without totals or groups, apart from a flag set by a
    // suffix.
    if (!trovato) d.titolo = inParole(nome);
    return d;
}

// Two rules in one pattern: a name that ends in "_id", or one that equals a listed name in full.
// "Cliente_ID" is caught by the first, "IdDocumento" by the second. The column still has to be in
// the data, since riepilogoIvaDocumento reads IdDocumento from there.
bool colonnaTecnica(const QString& c)
{
    static const QRegularExpression re(
        QStringLiteral("(_id$)|^(id|idriga|idefattura|iddocumento|identificativofattura|nonvisualizzarestampa|tiporiga|"
                       "vettorevisibile|numeroriga|immagine|idmarcabollo|ratapagata)$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(c).hasMatch();
}

// Decides by name alone, and what no pattern knows is an amount with two decimals. A new quantity
// column must therefore be added to its list, or 1.5 prints as "1,50" instead of "1,5".
TipoNumero tipoNumero(const QString& c)
{
    // The pattern is anchored at both ends, so longer names need their own word: "totalequantita"
    // is listed beside "quantita" because the latter does not cover it.
    static const QRegularExpression quantita(
        QStringLiteral("^(um|quantita|giacenza|giacenzamateriale|quantitaminima|totalequantita|colli|giorni|"
                       "materialeum|anno|mese|numero|trimestre|giacenzainiziale|materialegiacenza(iniziale)?|"
                       "materialequantitaminima|quantitamateriale_per_articolo)$"),
        QRegularExpression::CaseInsensitiveOption);
    // "sconto" takes at most one digit, so Sconto and Sconto2 are rates; "percentuale" takes any
    // ending of letters, digits or underscores, which covers PercentualeProvvigione.
    static const QRegularExpression percentuale(QStringLiteral("^(sconto\\d?|aliquotaiva|percentuale\\w*|ricarico)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A unit value is priced to four decimals: rounded to the cent it no longer times its quantity
    // into its row's amount.
    static const QRegularExpression prezzo(QStringLiteral("^(fornitore_|materiale)?valoreunitario$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (quantita.match(c).hasMatch()) return TipoNumero::Quantita;
    if (prezzo.match(c).hasMatch()) return TipoNumero::Prezzo;
    if (percentuale.match(c).hasMatch()) return TipoNumero::Percentuale;
    return TipoNumero::Importo;
}

// "TotImponibile" is lowered to "totimponibile" and found as "Imponibile". The heading is for
// reading only: different columns share one, as Tel and CliTelefono both read "Telefono", so it
// cannot lead back to a column.
QString didascalia(const QString& colonna)
{
    static const QHash<QString, QString> nomi = [] {
        QHash<QString, QString> h;
        // The keys must be in small letters, because the search lowers the column's name first; a
        // key with a capital would never be found.
        const char* coppie[][2] = {
            {"nominativodocumenti", "Cliente"}, {"cap", "CAP"}, {"citta", "Città"}, {"provincia", "Prov."},
            {"email", "E-mail"}, {"iva", "Partita IVA"}, {"codfiscale", "Codice fiscale"}, {"codfisc", "Codice fiscale"},
            {"barre", "Codice a barre"}, {"prezzocompleto", "Prezzo ivato"}, {"modpagamento", "Pagamento"},
            {"modopagamento", "Pagamento"}, {"dataregistrazione", "Data reg."}, {"totimponibile", "Imponibile"},
            {"totimposta", "IVA"}, {"totfattura", "Totale"}, {"totddt", "Totale"}, {"totalepreventivo", "Totale"},
            {"totaleordine", "Totale"}, {"totreso", "Totale"}, {"categoriaclienti", "Categoria"},
            {"categoriafornitori", "Categoria"}, {"datascadenza", "Scadenza"}, {"numerofattura", "Fattura n."},
            {"datafattura", "Data fattura"}, {"datapagamento", "Pagata il"}, {"dataconsegnanegozio", "Arrivo in negozio"},
            {"dataconsegnacliente", "Consegna al cliente"}, {"statoservizio", "Stato"}, {"um", "Quantità"},
            {"valoreunitario", "Prezzo"}, {"valoretotale", "Totale"}, {"iva_descrizione", "IVA"},
            {"totaleimponibile", "Imponibile"}, {"totaleiva", "IVA"}, {"totaleimposta", "IVA"}, {"carico", "Acquisti"},
            {"descrizionemese", "Mese"}, {"descrizionetipologia", "Tipologia"}, {"datadocumento", "Data documento"},
            {"numerodocumento", "N. documento"}, {"seriefatturazione", "Serie"}, {"importomarcabollo", "Bollo"},
            {"marcabollovirtuale", "Bollo virtuale"}, {"scissionepagamenti", "Scissione pagamenti"},
            {"ritenutaacconto", "Ritenuta"}, {"ritaccontoaziende", "Ritenuta aziende"}, {"numerocarico", "N. documento"},
            {"progressivocarico", "Protocollo"}, {"destinazionemerce", "Destinazione"}, {"num", "Numero"},
            {"fattnota", "Documento"}, {"aliquotaiva", "IVA %"}, {"sconto", "Sconto %"}, {"cellulare", "Cellulare"},
            {"tel", "Telefono"}, {"cell", "Cellulare"}, {"dataassunzione", "Assunto il"}, {"datanascita", "Nato il"},
            {"luogonascita", "Luogo di nascita"}, {"privacyfirmata", "Privacy firmata"}, {"datatrasporto", "Trasporto"},
            {"tipologiaoperazione", "Operazione"}, {"documentodata", "Data"}, {"documentonumero", "Numero"},
            {"documentoserie", "Serie"}, {"documentodataregistrazione", "Data reg."},
            {"documentonumeroregistrazione", "N. reg."}, {"totalequantita", "Quantità"}, {"totalefinale", "Totale"},
            {"percentualeprovvigione", "Provv. %"}, {"tipologiacosto", "Tipo di costo"}, {"dataavviso", "Avviso"},
            {"tipologiacalendario", "Tipologia"}, {"descrizionetiporiga", "Tipo riga"}, {"quantitaminima", "Scorta minima"},
            {"giacenzamateriale", "Giacenza materiale"}, {"codicemateriale", "Codice materiale"},
            {"materialeum", "Quantità materiale"}, {"tipocolli", "Colli"}, {"descrizionedata", "Periodo"},
            {"accrediti_descrizione", "Accrediti (descrizione)"}, {"addebiti_descrizione", "Addebiti (descrizione)"},
            {"totaleparziale", "Totale parziale"}, {"importobonifico", "Bonifico"}, {"numeroscadenze", "Scadenze"},
            {"totalecontratto", "Totale"}, {"totaleresiduo", "Residuo"}, {"soldidati", "Contanti"},
            {"clitelefono", "Telefono"}, {"clicellulare", "Cellulare"}, {"clivia", "Via"}, {"clicitta", "Città"},
            {"notetecniche", "Note tecniche"}, {"totalericambi", "Ricambi"}, {"vettoredesc", "Vettore"},
            {"perscomune", "Comune"}, {"trimestredescrizione", "Trimestre"}, {"trimestreimponibile", "Imponibile trimestre"},
            {"trimestreimposta", "IVA trimestre"}, {"trimestretotale", "Totale trimestre"},
            {"numerotrimestre", "Trimestre"}, {"trimestredata", "Data trimestre"}, {"descrizionetrimestre", "Trimestre"},
            {"fatturadata", "Data"}, {"corrispettivi", "Corrispettivi"}, {"testo", "Testo"}, {"conclusa", "Conclusa"},
            {"validato", "Validato"}, {"fatturato", "Fatturato"}, {"pagato", "Pagato"}, {"reso", "Reso"},
            {"depositata", "Depositata"}, {"fiscale", "Fiscale"}, {"chiuso", "Chiuso"}, {"ora", "Ora"},
            {"quantita", "Quantità"}, {"sconto2", "Sconto 2 %"}, {"sconto3", "Sconto 3 %"}, {"sconto4", "Sconto 4 %"}, {"giacenza", "Giacenza"}, {"modello", "Modello"},
            {"marca", "Marca"}, {"categoria", "Categoria"}, {"codicemateriali", "Codice materiale"},
            {"materiale", "Materiale"}, {"materialegiacenzainiziale", "Giacenza iniziale materiale"},
            {"materialevaloreunitario", "Prezzo materiale"}, {"materialecosto", "Costo materiale"},
            {"materialegiacenza", "Giacenza materiale"}, {"materialetipocolli", "Colli"}, {"materialelotto", "Lotto"},
            {"materialequantitaminima", "Scorta minima"}, {"quantitamateriale_per_articolo", "Quantità per articolo"},
        };
        // Captions are decoded as UTF-8 for their accents, as in "Città".
        for (const auto& c : coppie) h.insert(QString::fromLatin1(c[0]), QString::fromUtf8(c[1]));
        return h;
    }();
    const auto it = nomi.find(colonna.toLower());
    // The fallback gets the name as it came, not the lowered one, because inParole needs the
    // capitals to find the words.
    return it != nomi.end() ? *it : inParole(colonna);
}

}  // namespace vorlen
