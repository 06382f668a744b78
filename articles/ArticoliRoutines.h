#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace bv {
class Connection;
class Dataset;
}

// The article archive's rules that need no window: the list's search condition, the choice
// handed to callers, the delete with the article's children, barcodes and uniqueness probes.

// The texts of the list's search boxes, one per column.
struct RicercaArticoli {
    QString descrizione, barre, codice, modello, fornitore, reparto, note, colore, taglia, marca, categoria, scaffale;
};

// What shapes a search beyond the typed texts.
struct ContestoRicerca {
    QString base;                     // the caller's base condition (program text, not user text)
    bool senzaFiltroAnnullati = false;  // withdrawn articles listed too
    bool soloGiacenza = false;        // the totals are shown: only articles in stock
    bool codiciInterni = false;       // internal barcodes: a short code matches inside the barcode
    int lungCodiciInterni = 0;
};

// An SQLite condition over prezziar with its bound values (empty text: every article).
struct CondizioneSql {
    QString testo;
    QVariantList parametri;
};

// A box counts when it holds something other than "*"; each one is a bound LIKE from the start of
// its column ("*" the wildcard, "%" "_" "\" and apostrophes literal).
CondizioneSql condizioneRicercaArticoli(const RicercaArticoli& r, const ContestoRicerca& c);

// The totals of the listed articles in stock terms; withdrawn articles always left out.
struct TotaliArticoli {
    double giacenza = 0, valoreUnitario = 0, prezziIvati = 0, valoreAcquisto = 0;
};
TotaliArticoli calcolaTotaliArticoli(bv::Connection& c, const CondizioneSql& condizione);

// "where id = 12 or id =40 or id =7"; "" for no article.
QString filtroArticoliScelti(const QVariantList& ids);

// An internal barcode: the id padded with zeros to the length (never cut).
QString barreInterno(qint64 id, int lunghezza);


// Deletes the article with its promotions, price-list rows and bill of materials, all or nothing.
// Throws bv::DbError (and changes nothing) when the archive refuses.
void eliminaArticolo(bv::Connection& c, qint64 id);

// The columns an article may be told apart by; the after-save probe names no other column.
const QStringList& colonneUnivoche();
// The column as the list spells it, "" when the name is not one of the list: only such a name
// reaches SQL text.
QString colonnaAmmessa(const QString& colonna);

// The firm's unique article column: "" when the firm has none or switched the rule off
// (NoCampoUnivoco), else PrezziarCampoUnico as the firm set it.
QString colonnaUnivoca(bv::Connection& c);

// The firm's rule: its unique column ("" none) and whether sizes and colours are in use
// (GestioneTaglieColori), which makes the same code with another size or colour a variant of an
// article, not a second one. A barcode is each variant's own.
struct RegolaUnivoca {
    QString colonna;
    bool varianti = false;
};
RegolaUnivoca regolaUnivoca(bv::Connection& c);

// One article's value of the unique column, with the size and colour that may tell it apart.
struct ValoreUnivoco {
    QString colonna;  // outside the list of colonneUnivoche: no article shares anything
    QString valore;   // "": shares nothing
    bool varianti = false;
    QString taglia, colore;
};
ValoreUnivoco valoreUnivoco(const RegolaUnivoca& regola, const QString& valore, const QString& taglia,
                            const QString& colore);

// How many other articles carry the value (escludi: the article itself; -1: none).
int contaDuplicati(bv::Connection& c, const ValoreUnivoco& v, qint64 escludi);

// Another article carrying the value, the first by id (escludi: the article itself).
struct ArticoloPresente {
    qint64 id = 0;
    QString codice, descrizione;
};
std::optional<ArticoloPresente> altroArticolo(bv::Connection& c, const ValoreUnivoco& v, qint64 escludi);

// The other article a save would newly share the value with: another article carries it and this
// one does not already hold it in the archive (two articles an older archive left sharing a value
// can still be saved).
std::optional<ArticoloPresente> nuovoDoppione(bv::Connection& c, const ValoreUnivoco& v, qint64 articolo);

// What the user is told when a value is refused because `altro` carries it.
QString testoDoppione(const ValoreUnivoco& v, const ArticoloPresente& altro);

// The other articles that carry a barcode, in any state (`escludi`: the article itself): the
// first by id, and how many they are. A barcode two articles share is allowed, and told: the unique
// column alone is refused.
struct BarreCondivisa {
    ArticoloPresente primo;
    int quanti = 0;
};
std::optional<BarreCondivisa> barreCondivisa(bv::Connection& c, const QString& barre, qint64 escludi);
// What the user is told when a barcode just stored is other articles' too; its caption.
QString testoBarreCondivisa(const QString& barre, const BarreCondivisa& altri);
QString titoloBarreCondivisa();
// The warning, as the customer's duplicate VAT number is: an OK box, after the article was stored
// with the barcode it now has (every way but the card's own save, which tells what it stores: an
// article added with an automatic barcode, a copy, a copy by size and colour). Whether it was shown.
bool avvisaBarreCondivisa(bv::Connection& c, qint64 articolo);

// Whether a new article already has rows of its own pages (promotions, price lists, materials).
bool articoloHaRighe(bv::Connection& c, qint64 id);

// A category cannot be its own parent, nor have one of its descendants as parent.
bool genitoreAmmesso(bv::Connection& c, qint64 categoria, qint64 genitore);

// The purchase side buys at the sale rate chosen until a rate of its own is chosen (on the card, by
// a document, by the supplier's file): its rate is the program's while it has none, or while it
// still holds the record the program gave it from the sale (Fornitore_IvaDaVendita).
bool aliquotaAcquistoDelProgramma(bv::Dataset& articolo);
// The same over prezziar, as an SQLite condition.
QString condizioneAliquotaAcquistoDelProgramma();
// Gives the purchase side the sale's rate and record, recorded as the program's, where its rate is
// the program's and the sale names a record; whether it did.
bool aliquotaAcquistoDallaVendita(bv::Dataset& articolo);
