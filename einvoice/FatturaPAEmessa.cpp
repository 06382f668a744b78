/*
 * Turns a stored invoice or credit note into the XML of the Italian electronic invoice. The data
 * moves through one Documento: leggi fills it from the archive, verifica compares its lines, VAT
 * summaries, totals and instalments, and scrivi streams it out through Scrittore. Each step
 * answers with an optional Rifiuto, a message for the user, where an empty one means go on.
 * Scrittore makes no consistency checks of its own, so verifica has to run on the same Documento
 * before the XML is used. Both share nelFile and prezzo, so what is checked is the figure as the
 * file will state it. Amounts are compared as whole cents.
 */
#include "FatturaPAEmessa.h"

#include "TestiFatturaPA.h"

#include "core/Arithmetic.h"
#include "core/RataPagata.h"
#include "core/TextHelpers.h"
#include "documents/RiepilogoIva.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/DBField.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace fatturapa {

namespace {

// Serves both as the root element's namespace and as the first half of schemaLocation. The writer
// finds the prefix "p" by matching this exact text, so the two uses must stay identical.
const QString kNamespace = u"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2"_s;

// These readers turn a NULL, and a column the record does not have, into empty text or zero. A
// misspelt column name therefore raises no error: the field simply comes out empty.
QString testo(const QSqlRecord& r, const char* colonna) { return r.value(QLatin1String(colonna)).toString(); }
bool flag(const QSqlRecord& r, const char* colonna) { return r.value(QLatin1String(colonna)).toInt() != 0; }
double numero(const QSqlRecord& r, const char* colonna) { return r.value(QLatin1String(colonna)).toDouble(); }
qint64 chiave(const QSqlRecord& r, const char* colonna) { return r.value(QLatin1String(colonna)).toLongLong(); }
QDate data(const QVariant& v) { return bv::parseDbDateTime(v).date(); }
QDate data(const QSqlRecord& r, const char* colonna) { return data(r.value(QLatin1String(colonna))); }
// An invalid date gives an empty text here, which is why the optional dates are tested with
// isValid() before their element is written.
QString dataXml(const QDate& d) { return d.toString(u"yyyy-MM-dd"_s); }
// Whole cents make sums and comparisons exact. The llround matters: 19.99 * 100 is
// 1998.9999999999998 as a double, and a plain cast would give 1998 instead of 1999.
qint64 centesimi(double v) { return std::llround(ArrotondaDueDecimali(v) * 100); }

// The schema's quantity has no sign, its prices have one: a row of negative quantity (a piece
// returned and netted on the document) is stated as so many pieces at a negative unit price, the
// same total.
struct QuantitaEPrezzo {
    // Empty when the row states no quantity. The element is then left out of the file and verifica
    // multiplies the price by 1.
    std::optional<double> quantita;
    double prezzoUnitario = 0;
};
// A row of -2 pieces at 10.00 becomes 2 pieces at -10.00, still -20.00 in total. beniServizi
// writes from this result and verifica recomputes from it. If one of them used the raw row
// instead, the check would no longer describe the file.
QuantitaEPrezzo nelFile(const Linea& l)
{
    if (l.quantita && *l.quantita < 0) return {-*l.quantita, -l.prezzoUnitario};
    return {l.quantita, l.prezzoUnitario};
}

std::optional<QSqlRecord> record(bv::Connection& c, const QString& sql, const QVariantList& parametri)
{
    // Takes the first row alone, so a query that can match several needs an order of its own, as
    // the one on ditta has. No row gives nullopt, which callers must tell apart from a row of
    // empty fields.
    QSqlQuery q = c.select( sql, parametri);
    if (!q.next()) return std::nullopt;
    return q.record();
}

// Number, then "/year" and "/series" as the firm numbers its documents.
QString numeroDocumento(const QSqlRecord& ditta, qint64 num, const QDate& d, const QString& serie)
{
    // With both options on, number 12 of 2024 in series A gives "12/2024/A". The invoice a credit
    // note refers to goes through here too, so the reference is built like the number that invoice
    // was issued with.
    QString n = QString::number(num);
    if (flag(ditta, "FatturaAnno")) n += u'/' + QString::number(d.year());
    if (flag(ditta, "FatturazioneMultipla") && !serie.isEmpty()) n += u'/' + serie;
    return n;
}

// A name the schema takes (60 characters), the extension kept.
QString nomeAllegato(const QString& nome)
{
    if (nome.size() <= 60) return nome;
    const QString est = EstensioneFile(nome);
    // An extension longer than 10 characters is not worth keeping and the name is just cut.
    // Otherwise room is made for it: with "pdf" the stem gets 60 - 3 - 1 = 56 characters, and
    // ".pdf" brings the name back to 60.
    if (est.isEmpty() || est.size() > 10) return PrimiCaratteri(nome, 60);
    return PrimiCaratteri(nome, 60 - int(est.size()) - 1) + u'.' + est;
}

// Streams the document straight into the byte array, element by element in the order the schema's
// sequences require, so moving a call moves the element and can make the file invalid. A character
// the file cannot take does not stop the writing: it is remembered in `rifiuto` and returned at
// the end. The object keeps a reference to the document, which must outlive it.
class Scrittore {
public:
    // Both lists are optional. With a null pointer the text is still cut or cleaned, and just no
    // line is added to tell of it.
    Scrittore(const Documento& d, QByteArray& out, QStringList* tagliati, QStringList* puliti)
        : doc(d), w(&out), tagli(tagliati), puliti(puliti)
    {
        w.setAutoFormatting(true);
    }

