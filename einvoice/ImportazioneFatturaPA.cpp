#include "ImportazioneFatturaPA.h"

#include "FatturaPARicevuta.h"
#include "LetturaFatturaPA.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/StockRoutines.h"
#include "core/TextHelpers.h"
#include "documents/Numerazione.h"
#include "documents/RiepilogoIva.h"
#include "documents/Scadenze.h"
#include "documents/TipiDocumento.h"
#include "documents/Totali.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/DialogService.h"
#include "platform/Statement.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

using namespace fpa;

using bv::Connection;

// ---- values of the file ----

template <class T>
QVariant val(const std::optional<T>& v) { return v ? QVariant::fromValue(*v) : QVariant(); }

QString dataTesto(const QDate& d) { return d.toString(u"dd/MM/yyyy"_s); }

// ---- settings ----

struct Impostazioni {
    bool aggiorna, soloArticoli, inserisciDdt, aggiornaData, aggiornaPrezzi, autoBarre;
    int lungBarre;
    double ricarico;
    // The shop's standard sale rate and its record (both null when the options give none).
    QVariant aliquotaIva, ivaId;
    qint64 pagamentoCarico, contoFatture, contoNote;

    explicit Impostazioni(Connection& c)
    {
        auto v = [&](Opzione o) { return valoreOpzione(o, c); };
        aggiorna = v(Opzione::AggiornaAutomaticamenteInformazioniDaXml).toBool();
        soloArticoli = v(Opzione::AggiornaSoltanto_Articoli_Xml).toBool();
        inserisciDdt = v(Opzione::InserisciDdt_Da_FattureElettroniche).toBool();
        aggiornaData = v(Opzione::AggiornaDataInserimento_DocumentiAcquisto).toBool();
        aggiornaPrezzi = v(Opzione::AggiornaPrezzi_FatturaAcquisto).toBool();
        autoBarre = v(Opzione::AutoCodBarre).toBool();
        lungBarre = v(Opzione::LungCodBarreInterni).toInt();
        ricarico = v(Opzione::PercentualeRicarico_Articoli_Xml).toDouble();
        aliquotaIva = v(Opzione::AliquotaIva);
        if (!aliquotaIva.isNull()) ivaId = v(Opzione::Iva_Id);
        pagamentoCarico = v(Opzione::Carico_ModPagamento_Id).toLongLong();
        contoFatture = v(Opzione::conto_ID_Predefinito_su_FattureAcquisto_Merce).toLongLong();
        contoNote = v(Opzione::conto_ID_Predefinito_su_NoteCreditoAcquisto_Merce).toLongLong();
    }
};

// ---- the header ----

// The supplier as the header names it. Found or created inside the first body's transaction, so
// that two workstations importing one file make one supplier, and a file that fails leaves none.
struct Fornitore {
    const NodoXml* cedente = nullptr;
    QString idCodice, codFiscale;
    qint64 id = 0;
    bool trovato = false;   // in the archive before this import
    bool scritto = false;   // created or refreshed by this import
    QString nome;
    bool importaArticoli = true;
    qint64 pagamento = 0;
};

// ---- a body ----

enum class Tipo { Fattura, Nota };

class Importazione {
public:
    Importazione(Connection& c, const QString& computer, const QString& nomeFile)
        : c(c), computer(computer), nomeFile(nomeFile), imp(c)
    {
    }

    EsitoImportazioneFatturaPA esegui(const NodoXml& radice);

private:
    bool intestazione(const NodoXml* header);
    bool cercaFornitore();
    void fornitore();
    void scriviFornitore(const NodoXml* cedente, bool nuovo);
    qint64 comune(const NodoXml* sede);
    void corpo(const NodoXml* body, int numero);
    void svuotaAppoggio();
    void trasporti(const NodoXml* generali);
    void fattureCollegate(const NodoXml* generali);
    void iva(Riga& r);
    void articolo(Riga& r);
    void aggiornaArticolo(const Riga& r);
    qint64 testata();
    void rigaDocumento(const Riga& r);
    void pagamenti(std::vector<Pagamento> staged);
    void rate(const std::vector<Pagamento>& staged, qint64 termini, double daPagare);
    void controllaTotali(const TotaliDocumento& t, const std::vector<Riepilogo>& riepiloghi);
    void importiDovuti(const NodoXml* documentoXml, double riepilogo);
    void avvisiImporti(double riepilogo);
    const RifDdt* rifDdtDellaRiga(const Riga& r) const { return r.senzaArticolo ? nullptr : rifDdtPerLinea(ddt, r.numero); }
    const TipoDocumento& tipoDocumento() const { return tipo == Tipo::Nota ? notaCreditoFornitore() : fatturaAcquisto(); }
    QString nomeDocumento() const
    {
        return u"%1 n. %2 del %3"_s.arg(tipo == Tipo::Nota ? u"Nota di credito"_s : u"Fattura"_s, numero, dataTesto(data));
    }

    Connection& c;
    QString computer;
    QString nomeFile;
    Impostazioni imp;
    Fornitore forn;
    EsitoImportazioneFatturaPA esito;
    // Per body.
    Tipo tipo = Tipo::Fattura;
    QString numero;
    QDate data;
    double ritenuta = 0;
    std::optional<double> totaleFile;  // ImportoTotaleDocumento
    std::optional<double> richiesto;   // the sum of the payments, when each names its amount
    double bollo = 0, variazione = 0;
    double scontoNonApplicato = 0;  // a document discount the file's total leaves out
    bool totaleInspiegato = false;  // a file's total the summaries, discounts and stamp do not make
    bool pagamentiDiscordi = false;  // payments that ask other than the file's total says
    bool bolloVirtuale = false;
    std::vector<RifDdt> ddt;
    std::vector<RifFattura> collegate;
    qint64 documento = 0;
    qint64 ultimaRigaDdt = 0;
};

EsitoImportazioneFatturaPA Importazione::esegui(const NodoXml& radice)
{
    // A number the archive cannot hold refuses the whole file, before anything is written.
    try {
        verificaNumeri(radice);
    } catch (const ErroreFileFatturaPA& e) {
        throw ErroreFileFatturaPA(u"Il file%1 non è stato importato, nulla è stato scritto. %2"_s.arg(
            nomeFile.isEmpty() ? QString() : u' ' + nomeFile, e.messaggio()));
    }
    int numeroCorpo = 0;
    for (const NodoXml& f : radice.figli) {
        const QString nome = f.nome.toUpper();
        if (nome == u"FATTURAELETTRONICAHEADER"_s) {
            if (!intestazione(&f)) {
                esito.interrotta = true;
                break;
            }
        } else if (nome == u"FATTURAELETTRONICABODY"_s) {
            corpo(&f, ++numeroCorpo);
        }
    }
    return esito;
}

