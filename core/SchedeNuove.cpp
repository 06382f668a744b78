#include "SchedeNuove.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/Schema.h"
#include "platform/ComputerName.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/ImpostazioniConnessione.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The tables a card's "Aggiungi" writes into at once, and the columns that name one of their records:
// a bare name in any table of the archive (a new table with such a column counts by itself), "Table.Column"
// in that table alone (where other tables give the name to another registry), "prefix*" every column so
// beginning. Text copies (a town's name, a size) are not links: a record never saved has no text anyone
// copied.
struct SchedaGestita {
    const char* tabella;
    const char* legami;
};

const SchedaGestita kSchede[] = {
    {"Clienti", "Cliente_ID Scarico_Cliente_id"},
    {"Fornitor", "Fornitore_ID Agente_id"},
    {"prezziar", "Articolo_ID Prezziar_Id ArticoloCorrispondente_ID"},
    {"Personale", "Personale_ID"},
    {"Bank", "Banca_ID Bank_ID BancaNelFile"},
    {"Comuni", "Comune_ID LuogoNascita_Id"},
    {"Iva", "Iva_ID AliquotaIVA_ID Fornitore_Iva_id"},
    {"ModPagamento", "ModPagamento_ID Pagamento_ID Carico_ModPagamento_Id"},
    {"Materiali", "Materiale_ID"},
    {"Avvisi", ""},
    {"PA_Errori", ""},
    {"ClientiCategoria", "Clienti.Categoria_ID ClientiCategoria_id"},
    {"FornitorCategoria", "Fornitor.Categoria_ID"},
    {"PrezziarCategorie", "prezziar.Categoria_id PrezziarCategorie.parent_id"},
    {"CategoriePersonale", "CategoriaPersonale_ID"},
    {"marche", "Marca_id"},
    {"Modelli", ""},
    {"Reparti", "Reparto_id"},
    {"TipoColli", ""},
    {"TipoDocumenti", ""},
    {"TipologiaCalendario", ""},
    {"TipologiaCostiPersonale", "TipologiaCosto_id"},
    {"TipologiaScadenzePersonale", ""},
    {"ContabilitaClassi", "Classe_ID"},
    {"ContabilitaRaggruppamenti", "Raggruppamento_ID"},
    // Rows an article card adds to its own lists: a blank price-list row prices the customers of no
    // category, a promotion runs at once.
    {"Listini", ""},
    {"Promozioni", ""},
    {"ContabilitaConti",
     "ContabilitaConti_ID ContabilitaContoFattureVendita_ID ContabilitaContoFattureAcquisto_ID "
     "ContabilitaContoNoteCreditoVendita_ID ContabilitaContoNoteCreditoAcquisto_ID conto_ID_Predefinito_*"},
};