    std::optional<Rifiuto> scrivi()
    {
        // The three namespaces are declared before the root element is started because
        // QXmlStreamWriter attaches them to the next start element. Declared later they would land
        // on a child, and the root would get a generated prefix.
        w.writeStartDocument(u"1.0"_s);
        w.writeNamespace(u"http://www.w3.org/2000/09/xmldsig#"_s, u"ds"_s);
        w.writeNamespace(kNamespace, u"p"_s);
        w.writeNamespace(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"xsi"_s);
        w.writeStartElement(kNamespace, u"FatturaElettronica"_s);
        w.writeAttribute(u"versione"_s, testo(doc.testata, "DatiTrasmissione_FormatoTrasmissione"));
        w.writeAttribute(u"http://www.w3.org/2001/XMLSchema-instance"_s, u"schemaLocation"_s,
                         kNamespace + u" fatturaordinaria_v1.2.1.xsd "_s);
        // The header has no early way out: a refusal found in it stays in `rifiuto` while the body
        // is written. An attachment that cannot be read returns from corpo first, so it takes
        // precedence over a bad character found earlier.
        testata();
        if (auto r = corpo()) return r;
        w.writeEndElement();
        w.writeEndDocument();
        return rifiuto;
    }

private:
    // Names are written without namespace or prefix, since only the root element is qualified in
    // this schema.
    void apri(const QString& nome) { w.writeStartElement(nome); }
    // Closes whichever element was opened last, with no check of its name. Each apri needs its own
    // chiudi on the same path, or what follows ends up nested in the wrong parent.
    void chiudi() { w.writeEndElement(); }
    // The text in the schema's Latin range; the first character that stays outside it refuses the
    // document, naming the field.
    QString latino(const QString& nome, QString valore)
    {
        // XML cannot carry control characters (a NUL pasted from another program): they go, and
        // the field is named.
        if (const qsizetype tolti = togliControllo(valore); tolti > 0 && puliti)
            *puliti << u"%1%2: %3"_s.arg(nome, dove,
                                         tolti == 1 ? u"1 carattere di controllo tolto"_s
                                                    : u"%1 caratteri di controllo tolti"_s.arg(tolti));
        // Only the first offending character is kept, so later fields do not replace the message.
        // The code point is shown in at least four upper-case hexadecimal digits: 416 appears as
        // U+0416.
        if (const auto fuori = testoLatino(valore); fuori && !rifiuto)
            rifiuto = Rifiuto{u"Attenzione il campo "_s + nome + dove + u" contiene il carattere \""_s + *fuori +
                              u"\" (U+"_s + QString::number(fuori->unicode(), 16).toUpper().rightJustified(4, u'0') +
                              u"), che la fattura elettronica non ammette: prego sostituirlo !"_s};
        return valore;
    }
    // A text longer than its field takes is cut to the field and the cut is told, naming the field.
    void el(const QString& nome, const QString& valore, int massimo = 0)
    {
        // The text is cleaned before it is measured, so removed control characters do not count
        // towards the limit and the reported length is that of the cleaned text. A `massimo` of 0
        // means that no cut is made here.
        const QString v = latino(nome, valore);
        if (massimo > 0 && v.size() > massimo && tagli)
            *tagli << u"%1%2: %3 caratteri, scritti i primi %4"_s.arg(nome, dove).arg(v.size()).arg(massimo);
        w.writeTextElement(nome, massimo > 0 ? PrimiCaratteri(v, massimo) : v);
    }
    // For elements the schema lets one omit: an empty value writes nothing, because an empty
    // element would generally fail its pattern or minimum length. Mandatory elements go through
    // el, which writes them even when empty.
    void opz(const QString& nome, const QString& valore, int massimo = 0)
    {
        if (!valore.isEmpty()) el(nome, valore, massimo);
    }
    // The country is put in upper case here, while the code is written as given, so a caller that
    // needs it in another form must convert it first.
    void idFiscale(const QString& paese, const QString& codice)
    {
        apri(u"IdFiscaleIVA"_s);
        el(u"IdPaese"_s, maiuscolo(paese));
        el(u"IdCodice"_s, codice);
        chiudi();
    }
    // A company name alone, else first name, surname, title and EORI code.
    void anagrafica(const QString& denominazione, const QString& nome, const QString& cognome, const QString& titolo,
                    const QString& eori)
    {
        // The schema offers a choice between Denominazione and the pair Nome and Cognome, hence
        // the two exclusive branches: a party that has a company name must not also state a
        // person's name.
        apri(u"Anagrafica"_s);
        if (!denominazione.isEmpty()) {
            el(u"Denominazione"_s, denominazione, kDenominazione);
        } else {
            if (!nome.isEmpty()) el(u"Nome"_s, nome, kNome);
            if (!cognome.isEmpty()) el(u"Cognome"_s, cognome, kNome);
            opz(u"Titolo"_s, titolo, 10);
            opz(u"CodEORI"_s, eori);
        }
        chiudi();
    }
    // The column names are parameters because the tables do not agree on them: the customer's town
    // is in "Citta", the firm's in "Comune", and the permanent establishment has a set of its own
    // within the same record.
    void indirizzo(const char* elemento, const QSqlRecord& r, const char* via, const char* civico, const char* cap,
                   const char* comune, const char* provincia, const char* nazione)
    {
        // Abroad the exchange system takes the postal code 00000 and no province.
        const QString paese = maiuscolo(testo(r, nazione)).isEmpty() ? u"IT"_s : maiuscolo(testo(r, nazione));
        // An empty country has already become IT above, matching how leggi decides `estero`.
        // Treating it as foreign here would replace a good Italian postal code with 00000 and drop
        // the province.
        const bool italia = paese == u"IT"_s;
        apri(QLatin1String(elemento));
        el(u"Indirizzo"_s, testo(r, via), kIndirizzo);
        opz(u"NumeroCivico"_s, testo(r, civico), 8);
        el(u"CAP"_s, italia ? testo(r, cap).trimmed() : u"00000"_s);
        el(u"Comune"_s, testo(r, comune), kIndirizzo);
        if (italia) opz(u"Provincia"_s, maiuscolo(testo(r, provincia)));
        el(u"Nazione"_s, paese);
        chiudi();
    }

    void testata()
    {
        const QSqlRecord& f = doc.ditta;
        const QSqlRecord& c = doc.cliente;
        const QString formato = testo(doc.testata, "DatiTrasmissione_FormatoTrasmissione");
        apri(u"FatturaElettronicaHeader"_s);
        // `dove` completes the field's name in messages, as in "Comune della ditta". It has to
        // change whenever the writing passes to another party's data, otherwise the user is sent
        // to correct the wrong card.
        dove = u" della ditta"_s;

        apri(u"DatiTrasmissione"_s);
        apri(u"IdTrasmittente"_s);
        el(u"IdPaese"_s, testo(f, "IdPaese"));
        // The same flag picks the same code in nomeFile, so the sender named inside the file and
        // the one in its file name agree. A change to one needs the other.
        el(u"IdCodice"_s, flag(f, "Trasmissione_CodFisc") ? testo(f, "CodFisc").toUpper() : testo(f, "PIva"));
        chiudi();
        el(u"ProgressivoInvio"_s, testo(doc.testata, "DatiTrasmissione_ProgressivoInvio"));
        el(u"FormatoTrasmissione"_s, formato);
        // A customer abroad without a code of the exchange system is addressed by "XXXXXXX".
        const QString codice = maiuscolo(testo(c, "Codice"));
        // For format FPA12 the office code is used whatever else the card holds. Otherwise the
        // customer's own code comes first, then the foreign filler, then seven zeros. So an
        // Italian customer with no code gets "0000000", and a foreign one whose card has a code
        // keeps it.
        const QString destinatario = formato == u"FPA12"_s ? maiuscolo(testo(c, "CodiceUnivocoUfficio"))
                                     : !codice.isEmpty() ? codice
                                     : doc.estero        ? u"XXXXXXX"_s
                                                         : u"0000000"_s;
        el(u"CodiceDestinatario"_s, destinatario);
        const QString telefonoDitta = telefono(testo(f, "Tel")), emailDitta = emailContatto(testo(f, "Email"));
        // The group is opened only if the phone or the e-mail survived its conversion, so no empty
        // ContattiTrasmittente is written. Both values are worked out once and used again in the
        // seller's Contatti.
        if (!telefonoDitta.isEmpty() || !emailDitta.isEmpty()) {
            apri(u"ContattiTrasmittente"_s);
            opz(u"Telefono"_s, telefonoDitta);
            opz(u"Email"_s, emailDitta);
            chiudi();
        }
        // The certified mail address goes with seven zeros, whether they were filled in here or
        // typed on the card. With a real code or "XXXXXXX" the invoice is routed by the code and
        // the address is left out.
        if (destinatario == u"0000000"_s) opz(u"PECDestinatario"_s, testo(c, "Pec"));
        chiudi();

        apri(u"CedentePrestatore"_s);
        apri(u"DatiAnagrafici"_s);
        idFiscale(testo(f, "IdPaese"), testo(f, "PIva"));
        opz(u"CodiceFiscale"_s, testo(f, "CodFisc").toUpper());
        anagrafica(testo(f, "RagSoc"), testo(f, "Nome"), testo(f, "Cognome"), testo(f, "Titolo"), testo(f, "CodEori"));
        opz(u"AlboProfessionale"_s, testo(f, "AlboProfessionale"), 60);
        opz(u"ProvinciaAlbo"_s, maiuscolo(testo(f, "ProvinciaAlbo")));
        opz(u"NumeroIscrizioneAlbo"_s, testo(f, "NumeroIscrizioneAlbo"), 60);
        if (data(f, "DataIscrizioneAlbo").isValid()) el(u"DataIscrizioneAlbo"_s, dataXml(data(f, "DataIscrizioneAlbo")));
        el(u"RegimeFiscale"_s, testo(f, "RegimeFiscale"));
        chiudi();
        indirizzo("Sede", f, "Via", "Numero", "Cap", "Comune", "Provincia", "IdPaese");
        if (flag(f, "StabileOrganizzazione"))
            indirizzo("StabileOrganizzazione", f, "StabileOrganizzazione_Indirizzo", "StabileOrganizzazione_NumeroCivico",
                      "StabileOrganizzazione_CAP", "StabileOrganizzazione_Comune", "StabileOrganizzazione_Provincia",
                      "StabileOrganizzazione_Nazione");
        if (flag(f, "Iscrizione_REA")) {
            apri(u"IscrizioneREA"_s);
            el(u"Ufficio"_s, maiuscolo(testo(f, "Iscrizione_REA_Ufficio")));
            el(u"NumeroREA"_s, testo(f, "Iscrizione_REA_NumeroREA"), 20);
            const double capitale = numero(f, "Iscrizione_REA_CapitaleSociale");
            // Share capital is stated only when it rounds to at least one whole euro, so a blank
            // or zero field leaves the element out instead of declaring 0.00.
            if (ArrotondaIntero(capitale) > 0) el(u"CapitaleSociale"_s, importo(capitale));
            opz(u"SocioUnico"_s, testo(f, "Iscrizione_REA_SocioUnico"));
            el(u"StatoLiquidazione"_s, testo(f, "Iscrizione_REA_StatoLiquidazione"));
            chiudi();
        }
        if (flag(f, "Contatti")) {
            apri(u"Contatti"_s);
            opz(u"Telefono"_s, telefonoDitta);
            opz(u"Fax"_s, telefono(testo(f, "Fax")));
            opz(u"Email"_s, emailDitta);
            chiudi();
        }
        opz(u"RiferimentoAmministrazione"_s, testo(f, "RiferimentoAmministrazione"), 20);
        chiudi();

        // The firm's tax representative is described in the firm's own record, so `dove` rightly
        // still says "della ditta" throughout this block.
        if (flag(f, "RappresentanteFiscale")) {
            apri(u"RappresentanteFiscale"_s);
            apri(u"DatiAnagrafici"_s);
            idFiscale(testo(f, "RappresentanteFiscale_DatiAnagrafici_IdPaese"),
                      testo(f, "RappresentanteFiscale_DatiAnagrafici_IdCodice"));
            opz(u"CodiceFiscale"_s, testo(f, "RappresentanteFiscale_DatiAnagrafici_CodiceFiscale").toUpper());
            anagrafica(testo(f, "RappresentanteFiscale_DatiAnagrafici_Denominazione"),
                       testo(f, "RappresentanteFiscale_DatiAnagrafici_Nome"),
                       testo(f, "RappresentanteFiscale_DatiAnagrafici_Cognome"),
                       testo(f, "RappresentanteFiscale_DatiAnagrafici_Titolo"),
                       testo(f, "RappresentanteFiscale_DatiAnagrafici_CodEORI"));
            chiudi();
            chiudi();
        }

        dove = u" del cliente"_s;
        apri(u"CessionarioCommittente"_s);
        apri(u"DatiAnagrafici"_s);
        // The VAT number; abroad the fiscal code stands in for a missing one.
        if (!testo(c, "Iva").isEmpty())
            idFiscale(testo(c, "IdPaese"), testo(c, "Iva"));
        else if (doc.estero && !testo(c, "CodFiscale").isEmpty())
            idFiscale(testo(c, "IdPaese"), testo(c, "CodFiscale"));
        opz(u"CodiceFiscale"_s, testo(c, "CodFiscale").toUpper());
        anagrafica(testo(c, "Cliente"), testo(c, "Nome"), testo(c, "Cognome"), testo(c, "Titolo"), testo(c, "CodEORI"));
        chiudi();
        indirizzo("Sede", c, "Via", "Numero", "Cap", "Citta", "Provincia", "IdPaese");
        if (flag(c, "StabileOrganizzazione"))
            indirizzo("StabileOrganizzazione", c, "StabileOrganizzazione_Indirizzo", "StabileOrganizzazione_NumeroCivico",
                      "StabileOrganizzazione_CAP", "StabileOrganizzazione_Comune", "StabileOrganizzazione_Provincia",
                      "StabileOrganizzazione_Nazione");
        // The customer's representative has a simpler shape in the schema than the seller's: no
        // DatiAnagrafici around it and no title or EORI code. That is why it is written out here
        // and not through anagrafica.
        if (flag(c, "RappresentanteFiscale")) {
            apri(u"RappresentanteFiscale"_s);
            idFiscale(testo(c, "RappresentanteFiscale_Nazione"), testo(c, "RappresentanteFiscale_IdCodice"));
            if (!testo(c, "RappresentanteFiscale_Denominazione").isEmpty()) {
                el(u"Denominazione"_s, testo(c, "RappresentanteFiscale_Denominazione"), kDenominazione);
            } else {
                opz(u"Nome"_s, testo(c, "RappresentanteFiscale_Nome"), kNome);
                opz(u"Cognome"_s, testo(c, "RappresentanteFiscale_Cognome"), kNome);
            }
            chiudi();
        }
        chiudi();

        // Back to the firm, because the intermediary's data is kept in the firm's record and has
        // to be corrected there.
        dove = u" della ditta"_s;
        if (flag(f, "TerzoIntermediarioOSoggettoEmittente")) {
            apri(u"TerzoIntermediarioOSoggettoEmittente"_s);
            apri(u"DatiAnagrafici"_s);
            if (!testo(f, "TerzoIntermediarioOSoggettoEmittente_IdCodice").isEmpty())
                idFiscale(testo(f, "TerzoIntermediarioOSoggettoEmittente_IdPaese"),
                          testo(f, "TerzoIntermediarioOSoggettoEmittente_IdCodice"));
            opz(u"CodiceFiscale"_s, testo(f, "TerzoIntermediarioOSoggettoEmittente_CodiceFiscale").toUpper());
            anagrafica(testo(f, "TerzoIntermediarioOSoggettoEmittente_Denominazione"),
                       testo(f, "TerzoIntermediarioOSoggettoEmittente_Nome"),
                       testo(f, "TerzoIntermediarioOSoggettoEmittente_Cognome"),
                       testo(f, "TerzoIntermediarioOSoggettoEmittente_Titolo"),
                       testo(f, "TerzoIntermediarioOSoggettoEmittente_CodEORI"));
            chiudi();
            chiudi();
        }
        opz(u"SoggettoEmittente"_s, testo(f, "SoggettoEmittente"));
        chiudi();
        // Nothing in the body belongs to a party by default; the carrier and the rows set their
        // own wording and clear it again.
        dove.clear();
    }