// Supplier and addressee. Every question comes before anything is written; false when the user
// refuses a file that is not addressed to the firm, or a supplier that is not in the archive.
bool Importazione::intestazione(const NodoXml* header)
{
    const NodoXml* trasmissione = figlio(header, "DatiTrasmissione");
    if (!trasmissione) return true;
    forn.cedente = figlio(header, "CedentePrestatore");
    if (!forn.cedente) return true;

    const QSqlRecord ditta = c.firstRow(u"select Pec, CodiceSdi, CodFisc, PIva from ditta"_s);
    auto uguale = [&](const char* colonna, const QString& valore) {
        const QString v = ditta.value(QLatin1String(colonna)).toString();
        return !v.isEmpty() && v.compare(valore, Qt::CaseInsensitive) == 0;
    };
    const bool canale = uguale("Pec", testo(trasmissione, "PECDestinatario")) ||
                        uguale("CodiceSdi", testo(trasmissione, "CodiceDestinatario"));

    const NodoXml* anagrafici = figlio(forn.cedente, "DatiAnagrafici");
    // Blanks around a code are no part of it: with them the supplier would not be found again.
    forn.idCodice = testo(figlio(anagrafici, "IdFiscaleIVA"), "IdCodice").trimmed();
    forn.codFiscale = testo(anagrafici, "CodiceFiscale").trimmed();
    const NodoXml* anagrafica = figlio(anagrafici, "Anagrafica");
    forn.nome = testo(anagrafica, "Denominazione");
    if (forn.nome.isEmpty()) forn.nome = (testo(anagrafica, "Nome") + u' ' + testo(anagrafica, "Cognome")).trimmed();

    if (!cercaFornitore()) {
        const QString chi = u"%1 (partita IVA %2%3)"_s.arg(forn.nome, forn.idCodice,
                                                          forn.codFiscale.isEmpty() ? QString() : u", codice fiscale "_s + forn.codFiscale);
        // A document without its supplier could not be told from another supplier's.
        if (!imp.aggiorna &&
            !bv::domanda(u"Il fornitore %1 non è in archivio. Vuoi crearlo con i dati del file e importare il documento ?"_s.arg(chi))) {
            esito.saltati << u"Il fornitore %1 non è in archivio: il documento non è stato importato."_s.arg(chi);
            return false;
        }
        if (imp.aggiorna)
            forn.importaArticoli =
                !imp.soloArticoli &&
                bv::domanda(u"Attenzione ! Il fornitore non è codificato in archivio. Vuoi importare le righe delle fattura tra gli articoli di vendita ?"_s);
    }

    bool identita = false;
    const NodoXml* cessionario = figlio(header, "CessionarioCommittente");
    if (const NodoXml* dati = figlio(cessionario, "DatiAnagrafici"))
        identita = uguale("CodFisc", testo(dati, "CodiceFiscale")) ||
                   uguale("PIva", testo(figlio(dati, "IdFiscaleIVA"), "IdCodice"));
    return canale || identita ||
           bv::domanda(u"Attenzione ! Il documento non è indirizzato a questa azienda ! Il codice sdi, la Pec del destinatario, "
                       "la partita iva, il codice fiscele non corrispondono a quelli dell'azienda! Vuoi importare ugualmente il documento ?"_s);
}

// By VAT number or fiscal code, blanks stored around them included; an empty code matches
// nothing (it would pick any supplier stored without one).
bool Importazione::cercaFornitore()
{
    if (forn.idCodice.isEmpty() && forn.codFiscale.isEmpty()) return false;
    const QSqlRecord f = c.firstRow(
        u"select Id, ImportaArticoliFatture, Pagamento_ID from Fornitor"
        " where (? <> '' and trim(Iva) = ?) or (? <> '' and trim(CodFiscale) = ?) order by Id limit 1"_s,
        {forn.idCodice, forn.idCodice, forn.codFiscale, forn.codFiscale});
    if (f.isEmpty()) return false;
    forn.id = f.value(0).toLongLong();
    forn.trovato = true;
    forn.importaArticoli = f.value(1).toBool();
    forn.pagamento = f.value(2).toLongLong();
    return true;
}

// Inside the body's transaction: looked up again (another workstation may have created it since
// the questions), created when still missing, refreshed from the file when the options say so.
void Importazione::fornitore()
{
    if (!forn.cedente || forn.scritto) return;
    const bool trovato = cercaFornitore();
    if (!trovato || imp.aggiorna) scriviFornitore(forn.cedente, !trovato);
    forn.scritto = true;
}

void Importazione::scriviFornitore(const NodoXml* cedente, bool nuovo)
{
    const NodoXml* anagrafici = figlio(cedente, "DatiAnagrafici");
    const NodoXml* idIva = figlio(anagrafici, "IdFiscaleIVA");
    const NodoXml* anagrafica = figlio(anagrafici, "Anagrafica");
    const NodoXml* sede = figlio(cedente, "Sede");
    const NodoXml* contatti = figlio(cedente, "Contatti");

    if (nuovo) {
        c.exec(u"insert into Fornitor (Fornitore, IdPaese) values (?, 'IT')"_s, {forn.nome});
        forn.id = c.lastInsertId();
    } else if (!forn.nome.isEmpty()) {
        const QString vecchio = c.scalar(u"select Fornitore from Fornitor where Id = ?"_s, {forn.id}).toString();
        if (vecchio != forn.nome) {
            for (const char* tabella : {"fattura", "OrdiniTestata", "DdtFornitori", "ResiTestata", "prezziar"})
                c.exec(u"update %1 set Fornitore = ? where Fornitore_ID = ?"_s.arg(QLatin1String(tabella)), {forn.nome, forn.id});
        }
    }
    // Only what the file holds is written: a missing element keeps the stored value.
    QStringList colonne;
    QVariantList valori;
    auto metti = [&](const char* colonna, const NodoXml* nodo, const char* elemento, int lunghezza = 0) {
        const NodoXml* n = figlio(nodo, elemento);
        if (!n) return;
        colonne << QLatin1String(colonna) + u" = ?"_s;
        valori << (lunghezza ? n->testo.left(lunghezza) : n->testo);
    };
    auto codice = [&](const char* colonna, const QString& valore) {
        if (valore.isEmpty()) return;
        colonne << QLatin1String(colonna) + u" = ?"_s;
        valori << valore;
    };
    if (!forn.nome.isEmpty()) {
        colonne << u"Fornitore = ?"_s;
        valori << forn.nome;
    }
    codice("Iva", forn.idCodice);
    codice("CodFiscale", forn.codFiscale);
    metti("Via", sede, "Indirizzo", 50);
    metti("Numero", sede, "NumeroCivico", 5);
    metti("Cap", sede, "CAP");
    metti("Comune", sede, "Comune");
    metti("Provincia", sede, "Provincia");
    metti("Telefono", contatti, "Telefono");
    metti("Fax", contatti, "Fax");
    metti("Email", contatti, "Email", 50);
    metti("Cognome", anagrafica, "Cognome");
    metti("Nome", anagrafica, "Nome");
    metti("CodEORI", anagrafica, "CodEORI");
    metti("Titolo", anagrafica, "Titolo");
    if (idIva) codice("IdPaese", testo(idIva, "IdPaese").trimmed());
    colonne << u"ImportaArticoliFatture = ?"_s << u"ImportatoXml = 1"_s;
    valori << forn.importaArticoli;
    if (const qint64 idComune = comune(sede); idComune > 0) {
        colonne << u"Comune_id = ?"_s;
        valori << idComune;
    }
    valori << forn.id;
    c.exec(u"update Fornitor set "_s + colonne.join(u", "_s) + u" where Id = ?"_s, valori);
}

