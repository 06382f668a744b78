#include "shopsync/prestashop/Categorie.h"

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


QString chiaveUrl(const QString& nome)
{
    // Accents off, as the shop does without accented URLs.
    const QString minuscolo = nome.trimmed().toLower();
    QString semplice;
    for (const QChar ch : minuscolo) {
        switch (ch.unicode()) {
        case 0x00DF: semplice += QLatin1String("ss"); continue;
        case 0x00E6: semplice += QLatin1String("ae"); continue;
        case 0x0153: semplice += QLatin1String("oe"); continue;
        case 0x00F8: semplice += QLatin1Char('o'); continue;
        case 0x0111: semplice += QLatin1Char('d'); continue;
        case 0x0142: semplice += QLatin1Char('l'); continue;
        default: break;
        }
        for (const QChar b : QString(ch).normalized(QString::NormalizationForm_KD))
            if (b.category() != QChar::Mark_NonSpacing) semplice += b;
    }
    // Letters, digits and the separators; each run of separators one "-".
    QString chiave;
    bool separatore = false;
    for (const QChar ch : semplice) {
        const char16_t u = ch.unicode();
        const bool ammesso = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        const bool separa = ch.isSpace() || u == '\'' || u == ':' || u == '/' || u == '[' || u == ']' || u == '-';
        if (separa) {
            separatore = true;
        } else if (ammesso) {
            if (separatore) chiave += QLatin1Char('-');
            separatore = false;
            chiave += ch;
        }
    }
    if (separatore) chiave += QLatin1Char('-');
    return chiave.left(128);
}

QString collegamentoCategoria(qint64 categoria)
{
    return QStringLiteral("index.php?id_category=%1&controller=category").arg(categoria);
}