    void documentoCollegato(const char* elemento, const DocumentoCollegato& d)
    {
        apri(QLatin1String(elemento));
        el(u"IdDocumento"_s, d.numero, 20);
        if (d.data.isValid()) el(u"Data"_s, dataXml(d.data));
        // The schema wants the agreement code, then CUP, then CIG, the reverse of the order in
        // which leggi fills these fields.
        opz(u"CodiceCommessaConvenzione"_s, d.commessa, 100);
        opz(u"CodiceCUP"_s, d.cup, 15);
        opz(u"CodiceCIG"_s, d.cig, 15);
        chiudi();
    }

    void datiGenerali()
    {
        const QSqlRecord& t = doc.testata;
        apri(u"DatiGenerali"_s);
        apri(u"DatiGeneraliDocumento"_s);
        el(u"TipoDocumento"_s, tipoDocumento(doc));
        el(u"Divisa"_s, testo(t, "DatiGenerali_Divisa").isEmpty() ? u"EUR"_s : testo(t, "DatiGenerali_Divisa"));
        el(u"Data"_s, dataXml(data(t, "Data")));
        el(u"Numero"_s, doc.numero);
        // The amount comes from the archive but the rate is a constant, so the two agree only
        // while the totals are worked out at 20 %: 200.00 withheld on a taxable 1,000.00. A
        // different rate in the totals would need to be carried here as well.
        if (doc.ritenuta > 0) {
            apri(u"DatiRitenuta"_s);
            // A firm without company name is a person.
            el(u"TipoRitenuta"_s, testo(doc.ditta, "RagSoc").isEmpty() ? u"RT01"_s : u"RT02"_s);
            el(u"ImportoRitenuta"_s, importo(doc.ritenuta));
            // The totals withhold 20 % of the taxable amount.
            el(u"AliquotaRitenuta"_s, u"20.00"_s);
            el(u"CausalePagamento"_s, u"A"_s);
            chiudi();
        }
        if (numero(t, "ImportoMarcaBollo") > 0) {
            apri(u"DatiBollo"_s);
            el(u"BolloVirtuale"_s, u"SI"_s);
            el(u"ImportoBollo"_s, importo(numero(t, "ImportoMarcaBollo")));
            chiudi();
        }
        // The stored column is tested, not doc.totaleDocumento, since leggi turns a missing total
        // into a number. Without the test, a document with no stored total would declare one.
        if (!t.isNull(u"TotFattura"_s)) el(u"ImportoTotaleDocumento"_s, importo(doc.totaleDocumento));
        // The schema takes a reason in pieces of 200 characters.
        const QString causale = latino(u"Causale"_s, testo(t, "Causale"));
        // A reason of 450 characters gives three elements of 200, 200 and 50, and an empty one
        // gives none. The text was cleaned as a whole beforehand, so the pieces are measured on
        // the final text and a removed control character is reported once, not again for each
        // piece.
        for (qsizetype i = 0; i < causale.size(); i += 200) el(u"Causale"_s, causale.mid(i, 200));
        chiudi();

        for (const DocumentoCollegato& o : doc.ordini) documentoCollegato("DatiOrdineAcquisto", o);
        if (doc.fatturaCollegata) documentoCollegato("DatiFattureCollegate", *doc.fatturaCollegata);
        // The date is written untested because leggi has already refused a transport document
        // without one. The line references are the final numbers, after any renumbering by
        // leggiRighe.
        for (const DocumentoCollegato& d : doc.ddt) {
            apri(u"DatiDDT"_s);
            el(u"NumeroDDT"_s, d.numero, 20);
            el(u"DataDDT"_s, dataXml(d.data));
            for (int linea : d.linee) el(u"RiferimentoNumeroLinea"_s, QString::number(linea));
            chiudi();
        }
        // Present only when leggi found the carrier ticked for inclusion and holding a VAT number,
        // so the IdFiscaleIVA below has a code. The appearance of the goods and the delivery terms
        // were read together with it.
        if (doc.vettore) {
            const QSqlRecord& v = *doc.vettore;
            dove = u" del vettore"_s;
            apri(u"DatiTrasporto"_s);
            apri(u"DatiAnagraficiVettore"_s);
            idFiscale(testo(v, "IdPaese"), testo(v, "Iva"));
            opz(u"CodiceFiscale"_s, testo(v, "CodFisc").toUpper());
            anagrafica(testo(v, "Personale"), testo(v, "Nome"), testo(v, "Cognome"), testo(v, "Titolo"), testo(v, "CodEORI"));
            opz(u"NumeroLicenzaGuida"_s, testo(v, "NumeroLicenzaGuida"), 20);
            chiudi();
            if (!t.isNull(u"Colli"_s)) el(u"NumeroColli"_s, FormattaInteroXml(t.value(u"Colli"_s).toInt(), 4));
            opz(u"Descrizione"_s, doc.aspetto, 100);
            if (data(t, "DataTrasporto").isValid()) el(u"DataInizioTrasporto"_s, dataXml(data(t, "DataTrasporto")));
            opz(u"TipoResa"_s, maiuscolo(doc.tipoResa));
            chiudi();
            dove.clear();
        }
        chiudi();
    }