qint64 Importazione::comune(const NodoXml* sede)
{
    const QString nomeComune = testo(sede, "Comune"), provincia = testo(sede, "Provincia"), cap = testo(sede, "CAP");
    qint64 id = 0;
    if (!provincia.isEmpty() && !nomeComune.isEmpty())
        id = c.scalar(u"select Id from Comuni where Provincia = ? and Comune = ? order by Id limit 1"_s, {provincia, nomeComune})
                 .toLongLong();
    if (!id && !cap.isEmpty()) id = c.scalar(u"select ID from Comuni where Cap = ? order by ID limit 1"_s, {cap}).toLongLong();
    if (!id && !cap.isEmpty())
        id = c.scalar(u"select Comune_ID from Indirizzi where Cap = ? order by Id limit 1"_s, {cap}).toLongLong();
    const QString nazione = testo(sede, "Nazione");
    if (!id && sede && nazione.toUpper() != u"IT"_s) {
        const QVariant idNazione = c.scalar(u"select IDNazione from Nazioni where SIGLA = ? limit 1"_s, {nazione});
        c.exec(u"insert into Comuni (Comune, Provincia, Cap, ImportatoXml, Nazione_ID) values (?, ?, ?, 1, ?)"_s,
               {nomeComune, provincia, cap, idNazione});
        id = c.lastInsertId();
    }
    return id;
}

void Importazione::svuotaAppoggio()
{
    for (const char* t : {"TempXml_Ddt", "TempXml_FatturaRighe", "TempXml_Pagamenti", "TempXml_NotaCredito"})
        c.exec(u"delete from %1 where NomeComputer = ?"_s.arg(QLatin1String(t)), {computer});
}

