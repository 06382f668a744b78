/*
 * Copies the archive's categories, VAT rates, sizes and colours into the MySQL tables of a Magento
 * shop. Entries are stored with their archive id and looked up by it first, so a repeated run adds
 * what is missing and does not rewrite what is there. trovaRadici comes first, since categories
 * without a usable parent go under the default category it finds. ScritturaCategorie then writes
 * parents before children, while sizes and colours share trasferisciValori. Each category, value
 * or VAT rate has its own transaction, so a failure keeps those already committed.
 */
#include "shopsync/magento/Anagrafiche.h"

#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/magento/Verifica.h"
#include "shopsync/magento/ChiaveUrl.h"
#include "shopsync/magento/Indici.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Colonne.h"
#include "shopsync/shell/Immagini.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <functional>

namespace shopsync::magento {

// Lower case follows Italian rules whatever the language of the computer, so the name stored in
// the shop does not depend on where the transfer runs.
QString nomeRemoto(const QString& percorso)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toLower(nomeImmagine(percorso));
}

// The root is the category without a parent, the default one its first child by id, so the second
// query needs the result of the first. When a query finds no row, the usual ids of a new Magento
// shop stand in, 1 and 2.
Radici trovaRadici(ConnessioneMySql& c)
{
    Radici r;
    const QString categorie = c.tabella(QStringLiteral("catalog_category_entity"));
    r.radice = c.id(QStringLiteral("SELECT entity_id FROM %1 WHERE parent_id = 0 ORDER BY entity_id LIMIT 1").arg(categorie), {},
                    QStringLiteral("Query del parent id principale fallita; Errore:"))
                   .value_or(1);
    r.predefinita = c.id(QStringLiteral("SELECT entity_id FROM %1 WHERE parent_id = ? ORDER BY entity_id LIMIT 1").arg(categorie),
                         {r.radice}, QStringLiteral("Query della categoria di default fallita; Errore:"))
                        .value_or(2);
    return r;
}

namespace {

// Places the missing categories by means of maps read once at construction. It keeps references to
// its arguments and positions within the list, so they must outlive it and the list must not
// change meanwhile.
class ScritturaCategorie {
public:
    ScritturaCategorie(ConnessioneMySql& c, const IdMagento& id, const Radici& radici, const std::vector<Voce>& categorie,
                       const ColonneNegozio& colonne, const IndiciNegozio& indici)
        : c(c), id(id), radici(radici), lista(categorie), colonne(colonne), indici(indici)
    {
        for (size_t i = 0; i < lista.size(); ++i) posizione.insert(lista[i].id, i);
        // Rows come newest first and a later insert replaces an earlier one, so the oldest link
        // wins: with value_id 9 for category 40 and value_id 5 for category 12, both carrying the
        // same archive id, 12 is kept.
        const RigheMySql m = c.seleziona(QStringLiteral("SELECT value, entity_id FROM %1 WHERE attribute_id = ? ORDER BY value_id DESC")
                                             .arg(c.tabella(QStringLiteral("catalog_category_entity_int"))),
                                         {id.brenvoltCategoria}, QStringLiteral("Query di aggiornamento delle Categorie fallita; Errore:"));
        for (const QVariantList& r : m.righe) presenti.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
        // The left join keeps categories that have no url key: their value_id is null, which sets
        // conChiave to false.
        for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT e.entity_id, e.parent_id, e.path, v.value_id, v.value FROM %1 e "
                                                                "LEFT JOIN %2 v ON v.entity_id = e.entity_id AND v.attribute_id = ? AND v.store_id = 0")
                                                     .arg(c.tabella(QStringLiteral("catalog_category_entity")),
                                                          c.tabella(QStringLiteral("catalog_category_entity_varchar"))),
                                                 {id.urlKeyCategoria}, QStringLiteral("Query di aggiornamento delle Categorie fallita; Errore:"))
                                         .righe)
            albero.insert(r.at(0).toLongLong(), {r.at(1).toLongLong(), r.at(2).toString(), !r.at(3).isNull(), r.at(4).toString()});
    }

    // Inserts the category unless the shop has it, its parent first through recursion. An id is
    // marked before the step to its parent, which ends a loop: if 5 names 6 as parent and 6 names
    // 5, the call for 5 goes to 6, whose call for 5 returns at once; 6 then goes under the default
    // category and 5 under 6.
    void scrivi(const Voce& k)
    {
        if (presenti.contains(k.id) || inCorso.contains(k.id)) return;
        inCorso.insert(k.id);
        // A parent listed later goes in first, so its child finds it.
        if (const auto p = posizione.constFind(k.padre); k.padre > 0 && p != posizione.cend()) scrivi(lista[*p]);
        inserisci(k);
    }

