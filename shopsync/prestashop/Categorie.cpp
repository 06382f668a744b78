/*
 * Brings the archive's categories into the shop: rows, texts in every language, place in the tree
 * and top-menu links, in one transaction. trasferisciCategorie matches the two sides by marker,
 * inserts what is missing and then queues the remaining statements to be sent together. It reads
 * names and parents before writing, because they tell which categories were renamed or moved.
 * Renaming the other texts must precede the update of the shop's language, whose old name it
 * compares with. ricalcolaAlbero then renumbers the tree from the final parents, and
 * menuPrincipale links the categories that came under the root.
 */
#include "shopsync/prestashop/Categorie.h"

#include "shopsync/shell/RigheMultiple.h"
#include "shopsync/shell/Aiuti.h"
#include "shopsync/shell/Esecuzione.h"
#include "shopsync/prestashop/Anagrafiche.h"
#include "shopsync/prestashop/Archivio.h"
#include "shopsync/shell/ConnessioneMySql.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace shopsync::prestashop {


// Works in two passes, first folding to plain letters, then filtering: "Città & Co: L'Uomo"
// becomes "citta & co: l'uomo" and then "citta-co-l-uomo". A name of ignored characters alone,
// such as "&", gives an empty key.
QString chiaveUrl(const QString& nome)
{
    // Accents off, as the shop does without accented URLs.
    const QString minuscolo = nome.trimmed().toLower();
    QString semplice;
    for (const QChar ch : minuscolo) {
        // Unicode has no decomposition for these letters, so normalising would leave them whole
        // and the filter below would drop them; with the cases "Straße" gives "strasse".
        switch (ch.unicode()) {
        case 0x00DF: semplice += QLatin1String("ss"); continue;
        case 0x00E6: semplice += QLatin1String("ae"); continue;
        case 0x0153: semplice += QLatin1String("oe"); continue;
        case 0x00F8: semplice += QLatin1Char('o'); continue;
        case 0x0111: semplice += QLatin1Char('d'); continue;
        case 0x0142: semplice += QLatin1Char('l'); continue;
        default: break;
        }
        // The decomposition splits "à" into "a" and a combining accent, which is dropped; being
        // the compatibility form, it also turns "²" into "2".
        for (const QChar b : QString(ch).normalized(QString::NormalizationForm_KD))
            if (b.category() != QChar::Mark_NonSpacing) semplice += b;
    }
    // Letters, digits and the separators; each run of separators one "-".
    QString chiave;
    bool separatore = false;
    for (const QChar ch : semplice) {
        const char16_t u = ch.unicode();
        // Capitals can still turn up after lowering: "™" decomposes to "TM".
        const bool ammesso = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        const bool separa = ch.isSpace() || u == '\'' || u == ':' || u == '/' || u == '[' || u == ']' || u == '-';
        if (separa) {
            separatore = true;
        } else if (ammesso) {
            // The "-" waits for the next kept character, so "a & b" gives "a-b": the ignored "&"
            // does not break the run of separators.
            if (separatore) chiave += QLatin1Char('-');
            separatore = false;
            chiave += ch;
        }
    }
    // Trimming took off the outer spaces alone, so "Offerte:" ends as "offerte-".
    if (separatore) chiave += QLatin1Char('-');
    return chiave.left(128);
}

// This text is also how a category's link is recognised: menuPrincipale, rinomina and the deletion
// of menu links all look for it in the link column. In another form, links already in the shop
// would no longer be found and a category could get a second one.
QString collegamentoCategoria(qint64 categoria)
{
    return QStringLiteral("index.php?id_category=%1&controller=category").arg(categoria);
}

