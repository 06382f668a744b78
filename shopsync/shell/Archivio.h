#pragma once
#include "platform/controls/LongRun.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>
#include <vector>

namespace bv {
class Connection;
class Dataset;
}  // namespace bv

namespace shopsync {

class Tform_DB;

// An archive record a shop keeps by its id: a brand, a supplier, a category, a VAT rate, a size
// or a colour.
struct Voce {
    qint64 id = 0;
    QString nome;
    QString immagine;     // full local path, or empty
    qint64 padre = 0;     // categories: the parent's id, 0 or less at the top
    double aliquota = 0;  // VAT rates
    qint64 colore = 0;    // colours: red in the lowest byte, then green, then blue
};
// The query's rows as the wizard left it filtered, the name from `campoNome` and each other field
// its table has; the query is left on its first row.
std::vector<Voce> leggiVoci(bv::Dataset& q, const char* campoNome);

// An article of the filtered list, with every field a shop sends of it.
struct Articolo {
    qint64 id = 0;
    QString codice, barre, descrizione, dettagliata, immagine, taglia, colore;
    QString nomeCategoria;  // the category's name as the article's row keeps it
    double prezzo = 0;          // net of VAT
    double prezzoCompleto = 0;  // VAT included
    double aliquota = 0;        // the VAT rate the row keeps
    double sconto = 0, peso = 0, giacenza = 0, quaMinima = 0;
    // Ids of the article's brand, supplier, category and VAT rate; 0 when none.
    qint64 marca = 0, fornitore = 0, categoria = 0, iva = 0;
};
// The data module's article query as the wizard left it filtered, in its order; the query is left
// on its first row.
std::vector<Articolo> leggiArticoli(bv::Dataset& q);

// The list, the firm's and the options' rows and the registries read again, the registries narrowed
// again to what the list now uses as "Avanti" narrowed them: another workstation may have changed
// any of them since the list was opened.
void rileggiArchivio(Tform_DB& db);

// The articles a transfer sends, as they are now (the archive read again first): the filtered
// list, in its order, and the rows of each code (case-blind) marked for the web and not
// withdrawn, whatever the filter.
struct ArticoliDaInviare {
    std::vector<Articolo> articoli;
    QHash<QString, int> righePerCodice;
    // By code (case-blind), every row of the list's codes marked for the web and not withdrawn,
    // whatever the filter and the stock, in the archive's order: a run that sends some sizes of a
    // code prices them against all of them.
    QHash<QString, std::vector<Articolo>> righeDeiCodici;
};
ArticoliDaInviare leggiArticoliDaInviare(Tform_DB& db);

// A code of several rows as a shop offers it, one choice per size and colour (case-blind): the
// first row of each stands for it, with the stock of them all (each row's above 0), its own price
// and texts. A row without the size, or the colour, the code's other rows have is left out where
// the shop could not tell it from them: in a shop that reads the missing value as "any"
// (`Mancante::Qualsiasi`), when it would stand for another row's size or colour too; in one that
// offers a variant only by every value (`Mancante::Escluso`), always, and so is a row of neither.
enum class Mancante { Qualsiasi, Escluso };
struct ScelteCodice {
    std::vector<Articolo> scelte;      // in the archive's order
    std::vector<Articolo> escluse;     // the rows left out
    QHash<qint64, qint64> sceltaDi;    // by row, the row standing for it (itself for the first)
    QHash<qint64, int> righeDi;        // by choice, how many rows it stands for
    // Every size of the choices comes in every colour of them, each choice with both where the
    // code has both: only then may a shop offer the size and the colour as two choices of their
    // own, which sells every pairing of them, pairs the firm never had included.
    bool griglia = true;
};
ScelteCodice scelteDelCodice(const std::vector<Articolo>& righe, Mancante mancante);

// What the closing message says of a code's choices: each choice of several rows (its stock and
// the price the shop sells it at, its first row's) and each row left out.
QStringList avvisiDelCodice(const std::vector<Articolo>& righe, const ScelteCodice& scelte);

// The list as a shop of choices receives it: each row of a code of several rows (by
// `righeDeiCodici`, for which `inGruppo` holds) gives way to its choice, once, where the first of
// its rows stands in the list; the rows left out go, and `avvisi` name them and the choices of
// several rows, for the transfer's closing message. `scelte`: the ids of every choice of each code
// (case-blind), whatever the filter.
struct ListaPerScelte {
    std::vector<Articolo> articoli;
    QHash<QString, QSet<qint64>> scelte;
    QStringList avvisi;
};
ListaPerScelte listaPerScelte(const std::vector<Articolo>& lista, const QHash<QString, std::vector<Articolo>>& righeDeiCodici,
                              Mancante mancante, const std::function<bool(const QString& codice)>& inGruppo);

// The `righeDeiCodici` of the list as the wizard left it filtered, read on their own.
QHash<QString, std::vector<Articolo>> leggiRigheDeiCodici(Tform_DB& db);
// Likewise the rows of the list's codes withdrawn (`annullato`) or taken off the web: a size or
// colour of a code that only they still name is no longer sold.
QHash<QString, std::vector<Articolo>> leggiRigheRitirateDeiCodici(Tform_DB& db);

// The net price an article sells at: `Prezzo` less its standing discount, as its "Prezzo Finale"
// is worked out, to the four decimals the archive keeps a price with.
double prezzoScontato(const Articolo& a);

struct Promozione {
    double prezzo = 0;          // net of VAT, as recorded
    double prezzoCompleto = 0;  // VAT included
    double aliquota = 0;        // its VAT rate, 0 when not recorded
    QDate inizio, fine;
};

// What the shops read of the archive alike, beside the data module's filtered queries.
// The active promotions by article id, in the archive's order; none when the option is off.
QHash<qint64, std::vector<Promozione>> leggiPromozioni(Tform_DB& db);
// Of the promotions by article, those with an end not before `giorno`, in their order: the shops that
// keep a sale's dates are sent neither one already over nor one without an end.
QHash<qint64, std::vector<Promozione>> promozioniNonFinite(const QHash<qint64, std::vector<Promozione>>& promozioni,
                                                           const QDate& giorno);
// Whether a shop takes a promotion before its first day: one that keeps no first day, or only the
// sale running today, is sent it by a run on or after that day.
enum class Inizio { Tenuto, NonTenuto };
// The promotions a shop is sent, by article: those of promozioniNonFinite. One without an end is
// left out, as the counter leaves it: a shop would sell it for ever, whatever the archive does
// later. Each article of `articoli` that has one is named in `avvisi`, once; with
// `Inizio::NonTenuto`, so is each one that begins after `giorno`, with its first day.
QHash<qint64, std::vector<Promozione>> promozioniDaInviare(const QHash<qint64, std::vector<Promozione>>& promozioni,
                                                           const std::vector<const Articolo*>& articoli, const QDate& giorno,
                                                           QStringList& avvisi, Inizio inizio = Inizio::Tenuto);
// The stock of the articles to send (marked for the web, in use, in stock) by code (case-blind),
// whatever the filter.
QHash<QString, double> leggiGiacenze(bv::Connection& archivio);
// Every VAT rate by id.
QHash<qint64, double> leggiAliquote(bv::Connection& archivio);

// An article the shop refused, or that the run refused to send without a registry the shop lacks:
// the reason, and the article it concerns.
class ArticoloRifiutato : public ErroreMySql {
public:
    ArticoloRifiutato(const Articolo& articolo, const QString& motivo, int istruzione = -1)
        : ErroreMySql(motivo, istruzione), m_articolo(&articolo)
    {
    }
    const Articolo& articolo() const { return *m_articolo; }

private:
    const Articolo* m_articolo;
};

// The line lost while the COMMIT of a batch was on its way to the shop: the server may have
// committed it or not. `prodotti`: the batch's products, those the run was writing when it stopped.
class ConfermaIncerta : public ErroreMySql {
public:
    ConfermaIncerta(const ErroreMySql& e, size_t prodotti) : ErroreMySql(e.messaggio(), e.istruzione(), true), m_prodotti(prodotti) {}
    size_t prodotti() const { return m_prodotti; }

private:
    size_t m_prodotti;
};

// "Annulla" while the COMMIT of a batch of `prodotti` products was on its way to the shop: the server
// may have committed it or not.
struct AnnullataIncerta : bv::RunCancelled {
    size_t prodotti = 0;
};

// What became of the statement at `posizione` of the last call of eseguiInsieme, which lost the
// connection with `e`: it ran (its answer came), it may have run (it was handed to the server), or
// it was never sent.
enum class EsitoIstruzione { Eseguita, Forse, NonInviata };
EsitoIstruzione esitoIstruzione(const ErroreMySql& e, const ConnessioneMySql& c, int posizione);

// Runs a batch's statements, its COMMIT last, for `prodotti` products. A connection lost once that
// COMMIT was handed to the server throws ConfermaIncerta, a stop by "Annulla" then AnnullataIncerta;
// every other failure is thrown as it is.
RigheMySql eseguiConConferma(ConnessioneMySql& c, const std::vector<IstruzioneMySql>& istruzioni, size_t prodotti);

// A registry an article needs, which the shop lacks: the reason the article is not sent.
enum class Anagrafica { Categoria, Iva, Taglia, Colore };
QString motivoMancante(Anagrafica tipo, const QString& nome);
// The name of the record `id` of `voci`, else its number.
QString nomeVoce(const std::vector<Voce>& voci, qint64 id);

// The error a transfer ends with when writing the products of `prodotti` (each its articles, in
// the order they are sent) stopped at `e`: the refused article by its code and description (the
// one `e` names, else the last of product `corrente`), the reason, and the articles that were not
// sent with it or after it. A lost connection blames no article: it names the first article of
// product `corrente`, where the run stopped; those of the products a ConfermaIncerta names from it on
// may be in the shop, the ones after them were not transferred. An error outside the products
// (`corrente` past them and no article named) stays as it is.
ErroreMySql erroreArticolo(const ErroreMySql& e, const std::vector<std::vector<const Articolo*>>& prodotti, size_t corrente);

}  // namespace shopsync