private:
    // The url keys of the shop category and its ancestors, top down, up to the first without one.
    QStringList chiaviAntenati(qint64 categoria) const
    {
        QStringList chiavi;
        // The limit of 64 steps ends the walk even if the parents form a loop. With "scarpe" under
        // "uomo" under a default category without a key, the result is "uomo", "scarpe".
        for (int passi = 0; categoria > 0 && passi < 64; ++passi) {
            const auto nodo = albero.constFind(categoria);
            if (nodo == albero.cend() || !nodo->conChiave) break;
            chiavi.prepend(nodo->chiave);
            categoria = nodo->padre;
        }
        return chiavi;
    }

    void inserisci(const Voce& k)
    {
        // A parent that is neither in the shop nor just inserted gives way to the default
        // category, as does a missing one.
        const qint64 padre = k.padre > 0 ? presenti.value(k.padre, radici.predefinita) : radici.predefinita;
        const QString entita = c.tabella(QStringLiteral("catalog_category_entity"));
        const auto nodoPadre = albero.constFind(padre);
        const QString percorsoPadre = nodoPadre != albero.cend()
                                          ? nodoPadre->percorso
                                          : QString::number(radici.radice) + QLatin1Char('/') + QString::number(radici.predefinita);
        // The level is the number of slashes in the finished path: a parent at "1/2" has one, so
        // its child "1/2/57" is at level 2.
        const int livello = int(percorsoPadre.count(QLatin1Char('/'))) + 1;
        const QString fallimento = QStringLiteral("Query di inserimento Categorie fallita; Errore:");
        // Two round trips, in one transaction: the category with its id, then its rows.
        try {
            // The category's path ends with its own id, which exists only after the insert, so the
            // parent's path is stored for now and scriviRighe replaces it.
            const RigheMySql fatta = c.eseguiInsieme(
                {{QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")},
                 {QStringLiteral("INSERT INTO %1 (attribute_set_id, parent_id, created_at, updated_at, path, position, level, children_count) "
                                 "VALUES (?, ?, now(), now(), ?, 1, ?, 0)").arg(entita),
                  {id.setCategoria, padre, percorsoPadre, livello}, fallimento},
                 {QStringLiteral("SELECT LAST_INSERT_ID()"), {}, fallimento}});
            const qint64 nuova = fatta.vuoto() ? 0 : fatta.righe.front().value(0).toLongLong();
            scriviRighe(k, nuova, padre, percorsoPadre);
        } catch (...) {
            // This also covers a failure inside scriviRighe, whose last statement is the commit;
            // the first error then goes on to the caller.
            c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
            throw;
        }
    }

    // The new category's path, its ancestors' counts, values, texts, addresses and the indexers'
    // marking, and the commit.
    void scriviRighe(const Voce& k, qint64 nuova, qint64 padre, const QString& percorsoPadre)
    {
        const QString entita = c.tabella(QStringLiteral("catalog_category_entity"));
        const QString fallimento = QStringLiteral("Query di inserimento Categorie fallita; Errore:");
        // Statements are gathered in v in the order they must run and sent together at the end;
        // the first completes the path, "1/2" becoming "1/2/57".
        std::vector<IstruzioneMySql> v{{QStringLiteral("UPDATE %1 SET path = ? WHERE entity_id = ?").arg(entita),
                                        {percorsoPadre + QLatin1Char('/') + QString::number(nuova), nuova}, fallimento}};
        // The admin's tree shows a category with descendants as a branch: each ancestor, the root
        // included, counts the new one among its descendants.
        QVariantList antenati;
        for (const QString& a : percorsoPadre.split(QLatin1Char('/'), Qt::SkipEmptyParts)) antenati << a.toLongLong();
        // Three ancestors give "?,?,?": two repeated pieces and a last mark without a comma. An
        // empty list is skipped, since "IN ()" is not valid SQL.
        if (!antenati.isEmpty())
            v.push_back({QStringLiteral("UPDATE %1 SET children_count = children_count + 1 WHERE entity_id IN (%2)")
                             .arg(entita, QStringLiteral("?,").repeated(antenati.size() - 1) + QStringLiteral("?")),
                         antenati, fallimento});

        // The archive id is one of these values: the constructor reads it in a later run and so
        // recognises the category.
        RigheMultiple interi(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(c.tabella(QStringLiteral("catalog_category_entity_int"))), 4);
        for (const auto& [attributo, valore] : {std::pair{id.brenvoltCategoria, k.id}, {id.isActive, 1}, {id.isAnchor, 1},
                                                {id.includeInMenu, 1}, {id.customUseParentSettings, 0}, {id.customApplyToProducts, 0}})
            interi.aggiungi({attributo, 0, nuova, valore});
        interi.accoda(v, QStringLiteral("Query di inserimento Brenvolt Categoria Fallita; Errore:"));

        auto testo = [&](const QString& t) { return colonne.adatta(QStringLiteral("catalog_category_entity_varchar"), QStringLiteral("value"), t); };
        // A name with nothing a key keeps is known by the category's id.
        const QString formato = ChiaveUrl(k.nome);
        const QString chiave = testo(formato.isEmpty() ? QString::number(nuova) : formato);
        // A category at the top of the archive takes only its own key; a child puts the keys of
        // its ancestors before it, as in "uomo/scarpe".
        QStringList percorso = k.padre > 0 ? chiaviAntenati(padre) : QStringList();
        percorso << chiave;
        // Room for ".html" in the request path.
        const QString percorsoUrl = testo(TestoPerColonna(percorso.join(QLatin1Char('/')), {250, 0, ColonnaTesto::Insieme::Utf8mb4}));
        RigheMultiple testi(QStringLiteral("INSERT INTO %1 (attribute_id, store_id, entity_id, value)").arg(c.tabella(QStringLiteral("catalog_category_entity_varchar"))), 4);
        testi.aggiungi({id.nomeCategoria, 0, nuova, testo(k.nome)});
        testi.aggiungi({id.displayMode, 0, nuova, QStringLiteral("PRODUCTS")});
        if (esisteImmagine(k.immagine)) testi.aggiungi({id.immagineCategoria, 0, nuova, testo(nomeRemoto(k.immagine))});
        testi.aggiungi({id.urlKeyCategoria, 0, nuova, chiave});
        testi.aggiungi({id.urlPathCategoria, 0, nuova, percorsoUrl});
        testi.accoda(v, QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:"));

        // One address in each store view: store 0 is the admin's.
        RigheMultiple indirizzi(QStringLiteral("INSERT INTO %1 (entity_type, entity_id, request_path, target_path, redirect_type, store_id, "
                                       "is_autogenerated)").arg(c.tabella(QStringLiteral("url_rewrite"))), 7);
        for (int vista : id.viste)
            indirizzi.aggiungi({QStringLiteral("category"), nuova, percorsoUrl + QStringLiteral(".html"),
                                QStringLiteral("catalog/category/view/id/") + QString::number(nuova), 0, vista, 1});
        indirizzi.accoda(v, QStringLiteral("Query di inserimento urlRewrite Categorie Fallita; Errore:"));
        // The indexers' marking goes in before the commit, so it becomes visible together with the
        // category.
        indici.accoda(v, {}, {nuova});
        v.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
        c.eseguiInsieme(v);
        // The maps change only after the commit has gone through, so they do not list a category
        // that was rolled back. Children written next find their parent's id, path and key here.
        presenti.insert(k.id, nuova);
        albero.insert(nuova, {padre, percorsoPadre + QLatin1Char('/') + QString::number(nuova), true, chiave});
    }

    ConnessioneMySql& c;
    const IdMagento& id;
    const Radici& radici;
    const std::vector<Voce>& lista;
    const ColonneNegozio& colonne;
    const IndiciNegozio& indici;
    QHash<qint64, size_t> posizione;
    QHash<qint64, qint64> presenti;  // shop category by archive id
    // The shop's categories by id: parent, path and url key (whether it has one).
    struct Nodo {
        qint64 padre = 0;
        // Ids from the root down to the category itself, separated by slashes, as in "1/2/57".
        QString percorso;
        bool conChiave = false;
        QString chiave;
    };
    QHash<qint64, Nodo> albero;
    QSet<qint64> inCorso;
};

// The first column of the row the look-up finds, else made by the insert and read back.
qint64 trovaOInserisci(ConnessioneMySql& c, const QString& ricerca, qint64 chiave, const QString& fallimentoRicerca,
                       const QString& inserimento, const QVariantList& valori, const QString& fallimentoInserimento)
{
    if (const auto v = c.id(ricerca, {chiave}, fallimentoRicerca)) return *v;
    c.esegui(inserimento, valori, fallimentoInserimento);
    // Read straight after the insert, before another one on this connection changes it.
    return qint64(c.ultimoId());
}

// Adds the missing options of an attribute. An option is recognised by archive id and text
// together, so a renamed value becomes a new option: 7 "Rosso" changed to 7 "Rosso fuoco" leaves
// the first in place and adds a second.
void trasferisciValori(ConnessioneMySql& c, int attributo, const std::vector<Voce>& valori, bool colori, const ColonneNegozio& colonne)
{
    const QString opzioni = c.tabella(QStringLiteral("eav_attribute_option"));
    const QString testi = c.tabella(QStringLiteral("eav_attribute_option_value"));
    for (const Voce& letto : valori) {
        Voce v = letto;
        // Fitted before the look-up: the shop holds the fitted text, and a longer one would not
        // match it and would be added again at each run.
        v.nome = colonne.adatta(QStringLiteral("eav_attribute_option_value"), QStringLiteral("value"), v.nome);
        if (c.id(QStringLiteral("SELECT value_id FROM %1 WHERE Brenvolt_id = ? AND value = ?").arg(testi), {v.id, v.nome},
                 colori ? QStringLiteral("Query di aggiornamento dei colori fallita; Errore:")
                        : QStringLiteral("Query di aggiornamento delle Taglie fallita; Errore:")))
            continue;
        // Confirmed after the value's last row, so an option is not committed without its text or,
        // for a colour, its swatch.
        TransazioneMySql t(c);
        c.esegui(QStringLiteral("INSERT INTO %1 (attribute_id, sort_order) VALUES (?, 0)").arg(opzioni), {attributo},
                 colori ? QStringLiteral("Query di inserimento colori fallita; Errore:") : QStringLiteral("Query di inserimento Taglia fallita; Errore:"));
        // Taken now, because the next insert makes an id of its own and the swatch needs this one
        // too.
        const qint64 opzione = qint64(c.ultimoId());
        c.esegui(QStringLiteral("INSERT INTO %1 (option_id, store_id, value, Brenvolt_id) VALUES (?, 0, ?, ?)").arg(testi),
                 {opzione, v.nome, v.id},
                 colori ? QStringLiteral("Query di inserimento eav_attribute_option_value colori Fallita; Errore:")
                        : QStringLiteral("Query di inserimento eav_attribute_option_value Taglie Fallita; Errore:"));
        if (colori)
            c.esegui(QStringLiteral("INSERT INTO %1 (option_id, store_id, type, value) VALUES (?, 0, 1, ?)")
                         .arg(c.tabella(QStringLiteral("eav_attribute_option_swatch"))),
                     {opzione, ColoreEsadecimale(qint32(v.colore))},
                     QStringLiteral("Query di inserimento eav_attribute_option_swatch colori Fallita; Errore:"));
        t.conferma();
    }
}

}  // namespace