const SchedaGestita* gestita(const QString& tabella)
{
    for (const SchedaGestita& s : kSchede)
        if (tabella.compare(QLatin1String(s.tabella), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// The save running now, as SalvataggioDellUtente names it.
QString g_tabellaSalvata;
qint64 g_idSalvato = 0;

QString testo(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

// (table, id) → whether the user's save of that record is running.
void fnSchedaSalvata(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const bool salvata = g_idSalvato > 0 && sqlite3_value_int64(argv[1]) == g_idSalvato &&
                         testo(argv[0]).compare(g_tabellaSalvata, Qt::CaseInsensitive) == 0;
    sqlite3_result_int(ctx, salvata ? 1 : 0);
}

QString virgolette(const QString& nome)
{
    return u"\""_s + QString(nome).replace(u'"', u"\"\""_s) + u"\""_s;
}

// Whether column `colonna` of table `tabellaColonna` is the link `legame` names.
bool combacia(const QString& legame, const QString& tabellaColonna, const QString& colonna)
{
    QString nome = legame;
    if (const qsizetype punto = legame.indexOf(u'.'); punto > 0) {
        if (tabellaColonna.compare(legame.left(punto), Qt::CaseInsensitive) != 0) return false;
        nome = legame.mid(punto + 1);
    }
    return nome.endsWith(u'*') ? colonna.startsWith(nome.chopped(1), Qt::CaseInsensitive)
                               : colonna.compare(nome, Qt::CaseInsensitive) == 0;
}

QStringList legami(const SchedaGestita& s)
{
    return QString::fromLatin1(s.legami).split(u' ', Qt::SkipEmptyParts);
}

// Every column of the archive's tables but the notes' own, as (table, column).
std::vector<std::pair<QString, QString>> colonneArchivio(bv::Connection& c)
{
    std::vector<std::pair<QString, QString>> r;
    QSqlQuery q = c.select(
        u"select m.name, p.name from main.sqlite_master m, pragma_table_info(m.name) p where m.type = 'table'"
        " and m.name not like 'sqlite_%' and m.name <> 'SchedeNuove'"_s);
    while (q.next()) r.emplace_back(q.value(0).toString(), q.value(1).toString());
    return r;
}

// The one statement that tells whether anything names record ? of `s`, with how many times it binds it.
struct Riferimenti {
    QString sql;
    int parametri = 0;
};

Riferimenti riferimenti(bv::Connection& c, const SchedaGestita& s)
{
    const QString tabella = QLatin1String(s.tabella);
    QStringList parti;
    const auto aggiungi = [&](const QString& t, const QString& col) {
        // A record naming itself (an article its own corresponding one) is not another's reference.
        const QString stesso = t.compare(tabella, Qt::CaseInsensitive) == 0 ? u" and Id <> ?"_s : QString();
        parti << u"select 1 from main.%1 where %2 = ?%3"_s.arg(virgolette(t), virgolette(col), stesso);
    };
    const QStringList nomi = legami(s);
    for (const auto& [t, col] : colonneArchivio(c))
        if (std::any_of(nomi.begin(), nomi.end(), [&](const QString& l) { return combacia(l, t, col); })) aggiungi(t, col);
    QSqlQuery chiavi = c.select(
        u"select m.name, f.\"from\" from main.sqlite_master m, pragma_foreign_key_list(m.name) f where m.type = 'table'"
        " and f.\"table\" = ? collate nocase"_s,
        {tabella});
    while (chiavi.next()) aggiungi(chiavi.value(0).toString(), chiavi.value(1).toString());
    parti.removeDuplicates();
    Riferimenti r;
    if (parti.isEmpty()) return r;
    r.sql = u"select 1 from ("_s + parti.join(u" union all "_s) + u") limit 1"_s;
    r.parametri = int(r.sql.count(u'?'));
    return r;
}

QString loginUtente()
{
    if (const passwd* p = getpwuid(geteuid()); p && p->pw_name) return QString::fromLocal8Bit(p->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace

Postazione Postazione::locale()
{
    return {NomeComputerLocale.isEmpty() ? bv::computerName() : NomeComputerLocale, loginUtente()};
}

bool SchedaNuovaGestita(const QString& tabella)
{
    return gestita(tabella) != nullptr;
}

void AnnotaSchedaNuova(bv::Connection& c, const QString& tabella, qint64 id, const Postazione& p)
{
    const SchedaGestita* s = gestita(tabella);
    if (!s || id <= 0) return;
    c.exec(u"insert into SchedeNuove (Tabella, Record_ID, NomeComputer, Utente, Data) values (?, ?, ?, ?, ?)"_s,
           {QLatin1String(s->tabella), id, p.computer, p.utente, bv::dateTimeText(QDateTime::currentDateTime())});
}

bool SalvaSchedaNuova(bv::Dataset& query, const QString& keyField)
{
    const QString tabella = query.updateTable();
    if (!SchedaNuovaGestita(tabella)) return SalvaRecordConIdentity(query, keyField);
    bv::Connection::Transaction t(query.connection());
    if (!SalvaRecordConIdentity(query, keyField)) return false;
    AnnotaSchedaNuova(query.connection(), tabella, query.fieldByName(keyField).asLargeInt(), Postazione::locale());
    t.commit();
    return true;
}

void ChiudiSchedaNuova(bv::Connection& c, const QString& tabella, qint64 id)
{
    if (!SchedaNuovaGestita(tabella) || id <= 0) return;
    c.exec(u"delete from SchedeNuove where Record_ID = ? and Tabella = ?"_s, {id, tabella});
}

bool SchedaNuovaAperta(bv::Connection& c, const QString& tabella, qint64 id)
{
    if (!SchedaNuovaGestita(tabella) || id <= 0) return false;
    return c.scalar(u"select 1 from SchedeNuove where Record_ID = ? and Tabella = ? limit 1"_s, {id, tabella}).isValid();
}

SalvataggioDellUtente::SalvataggioDellUtente(const QString& tabella, qint64 id)
    : m_primaTabella(g_tabellaSalvata), m_primaId(g_idSalvato)
{
    g_tabellaSalvata = tabella;
    g_idSalvato = id;
}

SalvataggioDellUtente::~SalvataggioDellUtente()
{
    g_tabellaSalvata = m_primaTabella;
    g_idSalvato = m_primaId;
}

SchedeLasciate TogliSchedeLasciate(bv::Connection& c, const Postazione& p)
{
    SchedeLasciate esito;
    const QString condizione = u" from SchedeNuove where NomeComputer = ? and ifnull(Utente, '') = ?"_s;
    const QVariantList chi{p.computer, p.utente};
    // Most starts find none, and take no lock to say so.
    if (!c.scalar(u"select 1"_s + condizione + u" limit 1"_s, chi).isValid()) return esito;
    bv::Connection::Transaction t(c);
    struct Nota {
        qint64 id;
        QString tabella;
        qint64 record;
    };
    std::vector<Nota> note;
    // The latest first: a row a card made for a record made before it (a price-list row of a new
    // article) goes before that record is judged.
    QSqlQuery q = c.select(u"select Id, Tabella, Record_ID"_s + condizione + u" order by Id desc"_s, chi);
    while (q.next()) note.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong()});
    QHash<QString, Riferimenti> perTabella;
    for (const Nota& n : note) {
        c.exec(u"delete from SchedeNuove where Id = ?"_s, {n.id});
        // A table no longer among those noted: its links are not known, so its record stays.
        const SchedaGestita* s = gestita(n.tabella);
        if (!s) continue;
        const QString tabella = virgolette(QLatin1String(s->tabella));
        if (!c.scalar(u"select 1 from main.%1 where Id = ?"_s.arg(tabella), {n.record}).isValid()) continue;
        const QString chiave = QString::fromLatin1(s->tabella).toLower();
        if (!perTabella.contains(chiave)) perTabella.insert(chiave, riferimenti(c, *s));
        const Riferimenti& r = perTabella[chiave];
        if (r.parametri > 0 && c.scalar(r.sql, QVariantList(r.parametri, n.record)).isValid()) {
            ++esito.tenute;
            continue;
        }
        c.exec(u"delete from main.%1 where Id = ?"_s.arg(tabella), {n.record});
        ++esito.tolte;
    }
    t.commit();
    return esito;
}

void InstallaSchedeNuove(bv::Connection& c)
{
    sqlite3* h = c.handle();
    if (!h) return;
    sqlite3_create_function(h, "bv_scheda_salvata", 2, SQLITE_UTF8, nullptr, fnSchedaSalvata, nullptr, nullptr);
    if (schema::version(c) < schema::currentVersion) return;
    QStringList presenti;
    QSqlQuery q = c.select(u"select name from main.sqlite_master where type = 'table'"_s);
    while (q.next()) presenti << q.value(0).toString();
    for (const SchedaGestita& s : kSchede) {
        const QString tabella = QLatin1String(s.tabella);
        // An archive an outside tool trimmed still opens; what it lacks has no records to note.
        if (!presenti.contains(tabella, Qt::CaseInsensitive)) continue;
        c.exec(u"create temp trigger if not exists bv_scheda_salvata_%1 after update on main.%2"
               " when bv_scheda_salvata('%1', new.Id) begin delete from SchedeNuove where Record_ID = new.Id"
               " and Tabella = '%1'; end"_s.arg(tabella, virgolette(tabella)));
    }
}

void RegistraSchedeNuove()
{
    static bool registrata = false;
    if (!registrata) bv::registraImpostazioneConnessione(InstallaSchedeNuove);
    registrata = true;
}

QStringList LegamiSchedeNuoveMancanti(bv::Connection& c)
{
    const auto colonne = colonneArchivio(c);
    QStringList mancanti;
    for (const SchedaGestita& s : kSchede) {
        const QString tabella = QLatin1String(s.tabella);
        if (std::none_of(colonne.begin(), colonne.end(), [&](const auto& tc) { return combacia(tabella + u".Id"_s, tc.first, tc.second); }))
            mancanti << tabella + u".Id"_s;
        for (const QString& l : legami(s))
            if (std::none_of(colonne.begin(), colonne.end(), [&](const auto& tc) { return combacia(l, tc.first, tc.second); }))
                mancanti << tabella + u": "_s + l;
    }
    return mancanti;
}
