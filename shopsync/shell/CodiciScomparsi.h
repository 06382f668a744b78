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

// A product this program made, as the shop holds it: its id, its code as the shop keeps it and the
// archive row that made it (its marker).
struct ProdottoDelProgramma {
    QVariant id;
    QString codice;
    qint64 marcatore = 0;
};
// Of `prodotti`, those no row for the web would write any more: whose code (its first `lunghezza`
// characters, letter case aside) no such row has; where a shop keeps a product per article
// (`perArticolo`), only once that article is no such row either, as its code may have moved.
std::vector<ProdottoDelProgramma> prodottiScomparsi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti,
                                                    int lunghezza, bool perArticolo);
// The program's products that rows for the web without a product of their own take back, by code:
// each whose row (its marker) is no row for the web any more (deleted, withdrawn, taken off the web),
// so that no run would write it again. A code entered again sells as that product, never beside it;
// the shop owner's own products, which carry no marker, are never among `prodotti`.
class ProdottiRipresi {
public:
    ProdottiRipresi() = default;
    // Codes as a shop keeps them: their first `lunghezza` characters, as prodottiScomparsi.
    ProdottiRipresi(const RigheDelWeb& web, const std::vector<ProdottoDelProgramma>& prodotti, int lunghezza);
    // The product a new row with `codice` takes back, the lowest id first; each once a run. 0: none.
    qint64 prendi(const QString& codice);

private:
    QHash<QString, QList<qint64>> m_perCodice;
    int m_lunghezza = 0;
};

// The products read by `lettura` (id, code, marker: this program's that are on sale) that
// prodottiScomparsi finds, once `web` is read: a run of the whole list (`intera`) takes them off sale with `spegni`
// ("… IN (%1)"), in one transaction, and names them; a run of part of the list names them only.
// The shop owner's own products are not read. Throws ErroreMySql.
void togliProdottiScomparsi(StatoSincronizzatore& s, ConnessioneMySql& c, const RigheDelWeb& web, bool intera, const QString& lettura,
                            const QString& spegni, int lunghezza, bool perArticolo);

}  // namespace shopsync