    void beniServizi()
    {
        apri(u"DatiBeniServizi"_s);
        for (const Linea& l : doc.linee) {
            // Set for each row so that a refused character or a cut names the row, as in
            // "Descrizione della riga 3", using the number the file shows.
            dove = u" della riga "_s + QString::number(l.numero);
            apri(u"DettaglioLinee"_s);
            el(u"NumeroLinea"_s, FormattaInteroXml(l.numero, 4));
            if (!l.codice.isEmpty()) {
                apri(u"CodiceArticolo"_s);
                el(u"CodiceTipo"_s, u"CodiceInterno"_s);
                el(u"CodiceValore"_s, l.codice, kCodiceArticolo);
                chiudi();
            }
            if (!l.barre.isEmpty()) {
                apri(u"CodiceArticolo"_s);
                el(u"CodiceTipo"_s, u"EAN"_s);
                el(u"CodiceValore"_s, l.barre, kCodiceArticolo);
                chiudi();
            }
            el(u"Descrizione"_s, l.descrizione, kDescrizioneRiga);
            // From here on quantity, unit price and discount must come from `scritti`. Mixing in
            // the row's raw values would break the sign of a returned piece.
            const QuantitaEPrezzo scritti = nelFile(l);
            if (scritti.quantita) el(u"Quantita"_s, prezzo(*scritti.quantita));
            if (l.inizioPeriodo.isValid()) el(u"DataInizioPeriodo"_s, dataXml(l.inizioPeriodo));
            if (l.finePeriodo.isValid()) el(u"DataFinePeriodo"_s, dataXml(l.finePeriodo));
            el(u"PrezzoUnitario"_s, prezzo(scritti.prezzoUnitario));
            // The amount is the discount on one piece at the written price, so its sign follows
            // that price. For 2 pieces at -10.00 less 10 % it is -1.00, and (-10.00 + 1.00) * 2
            // gives -18.00.
            if (l.sconto > 0) {
                apri(u"ScontoMaggiorazione"_s);
                el(u"Tipo"_s, u"SC"_s);
                el(u"Percentuale"_s, importo(l.sconto));
                el(u"Importo"_s, prezzo(CalcolaScontoRiga(0, l.sconto, 0, 0, 0, scritti.prezzoUnitario, 1)));
                chiudi();
            }
            // The stored row total is written, not a new multiplication. verifica has compared it
            // with price, quantity and discount beforehand.
            el(u"PrezzoTotale"_s, importo(l.prezzoTotale));
            el(u"AliquotaIVA"_s, importo(l.aliquota));
            if (l.ritenuta) el(u"Ritenuta"_s, u"SI"_s);
            opz(u"Natura"_s, l.natura);
            opz(u"RiferimentoAmministrazione"_s, l.riferimentoAmministrazione, 20);
            chiudi();
        }
        dove.clear();
        // One value holds for the whole document: "S" states that the customer pays the VAT
        // directly to the State, "I" that it falls due at once. leggi follows the same flag when
        // it works out the amount to pay.
        const QString esigibilita = flag(doc.testata, "ScissionePagamenti") ? u"S"_s : u"I"_s;
        for (const Riepilogo& r : doc.riepiloghi) {
            apri(u"DatiRiepilogo"_s);
            el(u"AliquotaIVA"_s, importo(r.aliquota));
            opz(u"Natura"_s, r.natura);
            // Compared in cents, so a remainder too small to show does not produce an
            // Arrotondamento of 0.00.
            if (centesimi(r.arrotondamento) != 0) el(u"Arrotondamento"_s, importo(r.arrotondamento));
            el(u"ImponibileImporto"_s, importo(r.imponibile));
            el(u"Imposta"_s, importo(r.imposta));
            el(u"EsigibilitaIVA"_s, esigibilita);
            chiudi();
        }
        chiudi();
    }

    void pagamento()
    {
        // An instalment of 0,00 (a document that owes nothing) is no payment.
        std::vector<const Rata*> rate;
        for (const Rata& r : doc.rate)
            if (centesimi(r.importo) != 0) rate.push_back(&r);
        // With no instalment left the whole payment section is omitted, since it cannot stand
        // without at least one DettaglioPagamento.
        if (rate.empty()) return;
        apri(u"DatiPagamento"_s);
        el(u"CondizioniPagamento"_s, doc.condizioni);
        for (const Rata* rata : rate) {
            const Rata& r = *rata;
            apri(u"DettaglioPagamento"_s);
            opz(u"Beneficiario"_s, r.beneficiario, 200);
            el(u"ModalitaPagamento"_s, r.modalita);
            if (r.scadenza.isValid()) el(u"DataScadenzaPagamento"_s, dataXml(r.scadenza));
            el(u"ImportoPagamento"_s, importo(r.importo));
            opz(u"IstitutoFinanziario"_s, r.istituto, 80);
            opz(u"IBAN"_s, iban(r.iban));
            chiudi();
        }
        chiudi();
    }

    // The files are read here, at writing time; leggi brings only their paths. One that was moved
    // or deleted since it was attached therefore refuses the export at this point, after much of
    // the XML is already in the buffer.
    std::optional<Rifiuto> allegati()
    {
        for (const Allegato& a : doc.allegati) {
            QFile file(a.percorso);
            if (!file.exists())
                return Rifiuto{u"Attenzione non è più presente il file allegato : "_s + a.percorso};
            if (!file.open(QIODevice::ReadOnly))
                return Rifiuto{u"Attenzione impossibile leggere il file allegato : "_s + a.percorso};
            apri(u"Allegati"_s);
            el(u"NomeAttachment"_s, nomeAllegato(a.nome));
            opz(u"AlgoritmoCompressione"_s, a.algoritmo, 10);
            opz(u"FormatoAttachment"_s, a.formato, 10);
            opz(u"DescrizioneAttachment"_s, a.descrizione, 100);
            // The whole file is held in memory and grows by about a third in base64: 3 bytes
            // become 4 characters. No limit is passed to el, because a cut would corrupt the
            // attachment.
            el(u"Attachment"_s, QString::fromLatin1(file.readAll().toBase64()));
            chiudi();
        }
        return std::nullopt;
    }

    std::optional<Rifiuto> corpo()
    {
        apri(u"FatturaElettronicaBody"_s);
        datiGenerali();
        beniServizi();
        pagamento();
        // Leaving here keeps elements open, so the bytes written so far are not well-formed XML.
        // Whoever receives the refusal must discard them.
        if (auto r = allegati()) return r;
        chiudi();
        return std::nullopt;
    }

