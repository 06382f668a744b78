#include "shopsync/prestashop/Giacenze.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "shopsync/prestashop/StatoPrestashop.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/CodiciScomparsi.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/shell/Stato.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace shopsync::prestashop {


namespace {

// Attribute by name (case-blind) in the groups of sizes or of colours, any language; the first wins.
QHash<QString, qint64> attributi(ConnessioneMySql& c, bool colore, const char* fallimento)
{
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT a.id_attribute, l.name FROM %1 a INNER JOIN %2 g ON a.id_attribute_group = g.id_attribute_group "
                       "INNER JOIN %3 l ON a.id_attribute = l.id_attribute WHERE g.is_color_group = ? AND g.group_type = ? "
                       "ORDER BY a.id_attribute DESC")
            .arg(c.tabella(QStringLiteral("attribute")), c.tabella(QStringLiteral("attribute_group")), c.tabella(QStringLiteral("attribute_lang"))),
        {colore ? 1 : 0, colore ? QStringLiteral("color") : QStringLiteral("select")}, QString::fromUtf8(fallimento));
    QHash<QString, qint64> m;
    for (const QVariantList& v : r.righe) m.insert(ChiaveNome(v.at(1).toString()), v.at(0).toLongLong());
    return m;
}

QString chiaveScelta(const QString& codice, const QString& taglia, const QString& colore)
{
    return QStringList{codice.toCaseFolded(), taglia.toCaseFolded(), colore.toCaseFolded()}.join(QChar(0x1F));
}

// The stock of each size and colour of a code as the shop offers it, from the rows for the web and
// not withdrawn: by code, size and colour (case-blind), the stock of the rows it stands for.
QHash<QString, double> giacenzePerScelta(bv::Connection& archivio)
{
    bv::Dataset righe(archivio, QStringLiteral("RigheDelWeb"));
    righe.setSql(QStringLiteral("select * from prezziar where DaAggiornareWeb = true and annullato = false order by Id"));
    righe.open();
    QHash<QString, std::vector<Articolo>> perCodice;
    for (Articolo& r : leggiArticoli(righe)) perCodice[r.codice.toCaseFolded()].push_back(std::move(r));
    QHash<QString, double> out;
    for (const std::vector<Articolo>& codice : std::as_const(perCodice))
        for (const Articolo& s : scelteDelCodice(codice, Mancante::Qualsiasi).scelte)
            out.insert(chiaveScelta(s.codice, s.taglia, s.colore), s.giacenza);
    return out;
}

// The brands, categories or suppliers of the archive none of whose articles has stock.
void disattivaGruppi(ConnessioneMySql& c, bv::Connection& archivio)
{
    struct Gruppo {
        const char* colonna;
        const char* tabella;
        QSet<qint64> conScorta, tutti;
    } gruppi[] = {{"marca_id", "manufacturer", {}, {}}, {"categoria_id", "category", {}, {}}, {"Fornitore_ID", "supplier", {}, {}}};
    QSqlQuery q = archivio.select(
        QStringLiteral("select marca_id, categoria_id, Fornitore_ID, Giacenza from prezziar where DaAggiornareWeb = true"));
    while (q.next())
        for (int i = 0; i < 3; ++i) {
            const qint64 id = q.value(i).toLongLong();
            if (id <= 0) continue;
            gruppi[i].tutti.insert(id);
            if (q.value(3).toDouble() > 0) gruppi[i].conScorta.insert(id);
        }
    for (Gruppo& g : gruppi) {
        const QSet<qint64> senza = g.tutti - g.conScorta;
        if (senza.isEmpty()) continue;
        QVariantList ids;
        for (const qint64 id : senza) ids << id;
        c.esegui(QStringLiteral("UPDATE %1 SET active = 0 WHERE Brenvolt_id IN (%2)")
                     .arg(c.tabella(QString::fromLatin1(g.tabella)), QStringLiteral("?,").repeated(ids.size()).chopped(1)),
                 ids, QStringLiteral("Query di disattivazione %1 fallita; Errore:").arg(QString::fromLatin1(g.tabella)));
    }
}

}  // namespace