// Numbers the tree as nested sets: one counter gives nleft on entering a node and nright on
// leaving it, so a node's pair encloses those of its descendants. A root 1 with child 2, which has
// children 5 and 6, gets 1 (1, 8), 2 (2, 7), 5 (3, 4) and 6 (5, 6), at depths 0, 1, 2 and 2. The
// shop's own categories are numbered too.
void ricalcolaAlbero(ConnessioneMySql& c)
{
    const QString tabella = c.tabella(QStringLiteral("category"));
    // Siblings are numbered in this order; the id settles equal positions, so an unchanged tree
    // gets the same numbers again.
    const RigheMySql r = c.seleziona(
        QStringLiteral("SELECT id_category, id_parent, nleft, nright, level_depth FROM %1 ORDER BY id_parent, position, id_category")
            .arg(tabella),
        {}, QStringLiteral("Query di ricerca nLeft fallita; Errore:"));
    struct Nodo {
        qint64 id, padre;
        qint64 sinistra, destra, livello;
    };
    std::vector<Nodo> nodi;
    QHash<qint64, size_t> indice;
    for (const QVariantList& v : r.righe) {
        indice.insert(v.at(0).toLongLong(), nodi.size());
        nodi.push_back({v.at(0).toLongLong(), v.at(1).toLongLong(), v.at(2).toLongLong(), v.at(3).toLongLong(), v.at(4).toLongLong()});
    }
    QHash<qint64, std::vector<size_t>> figli;
    std::vector<size_t> radici;
    for (size_t i = 0; i < nodi.size(); ++i) {
        // A root is a node that is its own parent or whose parent is not in the table, for
        // instance id_parent 0.
        if (nodi[i].padre != nodi[i].id && indice.contains(nodi[i].padre)) figli[nodi[i].padre].push_back(i);
        else radici.push_back(i);
    }
    std::vector<Nodo> nuovi = nodi;
    QSet<size_t> visitati;
    // Not reset between roots, so the ranges of two trees do not overlap.
    qint64 contatore = 0;
    // Iterative, so a deep tree or a loop of parents cannot exhaust the stack.
    for (const size_t radice : radici) {
        // Each entry is a node and the position of its next child to visit.
        std::vector<std::pair<size_t, size_t>> pila{{radice, 0}};
        nuovi[radice].sinistra = ++contatore;
        nuovi[radice].livello = 0;
        visitati.insert(radice);
        while (!pila.empty()) {
            // References into the stack's last entry: the push_back below may move the storage, so
            // they must not be used after it and are taken afresh each round.
            auto& [nodo, prossimo] = pila.back();
            const std::vector<size_t>& f = figli[nodi[nodo].id];
            if (prossimo < f.size()) {
                const size_t figlio = f[prossimo++];
                if (visitati.contains(figlio)) continue;
                visitati.insert(figlio);
                nuovi[figlio].sinistra = ++contatore;
                nuovi[figlio].livello = nuovi[nodo].livello + 1;
                pila.push_back({figlio, 0});
            } else {
                nuovi[nodo].destra = ++contatore;
                pila.pop_back();
            }
        }
    }
    QVariantList cambiati;
    for (size_t i = 0; i < nodi.size(); ++i) {
        if (!visitati.contains(i)) continue;  // a loop of parents off every root: left as it is
        const Nodo& n = nuovi[i];
        // Just the rows whose numbers differ are sent, so a tree already in order costs no update.
        if (n.sinistra == nodi[i].sinistra && n.destra == nodi[i].destra && n.livello == nodi[i].livello) continue;
        cambiati << n.id << n.sinistra << n.destra << n.livello;
    }
    if (cambiati.isEmpty()) return;
    // Four values to a row, in the order of the columns id, l, r, d; hence the division by 4.
    c.esegui(QStringLiteral("UPDATE %1 c INNER JOIN (%2) v ON v.id = c.id_category SET c.nleft = v.l, c.nright = v.r, c.level_depth = v.d")
                 .arg(tabella, tabellaDiValori({u"id"_qs, u"l"_qs, u"r"_qs, u"d"_qs}, cambiati.size() / 4)),
             cambiati, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:"));
}

namespace {

// A name with nothing the URL keeps is known by its id.
QString chiaveUrlCategoria(const QString& nome, qint64 id)
{
    const QString chiave = chiaveUrl(nome);
    return chiave.isEmpty() ? QString::number(id) : chiave;
}

// Each of this program's categories in the shop: its name in the shop's language and its parent,
// by the shop's id.
struct NelNegozio {
    QString nome;
    qint64 padre = 0;
};
QHash<qint64, NelNegozio> statoNelNegozio(ConnessioneMySql& c, int lingua)
{
    QHash<qint64, NelNegozio> stato;
    // The LEFT JOIN keeps a category without a text in this language. Its name reads as empty, so
    // it will count as renamed if the archive names it.
    for (const QVariantList& r : c.seleziona(QStringLiteral("SELECT c.id_category, IFNULL(l.name, ''), c.id_parent FROM %1 c LEFT JOIN %2 l "
                                                            "ON l.id_category = c.id_category AND l.id_lang = ? AND l.id_shop = 1 "
                                                            "WHERE c.Brenvolt_id > 0")
                                                 .arg(c.tabella(QStringLiteral("category")), c.tabella(QStringLiteral("category_lang"))),
                                             {lingua}, QStringLiteral("Lettura della tabella category fallita; Errore:")).righe)
        stato.insert(r.at(0).toLongLong(), {r.at(1).toString(), r.at(2).toLongLong()});
    return stato;
}

// Each of this program's active categories that came right under the root in this run (made or
// moved there) gets a link, appended to the menu's items, unless the menu shows it as itself or
// has a link to it: a link the owner deleted or took out of the items stays out.
void menuPrincipale(ConnessioneMySql& c, int lingua, qint64 radice, const QSet<qint64>& arrivate)
{
    // Without the top-menu module the shop has no menu to fill.
    if (arrivate.isEmpty() || !c.haTabella(QStringLiteral("linksmenutop")) || !c.haTabella(QStringLiteral("linksmenutop_lang"))) return;
    // This program's categories alone: the shop owner's are his to put in the menu.
    const RigheMySql sotto = c.seleziona(
        QStringLiteral("SELECT c.id_category, l.name FROM %1 c INNER JOIN %2 l ON c.id_category = l.id_category "
                       "WHERE c.active = 1 AND c.id_parent = ? AND c.Brenvolt_id > 0 AND l.id_lang = ? ORDER BY l.name, c.id_category")
            .arg(c.tabella(QStringLiteral("category")), c.tabella(QStringLiteral("category_lang"))),
        {radice, lingua}, QStringLiteral("Query di ricerca delle categorie del menu fallita; Errore:"));
    const QString collegamenti = c.tabella(QStringLiteral("linksmenutop")), testi = c.tabella(QStringLiteral("linksmenutop_lang"));
    const QString fallimento = QStringLiteral("Query di ricerca dei links fallita; Errore:");
    const QString configurazione = c.tabella(QStringLiteral("configuration"));
    const std::optional<QString> valore =
        c.valore(QStringLiteral("SELECT value FROM %1 WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'").arg(configurazione), {},
                 QStringLiteral("Query della configurazione fallita; Errore:"));
    QStringList voci = valore ? valore->split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    QSet<QString> esistenti;
    for (const QVariantList& v : c.seleziona(QStringLiteral("SELECT link FROM %1").arg(testi), {}, fallimento).righe)
        esistenti.insert(v.at(0).toString());
    // Remembered to tell below whether an item was appended.
    const int prima = int(voci.size());
    for (const QVariantList& v : sotto.righe) {
        const qint64 categoria = v.at(0).toLongLong();
        const QString link = collegamentoCategoria(categoria);
        // A category passes if it arrived in this run, has no CAT item and no link in the table.
        // If category 12 then gets link 7, "CAT3,LNK2" becomes "CAT3,LNK2,LNK7".
        if (!arrivate.contains(categoria) || voci.contains(QStringLiteral("CAT%1").arg(categoria)) || esistenti.contains(link)) continue;
        c.esegui(QStringLiteral("INSERT INTO %1 (id_shop, new_window) VALUES (1, 0)").arg(collegamenti), {},
                 QStringLiteral("Query di inserimento dei links fallita; Errore:"));
        const qint64 id = qint64(c.ultimoId());
        // One row for each language dalleLingue selects; its clause ends the statement, so lingua
        // must be the last value.
        c.esegui(QStringLiteral("INSERT INTO %1 (id_linksmenutop, id_shop, id_lang, label, link) SELECT ?, 1, id_lang, ?, ? %2")
                     .arg(testi, dalleLingue(c)),
                 {id, primi(v.at(1).toString(), 128), link, lingua}, QStringLiteral("Query di inserimento dei links fallita; Errore:"));
        // The query above does not filter by id_shop, so a category with texts for two shops comes
        // twice; this keeps it to one link.
        esistenti.insert(link);
        voci << QStringLiteral("LNK%1").arg(id);
    }
    // The menu keeps the items it has, the shop's own among them; the new links go at its end.
    if (!valore || voci.size() == prima) return;
    c.esegui(QStringLiteral("UPDATE %1 SET value = ?, date_upd = now() WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'").arg(configurazione),
             {voci.join(QLatin1Char(','))}, QStringLiteral("Query di aggiornamento del menu fallita; Errore:"));
}

// A renamed category's texts that still hold its old name as this program wrote it take the new:
// the other languages' name and URL key, every language's description, the menu links' labels. A
// translation, or a text of the owner's, stays. Sent before the shop's language is renamed.
void rinomina(ConnessioneMySql& c, const std::vector<QVariantList>& righe, int lingua, std::vector<IstruzioneMySql>& istruzioni)
{
    if (righe.empty()) return;
    const QString testi = c.tabella(QStringLiteral("category_lang"));
    const QString fallimento = QStringLiteral("Query di aggiornamento Categorie fallita; Errore:");
    // For the text o to be changed, m is the same category's text in the shop's language, still
    // with the old name, and k holds in Brenvolt_Nome the name trasferisciCategorie last wrote.
    // Both are what seAncoraNostro's conditions are given to compare with.
    const QString conIlNome = QStringLiteral("INNER JOIN %1 m ON m.id_category = v.id AND m.id_shop = o.id_shop AND m.id_lang = ? "
                                             "INNER JOIN %2 k ON k.id_category = v.id ").arg(testi, c.tabella(QStringLiteral("category")));
    const auto accoda = [&](const QString& modello, const QVariantList& dopo) {
        // The "%1" left in the model is the place of the table of rows, whose columns follow the
        // order in rinominate: id, name, URL key, link. The values in `dopo` fill the placeholders
        // that come after it.
        RigheMultiple r = RigheMultiple::tabella(modello, {u"id"_qs, u"n"_qs, u"u"_qs, u"l"_qs}, {}, dopo);
        for (const QVariantList& riga : righe) r.aggiungi(riga);
        r.accoda(istruzioni, fallimento);
    };
    accoda(QStringLiteral("UPDATE %1 o INNER JOIN (%2) v ON v.id = o.id_category %3SET %4, %5 WHERE o.id_lang <> ?")
               .arg(testi, u"%1"_qs, conIlNome, seAncoraNostro(u"name"_qs, u"v.n"_qs, {}, u"k.Brenvolt_Nome"_qs), seAncoraNostro(u"link_rewrite"_qs, u"v.u"_qs)),
           {lingua, lingua});
    // The shop's language is included here, because the update in trasferisciCategorie sets its
    // name and URL key but not its description.
    accoda(QStringLiteral("UPDATE %1 o INNER JOIN (%2) v ON v.id = o.id_category %3SET %4")
               .arg(testi, u"%1"_qs, conIlNome, seAncoraNostro(u"description"_qs, u"v.n"_qs, u"name"_qs, u"k.Brenvolt_Nome"_qs)),
           {lingua});
    if (c.haTabella(QStringLiteral("linksmenutop_lang")))
        accoda(QStringLiteral("UPDATE %1 o INNER JOIN (%2) v ON v.l = o.link %3SET %4")
                   .arg(c.tabella(QStringLiteral("linksmenutop_lang")), u"%1"_qs, conIlNome, seAncoraNostro(u"label"_qs, u"v.n"_qs, u"name"_qs, u"k.Brenvolt_Nome"_qs)),
               {lingua});
}

}  // namespace

void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, int lingua, qint64 radice)
{
    const QString tabella = c.tabella(QStringLiteral("category")), testi = c.tabella(QStringLiteral("category_lang"));
    // Shop id by marker; the ids of the new categories are added below, and from then on it
    // resolves parents as well.
    MappaMarcatori negozio = perMarcatore(c, "category", "id_category");
    TransazioneMySql t(c);
    const QHash<qint64, NelNegozio> stato = statoNelNegozio(c, lingua);
    // Text columns in utf8mb3 cannot hold four-byte characters such as an emoji. Without putting
    // the archive's name in the same form before comparing, such a category would count as renamed
    // at every run.
    const auto comeNelNegozio = [&](const QString& testo) { return c.testiUtf8mb3() ? SenzaCaratteriEstesi(testo) : testo; };
    // The new ones in one statement, their ids read back by marker in one.
    QVariantList nuove;
    // Pairs of parent and marker. A parent that is itself new has no shop id yet, so its child
    // starts under the root. With root 2 and new categories 10 and 11, the second a child of 10,
    // the pairs are (2, 10) and (2, 11); once 10 is read back as 50, the loop below puts 11 under
    // 50.
    for (const Voce& k : categorie)
        if (!negozio.contains(k.id)) nuove << (k.padre <= 0 ? radice : negozio.value(k.padre, radice)) << k.id;
    if (!nuove.isEmpty()) {
        QVariantList marcatori;
        for (qsizetype i = 1; i < nuove.size(); i += 2) marcatori << nuove.at(i);
        // The depth and the zeros for nleft and nright are provisional: ricalcolaAlbero sets them
        // at the end.
        const RigheMySql ids = c.eseguiInsieme(
            {{QStringLiteral("INSERT INTO %1 (id_parent, id_shop_default, active, date_add, date_upd, Brenvolt_id, position, level_depth, "
                             "nleft, nright) SELECT v.p, 1, 1, now(), now(), v.k, 1, 1, 0, 0 FROM (%2) v")
                  .arg(tabella, tabellaDiValori({u"p"_qs, u"k"_qs}, marcatori.size())),
              nuove, QStringLiteral("Query di inserimento Categorie fallita; Errore:")},
             // An insert's ids start at the first it generated.
             {QStringLiteral("SELECT Brenvolt_id, id_category FROM %1 WHERE id_category >= LAST_INSERT_ID() AND Brenvolt_id IN (%2)")
                  .arg(tabella, QStringLiteral("?,").repeated(marcatori.size()).chopped(1)),
              marcatori, QStringLiteral("Query di inserimento Categorie fallita; Errore:")}});
        for (const QVariantList& r : ids.righe) negozio.insert(r.at(0).toLongLong(), r.at(1).toLongLong());
    }
    // Every category under its parent, which is in the shop now if the list has it; the root else.
    // The shop's language takes the archive's name; another language where it still holds this
    // program's text.
    QVariantList aggiornate, testiNuovi, testiEsistenti, idNuovi, padriNuovi;
    std::vector<QVariantList> rinominate;
    QSet<qint64> arrivate;  // right under the root since this run
    // Archive ids of the categories inserted just now; negozio holds them too by this point and
    // can no longer tell them from the older ones.
    QSet<qint64> erano;
    for (qsizetype i = 1; i < nuove.size(); i += 2) erano.insert(nuove.at(i).toLongLong());
    for (const Voce& k : categorie) {
        const QString nome = primi(k.nome, 128);
        const qint64 padre = k.padre <= 0 ? radice : negozio.value(k.padre, radice);
        const qint64 id = negozio.value(k.id, 0);
        if (id <= 0) continue;
        if (erano.contains(k.id)) {
            idNuovi << id;
            padriNuovi << id << padre << nome;
            testiNuovi << id << nome << chiaveUrlCategoria(nome, id);
        } else {
            aggiornate << k.id << nome << chiaveUrlCategoria(nome, id) << padre;
            testiEsistenti << id << nome << chiaveUrlCategoria(nome, id);
            if (stato.value(id).nome != comeNelNegozio(nome)) rinominate.push_back({id, nome, chiaveUrlCategoria(nome, id), collegamentoCategoria(id)});
        }
        // A category already under the root before the run is not counted, so a link its owner
        // removed is not made again; one moved there from another parent is.
        if (padre == radice && (erano.contains(k.id) || stato.value(id).padre != radice)) arrivate.insert(id);
    }
    std::vector<IstruzioneMySql> istruzioni;
    const QString lingue = QStringLiteral("(SELECT id_lang %1) l").arg(dalleLingue(c));
    const QString fallimentoTesti = QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:");
    // Queued first: the next statement overwrites both the name and Brenvolt_Nome, which this one
    // needs with their old values.
    rinomina(c, rinominate, lingua, istruzioni);
    // The language's placeholder stands before the table of rows, so here lingua goes first among
    // the values.
    if (!aggiornate.isEmpty())
        istruzioni.push_back({QStringLiteral("UPDATE %1 l INNER JOIN %2 c ON c.id_category = l.id_category AND l.id_lang = ? "
                                             "INNER JOIN (%3) v ON c.Brenvolt_id = v.k SET l.name = v.n, l.link_rewrite = v.u, "
                                             "c.date_upd = now(), c.id_parent = v.p, c.Brenvolt_Nome = v.n")
                                  .arg(testi, tabella, tabellaDiValori({u"k"_qs, u"n"_qs, u"u"_qs, u"p"_qs}, aggiornate.size() / 4)),
                              QVariantList{lingua} + aggiornate, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:")});
    // For categories already in the shop, IGNORE passes over the languages that have a text and
    // fills in those without one, such as a language added since. The new ones have no text yet,
    // so a duplicate there is reported as an error.
    for (const auto& [righe, mancanti] : {std::pair{&testiEsistenti, true}, std::pair{&testiNuovi, false}})
        if (!righe->isEmpty())
            istruzioni.push_back({QStringLiteral("INSERT %4INTO %1 (id_category, id_shop, id_lang, name, description, link_rewrite) "
                                                 "SELECT v.id, 1, l.id_lang, v.n, v.n, v.u FROM (%2) v CROSS JOIN %3")
                                      .arg(testi, tabellaDiValori({u"id"_qs, u"n"_qs, u"u"_qs}, righe->size() / 3), lingue,
                                           mancanti ? QStringLiteral("IGNORE ") : QString()),
                                  QVariantList(*righe) << lingua, fallimentoTesti});
    if (!idNuovi.isEmpty()) {
        const QString nuoviId = tabellaDiValori({u"id"_qs}, idNuovi.size());
        // Replaces the provisional parents, now that every new category has its id.
        istruzioni.push_back({QStringLiteral("UPDATE %1 c INNER JOIN (%2) v ON v.id = c.id_category SET c.id_parent = v.p, c.Brenvolt_Nome = v.n")
                                  .arg(tabella, tabellaDiValori({u"id"_qs, u"p"_qs, u"n"_qs}, idNuovi.size())),
                              padriNuovi, QStringLiteral("Query di parent_Id fallita; Errore:")});
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (id_category, id_group) SELECT v.id, g.id_group FROM (%2) v CROSS JOIN %3 g")
                                  .arg(c.tabella(QStringLiteral("category_group")), nuoviId, c.tabella(QStringLiteral("group"))),
                              idNuovi, QStringLiteral("Query di inserimento gruppi Categoria Fallita; Errore:")});
        istruzioni.push_back({QStringLiteral("INSERT INTO %1 (id_category, id_shop, position) SELECT v.id, 1, 0 FROM (%2) v")
                                  .arg(c.tabella(QStringLiteral("category_shop")), nuoviId),
                              idNuovi, QStringLiteral("Query di inserimento Negozio Categoria Fallita; Errore:")});
        // The layered navigation module's, when the shop has it.
        if (c.haTabella(QStringLiteral("layered_category")))
            istruzioni.push_back({QStringLiteral("INSERT INTO %1 (id_shop, id_category, type, position, filter_type, filter_show_limit) "
                                                 "SELECT 1, v.id, 'category', 1, 0, 0 FROM (%2) v")
                                      .arg(c.tabella(QStringLiteral("layered_category")), nuoviId),
                                  idNuovi, QStringLiteral("Query di inserimento layered_category Fallita; Errore:")});
    }
    c.eseguiInsieme(istruzioni);
    // Must follow the statements above, as it reads the parents they set.
    ricalcolaAlbero(c);
    // Runs last because it selects by the final parents and takes its labels from the names just
    // written.
    if (radice > 0) menuPrincipale(c, lingua, radice, arrivate);
    t.conferma();
}

}  // namespace shopsync::prestashop