    const Documento& doc;
    QXmlStreamWriter w;
    QString dove;  // whose field is being written, for a refusal
    QStringList* tagli;
    QStringList* puliti;
    // The first character found outside the admitted range. It is looked at only once the document
    // has been closed, so the writing runs to its end even when the result will be refused.
    std::optional<Rifiuto> rifiuto;
};

// Reads the rows into doc.linee and then settles what depends on the rows around them: the rate of
// text lines and the numbering. It relies on doc.id and doc.ritenuta being set already; with the
// withholding still at zero no line would be marked as subject to it.
void leggiRighe(bv::Connection& c, const TipoDocumento& tipo, Documento& doc)
{
    // Table and column names come from the document type, as they cannot be bound as parameters;
    // the id is bound. The left joins keep rows that have no article or VAT code. Results are read
    // by position below, so a column added in the middle shifts the ones after it.
    const QString sql =
        u"select r.NumeroRiga, r.Codice, p.Barre, r.Descrizione, r.Um, r.DataInizioPeriodo, r.DataFinePeriodo,"
        " r.ValoreUnitario, r.Sconto, r.TotaleImponibile, r.AliquotaIva, i.Pa_Natura_Codice,"
        " r.RiferimentoAmministrazione, i.Descrizione, ifnull(r.DDT_ID, 0), r.ValoreUnitario is null and ifnull(r.Iva_ID, 0) = 0"
        " and ifnull(r.AliquotaIva, 0) = 0 and ifnull(r.TotaleImponibile, 0) = 0, %4 from %1 r"
        " left join prezziar p on r.Articolo_ID > 0 and p.Id = r.Articolo_ID"
        " left join Iva i on i.ID = r.Iva_ID where r.%2 = ? order by r.NumeroRiga, r.%3"_s.arg(
            QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata), QLatin1String(tipo.righe.chiave),
            PagatoRigaSql(tipo));
    QSqlQuery q = c.select( sql, {doc.id});
    std::vector<size_t> descrittive;
    while (q.next()) {
        Linea l;
        l.numero = q.value(0).toInt();
        l.codice = q.value(1).toString();
        l.barre = q.value(2).toString();
        l.descrizione = q.value(3).toString();
        // NULL and 0 are kept apart: a missing quantity leaves the element out of the file, while
        // 0 is written as a quantity.
        if (!q.isNull(4)) l.quantita = q.value(4).toDouble();
        l.inizioPeriodo = data(q.value(5));
        l.finePeriodo = data(q.value(6));
        l.prezzoUnitario = q.value(7).toDouble();
        l.sconto = q.value(8).toDouble();
        l.prezzoTotale = ArrotondaDueDecimali(q.value(9).toDouble());
        l.aliquota = q.value(10).toDouble();
        // A nature belongs to a line without VAT only.
        if (l.aliquota == 0) l.natura = q.value(11).toString();
        l.riferimentoAmministrazione = q.value(12).toString();
        l.codiceIva = q.value(13).toString();
        l.ddt = q.value(14).toLongLong();
        // The position is noted, not a pointer, because the vector may move its elements as it
        // grows. The line is pushed at the end of this turn, so the current size is its index.
        if (!l.quantita && q.value(15).toBool()) descrittive.push_back(doc.linee.size());
        // Expenses excluded from VAT (N1) are refunds, not fees: no withholding on them.
        l.ritenuta = doc.ritenuta > 0 && l.natura != u"N1"_s;
        // The row's amounts as the document's totals add them up: rows without quantity count nothing.
        if (l.quantita) {
            l.imponibileEsatto = CalcolaImponibileRiga(0, l.sconto, 0, 0, 0, l.prezzoUnitario, *l.quantita);
            // Kept unrounded, so that rounding happens once in the summary and not on each row.
            // For 2 pieces at 50.00 less 10 % the taxable amount is 90 and, at 22 %, the tax
            // 19.80.
            if (l.aliquota > 0) l.impostaEsatta = (l.imponibileEsatto * 0.01) * l.aliquota;
        }
        if (!q.isNull(16)) l.pagato = q.value(16).toDouble();
        doc.linee.push_back(std::move(l));
    }
    // A descriptive line (a text with no quantity, price or VAT) needs a rate all the same, one a
    // summary of the document has: that of its nearest priced line, the one before it first.
    std::vector<bool> descrittiva(doc.linee.size(), false);
    // Text lines are flagged first so that the searches below skip them. Otherwise a text line
    // could take the rate of another one that has not got its own yet.
    for (size_t i : descrittive) descrittiva[i] = true;
    for (size_t i : descrittive) {
        const Linea* prezzata = nullptr;
        // Walks back from the row just before, and only if that finds nothing does the next loop
        // look ahead. With rows 22 %, text, text, 10 %, both texts take 22 %; a text that opens
        // the document takes the rate of the first priced row after it.
        for (size_t k = i; k-- > 0 && !prezzata;)
            if (!descrittiva[k]) prezzata = &doc.linee[k];
        for (size_t k = i + 1; k < doc.linee.size() && !prezzata; ++k)
            if (!descrittiva[k]) prezzata = &doc.linee[k];
        // A document made of text lines alone has no rate to lend. Its lines keep rate 0, and
        // verifica refuses them if they have no nature either.
        if (!prezzata) continue;
        doc.linee[i].aliquota = prezzata->aliquota;
        doc.linee[i].natura = prezzata->natura;
        doc.linee[i].ritenuta = false;
    }
    // Rows left unnumbered (or numbered twice) are numbered in their order.
    std::set<int> numeri;
    // The set drops repeats, so its size betrays them: 1, 2, 2, 4 gives three numbers for four
    // rows. One bad number renumbers the whole document from 1, which keeps the order of the
    // query. This has to happen before the transport documents collect their line numbers.
    for (const Linea& l : doc.linee) numeri.insert(l.numero);
    if (numeri.size() != doc.linee.size() || *numeri.begin() < 1 || *numeri.rbegin() > 9999)
        for (size_t i = 0; i < doc.linee.size(); ++i) doc.linee[i].numero = int(i) + 1;
}

void leggiPagamento(bv::Connection& c, const TipoDocumento& tipo, Documento& doc)
{
    const auto modalita = record(c, u"select NumeroScadenze, PA_ModalitaPagamento_Codice from ModPagamento where Id = ?"_s,
                                 {doc.testata.value(u"ModPagamento_Id"_s)});
    // Payment in full (TP02) is stated when the terms exist and foresee no instalments. Terms that
    // are not found count as payment by instalments (TP01).
    doc.condizioni = modalita && modalita->value(0).toInt() == 0 ? u"TP02"_s : u"TP01"_s;
    const QString predefinita = modalita ? modalita->value(1).toString() : u"MP01"_s;
    const qint64 bancaDocumento = chiave(doc.testata, "Banca_ID");

    // The document's bank is bound first because its placeholder comes first in the text. The
    // query uses it for an instalment with no bank of its own.
    QSqlQuery q = c.select(
                         u"select s.DataScadenza, s.Importo, s.ModPagamento_Id, m.PA_ModalitaPagamento_Codice,"
                         " iif(s.Banca_ID > 0, s.Banca_ID, ?), s.Numero, s.Pagato, s.DataPagamento from FatturaScadenze s"
                         " left join ModPagamento m on m.Id = s.ModPagamento_Id"
                         " where s.Fattura_ID = ? and s.Tipo = ? order by s.DataScadenza, s.Numero"_s,
                         {bancaDocumento, doc.id, QString::fromLatin1(tipo.scadenze.tipo)});
    // Keeps each bank already looked up, including those not found, so a document with many
    // instalments on one bank asks the archive once. A bank marked as cancelled counts as not
    // found, and the instalment then goes out without beneficiary, institute or IBAN.
    std::map<qint64, std::optional<QSqlRecord>> banche;
    while (q.next()) {
        Rata r;
        r.scadenza = data(q.value(0));
        r.importo = q.value(1).toDouble();
        r.numero = q.value(5).toInt();
        r.pagata = RataPagata(q.value(6), q.value(7));
        // An instalment's own terms, found and coded, else the document's.
        r.modalita = q.value(2).toLongLong() > 0 && !q.value(3).toString().isEmpty() ? q.value(3).toString() : predefinita;
        const qint64 banca = q.value(4).toLongLong();
        auto it = banche.find(banca);
        if (it == banche.end())
            it = banche.emplace(banca, record(c, u"select Beneficiario, Banca, Iban from Bank where Id = ?"
                                                  " and ifnull(Annullato, 0) = 0"_s, {banca})).first;
        if (it->second) {
            r.beneficiario = it->second->value(0).toString();
            r.istituto = it->second->value(1).toString();
            r.iban = it->second->value(2).toString();
        }
        doc.rate.push_back(std::move(r));
    }
}

