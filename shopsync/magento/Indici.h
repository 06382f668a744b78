#pragma once
#include <QList>
#include <QStringList>

#include <vector>

namespace shopsync {
class ColonneNegozio;
class ConnessioneMySql;
struct IstruzioneMySql;
}

namespace shopsync::magento {

// The synchroniser writes the catalogue's own tables; the category listings, prices, stock and
// search a storefront shows come from the shop's indexers. A write marks those updated on save
// invalid, so the shop's cron rebuilds them, and adds the products (the categories for the category
// indexer) to the change-log of those running on schedule, which stay valid: their cron reindexes
// just those rows. Only a run that changed something marks. The marking goes in the transaction of
// the rows it concerns: their COMMIT makes both or neither, so no run can find the catalogue
// written and the storefront never told. A shop without the tables is left as it is.
class IndiciNegozio {
public:
    // Reads which indexers run on schedule. Throws ErroreMySql.
    IndiciNegozio(ConnessioneMySql& c, const ColonneNegozio& tabelle);
    // The statements marking what the products and categories written change: every indexer when
    // products were written, the category indexer alone for categories alone; when both are empty
    // (a reset) every indexer invalid, those on schedule too.
    void accoda(std::vector<IstruzioneMySql>& istruzioni, const QList<qint64>& prodotti, const QList<qint64>& categorie) const;

private:
    ConnessioneMySql& c;
    bool m_stato = false;         // the shop has indexer_state
    QStringList m_programmati;    // the indexers on schedule whose change-log the shop has
};

// The marking sent at once, in the caller's transaction. Throws ErroreMySql.
void segnaIndici(ConnessioneMySql& c, const ColonneNegozio& tabelle, const QList<qint64>& prodotti, const QList<qint64>& categorie);

}  // namespace shopsync::magento