void ricalcolaAlbero(ConnessioneMySql& c)
{
    const QString tabella = c.tabella(QStringLiteral("category"));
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
        if (nodi[i].padre != nodi[i].id && indice.contains(nodi[i].padre)) figli[nodi[i].padre].push_back(i);
        else radici.push_back(i);
    }
    std::vector<Nodo> nuovi = nodi;
    QSet<size_t> visitati;
    qint64 contatore = 0;
    // Iterative, so a deep tree or a loop of parents cannot exhaust the stack.
    for (const size_t radice : radici) {
        std::vector<std::pair<size_t, size_t>> pila{{radice, 0}};
        nuovi[radice].sinistra = ++contatore;
        nuovi[radice].livello = 0;
        visitati.insert(radice);
        while (!pila.empty()) {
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
    for (size_t i = 0; i < nodi.size(); ++i) {
        if (!visitati.contains(i)) continue;  // a loop of parents off every root: left as it is
        const Nodo& n = nuovi[i];
        if (n.sinistra == nodi[i].sinistra && n.destra == nodi[i].destra && n.livello == nodi[i].livello) continue;
        c.esegui(QStringLiteral("UPDATE %1 SET nleft = ?, nright = ?, level_depth = ? WHERE id_category = ?").arg(tabella),
                 {n.sinistra, n.destra, n.livello, n.id}, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:"));
    }
}

namespace {

// A name with nothing the URL keeps is known by its id.
QString chiaveUrlCategoria(const QString& nome, qint64 id)
{
    const QString chiave = chiaveUrl(nome);
    return chiave.isEmpty() ? QString::number(id) : chiave;
}

void menuPrincipale(ConnessioneMySql& c, int lingua, qint64 radice)
{
    // Without the top-menu module the shop has no menu to fill.
    if (!c.haTabella(QStringLiteral("linksmenutop")) || !c.haTabella(QStringLiteral("linksmenutop_lang"))) return;
    const QString collegamenti = c.tabella(QStringLiteral("linksmenutop")), testi = c.tabella(QStringLiteral("linksmenutop_lang"));
    const QString fallimento = QStringLiteral("Query di ricerca dei links fallita; Errore:");
    const RigheMySql sotto = c.seleziona(
        QStringLiteral("SELECT c.id_category, l.name FROM %1 c INNER JOIN %2 l ON c.id_category = l.id_category "
                       "WHERE c.active = 1 AND c.id_parent = ? AND l.id_lang = ? ORDER BY l.name, c.id_category")
            .arg(c.tabella(QStringLiteral("category")), c.tabella(QStringLiteral("category_lang"))),
        {radice, lingua}, QStringLiteral("Query di ricerca delle categorie del menu fallita; Errore:"));
    QHash<QString, qint64> esistenti;
    for (const QVariantList& v : c.seleziona(QStringLiteral("SELECT link, id_linksmenutop FROM %1").arg(testi), {}, fallimento).righe)
        if (!esistenti.contains(v.at(0).toString())) esistenti.insert(v.at(0).toString(), v.at(1).toLongLong());
    QList<qint64> nostri;
    for (const QVariantList& v : sotto.righe) {
        const QString link = collegamentoCategoria(v.at(0).toLongLong());
        qint64 id = esistenti.value(link, 0);
        if (id == 0) {
            c.esegui(QStringLiteral("INSERT INTO %1 (id_shop, new_window) VALUES (1, 0)").arg(collegamenti), {},
                     QStringLiteral("Query di inserimento dei links fallita; Errore:"));
            id = qint64(c.ultimoId());
            c.esegui(QStringLiteral("INSERT INTO %1 (id_linksmenutop, id_shop, id_lang, label, link) SELECT ?, 1, id_lang, ?, ? %2")
                         .arg(testi, dalleLingue(c)),
                     {id, primi(v.at(1).toString(), 128), link, lingua}, QStringLiteral("Query di inserimento dei links fallita; Errore:"));
            esistenti.insert(link, id);
        }
        if (!nostri.contains(id)) nostri << id;
    }
    // The menu keeps the items it has, the shop's own among them; the missing links go at its end.
    const QString configurazione = c.tabella(QStringLiteral("configuration"));
    const std::optional<QString> valore =
        c.valore(QStringLiteral("SELECT value FROM %1 WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'").arg(configurazione), {},
                 QStringLiteral("Query della configurazione fallita; Errore:"));
    if (!valore) return;
    QStringList voci = valore->split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int prima = int(voci.size());
    for (const qint64 id : nostri) {
        const QString voce = QStringLiteral("LNK%1").arg(id);
        if (!voci.contains(voce)) voci << voce;
    }
    if (voci.size() == prima) return;
    c.esegui(QStringLiteral("UPDATE %1 SET value = ?, date_upd = now() WHERE name = 'MOD_BLOCKTOPMENU_ITEMS'").arg(configurazione),
             {voci.join(QLatin1Char(','))}, QStringLiteral("Query di aggiornamento del menu fallita; Errore:"));
}

}  // namespace

void trasferisciCategorie(ConnessioneMySql& c, const std::vector<Voce>& categorie, int lingua, qint64 radice)
{
    const QString tabella = c.tabella(QStringLiteral("category")), testi = c.tabella(QStringLiteral("category_lang"));
    MappaMarcatori negozio = perMarcatore(c, "category", "id_category");
    const RigheMySql gruppi = c.seleziona(QStringLiteral("SELECT id_group FROM %1").arg(c.tabella(QStringLiteral("group"))), {},
                                          QStringLiteral("Query di acquisizione gruppi Fallita; Errore:"));
    const bool filtri = c.haTabella(QStringLiteral("layered_category"));  // the layered navigation module's
    TransazioneMySql t(c);
    // Categories whose parent comes later in the list: shop id and the parent's archive id.
    std::vector<std::pair<qint64, qint64>> inAttesa;
    for (const Voce& k : categorie) {
        const QString nome = primi(k.nome, 128);
        const qint64 padre = k.padre <= 0 ? radice : negozio.value(k.padre, radice);
        qint64 id = negozio.value(k.id, 0);
        if (id > 0) {
            // The shop's language takes the archive's name; a translation in another language stays.
            c.esegui(QStringLiteral("UPDATE %1 l INNER JOIN %2 c ON c.id_category = l.id_category AND l.id_lang = ? "
                                    "SET l.name = ?, l.link_rewrite = ?, c.date_upd = now(), c.id_parent = ? WHERE c.Brenvolt_id = ?")
                         .arg(testi, tabella),
                     {lingua, nome, chiaveUrlCategoria(nome, id), padre, k.id}, QStringLiteral("Query di aggiornamento Categorie fallita; Errore:"));
            c.esegui(QStringLiteral("INSERT IGNORE INTO %1 (id_category, id_shop, id_lang, name, description, link_rewrite) "
                                    "SELECT ?, 1, id_lang, ?, ?, ? %2").arg(testi, dalleLingue(c)),
                     {id, nome, nome, chiaveUrlCategoria(nome, id), lingua},
                     QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:"));
        } else {
            c.esegui(QStringLiteral("INSERT INTO %1 (id_parent, id_shop_default, active, date_add, date_upd, Brenvolt_id, position, "
                                    "level_depth, nleft, nright) VALUES (?, 1, 1, now(), now(), ?, 1, 1, 0, 0)")
                         .arg(tabella),
                     {padre, k.id}, QStringLiteral("Query di inserimento Categorie fallita; Errore:"));
            id = qint64(c.ultimoId());
            negozio.insert(k.id, id);
            c.esegui(QStringLiteral("INSERT INTO %1 (id_category, id_shop, id_lang, name, description, link_rewrite) "
                                    "SELECT ?, 1, id_lang, ?, ?, ? %2").arg(testi, dalleLingue(c)),
                     {id, nome, nome, chiaveUrlCategoria(nome, id), lingua},
                     QStringLiteral("Query di inserimento Descrizione Categoria Fallita; Errore:"));
            for (const QVariantList& g : gruppi.righe)
                c.esegui(QStringLiteral("INSERT INTO %1 (id_category, id_group) VALUES (?, ?)").arg(c.tabella(QStringLiteral("category_group"))),
                         {id, g.at(0)}, QStringLiteral("Query di inserimento gruppi Categoria Fallita; Errore:"));
            c.esegui(QStringLiteral("INSERT INTO %1 (id_category, id_shop, position) VALUES (?, 1, 0)").arg(c.tabella(QStringLiteral("category_shop"))),
                     {id}, QStringLiteral("Query di inserimento Negozio Categoria Fallita; Errore:"));
            if (filtri)
                c.esegui(QStringLiteral("INSERT INTO %1 (id_shop, id_category, type, position, filter_type, filter_show_limit) "
                                        "VALUES (1, ?, 'category', 1, 0, 0)").arg(c.tabella(QStringLiteral("layered_category"))),
                         {id}, QStringLiteral("Query di inserimento layered_category Fallita; Errore:"));
        }
        if (k.padre > 0 && !negozio.contains(k.padre)) inAttesa.push_back({id, k.padre});
    }
    for (const auto& [id, padre] : inAttesa)
        c.esegui(QStringLiteral("UPDATE %1 SET id_parent = ? WHERE id_category = ?").arg(tabella), {negozio.value(padre, radice), id},
                 QStringLiteral("Query di parent_Id fallita; Errore:"));
    ricalcolaAlbero(c);
    if (radice > 0) menuPrincipale(c, lingua, radice);
    t.conferma();
}

}  // namespace shopsync::prestashop