// The customer as the user knows it.
QString nomeCliente(const Documento& doc)
{
    // The name is for messages, so it falls back step by step: the name used on documents, then
    // the company name, then surname and first name. The last trim removes the space left when one
    // of the two is missing.
    const auto t = [&](const char* col) { return testo(doc.cliente, col).trimmed(); };
    QString nome = t("NominativoDocumenti");
    if (nome.isEmpty()) nome = t("Cliente");
    if (nome.isEmpty()) nome = (t("Cognome") + u' ' + t("Nome")).trimmed();
    return nome;
}

// The recipient code as the exchange system checks it, refused naming the customer and the card's
// field: a code of the wrong length, written cut, would send the invoice to another channel.
std::optional<Rifiuto> codiceDestinatario(const Documento& doc)
{
    const auto t = [&](const char* col) { return testo(doc.cliente, col).trimmed(); };
    const bool pa = testo(doc.testata, "DatiTrasmissione_FormatoTrasmissione") == u"FPA12"_s;
    const QString codice = pa ? t("CodiceUnivocoUfficio") : t("Codice");
    // Without a code the file is addressed by "0000000" (or "XXXXXXX" abroad).
    if (!pa && codice.isEmpty()) return std::nullopt;
    // A public administration without a code reaches this check too, as there is no filler code
    // for it. For other customers an empty code has already been let through.
    const QString errore = erroreCodiceDestinatario(codice, pa);
    if (errore.isEmpty()) return std::nullopt;
    const QString nome = nomeCliente(doc);
    return Rifiuto{u"Attenzione ! Il codice destinatario del cliente %1 (il campo \"%2\" della scheda anagrafica,"
                   " pagina Fattrazione Elettronica) è \"%3\" e %4: la fattura elettronica non sarebbe accettata."
                   " Prego correggerlo nella scheda anagrafica !"_s.arg(
                       nome, pa ? u"Codice Univoco Pubblica Amm."_s : u"Codice sdi"_s, codice, errore)};
}

// An Italian VAT number or fiscal code the tax registry cannot hold (its check digit or letter wrong,
// as the customer card warns) makes the exchange system discard the file: refused before it is
// written, naming whose it is and where to mend it. Abroad the Italian rule does not apply.
std::optional<Rifiuto> codiciFiscali(const QString& paese, const QString& iva, const QString& codiceFiscale,
                                     const QString& di, const QString& correggere)
{
    // An empty country counts as Italy, so a card with the country left blank is still checked.
    // `di` and `correggere` are ready-made pieces of the message: whose code it is, and where to
    // correct it.
    if (!paese.isEmpty() && paese != u"IT"_s) return std::nullopt;
    const QString scartata = u"il Sistema di Interscambio scarterebbe la fattura elettronica"_s;
    // Empty codes are skipped: this check looks at the form of a code, not at whether one is
    // there. The VAT number comes first, so when both are wrong the user hears of the fiscal code
    // at the next attempt.
    if (!iva.isEmpty() && !ControllaPartitaIva(iva))
        return Rifiuto{u"Attenzione la partita IVA \"%1\" %2 non è valida: %3. Prego correggerla %4 !"_s.arg(
            iva, di, scartata, correggere)};
    if (!codiceFiscale.isEmpty() && !ControllaCodiceFiscale(codiceFiscale))
        return Rifiuto{u"Attenzione il codice fiscale \"%1\" %2 non è valido: %3. Prego correggerlo %4 !"_s.arg(
            codiceFiscale, di, scartata, correggere)};
    return std::nullopt;
}

// Payments recorded beyond what the document now owes (paid whole, then its rows reduced): a save
// cannot mend them, so the user is told which they are.
std::optional<Rifiuto> pagateOltreIlDovuto(const Documento& doc)
{
    qint64 pagato = 0;
    QStringList pagate;
    for (const Rata& r : doc.rate) {
        if (!r.pagata) continue;
        pagato += centesimi(r.importo);
        pagate << (r.scadenza.isValid() ? u"la rata del %1 di %2"_s.arg(r.scadenza.toString(u"dd/MM/yyyy"_s), bv::formatMoney(r.importo))
                                        : u"la rata di %1"_s.arg(bv::formatMoney(r.importo)));
    }
    // With 100.00 owed, 80.00 paid passes and 120.00 is refused. For a document of -50.00 the
    // comparison turns round: -50.00 passes, -60.00 is refused. A positive payment on a document
    // that now owes a negative amount is refused too.
    const qint64 dovuto = centesimi(doc.daPagare);
    // A negative document is paid the other way round.
    if (pagato == 0 || (pagato > 0 ? pagato <= dovuto : pagato >= dovuto)) return std::nullopt;
    return Rifiuto{u"Attenzione le rate già pagate del documento (%1) sommano %2, più del totale da pagare (%3): il file"
                   " dichiarerebbe pagamenti oltre quanto il documento chiede. Prego correggere nello scadenziario"
                   " l'importo delle rate pagate, poi esportare di nuovo !"_s.arg(
                       pagate.join(u", "_s), bv::formatMoney(double(pagato) / 100), bv::formatMoney(doc.daPagare))};
}

}  // namespace

// Gives other sources the name used in the refusals, the function that works it out being private
// to this one.
QString nomeDelCliente(const Documento& doc) { return nomeCliente(doc); }

// Two decimals go through the program's own rounding before being printed, so the file shows the
// same cents as the rest of the code. QString::number writes a point whatever the user's locale,
// as XML requires.
QString importo(double v, int decimali)
{
    double arrotondato = v;
    if (decimali == 2) arrotondato = ArrotondaDueDecimali(v);
    QString s = QString::number(arrotondato, 'f', decimali);
    // Every character but the minus and the point being a zero means the value rounded to nothing:
    // "-0.00" has 5 characters and 3 zeros, so its sign goes, while "-0.01" keeps it.
    if (s.startsWith(u'-') && s.count(u'0') == s.size() - 2) s.remove(0, 1);  // no "-0.00"
    return s;
}

QString prezzo(double v)
{
    // Starts from eight decimals and drops final zeros down to two: 1.5 gives "1.50", 3.125 stays
    // "3.125". verifica reads this text back to check totals, so fewer decimals here would also
    // change what it accepts.
    QString s = importo(v, 8);
    while (s.size() - s.indexOf(u'.') - 1 > 2 && s.endsWith(u'0')) s.chop(1);
    return s;
}

std::optional<Rifiuto> nomeFile(const QSqlRecord& ditta, const QString& progressivo, QString& nome)
{
    if (progressivo.isEmpty()) return Rifiuto{u"Attenzione manca il numero progressivo di trasmissione"_s};
    // The exchange system allows five characters: a longer progressive would be cut into another's name.
    if (progressivo.size() > 5)
        return Rifiuto{u"Attenzione il numero progressivo di trasmissione "_s + progressivo +
                       u" supera i cinque caratteri ammessi nel nome del file !"_s};
    // Country, sender's code, underscore and padded progressive: "12" gives a name such as
    // IT01234567890_00012.xml. `nome` is assigned only on success, so after a refusal it still
    // holds what the caller put in it.
    nome = testo(ditta, "IdPaese") + (flag(ditta, "Trasmissione_CodFisc") ? testo(ditta, "CodFisc").toUpper()
                                                                          : testo(ditta, "PIva")) +
           u'_' + CompletaConZeri(progressivo) + u".xml"_s;
    return std::nullopt;
}

std::vector<Riepilogo> riepiloga(const std::vector<Linea>& linee, double totImponibile, double totImposta)
{
    std::vector<RigaIva> righe;
    // Each line passes on both its exact amounts and its rounded total. The document's stored
    // totals go along too, so the summaries are worked out against what the archive states and not
    // from the rows alone.
    righe.reserve(linee.size());
    for (const Linea& l : linee)
        righe.push_back({.aliquota = l.aliquota, .natura = l.natura, .imponibile = l.imponibileEsatto,
                         .imposta = l.impostaEsatta, .totaleRiga = l.prezzoTotale, .pagato = l.pagato});
    std::vector<Riepilogo> riepiloghi;
    // The fields are filled by position and three of them in a row are amounts, so a changed order
    // in Riepilogo would still compile and swap rounding, taxable amount and tax.
    for (const VoceRiepilogoIva& v : RiepilogaIva(righe, totImponibile, totImposta).voci)
        riepiloghi.push_back({v.aliquota, v.natura, v.arrotondamento, v.imponibile, v.imposta});
    return riepiloghi;
}