void trasferisciCategorie(ConnessioneMySql& c, const IdMagento& id, const Radici& radici, const std::vector<Voce>& categorie,
                          const ColonneNegozio& colonne, const IndiciNegozio& indici)
{
    // One object serves the whole list, so a parent written early for its child is found in the
    // maps and skipped when the loop reaches it.
    ScritturaCategorie s(c, id, radici, categorie, colonne, indici);
    for (const Voce& k : categorie) s.scrivi(k);
}

// A rate takes four rows: product tax class, percentage, rule and the link that joins them to a
// customer class. Each is looked up by the archive id on its own, so if only one is missing only
// that one is added.
void trasferisciIva(ConnessioneMySql& c, const std::vector<Voce>& iva, const ColonneNegozio& colonne)
{
    const QString classi = c.tabella(QStringLiteral("tax_class"));
    const QString aliquote = c.tabella(QStringLiteral("tax_calculation_rate"));
    const QString regole = c.tabella(QStringLiteral("tax_calculation_rule"));
    const QString calcoli = c.tabella(QStringLiteral("tax_calculation"));
    const qint64 clienti = c.id(QStringLiteral("SELECT class_id FROM %1 WHERE class_type = 'CUSTOMER' ORDER BY class_id LIMIT 1").arg(classi), {},
                                QStringLiteral("Query di ricerca tax_class1 fallita; Errore:"))
                               .value_or(3);
    for (const Voce& letta : iva) {
        Voce a = letta;
        // One name serves the class, the rate and the rule: it fits all three columns.
        for (const char* tabella : {"tax_class.class_name", "tax_calculation_rate.code", "tax_calculation_rule.code"}) {
            // "tax_class.class_name" splits into the table "tax_class" and the column
            // "class_name". The name passes from one fitting to the next, so a cut made for one
            // column stays for the others.
            const QStringList parti = QString::fromLatin1(tabella).split(QLatin1Char('.'));
            a.nome = colonne.adatta(parti[0], parti[1], a.nome);
        }
        TransazioneMySql t(c);
        const qint64 classe = trovaOInserisci(
            c, QStringLiteral("SELECT class_id FROM %1 WHERE Brenvolt_id = ?").arg(classi), a.id,
            QStringLiteral("Query di ricerca tax_class2 fallita; Errore:"),
            QStringLiteral("INSERT INTO %1 (class_name, class_type, Brenvolt_id) VALUES (?, 'PRODUCT', ?)").arg(classi), {a.nome, a.id},
            QStringLiteral("Query di inserimento Iva fallita 1; Errore:"));
        const qint64 aliquota = trovaOInserisci(
            c, QStringLiteral("SELECT tax_calculation_rate_id FROM %1 WHERE Brenvolt_id = ?").arg(aliquote), a.id,
            QStringLiteral("Query di aggiornamento delle Aliquote Iva 1 fallita; Errore:"),
            QStringLiteral("INSERT INTO %1 (tax_country_id, tax_region_id, tax_postcode, code, rate, Brenvolt_id) VALUES ('IT', 0, '*', ?, ?, ?)")
                .arg(aliquote),
            {a.nome, a.aliquota, a.id}, QStringLiteral("Query di inserimento Iva fallita 2; Errore:"));
        const qint64 regola = trovaOInserisci(
            c, QStringLiteral("SELECT tax_calculation_rule_id FROM %1 WHERE Brenvolt_id = ?").arg(regole), a.id,
            QStringLiteral("Query di aggiornamento delle Aliquote Iva 2 fallita; Errore:"),
            QStringLiteral("INSERT INTO %1 (code, priority, position, calculate_subtotal, Brenvolt_id) VALUES (?, 0, 0, 0, ?)").arg(regole),
            {a.nome, a.id}, QStringLiteral("Query di inserimento Iva fallita 3; Errore:"));
        // Comes last because it stores the ids of the three rows above; its own id is not needed.
        trovaOInserisci(c, QStringLiteral("SELECT tax_calculation_id FROM %1 WHERE Brenvolt_id = ?").arg(calcoli), a.id,
                        QStringLiteral("Query di aggiornamento delle Aliquote Iva 3 fallita; Errore:"),
                        QStringLiteral("INSERT INTO %1 (tax_calculation_rate_id, tax_calculation_rule_id, customer_tax_class_id, "
                                       "product_tax_class_id, Brenvolt_id) VALUES (?, ?, ?, ?, ?)").arg(calcoli),
                        {aliquota, regola, clienti, classe, a.id}, QStringLiteral("Query di inserimento Iva fallita 4; Errore:"));
        t.conferma();
    }
}

void trasferisciTaglie(ConnessioneMySql& c, const IdMagento& id, const std::vector<Voce>& taglie, const ColonneNegozio& colonne)
{
    // The false flag picks the messages for sizes and leaves out the swatch row.
    trasferisciValori(c, id.taglia, taglie, false, colonne);
}

void trasferisciColori(ConnessioneMySql& c, const IdMagento& id, const std::vector<Voce>& colori, const ColonneNegozio& colonne)
{
    trasferisciValori(c, id.colore, colori, true, colonne);
}

}  // namespace shopsync::magento