void Importazione::corpo(const NodoXml* body, int numeroCorpo)
{
    const NodoXml* generali = figlio(body, "DatiGenerali");
    const NodoXml* documentoXml = figlio(generali, "DatiGeneraliDocumento");
    const QString tipoDocumento = testo(documentoXml, "TipoDocumento");
    static const QStringList fatture = {u"TD01"_s, u"TD17"_s, u"TD18"_s, u"TD19"_s, u"TD20"_s,
                                        u"TD21"_s, u"TD24"_s, u"TD25"_s, u"TD27"_s};
    const QString nomeCorpo = u"Documento %1"_s.arg(numeroCorpo);
    if (!documentoXml) {
        esito.saltati << nomeCorpo + u": mancano i dati generali, non importato."_s;
        return;
    }
    if (fatture.contains(tipoDocumento)) tipo = Tipo::Fattura;
    else if (tipoDocumento == u"TD04"_s) tipo = Tipo::Nota;
    else {
        esito.saltati << nomeCorpo + u": tipo documento \"%1\" non importato."_s.arg(tipoDocumento);
        return;
    }
    numero = testo(documentoXml, "Numero");
    const std::optional<QDate> d = dataSe(documentoXml, "Data");
    if (!d) {
        esito.saltati << nomeCorpo + u" n. %1: manca la data, non importato."_s.arg(numero);
        return;
    }
    data = *d;
    ritenuta = 0;
    for (const NodoXml* r : FigliXml(documentoXml, "DATIRITENUTA")) ritenuta += numeroSe(r, "ImportoRitenuta").value_or(0);

    // What the supplier billed beyond its lines, read before anything is written: the welfare
    // funds and the summaries' rounding as rows, the stamp duty and what changes the total alone.
    std::vector<Riga> righe;
    const NodoXml* beni = figlio(body, "DatiBeniServizi");
    for (const NodoXml* linea : FigliXml(beni, "DETTAGLIOLINEE")) righe.push_back(leggiRiga(linea));
    int prossima = int(righe.size()) + 1;
    for (const Riga& r : righe)
        if (r.numero) prossima = std::max(prossima, *r.numero + 1);
    for (const Riga& r : leggiCasse(documentoXml, prossima)) {
        righe.push_back(r);
        ++prossima;
    }
    const std::vector<Riepilogo> riepiloghi = leggiRiepiloghi(beni);
    double imponibileFile = 0, impostaFile = 0;
    for (const Riepilogo& r : riepiloghi) {
        imponibileFile += r.imponibile;
        impostaFile += r.imposta;
        if (r.arrotondamento && *r.arrotondamento != 0) righe.push_back(rigaArrotondamento(r, prossima++));
    }
    totaleFile = numeroSe(documentoXml, "ImportoTotaleDocumento");
    std::vector<Pagamento> pagamentiFile;
    for (const NodoXml* dp : FigliXml(body, "DATIPAGAMENTO")) {
        const std::vector<Pagamento> blocco = leggiPagamenti(dp);
        pagamentiFile.insert(pagamentiFile.end(), blocco.begin(), blocco.end());
    }
    richiesto.reset();
    if (!pagamentiFile.empty() &&
        std::all_of(pagamentiFile.begin(), pagamentiFile.end(), [](const Pagamento& p) { return p.importo.has_value(); })) {
        double somma = 0;
        for (const Pagamento& p : pagamentiFile) somma += *p.importo;
        richiesto = ArrotondaDueDecimali(somma);
    }
    importiDovuti(documentoXml, ArrotondaDueDecimali(imponibileFile + impostaFile));

    // The whole body or nothing: the supplier, then the document unless it is already there.
    Connection::Transaction tx(c);
    fornitore();
    if (c.scalar(u"select ID from fattura where Carico = 1 and FattNota = ? and Fornitore_ID = ? and NumeroCarico = ?"
                 " and Data = ? limit 1"_s,
                 {tipo == Tipo::Nota, forn.id, numero, data})
            .isValid()) {
        tx.commit();
        esito.saltati << nomeDocumento() + u": è già in archivio, non importato di nuovo."_s;
        return;
    }
    svuotaAppoggio();
    documento = 0;
    ddt.clear();
    collegate.clear();
    ultimaRigaDdt = c.scalar(u"select ifnull(max(ID), 0) from DDTRigheFornitori"_s).toLongLong();
    if (tipo == Tipo::Fattura) trasporti(generali);
    else fattureCollegate(generali);
    for (Riga& r : righe)
        if (const RifDdt* rif = rifDdtDellaRiga(r)) r.ddtId = rif->ddtId;

    bv::Statement appoggio(c,
        "insert into TempXml_FatturaRighe (Fornitore_ID, Valido, NomeComputer, NumeroRiga, Ddt_Id, CodiceBarre, CodiceValore,"
        " Descrizione, Quantita, UnitaMisura, PrezzoUnitario, Sconto_1, Sconto_2, Sconto_3, Sconto_4, AggiornaQuantita,"
        " TotaleImponibile, AliquotaIVA, RitenutaAcconto, NaturaEsclusioneIva, RiferimentoAmministrazione,"
        " AltriDatiGestionali, AliquotaIVA_ID, Prezziar_Id, Fattura_Id) values"
        " (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    // A new article is made by a line that prices it: a free piece or a line at a negative price
    // meets the one its own file makes, wherever it stands among the lines.
    for (Riga& r : righe) iva(r);
    for (const bool prezzata : {true, false})
        for (Riga& r : righe)
            if (!r.senzaArticolo && r.prezzaArticolo() == prezzata) articolo(r);
    for (Riga& r : righe) {
        int i = 0;
        appoggio.intero(++i, forn.id);
        appoggio.intero(++i, r.inDdt ? 0 : 1);
        appoggio.testo(++i, computer);
        appoggio.intero(++i, r.numero ? std::optional<qint64>(*r.numero) : std::nullopt);
        appoggio.intero(++i, r.ddtId);
        appoggio.testo(++i, r.barre);
        appoggio.testo(++i, r.codice);
        appoggio.testo(++i, r.descrizione);
        appoggio.numero(++i, r.quantita);
        appoggio.testo(++i, r.um);
        appoggio.numero(++i, r.prezzo);
        for (const auto& s : r.sconti) appoggio.numero(++i, s);
        appoggio.intero(++i, r.aggiornaQuantita ? 1 : 0);
        appoggio.numero(++i, r.totale);
        appoggio.numero(++i, r.aliquota);
        appoggio.intero(++i, r.ritenuta ? 1 : 0);
        appoggio.testo(++i, r.natura);
        appoggio.testo(++i, r.rifAmministrazione);
        appoggio.testo(++i, r.altriDati);
        appoggio.intero(++i, r.ivaId);
        appoggio.intero(++i, r.articolo);
        appoggio.esegui();
        aggiornaArticolo(r);
        rigaDocumento(r);
    }
    double riepilogoRighe = ArrotondaDueDecimali(imponibileFile + impostaFile);
    if (documento) {
        // The document keeps its file's figures: its VAT is the file's summary, whatever rows the
        // import made of what the supplier billed, and its total is reckoned on that summary. A
        // file without one is reckoned on its rows.
        std::vector<VoceRiepilogoIva> voci;
        for (const Riepilogo& r : riepiloghi) voci.push_back({r.aliquota, r.natura, r.imponibile, r.imposta, 0});
        ScriviRiepilogoIvaRicevuto(c, documento, voci);
        if (riepiloghi.empty()) {
            const SommeRighe somme = SommaRigheDocumento(c, this->tipoDocumento(), documento, this->tipoDocumento().totali.variante);
            riepilogoRighe = ArrotondaDueDecimali(somme.imponibile + somme.imposta);
            importiDovuti(documentoXml, riepilogoRighe);
        }
        const auto seNonZero = [](double v) { return v != 0 ? QVariant(v) : QVariant(); };
        c.exec(u"update fattura set ImportoMarcaBollo = ?, MarcaBolloVirtuale = ?, VariazioneTotale = ? where ID = ?"_s,
               {seNonZero(bollo), bolloVirtuale, seNonZero(variazione), documento});
    }
    pagamenti(pagamentiFile);
    if (documento) {
        const QSqlRecord t = c.firstRow(u"select TotImponibile, TotImposta, TotFattura, ifnull(RitenutaAcconto, 0) from fattura where ID = ?"_s,
                                        {documento});
        // The rows are compared with the summary the document keeps.
        const SommeRighe righeDocumento =
            SommaRigheDocumento(c, this->tipoDocumento(), documento, this->tipoDocumento().totali.variante);
        controllaTotali({.TotImponibile = righeDocumento.imponibile, .TotImposta = righeDocumento.imposta,
                         .RitenutaAcconto = t.value(3).toDouble(), .TotFattura = t.value(2).toDouble()},
                        riepiloghi);
        avvisiImporti(riepilogoRighe);
    }
    tx.commit();
    if (documento) esito.documenti.push_back(documento);
}

// What is owed. A file whose payments all name their amount asks their sum: the instalments are
// the file's and the total is made to match, the declared stamp duty and the rounding or document
// discounts taken as what explains the difference, the rest a change of the total. Its
// ImportoTotaleDocumento, which suppliers write before or after the withholding, is then only
// compared with what the payments ask. Otherwise what is owed is the file's own total
// (ImportoTotaleDocumento, else the summaries with the document's rounding) less the withholding:
// a discount on the whole document counts only where that total holds it, and the declared stamp
// duty only where the total bills it (a stamp billed as a line is among the rows already). A
// discount the total leaves out is said, not applied. A negative document asks nothing: its
// payments (none, or 0) do not make its total.
void Importazione::importiDovuti(const NodoXml* documentoXml, double riepilogo)
{
    const double arrotondamento = numeroSe(documentoXml, "Arrotondamento").value_or(0);
    const double sconti = ArrotondaDueDecimali(variazioneTotale(documentoXml, riepilogo) - arrotondamento);
    const NodoXml* datiBollo = figlio(documentoXml, "DatiBollo");
    const double bolloDichiarato = numeroSe(datiBollo, "ImportoBollo").value_or(0);
    bolloVirtuale = testo(datiBollo, "BolloVirtuale").toUpper() == u"SI"_s;
    const auto uguali = [](double a, double b) { return std::abs(a - b) < 0.005; };
    // What the total may hold beyond the summaries: the rounding, with or without the discounts.
    const auto spiegato = [&](double oltre) {
        return uguali(oltre, arrotondamento) || uguali(oltre, sconti + arrotondamento);
    };
    bollo = 0;
    scontoNonApplicato = 0;
    totaleInspiegato = false;
    pagamentiDiscordi = false;
    const bool daiPagamenti = richiesto && totaleFile.value_or(riepilogo) >= 0;
    if (!totaleFile && !daiPagamenti) {
        variazione = arrotondamento;
        scontoNonApplicato = sconti;
        return;
    }
    // The total before the withholding.
    const double lordo = daiPagamenti ? *richiesto + ritenuta : *totaleFile;
    const double oltre = ArrotondaDueDecimali(lordo - riepilogo);
    if (bolloDichiarato != 0 && !spiegato(oltre) && spiegato(oltre - bolloDichiarato)) bollo = bolloDichiarato;
    variazione = ArrotondaDueDecimali(oltre - bollo);
    const bool spiegata = spiegato(variazione);
    if (sconti != 0 && uguali(variazione, arrotondamento)) scontoNonApplicato = sconti;
    if (daiPagamenti && totaleFile) {
        // The total with or without the withholding, with or without a stamp it forgot.
        pagamentiDiscordi = true;
        for (const double r : {0.0, ritenuta})
            for (const double b : {0.0, bolloDichiarato})
                if (uguali(*totaleFile - r + b, *richiesto)) pagamentiDiscordi = false;
    } else if (daiPagamenti) {
        pagamentiDiscordi = !spiegata;
    }
    totaleInspiegato = !pagamentiDiscordi && !spiegata;
}

// What the import has to say about the amounts of a written document.
void Importazione::avvisiImporti(double riepilogo)
{
    if (scontoNonApplicato != 0)
        esito.avvisi << u"%1: lo sconto sul documento (%2) non è compreso nel totale del file, che è l'importo registrato."_s.arg(
            nomeDocumento(), bv::formatMoney(-scontoNonApplicato));
    if (pagamentiDiscordi) {
        const QString file = nomeFile.isEmpty() ? u"del file"_s : u"del file "_s + nomeFile;
        esito.avvisi << (totaleFile ? u"%1: i pagamenti %2 chiedono %3, il totale del documento nel file è %4;"
                                      " registrate le rate del file."_s.arg(nomeDocumento(), file, bv::formatMoney(*richiesto),
                                                                            bv::formatMoney(*totaleFile))
                                    : u"%1: i pagamenti %2 chiedono %3, il riepilogo meno la ritenuta dà %4;"
                                      " registrate le rate del file."_s.arg(nomeDocumento(), file, bv::formatMoney(*richiesto),
                                                                            bv::formatMoney(riepilogo - ritenuta)));
    }
    if (totaleInspiegato)
        esito.avvisi << u"%1: il totale del file non torna con il riepilogo, gli sconti sul documento e il bollo;"
                        " registrato il totale del file."_s.arg(nomeDocumento());
}

// Rows that still disagree with the file beyond a cent per rate: said in the closing message.
void Importazione::controllaTotali(const TotaliDocumento& t, const std::vector<Riepilogo>& riepiloghi)
{
    const double tolleranza = 0.01 * double(std::max<size_t>(riepiloghi.size(), 1)) + 0.0001;
    if (!riepiloghi.empty()) {
        double imponibile = 0, imposta = 0;
        for (const Riepilogo& r : riepiloghi) {
            imponibile += r.imponibile;
            imposta += r.imposta;
        }
        if (std::abs(t.TotImponibile - imponibile) > tolleranza || std::abs(t.TotImposta - imposta) > tolleranza)
            esito.avvisi << u"%1: le righe danno imponibile %2 e IVA %3, il riepilogo del file %4 e %5."_s.arg(
                nomeDocumento(), bv::formatMoney(t.TotImponibile), bv::formatMoney(t.TotImposta), bv::formatMoney(imponibile), bv::formatMoney(imposta));
    }
    // The file's total is before the withholding tax, or after it where the payments say so (and
    // say themselves where they disagree).
    const double totale = t.TotFattura + t.RitenutaAcconto;
    if (totaleFile && !pagamentiDiscordi && std::abs(totale - *totaleFile) > tolleranza &&
        std::abs(t.TotFattura - *totaleFile) > tolleranza)
        esito.avvisi << u"%1: il totale in archivio è %2, il file indica %3."_s.arg(nomeDocumento(), bv::formatMoney(totale),
                                                                                  bv::formatMoney(*totaleFile));
}

void Importazione::trasporti(const NodoXml* generali)
{
    for (const NodoXml* x : FigliXml(generali, "DATIDDT")) {
        RifDdt d;
        d.numero = testo(x, "NumeroDDT");
        d.data = dataSe(x, "DataDDT");
        for (const NodoXml* riga : FigliXml(x, "RIFERIMENTONUMEROLINEA"))
            d.righe.push_back(comeIntero(riga->testo, "RiferimentoNumeroLinea"));
        d.ddtId = c.scalar(u"select Id from DdtFornitori where Fornitore_ID = ? and Numero = ? and Data = ? order by Id limit 1"_s,
                           {forn.id, d.numero, val(d.data)})
                      .toLongLong();
        if (!d.ddtId && imp.inserisciDdt) {
            // One transport document per number and date, however many references name it.
            for (const RifDdt& prima : ddt)
                if (prima.numero == d.numero && prima.data == d.data) d.ddtId = prima.ddtId;
            if (!d.ddtId) {
                const qint64 progressivo =
                    c.scalar(u"select ifnull(max(Progressivo), 0) + 1 from DdtFornitori where Storico = 0"_s).toLongLong();
                c.exec(u"insert into DdtFornitori (Fornitore, Fatturato, ImportatoXml, Reso, Fornitore_ID, Numero, Progressivo,"
                       " Data, DataRegistrazione, Storico) values (?, 1, 1, 0, ?, ?, ?, ?, ?, 0)"_s,
                       {forn.nome, forn.id, d.numero, progressivo, val(d.data), QDate::currentDate()});
                d.ddtId = c.lastInsertId();
            }
        }
        // One staging row per line named; a block naming none covers the whole invoice.
        std::vector<QVariant> righe(d.righe.begin(), d.righe.end());
        if (righe.empty()) righe.push_back(QVariant());
        for (const QVariant& riga : righe)
            c.exec(u"insert into TempXml_Ddt (Fornitore_ID, Valido, NomeComputer, Numero, Data, NumeroRiga, Ddt_Id)"
                   " values (?, 1, ?, ?, ?, ?, ?)"_s,
                   {forn.id, computer, d.numero, val(d.data), riga, d.ddtId});
        ddt.push_back(d);
    }
}

void Importazione::fattureCollegate(const NodoXml* generali)
{
    for (const NodoXml* x : FigliXml(generali, "DATIFATTURECOLLEGATE")) {
        RifFattura f;
        f.numero = testo(x, "IdDocumento");
        f.riga = interoSe(x, "RiferimentoNumeroLinea");
        f.data = dataSe(x, "Data");
        if (f.data) {
            const QSqlRecord r = c.firstRow(u"select ID, Num from fattura where Carico = 1 and Fornitore_ID = ? and Data = ?"
                                            " and NumeroCarico = ? order by ID limit 1"_s,
                                            {forn.id, *f.data, f.numero});
            if (!r.isEmpty()) {
                f.id = r.value(0).toLongLong();
                f.num = r.value(1);
            }
        }
        c.exec(u"insert into TempXml_NotaCredito (Fornitore_ID, Valido, NomeComputer, Numero, NumeroRiga, Data, FattRif_Id,"
               " FattRif_Num) values (?, 1, ?, ?, ?, ?, ?, ?)"_s,
               {forn.id, computer, f.numero, val(f.riga), val(f.data), f.id, f.num});
        collegate.push_back(f);
    }
}

void Importazione::iva(Riga& r)
{
    const double aliquota = r.aliquota.value_or(0);
    QVariant id = aliquota > 0
                      ? c.scalar(u"select ID from Iva where Iva = ? order by Descrizione, ID limit 1"_s, {aliquota})
                      : c.scalar(u"select ID from Iva where Iva = ? and Pa_Natura_Codice = ? order by Descrizione, ID limit 1"_s,
                                 {aliquota, r.natura});
    if (!id.isValid() && imp.aggiorna) {
        const QString descrizione = aliquota > 0 ? QLocale(QLocale::Italian).toString(aliquota, 'g', 15) + u" %"_s
                                                 : descrizioneNatura(r.natura);
        c.exec(u"insert into Iva (Iva, Descrizione, Pa_Natura_Codice, NumeroRepartoFiscale, ImportatoXml) values (?, ?, ?, 1, 1)"_s,
               {aliquota, descrizione, aliquota > 0 ? QVariant() : QVariant(r.natura)});
        id = c.lastInsertId();
    }
    r.ivaId = id.toLongLong();
}

void Importazione::articolo(Riga& r)
{
    QSqlRecord trovato;
    auto cerca = [&](const QString& dove, const QVariantList& valori) {
        if (trovato.isEmpty()) trovato = c.firstRow(u"select Id, Codice from prezziar where "_s + dove + u" limit 1"_s, valori);
    };
    if (!r.barre.isEmpty() && !r.codice.isEmpty()) cerca(u"Codice = ? and Barre = ?"_s, {r.codice, r.barre});
    // A barcode several articles carry names none of them: the code may, else the line bills none.
    QString condivisa;
    if (!r.barre.isEmpty() && trovato.isEmpty()) {
        const QSqlRecord b = c.firstRow(u"select count(*), group_concat(nome, ', ') from (select case when ifnull(Codice, '') = ''"
                                        " then '' else Codice || ' ' end || '«' || ifnull(Descrizione, '') || '»' as nome"
                                        " from prezziar where Barre = ? order by Id)"_s,
                                        {r.barre});
        if (b.value(0).toInt() > 1) condivisa = b.value(1).toString();
        else cerca(u"Barre = ?"_s, {r.barre});
    }
    if (!r.codice.isEmpty()) cerca(u"Codice = ?"_s, {r.codice});
    // A line with neither code nor description would match any article.
    if (r.barre.isEmpty() && r.codice.isEmpty() && !r.descrizione.isEmpty())
        cerca(u"Descrizione like ? escape '\\'"_s, {ModelloLike(r.descrizione.left(100)) + u'%'});
    r.articolo = trovato.value(0).toLongLong();
    // Found by its barcode, the row names the article by its code, not by the barcode.
    if (r.articolo && !trovato.value(1).toString().isEmpty()) r.codice = trovato.value(1).toString();
    r.reso = r.articolo > 0 && r.prezzoNegativo();
    const bool crea = !r.articolo && condivisa.isEmpty() && forn.importaArticoli && imp.aggiorna && !imp.soloArticoli;
    if (!r.articolo && !condivisa.isEmpty()) {
        // A third article with the barcode would be one more to tell apart.
        esito.avvisi << u"%1: la riga %2\"%3\" ha il codice a barre %4 di più articoli (%5): registrata come riga del"
                        " documento senza articolo, nessuna giacenza mossa."_s.arg(nomeDocumento(),
                                                                              r.numero ? QString::number(*r.numero) + u' ' : QString(),
                                                                              r.descrizione, r.barre, condivisa);
    } else if (crea && r.prezzoNegativo()) {
        // A discount or a deposit given back: no article is sold below nothing.
        const double importo = r.totale.value_or(r.prezzo.value_or(0) * r.quantita);
        esito.avvisi << u"%1: la riga %2\"%3\" (%4) ha un prezzo negativo e nessun articolo in archivio: registrata come riga"
                        " del documento, nessun articolo creato."_s.arg(nomeDocumento(),
                                                                        r.numero ? QString::number(*r.numero) + u' ' : QString(),
                                                                        r.descrizione, bv::formatMoney(importo));
    } else if (crea) {
        // A new article starts at the line's goods, as the document's kind moves them (the row is
        // new: no other workstation has a stock of it to keep).
        const double giacenza = tipoDocumento().righe.versoGiacenza == VersoGiacenza::Uscita ? -r.quantita : r.quantita;
        // A free piece of an article no line of the file prices makes it without prices: its card
        // asks for them, and nothing sells at 0,00 meanwhile.
        const bool prezzata = r.prezzaArticolo();
        const auto seP = [&](const QVariant& v) { return prezzata ? v : QVariant(); };
        const double prezzo = r.prezzo.value_or(0);
        const auto s = [&](int i) { return r.sconti[size_t(i)].value_or(0); };
        const double aliquota = r.aliquota.value_or(0);
        // The shop sells at a rate of its own: a taxed line's rate may be it, but an exempt or
        // non-taxable line states the supplier's regime (flat-rate, reverse charge), never the
        // shop's sale. Such an article takes the standard rate, or none, which its sale asks for.
        QVariant venditaAliquota = imp.aliquotaIva, venditaIva = imp.ivaId;
        if (aliquota > 0 && r.ivaId > 0) {
            venditaAliquota = aliquota;
            venditaIva = r.ivaId;
        }
        QVariant prezzoVendita, prezzoCompleto;
        if (imp.ricarico > 0 && prezzata) {
            const double netto = CalcolaImponibileRiga(0, s(0), s(1), s(2), s(3), prezzo, 1);
            const double vendita = AggiungiIva(imp.ricarico, netto);
            prezzoVendita = vendita;
            // As the article card reckons it: a price with VAT only where there is a rate.
            if (!venditaAliquota.isNull())
                prezzoCompleto = CalcolaTotaleRiga(1, 0, 0, 0, 0, venditaAliquota.toDouble(), vendita, 1);
        }
        c.exec(u"insert into prezziar (AliquotaIva, Iva_Id, DataInserimento, Barre, Codice, Descrizione,"
               " Fornitore_ValoreUnitario, Giacenza, Fornitore, Fornitore_ID, Fornitore_AliquotaIva, Fornitore_Iva_id,"
               " Fornitore_Sconto1, Fornitore_Sconto2, Fornitore_Sconto3, Fornitore_Sconto4, PercentualeRicarico,"
               " PrezzoFornitore, Prezzo, PrezzoCompleto, ImportatoXml)"
               " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"_s,
               {venditaAliquota, venditaIva, QDate::currentDate(), r.barre, r.codice, r.descrizione.left(100),
                seP(val(r.prezzo)), giacenza, forn.nome, forn.id, val(r.aliquota), r.ivaId, seP(val(r.sconti[0])), seP(val(r.sconti[1])),
                seP(val(r.sconti[2])), seP(val(r.sconti[3])), imp.ricarico,
                seP(CalcolaTotaleRiga(1, s(0), s(1), s(2), s(3), aliquota, prezzo, 1)), prezzoVendita, prezzoCompleto});
        r.articolo = c.lastInsertId();
        r.creato = true;
        if (imp.autoBarre && r.barre.isEmpty())
            c.exec(u"update prezziar set Barre = ? where Id = ?"_s,
                   {QString::number(r.articolo).rightJustified(imp.lungBarre, u'0'), r.articolo});
        r.aggiornaQuantita = false;
    }
    r.tipoRiga = r.articolo ? u"N"_s : u"A"_s;

    // Goods already received with a supplier transport document entered before this body; a piece
    // going back did not come with one.
    const RifDdt* rif = rifDdtDellaRiga(r);
    if (rif && !r.creato && !r.reso && r.articolo > 0 && !r.barre.isEmpty()) {
        const QVariant trovato = c.scalar(
            u"select d.Id from DDTRigheFornitori r join DdtFornitori d on r.DDTFornitori_ID = d.Id"
            " join prezziar p on r.Articolo_ID = p.Id"
            " where d.Fornitore_ID = ? and d.Numero = ? and d.Data = ? and p.Id = ? and p.Barre = ? and r.ID <= ? limit 1"_s,
            {forn.id, rif->numero, val(rif->data), r.articolo, r.barre, ultimaRigaDdt});
        if (trovato.isValid()) {
            r.inDdt = true;
            r.aggiornaQuantita = false;
            r.ddtId = trovato.toLongLong();
        }
    }
}

void Importazione::aggiornaArticolo(const Riga& r)
{
    if (r.tipoRiga != u"N"_s || r.creato || r.articolo <= 0) return;
    // The goods arrive whatever the options say about refreshing the article's data.
    if (r.aggiornaQuantita) AggiornaGiacenzaArticolo(c, int(r.articolo), tipoDocumento().righe.versoGiacenza, u"N"_s, r.pezzi());
    if (!imp.aggiorna || !forn.importaArticoli) return;
    const QSqlRecord a = c.firstRow(u"select Barre, PercentualeRicarico, Sconto, AliquotaIva, Iva_Id from prezziar where Id = ?"_s,
                                    {r.articolo});
    if (a.isEmpty()) return;
    QStringList colonne;
    QVariantList valori;
    if (!a.value(0).toString().isEmpty() && !r.barre.isEmpty()) {
        colonne << u"Barre = ?"_s;
        valori << r.barre;
    }
    if (imp.aggiornaData) {
        colonne << u"DataInserimento = ?"_s;
        valori << bv::toDb(QDate::currentDate());
    }
    if (imp.aggiornaPrezzi && r.prezzaArticolo()) {
        const auto s = [&](int i) { return r.sconti[size_t(i)].value_or(0); };
        const double prezzo = r.prezzo.value_or(0);
        colonne << u"Fornitore_ValoreUnitario = ?"_s << u"Fornitore_Iva_id = ?"_s << u"Fornitore_AliquotaIva = ?"_s
                << u"Fornitore_Sconto1 = ?"_s << u"Fornitore_Sconto2 = ?"_s << u"Fornitore_Sconto3 = ?"_s
                << u"Fornitore_Sconto4 = ?"_s << u"PrezzoFornitore = ?"_s
                // The supplier stated the purchase rate: it no longer follows the sale rate.
                << u"Fornitore_IvaDaVendita = null"_s;
        // The rate as stored: rounding it to a whole number priced 5.5 % lines at 6 %.
        valori << val(r.prezzo) << r.ivaId << val(r.aliquota) << val(r.sconti[0]) << val(r.sconti[1]) << val(r.sconti[2])
               << val(r.sconti[3]) << CalcolaTotaleRiga(1, s(0), s(1), s(2), s(3), r.aliquota.value_or(0), prezzo, 1);
        const double ricarico = a.value(1).toDouble() > 0 ? a.value(1).toDouble() : imp.ricarico;
        if (ricarico > 0) {
            const double vendita = AggiungiIva(ricarico, CalcolaImponibileRiga(0, s(0), s(1), s(2), s(3), prezzo, 1));
            colonne << u"Prezzo = ?"_s;
            valori << vendita;
            // The article card's price computation: with a sale VAT rate, the price after its
            // discount with VAT.
            if (!a.value(3).isNull() || a.value(4).toLongLong() > 0) {
                colonne << u"PrezzoCompleto = ?"_s;
                valori << CalcolaTotaleRiga(1, a.value(2).toDouble(), 0, 0, 0, a.value(3).toDouble(), vendita, 1);
            }
        }
    }
    if (colonne.isEmpty()) return;
    valori << r.articolo;
    c.exec(u"update prezziar set "_s + colonne.join(u", "_s) + u" where Id = ?"_s, valori);
}

qint64 Importazione::testata()
{
    if (documento) return documento;
    const bool nota = tipo == Tipo::Nota;
    const int progressivo = ProssimoProgressivoCarico(c, tipoDocumento());
    const QVariant pagamento = forn.trovato ? c.scalar(u"select Pagamento_ID from Fornitor where Id = ?"_s, {forn.id})
                                            : QVariant(imp.pagamentoCarico);
    QVariant numRif, dataRif, idRif;
    if (nota && !collegate.empty()) {
        numRif = collegate.front().num;
        dataRif = val(collegate.front().data);
        idRif = collegate.front().id;
    }
    const auto seNonZero = [](double v) { return v != 0 ? QVariant(v) : QVariant(); };
    c.exec(u"insert into fattura (NCFattNumRif, NCFattDataRif, NCFattIDRif, Fornitore_ID, Fornitore, Num, RitAccontoAziende,"
           " RitenutaAcconto, ProgressivoCarico, Storico, FattNota, Carico, ImportatoXml, NumeroCarico, Data, DataRegistrazione,"
           " ModPagamento_Id, ImportoMarcaBollo, MarcaBolloVirtuale, VariazioneTotale)"
           " values (?, ?, ?, ?, ?, 1, ?, ?, ?, 0, ?, 1, 1, ?, ?, ?, ?, ?, ?, ?)"_s,
           {numRif, dataRif, idRif.isValid() ? idRif : QVariant(0), forn.id, forn.nome.left(80), ritenuta > 0,
            seNonZero(ritenuta), progressivo, nota, numero, data, QDate::currentDate(),
            pagamento.isNull() ? QVariant(0) : pagamento, seNonZero(bollo), bolloVirtuale, seNonZero(variazione)});
    documento = c.lastInsertId();
    return documento;
}

void Importazione::rigaDocumento(const Riga& r)
{
    const bool nota = tipo == Tipo::Nota;
    const RifDdt* rif = rifDdtDellaRiga(r);
    if (!r.inDdt && rif && imp.inserisciDdt && r.ddtId > 0)
        c.exec(u"insert into DDTRigheFornitori (Descrizione, DDTFornitori_ID, Um, Storico, Articolo_ID, Data, Codice, TipoRiga,"
               " NumeroRiga, ImportatoXml) values (?, ?, ?, 0, ?, ?, ?, ?, ?, 1)"_s,
               {r.descrizione, r.ddtId, r.pezzi(), r.articolo, QDate::currentDate(), r.codice, r.tipoRiga, val(r.numero)});
    const qint64 doc = testata();
    const bool suDdt = !nota && r.ddtId > 0 && !ddt.empty();
    if (suDdt &&
        !c.scalar(u"select Id from FatturaCaricoDDTRighe where FatturaCarico_ID = ? and DDTFornitori_ID = ? limit 1"_s,
                  {doc, r.ddtId})
             .isValid())
        c.exec(u"insert into FatturaCaricoDDTRighe (FatturaCarico_ID, DDTFornitori_ID, Numero, Data) values (?, ?, ?, ?)"_s,
               {doc, r.ddtId, rif ? QVariant(rif->numero) : QVariant(), rif ? val(rif->data) : QVariant()});

    qint64 conto = 0;
    if (!r.creato && r.articolo > 0)
        conto = c.scalar(nota ? u"select ContabilitaContoNoteCreditoAcquisto_ID from prezziar where annullato = 0 and Id = ?"_s
                              : u"select ContabilitaContoFattureAcquisto_ID from prezziar where annullato = 0 and Id = ?"_s,
                         {r.articolo})
                    .toLongLong();
    if (conto <= 0) conto = nota ? imp.contoNote : imp.contoFatture;
    const double totale = r.totale.value_or(0);
    const double ivato = CalcolaTotaleRiga(1, 0, 0, 0, 0, r.aliquota.value_or(0), totale, 1);
    // A line without a quantity is a sum: its amount is the total the file states for it, not its
    // unit price less its discounts worked out again.
    const bool aCorpo = r.senzaQuantita && r.totale;
    const auto sconto = [&](size_t i) { return aCorpo ? QVariant() : val(r.sconti[i]); };
    const double segno = r.reso ? -1 : 1;
    const QVariant unitario = aCorpo ? QVariant(segno * *r.totale) : r.prezzo ? QVariant(segno * *r.prezzo) : QVariant();
    const QVariantList comuni = {r.articolo, r.pezzi(), QDate::currentDate(), r.descrizione.left(100), unitario, r.codice,
                                 sconto(0), sconto(1), sconto(2), sconto(3), val(r.aliquota), val(r.totale), ivato, doc,
                                 r.ivaId, r.ddtId, conto, val(r.numero)};
    const QString colonne = u"Articolo_ID, Um, Data, Storico, Descrizione, ValoreUnitario, Codice, Sconto, Sconto2, Sconto3,"
                            " Sconto4, AliquotaIva, TotaleImponibile, %1, %2, Iva_ID, DDTFornitori_ID, ContabilitaConti_ID,"
                            " Fatturato, NumeroRiga, ImportatoXml, TipoRiga"_s;
    const QString segnaposto = u"?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 1, ?"_s;
    QVariantList valori = comuni;
    if (nota) {
        valori << r.tipoRiga;
        c.exec(u"insert into NotaCreditoCaricoRighe ("_s + colonne.arg(u"ValoreTotale"_s, u"NotaCredito_ID"_s) + u") values ("_s +
                   segnaposto + u')',
               valori);
        return;
    }
    const bool d = suDdt;
    valori << (d ? u"D"_s : r.tipoRiga) << r.barre
           << (d && rif ? QVariant(u"DDT "_s + rif->numero + u" data: "_s + (rif->data ? dataTesto(*rif->data) : QString()))
                        : QVariant());
    c.exec(u"insert into Movimenti ("_s + colonne.arg(u"PrezzoCompleto"_s, u"Fattura_ID"_s) + u", Barre, Note) values ("_s +
               segnaposto + u", ?, ?)"_s,
           valori);
}

void Importazione::pagamenti(std::vector<Pagamento> staged)
{
    // Terms of the archive for each payment method: as many instalments as the file has of that
    // method, or (unless the file says instalments) payment at once.
    qint64 abbinato = 0;
    for (Pagamento& p : staged) {
        if (p.modPagamento) continue;
        int quanti = 0;
        bool rate = false;
        for (const Pagamento& q : staged)
            if (q.modalita == p.modalita) {
                ++quanti;
                rate = rate || q.condizioni == u"TP01"_s;
            }
        const qint64 id = c.scalar(u"select Id from ModPagamento where (NumeroScadenze = ? or (? and NumeroScadenze = 0))"
                                   " and PA_ModalitaPagamento_Codice = ? order by Id limit 1"_s,
                                   {quanti, !rate, p.modalita})
                              .toLongLong();
        if (!id) continue;
        abbinato = id;
        for (Pagamento& q : staged)
            if (q.modalita == p.modalita) q.modPagamento = id;
    }
    const qint64 predefinito = forn.pagamento >= 1 ? forn.pagamento : imp.pagamentoCarico;
    for (Pagamento& p : staged) {
        if (!p.modPagamento) p.modPagamento = predefinito;
        c.exec(u"insert into TempXml_Pagamenti (NomeComputer, CondizioniPagamento, Beneficiario, ModalitaPagamento,"
               " ModPagamento_ID, DataRiferimentoTerminiPagamento, GiorniTerminiPagamento, DataScadenzaPagamento,"
               " ImportoPagamento, IstitutoFinanziario, IBAN, CodicePagamento, Fattura_Id, Valido, Fornitore_ID)"
               " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"_s,
               {computer, p.condizioni, p.beneficiario, p.modalita, p.modPagamento, val(p.dataRiferimento), val(p.giorni),
                val(p.scadenza), val(p.importo), p.istituto, p.iban, p.codice, documento, forn.id});
    }
    if (!documento) return;
    const qint64 termini = abbinato >= 1 ? abbinato : predefinito;
    c.exec(u"update fattura set ModPagamento_Id = ? where ID = ?"_s, {termini, documento});
    // The totals from the rows first; the instalments then are the file's, not a share of the
    // total by the terms.
    const TotaliDocumento t = AggiornaTotaliDocumento(c, tipoDocumento(), documento, tipoDocumento().totali.variante);
    rate(staged, termini, t.TotFattura);
}

// The instalments as the file bills them. The terms fill only what it leaves out: a due date
// without date or days, the amount of payments given without one (the rest of the amount to pay,
// shared). Payments that all name their amount made the amount to pay (importiDovuti).
void Importazione::rate(const std::vector<Pagamento>& staged, qint64 termini, double daPagare)
{
    if (staged.empty()) return;
    std::vector<double> importi;
    std::vector<size_t> senzaImporto;
    double indicato = 0;
    for (const Pagamento& p : staged) {
        if (!p.importo) senzaImporto.push_back(importi.size());
        indicato += p.importo.value_or(0);
        importi.push_back(p.importo.value_or(0));
    }
    // Nothing is owed on a negative total: the instalments stay as the file gives them.
    const double resto = daPagare < 0 ? 0.0 : ArrotondaDueDecimali(daPagare - indicato);
    if (!senzaImporto.empty()) {
        const QVector<double> quote = ImportiRate(resto, int(senzaImporto.size()));
        for (size_t i = 0; i < senzaImporto.size(); ++i) importi[senzaImporto[i]] = quote[qsizetype(i)];
    }
    const QSqlRecord m = c.firstRow(u"select * from ModPagamento where Id = ?"_s, {termini});
    int n = 0;
    for (size_t i = 0; i < staged.size(); ++i) {
        const Pagamento& p = staged[i];
        ++n;
        QDate scadenza;
        if (p.scadenza) scadenza = *p.scadenza;
        else if (p.giorni) scadenza = p.dataRiferimento.value_or(data).addDays(*p.giorni);
        else if (!m.isEmpty() && n <= m.value(u"NumeroScadenze"_s).toInt() && n <= MassimoRate)
            scadenza = CalcolaDataScadenza(data, m.value(u"GG%1Scadenza"_s.arg(n)).toInt(), m.value(u"FatturaFineMese"_s).toBool(),
                                           m.value(u"AnnoCommerciale"_s).toBool(),
                                           m.value(u"CalcolaScadenzeFineMeseInizio"_s).toBool());
        else scadenza = p.dataRiferimento.value_or(data);
        const QString descrizione =
            c.scalar(u"select Descrizione from ModPagamento where Id = ?"_s, {p.modPagamento}).toString().left(200);
        c.exec(u"insert into FatturaScadenze (Numero, Fattura_ID, Tipo, Pagato, Operazione, DataScadenza, ModPagamento_Id,"
               " Importo, Dettagli, Fornitore_id) values (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"_s,
               {n, documento, QString::fromLatin1(tipoDocumento().scadenze.tipo), descrizione, scadenza, p.modPagamento,
                importi[i], p.codice, forn.id});
    }
}

}  // namespace

EsitoImportazioneFatturaPA ImportaFatturaPA(bv::Connection& c, const NodoXml& radice, const QString& computer,
                                            const QString& nomeFile)
{
    return Importazione(c, computer, nomeFile).esegui(radice);
}