QString tipoDocumento(const Documento& doc)
{
    if (doc.nota) return u"TD04"_s;
    // A single transport document dated before the invoice is enough for TD24, the deferred
    // invoice. One delivered on the 15th and invoiced on the 31st gives TD24; a transport document
    // of the same day leaves TD01. Credit notes have been answered already.
    const QDate giorno = data(doc.testata, "Data");
    for (const DocumentoCollegato& d : doc.ddt)
        if (giorno.isValid() && d.data < giorno) return u"TD24"_s;
    return u"TD01"_s;
}

// Gathers all that the file needs, except the content of the attachments. It refuses only what
// makes reading pointless: a missing document, a missing customer, an undated transport document.
// Whether the figures agree is left to verifica. After a refusal `doc` is filled only in part and
// must not be used.
std::optional<Rifiuto> leggi(bv::Connection& c, const TipoDocumento& tipo, qint64 id, Documento& doc)
{
    // Starts from a blank document, since the lists below are appended to: a reused object would
    // otherwise mix in the previous document's rows and instalments.
    doc = Documento{};
    doc.nota = tipo.testata.nota;
    doc.id = id;
    auto testata = record(c, u"select * from fattura where ID = ?"_s, {id});
    if (!testata) return Rifiuto{u"Attenzione il documento non è presente in archivio !"_s};
    doc.testata = *testata;
    // With no firm in the archive an empty record takes its place, so the fields read from it come
    // out as empty text or zero.
    doc.ditta = record(c, u"select * from ditta order by Id limit 1"_s, {}).value_or(QSqlRecord());
    auto cliente = record(c, u"select * from Clienti where Id = ?"_s, {doc.testata.value(u"Cliente_ID"_s)});
    if (!cliente)
        return Rifiuto{u"Attenzione ! Il cliente del documento non è presente in archivio: impossibile scrivere"
                       " la fattura elettronica !"_s};
    doc.cliente = *cliente;
    doc.ritenuta = ArrotondaDueDecimali(numero(doc.testata, "RitenutaAcconto"));
    doc.estero = !maiuscolo(testo(doc.cliente, "IdPaese")).isEmpty() && maiuscolo(testo(doc.cliente, "IdPaese")) != u"IT"_s;
    // Worked example: taxable 1,000.00, VAT 220.00, withholding 200.00. The stored total is
    // 1,020.00, the file's total 1,220.00 and the amount to pay 1,020.00. With split payment the
    // amount to pay is the taxable amount plus the stamp duty.
    doc.scissione = flag(doc.testata, "ScissionePagamenti");
    doc.totImponibile = ArrotondaDueDecimali(numero(doc.testata, "TotImponibile"));
    doc.totImposta = ArrotondaDueDecimali(numero(doc.testata, "TotImposta"));
    // The stored total is net of the withholding; the file's total is before it.
    doc.totaleDocumento = ArrotondaDueDecimali(numero(doc.testata, "TotFattura") + doc.ritenuta);
    // What the instalments spread: with split payment the customer pays the VAT to the State.
    doc.daPagare = ArrotondaDueDecimali(doc.scissione ? doc.totImponibile + numero(doc.testata, "ImportoMarcaBollo")
                                                      : numero(doc.testata, "TotFattura"));
    doc.numero = numeroDocumento(doc.ditta, chiave(doc.testata, "Num"), data(doc.testata, "Data"),
                                 testo(doc.testata, "SerieFatturazione"));

    if (tipo.testata.nota && chiave(doc.testata, "NCFattNumRif") > 0 && data(doc.testata, "NCFattDataRif").isValid()) {
        DocumentoCollegato f;
        f.data = data(doc.testata, "NCFattDataRif");
        // The year added to the number is that of the invoice referred to, not of the credit note:
        // invoice 7 of 2023 stays "7/2023" in a note of 2024, when the firm numbers by year.
        f.numero = numeroDocumento(doc.ditta, chiave(doc.testata, "NCFattNumRif"), f.data,
                                   testo(doc.testata, "NCFatSerieRif"));
        doc.fatturaCollegata = f;
    }

    QSqlQuery ordini = c.select(
                              u"select o.Data, o.Numero, o.CodiceCig, o.CodiceCup, o.CodiceCommessaConvenzione"
                              " from FatturaOrdiniClientiRighe l join OrdiniClientiTestata o on o.Id = l.Ordine_ID"
                              " where l.Fattura_ID = ? order by o.Numero"_s,
                              {id});
    while (ordini.next())
        doc.ordini.push_back({ordini.value(1).toString(), data(ordini.value(0)), ordini.value(2).toString(),
                              ordini.value(3).toString(), ordini.value(4).toString()});
    QSqlQuery ddt = c.select(
                           u"select d.Numero, d.Data, d.Id from FatturaDDTRighe l join Ddt d on d.Id = l.DDT_ID"
                           " where l.Fattura_ID = ? order by d.Numero"_s,
                           {id});
    // Runs parallel to doc.ddt: the same index in both means the same transport document. The two
    // must be filled together, since the rows are matched through these ids further down.
    std::vector<qint64> idDdt;
    while (ddt.next()) {
        DocumentoCollegato d{ddt.value(0).toString(), data(ddt.value(1)), {}, {}, {}, {}};
        if (!d.data.isValid())
            return Rifiuto{u"Attenzione il documento di trasporto numero "_s + d.numero +
                           u" non ha la data: impossibile scrivere la fattura elettronica !"_s};
        doc.ddt.push_back(d);
        idDdt.push_back(ddt.value(2).toLongLong());
    }

    // "Includi in xml" beside the carrier.
    if (flag(doc.testata, "DatiAnagraficiVettore") && chiave(doc.testata, "Personale_ID") > 0) {
        auto v = record(c, u"select * from Personale where Id = ?"_s, {doc.testata.value(u"Personale_ID"_s)});
        // A carrier without a VAT number is no refusal: the transport section is left out as a
        // whole, because the file could not identify the carrier.
        if (v && !testo(*v, "Iva").isEmpty()) {
            doc.vettore = v;
            doc.aspetto = c.scalar(u"select Descrizione from FatturaAspetto where Id = ?"_s,
                                   {doc.testata.value(u"Aspetto_ID"_s)}).toString();
            if (chiave(doc.testata, "Porto_ID") > 0)
                doc.tipoResa = c.scalar(u"select Codice from FatturaPorto where ID = ?"_s,
                                        {doc.testata.value(u"Porto_ID"_s)}).toString();
        }
    }

    // Must come before the line references and the summaries. Both use the final state of the
    // lines, with renumbering done and text lines given their rate.
    leggiRighe(c, tipo, doc);
    // Each transport document names the lines it brought, so the exchange system can tell them apart.
    for (size_t i = 0; i < doc.ddt.size(); ++i)
        for (const Linea& l : doc.linee)
            if (l.ddt == idDdt[i]) doc.ddt[i].linee.push_back(l.numero);
    // Text lines have taken a neighbour's rate by now. Grouped earlier, they would form a summary
    // of their own at rate 0 without nature, which verifica would not accept.
    doc.riepiloghi = riepiloga(doc.linee, doc.totImponibile, doc.totImposta);
    leggiPagamento(c, tipo, doc);

    // Attachments without a path are left out by the query. The files themselves are opened only
    // by Scrittore.
    QSqlQuery allegati = c.select(
                                u"select NomeAttachment, AlgoritmoCompressione, FormatoAttachment, DescrizioneAttachment,"
                                " PercorsoCompleto from Fattura_Allegati where Fattura_Id = ? and ifnull(PercorsoCompleto, '') <> ''"
                                " order by NomeAttachment, ID"_s,
                                {id});
    while (allegati.next())
        doc.allegati.push_back({allegati.value(0).toString(), allegati.value(1).toString(), allegati.value(2).toString(),
                                allegati.value(3).toString(), allegati.value(4).toString()});
    return std::nullopt;
}

