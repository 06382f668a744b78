#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace bv {
class Connection;
}

namespace shopsync {

class ConnessioneMySql;
class Tform_DB;
struct StatoSincronizzatore;

// The rows for the web the archive has now (neither withdrawn nor taken off the web), whatever the
// stock and the run's filter: a product of the program's that none of them would write any more
// has nothing left to sell, and no run could ever send its code again.
struct RigheDelWeb {
    QHash<qint64, QString> codici;  // each row's code, by id
    QHash<qint64, QString> altre;   // and of the archive's other rows (withdrawn, off the web)
    bool letta = false;             // read from the archive: an empty list unread says nothing
    // The codes as a shop keeps them: their first `lunghezza` characters (0: whole), as ChiaveNome.
    QSet<QString> chiavi(int lunghezza = 0) const;
};
RigheDelWeb leggiRigheDelWeb(bv::Connection& archivio);

// The run sends the whole list: no search narrows it.
bool listaIntera(Tform_DB& db);

// What the closing message says of the products of `codici`, whose code no row for the web has any
// more: taken off sale by this run (`tolti`), or left on sale by a run of part of the list.
QString avvisoCodiciScomparsi(QStringList codici, bool tolti);

// A product this program made, as the shop holds it: its id, its code as the shop keeps it (its first
// characters), the archive row that made it (its marker), the whole code the program recorded
// making it for, where the shop keeps that record, and whether it is on sale.
struct ProdottoDelProgramma {
    QVariant id;
    QString codice;
    qint64 marcatore = 0;
    QString registro;
    bool inVendita = true;
};
// The whole archive code the program made `p` for, by its record; else the code the shop keeps where
// shorter than its column of `lunghezza` characters (0: no limit), so not cut; else its row's own
// where the archive still has that row and it begins so. Empty: not known.
QString codiceIntero(const RigheDelWeb& web, const ProdottoDelProgramma& p, int lunghezza);
// Of `prodotti`, those no row for the web would write any more: whose whole code (codiceIntero), or
// where that is not known whose code as the shop keeps it (its first `lunghezza` characters), no such
// row has, letter case aside; where a shop keeps a product per article (`perArticolo`), whose row (its
// marker) is no such row and whose whole code no such row has either, as its code may have moved: a
// code alike in the shop's column keeps none on sale.
std::vector<ProdottoDelProgramma> prodottiScomparsi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti,
                                                    int lunghezza, bool perArticolo);
// The program's products that rows for the web without a product of their own take back, by their
// whole code (codiceIntero), never by the code cut to the shop's column: each whose row (its marker)
// is no row for the web any more (deleted, withdrawn, taken off the web), so that no run would write
// it again. A code entered again sells as that product, never beside it; two codes alike in the shop's
// column are two products; the shop owner's own products, which carry no marker, are never among
// `prodotti`.
class ProdottiRipresi {
public:
    ProdottiRipresi() = default;
    // Codes as a shop keeps them: their first `lunghezza` characters, as prodottiScomparsi.
    ProdottiRipresi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti, int lunghezza);
    // The product a new row with `codice` takes back, the lowest id first; each once a run. 0: none.
    qint64 prendi(const QString& codice);
    // Those left of `codice` once a row has its product: off sale, they give up the code to it.
    QList<qint64> cedono(const QString& codice);
    // What the closing message says of the new rows that took back nothing beside a product of
    // theirs in the shop's column whose whole code is not known.
    QStringList avvisi() const;

private:
    QHash<QString, QList<qint64>> m_perCodice;
    QSet<QString> m_ignoti;            // the codes the shop keeps of those not known, as keys
    QStringList m_nonRipresi;          // the new rows' codes that met one
    int m_lunghezza = 0;
};
// With sizes and colours a product stands for a code, whatever rows make it: the program's products
// by the whole code each was made for (codiceIntero), the lowest id first, never by the code cut to
// the shop's column. Two codes alike in it are two products, and a code entered again takes back its
// own. One on sale without the record, whose code the column cut (an earlier version sold every code
// alike in the column on it), stands for the first row's code alike that has no product of its own;
// off sale, for none. The shop owner's own products, which carry no marker, are never among them.
class ProdottiPerCodice {
public:
    ProdottiPerCodice() = default;
    // Codes as a shop keeps them: their first `lunghezza` characters.
    ProdottiPerCodice(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti, int lunghezza);
    // The program's product of the whole code `codice`, on sale or not; 0: none.
    qint64 prodotto(const QString& codice) const;
    // The product written for `codice`.
    void scritto(const QString& codice, qint64 id);
    // A new product for `codice`: the closing message names it where a product of the program's off
    // sale begins so in the shop's column and its whole code is not known.
    void nuovo(const QString& codice);
    QStringList avvisi() const;

private:
    QHash<QString, qint64> m_perCodice;
    QSet<QString> m_ignoti;  // as ProdottiRipresi's
    QStringList m_nonRipresi;
    int m_lunghezza = 0;
};

// The code a product gives up as: its own followed by its id, within the shop's `lunghezza` characters.
QString codiceCeduto(const QString& codice, qint64 id, int lunghezza);

// The products read by `lettura` (id, code, marker, recorded code: this program's that are on sale) that
// prodottiScomparsi finds, once `web` is read: a run of the whole list (`intera`) takes them off sale with `spegni`
// ("… IN (%1)"), in one transaction, and names them; a run of part of the list names them only.
// The shop owner's own products are not read. Throws ErroreMySql.
void togliProdottiScomparsi(StatoSincronizzatore& s, ConnessioneMySql& c, const RigheDelWeb& web, bool intera, const QString& lettura,
                            const QString& spegni, int lunghezza, bool perArticolo);

}  // namespace shopsync