void disattivaSenzaGiacenza(StatoSincronizzatore& s, const StatoPrestashop& ps, bv::Connection& archivio)
{
    ConnessioneMySql& c = s.ConnessioneMySql;
    const bool combinazioni = ps.CombinazioniAttive == 1;
    // Withdrawn articles never count in the stock of their code.
    const QHash<QString, double> somme = leggiGiacenze(archivio);

    const QString prodotti = c.tabella(QStringLiteral("product")), negozio = c.tabella(QStringLiteral("product_shop"));
    // The shop's active products: by marker, the first wins; with combinations the program's by the
    // whole code each stands for, never by another code alike in the shop's column. The sizes and
    // colours by name.
    QHash<QString, qint64> attivi;
    ProdottiPerCodice perCodice;
    QSet<qint64> accesi;
    if (combinazioni) {
        std::vector<ProdottoDelProgramma> nostri;
        for (const QVariantList& p : c.seleziona(QStringLiteral("SELECT id_product, IFNULL(reference, ''), Brenvolt_id, %2, active FROM %1 "
                                                                "WHERE Brenvolt_id > 0")
                                                     .arg(prodotti, ps.CodiciRegistrati ? QStringLiteral("IFNULL(Brenvolt_codice, '')")
                                                                                        : QStringLiteral("''")),
                                                 {}, QStringLiteral("Query di acquisizione id prodotto Fallita; Errore:")).righe) {
            nostri.push_back({p.at(0), p.at(1).toString(), p.at(2).toLongLong(), p.at(3).toString(), p.at(4).toInt() == 1});
            if (nostri.back().inVendita) accesi.insert(p.at(0).toLongLong());
        }
        perCodice = ProdottiPerCodice(leggiRigheDelWeb(archivio), nostri, 32);
    } else {
        const RigheMySql r = c.seleziona(QStringLiteral("SELECT id_product, Brenvolt_id FROM %1 WHERE active = 1 ORDER BY id_product DESC").arg(prodotti),
                                         {}, QStringLiteral("Query di acquisizione id prodotto Fallita; Errore:"));
        for (const QVariantList& p : r.righe)
            if (!p.at(1).isNull()) attivi.insert(ChiaveNome(p.at(1).toString()), p.at(0).toLongLong());
    }
    const QHash<QString, qint64> taglie = combinazioni ? attributi(c, false, "Query di ricerca dell'id Attributo Taglia; Errore:") : QHash<QString, qint64>();
    const QHash<QString, qint64> colori = combinazioni ? attributi(c, true, "Query di ricerca dell'id Attributo Colore; Errore:") : QHash<QString, qint64>();
    auto attributo = [](const QHash<QString, qint64>& m, const QString& nome) { return nome.isEmpty() ? 0 : m.value(ChiaveNome(primi(nome, 128)), 0); };

    const QString spegni = QStringLiteral("UPDATE %1 p LEFT JOIN %2 s ON s.id_product = p.id_product SET p.active = 0, s.active = 0 "
                                          "WHERE p.id_product = ?").arg(prodotti, negozio);
    const QString fallimentoSpegni = QStringLiteral("Query di disattivazione articolo fallita; Errore:");
    QSqlQuery esauriti = archivio.select(
        QStringLiteral("select Id, Codice, Taglia, Colore from prezziar where DaAggiornareWeb = true and Giacenza <= 0 order by Id"));
    QVariantList svuotati;  // products some combination of which was emptied
    // A size and colour sold by several rows of its code is one combination: it goes off with the
    // stock of them all, not with one of its rows.
    const QHash<QString, double> perScelta = combinazioni ? giacenzePerScelta(archivio) : QHash<QString, double>();
    TransazioneMySql t(c);
    while (esauriti.next()) {
        const QString codice = esauriti.value(1).toString();
        if (!combinazioni) {
            const auto trovato = attivi.constFind(esauriti.value(0).toString());
            if (trovato == attivi.cend()) continue;  // already off, or never sent
            c.esegui(spegni, {*trovato}, fallimentoSpegni);
            attivi.erase(trovato);
            continue;
        }
        const qint64 prodotto = perCodice.prodotto(codice);
        if (!accesi.contains(prodotto)) continue;
        const QString nomeTaglia = esauriti.value(2).toString(), nomeColore = esauriti.value(3).toString();
        const qint64 taglia = attributo(taglie, nomeTaglia);
        const qint64 colore = attributo(colori, nomeColore);
        // A size or colour the shop lacks: no combination of the shop is the article's.
        const bool inNegozio = (nomeTaglia.isEmpty() || taglia > 0) && (nomeColore.isEmpty() || colore > 0);
        const bool conScorta = perScelta.value(chiaveScelta(codice, nomeTaglia, nomeColore), 0) > 0;
        if (inNegozio && (taglia > 0 || colore > 0) && !conScorta) {
            // The combination of exactly the article's size and colour: M alone is not M Red.
            const QString legami = c.tabella(QStringLiteral("product_attribute_combination"));
            QStringList condizioni, suoi;
            QVariantList valori{prodotto};
            for (const qint64 a : {taglia, colore})
                if (a > 0) {
                    condizioni << QStringLiteral("EXISTS (SELECT 1 FROM %1 k WHERE k.id_product_attribute = pa.id_product_attribute "
                                                 "AND k.id_attribute = ?)").arg(legami);
                    valori << a;
                    suoi << QString::number(a);
                }
            condizioni << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 k WHERE k.id_product_attribute = pa.id_product_attribute "
                                         "AND k.id_attribute NOT IN (%2))").arg(legami, suoi.join(QLatin1Char(',')));
            c.esegui(QStringLiteral("UPDATE %1 pa LEFT JOIN %2 s ON s.id_product_attribute = pa.id_product_attribute "
                                    "SET pa.quantity = 0, s.quantity = 0 WHERE pa.id_product = ? AND %3")
                         .arg(c.tabella(QStringLiteral("product_attribute")), c.tabella(QStringLiteral("stock_available")),
                              condizioni.join(QStringLiteral(" AND "))),
                     valori, QStringLiteral("Query di aggiornamento attibuti Fallita; Errore:"));
            if (!svuotati.contains(prodotto)) svuotati << prodotto;
        }
        // The product goes off with the last stock of its code; every sold-out combination of it
        // is emptied all the same.
        if (somme.value(codice.toCaseFolded(), 0) <= 0) c.esegui(spegni, {prodotto}, fallimentoSpegni);
    }
    if (!svuotati.isEmpty()) {
        // The product's total is what its combinations hold, as the shop keeps it.
        const QString stock = c.tabella(QStringLiteral("stock_available"));
        c.esegui(QStringLiteral("UPDATE %1 s INNER JOIN (SELECT id_product, SUM(quantity) AS totale FROM %1 WHERE id_product_attribute > 0 "
                                "AND id_product IN (%3) GROUP BY id_product) k ON k.id_product = s.id_product "
                                "INNER JOIN %2 p ON p.id_product = s.id_product SET s.quantity = k.totale, p.quantity = k.totale "
                                "WHERE s.id_product_attribute = 0")
                     .arg(stock, prodotti, QStringLiteral("?,").repeated(svuotati.size()).chopped(1)),
                 svuotati, QStringLiteral("Query di aggiornamento stock_available generico Fallita; Errore:"));
    }
    disattivaGruppi(c, archivio);
    t.conferma();
}

}  // namespace shopsync::prestashop