std::optional<Rifiuto> verifica(const Documento& doc)
{
    // The checks stop at the first refusal, so the user corrects one thing at a time. Codes come
    // first, then rows, summaries, document totals and finally instalments, each step counting on
    // the ones before it.
    if (auto r = codiciFiscali(maiuscolo(testo(doc.ditta, "IdPaese")), testo(doc.ditta, "PIva"),
                               maiuscolo(testo(doc.ditta, "CodFisc")), u"della ditta"_s, u"nei dati della ditta"_s))
        return r;
    if (!doc.estero)
        if (auto r = codiciFiscali({}, testo(doc.cliente, "Iva"), maiuscolo(testo(doc.cliente, "CodFiscale")),
                                   u"del cliente "_s + nomeCliente(doc), u"nella scheda anagrafica del cliente"_s))
            return r;
    if (auto r = codiceDestinatario(doc)) return r;
    // Sums the written row totals by rate and nature. The rate is held in hundredths, 22 % as
    // 2200, so that equal rates meet on one key without comparing doubles.
    std::map<std::pair<qint64, QString>, qint64> somme;
    bool ritenutaSuRighe = false;
    double imponibileRighe = 0, impostaRighe = 0;
    if (doc.ritenuta > 0 && doc.estero)
        return Rifiuto{u"Attenzione il cliente non risiede in Italia e non applica la ritenuta d'acconto: togliere"
                       " \"Rit. Acconto\" dal documento e salvarlo di nuovo !"_s};
    for (const Linea& l : doc.linee) {
        const QString riga = u"Attenzione la riga numero "_s + QString::number(l.numero);
        const QString codiceIva = u"Attenzione il codice IVA \""_s + l.codiceIva + u"\" della riga numero "_s +
                                  QString::number(l.numero);
        // Refused by the exchange system after the file is sent.
        if (l.natura == u"N2"_s || l.natura == u"N3"_s || l.natura == u"N6"_s)
            return Rifiuto{codiceIva + u" ha la natura generica "_s + l.natura +
                           u", non più ammessa: prego sceglierne una di dettaglio ("_s + l.natura + u".1, "_s +
                           l.natura + u".2, ...) nel codice IVA !"_s};
        if (l.natura.startsWith(u"N6"_s) && doc.scissione)
            return Rifiuto{codiceIva + u" ha la natura "_s + l.natura +
                           u" (inversione contabile), incompatibile con la scissione dei pagamenti: prego cambiare il"
                           " codice IVA o togliere la scissione dei pagamenti !"_s};
        if (l.aliquota == 0 && l.natura.isEmpty())
            return Rifiuto{riga + u" ha aliquota IVA 0 senza natura: impostare la natura nel codice IVA della riga !"_s};
        if (l.aliquota != 0 && !l.natura.isEmpty())
            return Rifiuto{riga + u" ha aliquota IVA "_s + importo(l.aliquota) +
                           u" e una natura, ammessa solo con aliquota 0 !"_s};
        // The total as the exchange system recomputes it from the written price, quantity and discount.
        const QuantitaEPrezzo scritti = nelFile(l);
        // The price is turned to text and back on purpose: the check has to use the number with at
        // most eight decimals that the file will contain, not the longer one in memory.
        const double unitario = prezzo(scritti.prezzoUnitario).toDouble();
        const double sconto =
            l.sconto > 0 ? prezzo(CalcolaScontoRiga(0, l.sconto, 0, 0, 0, scritti.prezzoUnitario, 1)).toDouble() : 0;
        // A row without quantity counts as one piece. The tolerance is one cent, the tiny addition
        // absorbing floating-point noise: for 3 pieces at 3.33, which make 9.99, stored totals of
        // 9.98 and 10.00 pass and 10.01 is refused.
        const double atteso = (unitario - sconto) * (scritti.quantita ? prezzo(*scritti.quantita).toDouble() : 1.0);
        if (std::abs(atteso - l.prezzoTotale) > 0.01 + 1e-9)
            return Rifiuto{riga + u" ha un totale di "_s + importo(l.prezzoTotale) +
                           u" diverso da prezzo per quantità meno sconto ("_s + importo(atteso) + u") !"_s};
        somme[{centesimi(l.aliquota), l.natura}] += centesimi(l.prezzoTotale);
        ritenutaSuRighe = ritenutaSuRighe || l.ritenuta;
        // These two exact sums serve the messages below, where they show the user what the rows
        // come to. The decisions are taken on cents.
        imponibileRighe += l.imponibileEsatto;
        impostaRighe += l.impostaEsatta;
    }
    qint64 imponibile = 0, imposta = 0;
    for (const Riepilogo& r : doc.riepiloghi) {
        const QString aliquota = u"Attenzione il riepilogo IVA dell'aliquota "_s + importo(r.aliquota) +
                                 (r.natura.isEmpty() ? QString() : u" natura "_s + r.natura);
        // Finds the rows this summary speaks for; the match needs both rate and nature. Rows of
        // 99.99 with a rounding of 0.01 agree with a taxable amount of 100.00.
        const auto it = somme.find({centesimi(r.aliquota), r.natura});
        if (it == somme.end()) return Rifiuto{aliquota + u" non ha righe !"_s};
        // The taxable amount is its lines' totals and the rounding written; the exchange system allows
        // a rounding up to one euro, the tax one cent off the taxable amount times the rate.
        if (it->second + centesimi(r.arrotondamento) != centesimi(r.imponibile) || std::abs(r.arrotondamento) > 1.0)
            return Rifiuto{aliquota + u" ha un imponibile di "_s + importo(r.imponibile) +
                           u" diverso dalla somma delle sue righe ("_s + importo(double(it->second) / 100) + u") !"_s};
        // At 22 % a taxable 100.05 gives 22.011, so 22.01, and a tax between 22.00 and 22.02 is
        // accepted. The cent of play is there because the summary's tax may come from exact row
        // amounts, not from the rounded taxable amount.
        if (std::llabs(centesimi(r.imposta) - centesimi(r.imponibile * r.aliquota / 100)) > 1)
            return Rifiuto{aliquota + u" ha un'imposta di "_s + importo(r.imposta) +
                           u" diversa da imponibile per aliquota ("_s + importo(r.imponibile * r.aliquota / 100) +
                           u") !"_s};
        imponibile += centesimi(r.imponibile);
        imposta += centesimi(r.imposta);
        // A matched group is removed, so whatever is left after the loop has rows but no summary.
        // It also means that a second summary for the same rate and nature finds nothing and is
        // refused.
        somme.erase(it);
    }
    if (!somme.empty())
        return Rifiuto{u"Attenzione manca il riepilogo IVA dell'aliquota "_s + importo(double(somme.begin()->first.first) / 100) +
                       u" !"_s};
    if (ritenutaSuRighe && doc.ritenuta <= 0)
        return Rifiuto{u"Attenzione righe soggette a ritenuta senza i dati della ritenuta del documento !"_s};
    // Happens, for example, when all the priced rows are refunded expenses of nature N1, which
    // leggiRighe exempts from the withholding: the file would declare a withholding that applies
    // to none of its lines.
    if (!ritenutaSuRighe && doc.ritenuta > 0)
        return Rifiuto{u"Attenzione il documento ha una ritenuta d'acconto ma nessuna riga soggetta a ritenuta !"_s};
    // The file carries what the archive holds.
    const QString ricalcola = u": salvare di nuovo il documento per ricalcolarne i totali !"_s;
    // No tolerance here: the summaries must add up to the stored totals to the cent, or the file
    // would state a different document from the archive's.
    if (imponibile != centesimi(doc.totImponibile))
        return Rifiuto{u"Attenzione il totale imponibile del documento ("_s + importo(doc.totImponibile) +
                       u") non corrisponde alle sue righe ("_s + importo(imponibileRighe) + u')' + ricalcola};
    if (imposta != centesimi(doc.totImposta))
        return Rifiuto{u"Attenzione il totale imposta del documento ("_s + importo(doc.totImposta) +
                       u") non corrisponde alle sue righe ("_s + importo(impostaRighe) + u')' + ricalcola};
    // A document without instalments passes, and its file simply has no payment section.
    if (!doc.rate.empty()) {
        qint64 rate = 0;
        for (const Rata& r : doc.rate) rate += centesimi(r.importo);
        // Comes before the comparison of the sums because its remedy differs. That message asks to
        // save the document again, which does not mend instalments already paid.
        if (auto r = pagateOltreIlDovuto(doc)) return r;
        // Three instalments of 33.33 on 100.00 are refused for the missing cent, while 33.33,
        // 33.33 and 33.34 pass.
        if (rate != centesimi(doc.daPagare))
            return Rifiuto{u"Attenzione le rate del documento ("_s + importo(double(rate) / 100) +
                           u") non corrispondono al totale da pagare ("_s + importo(doc.daPagare) + u')' + ricalcola};
    }
    return std::nullopt;
}

// Replaces the content of `xml`, whereas the two lists are added to. When a refusal comes back the
// buffer may hold part of a document, or a complete one with a character that is not admitted, and
// must not be used.
std::optional<Rifiuto> scrivi(const Documento& doc, QByteArray& xml, QStringList* tagli, QStringList* puliti)
{
    xml.clear();
    return Scrittore(doc, xml, tagli, puliti).scrivi();
}

}  // namespace fatturapa
