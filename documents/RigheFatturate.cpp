#include "RigheFatturate.h"

#include "core/Schema.h"
#include "platform/Connection.h"
#include "platform/ImpostazioniConnessione.h"

#include <QDate>
#include <QSqlRecord>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// A table of counter sales' rows: how an invoice row names one of them, and how the refusal calls it.
struct RigheVendute {
    const char* tabella;
    const char* colonnaVendita;  // the row's sale; null where the row is a sale of its own
    const char* condizione;      // which rows of the table are sales, over the row `%1`; null: all
    // The invoice rows that bill the row: SQL of their invoices' keys over the row's and its sale's keys.
    QString (*fatture)(const QString& riga, const QString& vendita);
    const char* nome;       // "la riga dello scontrino"
    const char* nomeDi;     // "della riga dello scontrino"
    const char* fatturata;  // "è stata fatturata"
};

// The link's index, as the takings read it: a column mostly 0 would otherwise be walked whole.
QString fattureScontrino(const QString& riga, const QString& vendita)
{
    // An earlier version's invoice row names the receipt alone: it billed the rows the takings
    // match it with.
    return u"select NumFatt from main.fattdett indexed by ix_fattdett_RegCassaRiga_ID where RegCassaRiga_ID = %1"
           " union all select NumFatt from main.fattdett indexed by ix_fattdett_RegCassa_ID"
           " where RegCassa_ID = %2 and %2 > 0 and ifnull(RegCassaRiga_ID, 0) = 0 and bv_riga_presa(IDX, %1)"_s.arg(riga, vendita);
}

QString fattureScarico(const QString& riga, const QString&)
{
    return u"select NumFatt from main.fattdett indexed by ix_fattdett_Scarico_ID where Scarico_ID = %1"_s.arg(riga);
}

// The indexes the guard's statements name: without one, each change of any sale row would fail.
const char* const kIndici[] = {"ix_fattdett_RegCassaRiga_ID", "ix_fattdett_RegCassa_ID", "ix_fattdett_Scarico_ID"};

const RigheVendute kTabelle[] = {
    {"RegCassaRighe", "Testata_ID", nullptr, fattureScontrino, "la riga dello scontrino", "della riga dello scontrino",
     "è stata fatturata"},
    {"Movimenti", nullptr, "%1.Scarico <> 0", fattureScarico, "l'articolo scaricato", "dell'articolo scaricato",
     "è stato fatturato"},
};

// Below this a figure is the same, however it was computed again.
constexpr double kScarto = 0.0000005;
// What a row charges: a change of any of these is a change of its quantity, price or rate.
constexpr const char* kImporti[] = {"Um",           "ValoreUnitario", "Sconto",     "ScontoIvato",
                                    "TotaleImponibile", "PrezzoCompleto", "AliquotaIva", "Iva_ID"};

const RigheVendute* tabellaVendite(const char* tabella)
{
    if (!tabella) return nullptr;
    for (const RigheVendute& t : kTabelle)
        if (qstricmp(t.tabella, tabella) == 0) return &t;
    return nullptr;
}

QString condizione(const RigheVendute& t, const QString& riga)
{
    return t.condizione ? QString::fromLatin1(t.condizione).arg(riga) : u"1"_s;
}

// The earliest invoice billing the row, as its number, date and series.
QString sqlFattura(const RigheVendute& t, const QString& riga, const QString& vendita)
{
    return u"select f.Num, f.Data, f.SerieFatturazione from main.fattura f where f.ID in (%1)"
           " order by f.Data, f.Num, f.ID limit 1"_s.arg(t.fatture(riga, vendita));
}

QString testo(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

// The guard's refusal: (table, action, invoice's number, date, series) → the error naming it.
void fnRigaFatturata(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int i = sqlite3_value_int(argv[0]);
    if (i < 0 || i >= int(std::size(kTabelle))) {
        sqlite3_result_error(ctx, "bv_riga_fatturata", -1);
        return;
    }
    const AzioneRiga azione = sqlite3_value_int(argv[1]) ? AzioneRiga::Modifica : AzioneRiga::Elimina;
    const QString fattura = TestoFattura(testo(argv[2]), testo(argv[3]), testo(argv[4]));
    const QByteArray messaggio = RigaVendutaFatturata(kTabelle[i].tabella, azione, fattura).toUtf8();
    sqlite3_result_error(ctx, messaggio.constData(), int(messaggio.size()));
}

RigaScontrinoPresa& rigaPresa()
{
    static RigaScontrinoPresa presa;
    return presa;
}

// (invoice row, receipt row) → whether the invoice row, naming the receipt alone, billed the row.
void fnRigaPresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const RigaScontrinoPresa& presa = rigaPresa();
    if (!presa) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    try {
        auto* c = static_cast<bv::Connection*>(sqlite3_user_data(ctx));
        sqlite3_result_int(ctx, presa(*c, sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1])) ? 1 : 0);
    } catch (const bv::Error& e) {
        const QByteArray messaggio = e.message().toUtf8();
        sqlite3_result_error(ctx, messaggio.constData(), int(messaggio.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The search of a billed row's invoice needs it whatever the archive's version, and whether the
// program set the guard or not.
void assicuraRigaPresa(bv::Connection& c)
{
    if (sqlite3* h = c.handle()) sqlite3_create_function(h, "bv_riga_presa", 2, SQLITE_UTF8, &c, fnRigaPresa, nullptr, nullptr);
}

}  // namespace

void RegistraGuardiaRigheFatturate(RigaScontrinoPresa presa)
{
    static bool registrata = false;
    if (!registrata) bv::registraImpostazioneConnessione(InstallaGuardiaRigheFatturate);
    registrata = true;
    if (presa) rigaPresa() = std::move(presa);
}

QString TestoFattura(const QVariant& numero, const QVariant& data, const QVariant& serie)
{
    QString n = numero.toString();
    if (!serie.toString().isEmpty()) n = serie.toString() + u"/"_s + n;
    const QDate d = bv::parseDbDateTime(data).date();
    return u"n° "_s + n + (d.isValid() ? u" del "_s + d.toString(u"dd/MM/yyyy"_s) : QString());
}

QString FatturaDellaRigaVenduta(bv::Connection& c, const char* tabella, qint64 riga)
{
    const RigheVendute* t = tabellaVendite(tabella);
    if (!t) return {};
    const QSqlRecord r = c.firstRow(u"select %1, %2 from %3 r where Id = ?"_s.arg(
                                        t->colonnaVendita ? u"ifnull(r.%1, 0)"_s.arg(QLatin1String(t->colonnaVendita)) : u"0"_s,
                                        condizione(*t, u"r"_s), QLatin1String(t->tabella)),
                                    {riga});
    if (r.isEmpty() || !r.value(1).toBool()) return {};
    assicuraRigaPresa(c);
    // Keys of the archive's own, not typed text.
    const QSqlRecord f = c.firstRow(sqlFattura(*t, QString::number(riga), QString::number(r.value(0).toLongLong())));
    return f.isEmpty() ? QString() : TestoFattura(f.value(0), f.value(1), f.value(2));
}

QString RigaVendutaFatturata(const char* tabella, AzioneRiga azione, const QString& fattura)
{
    const RigheVendute* t = tabellaVendite(tabella);
    if (!t) return {};
    const QString cosa = azione == AzioneRiga::Elimina
                             ? u"Impossibile eliminare %1"_s.arg(QString::fromUtf8(t->nome))
                             : u"Impossibile modificare quantità, prezzo o aliquota %1"_s.arg(QString::fromUtf8(t->nomeDi));
    return u"%1: %2 con la fattura %3.\nEliminare prima la fattura o toglierne la riga."_s.arg(
        cosa, QString::fromUtf8(t->fatturata), fattura);
}

QString RifiutoModificaRigaVenduta(bv::Connection& c, const char* tabella, qint64 riga,
                                   const std::function<QVariant(const QString& colonna)>& valore)
{
    const QString fattura = FatturaDellaRigaVenduta(c, tabella, riga);
    if (fattura.isEmpty()) return {};
    QStringList colonne;
    for (const char* col : kImporti) colonne << QLatin1String(col);
    const QSqlRecord r = c.firstRow(u"select %1 from %2 where Id = ?"_s.arg(colonne.join(u", "_s), QLatin1String(tabella)), {riga});
    for (int i = 0; i < colonne.size(); ++i) {
        const QVariant v = valore(colonne[i]);
        const bool vuoto = !v.isValid() || v.isNull() || v.toString().isEmpty();
        if (vuoto != r.isNull(i) || std::abs(v.toDouble() - r.value(i).toDouble()) > kScarto)
            return RigaVendutaFatturata(tabella, AzioneRiga::Modifica, fattura);
    }
    return {};
}

void InstallaGuardiaRigheFatturate(bv::Connection& c)
{
    sqlite3* h = c.handle();
    if (!h) return;
    assicuraRigaPresa(c);
    if (schema::version(c) < schema::currentVersion) return;
    // An outside tool may have dropped one since the archive was made.
    QStringList indici;
    for (const char* i : kIndici) indici << QLatin1String(i);
    schema::assicuraIndici(c, indici);
    sqlite3_create_function(h, "bv_riga_fatturata", 5, SQLITE_UTF8, nullptr, fnRigaFatturata, nullptr, nullptr);
    QStringList importi, cambiati;
    for (const char* col : kImporti) {
        const QString x = QLatin1String(col);
        importi << x;
        cambiati << u"(old.%1 is null) <> (new.%1 is null) or abs(ifnull(old.%1, 0) - ifnull(new.%1, 0)) > %2"_s.arg(x).arg(kScarto, 0, 'f', 7);
    }
    for (int i = 0; i < int(std::size(kTabelle)); ++i) {
        const RigheVendute& t = kTabelle[i];
        const QString tabella = QLatin1String(t.tabella), nome = u"bv_fatturata_"_s + tabella.toLower();
        const QString quando = condizione(t, u"old"_s);
        const QString fattura = sqlFattura(t, u"old.Id"_s, t.colonnaVendita ? u"old.%1"_s.arg(QLatin1String(t.colonnaVendita)) : u"0"_s);
        const auto rifiuta = [&](int azione) {
            return u"select bv_riga_fatturata(%1, %2, x.Num, x.Data, x.SerieFatturazione) from (%3) x;"_s.arg(i).arg(azione).arg(fattura);
        };
        c.exec(u"create temp trigger if not exists %1_del before delete on main.%2 when %3 begin %4 end"_s.arg(
            nome, tabella, quando, rifiuta(0)));
        c.exec(u"create temp trigger if not exists %1_upd before update of %3 on main.%2 when %4 and (%5) begin %6 end"_s.arg(
            nome, tabella, importi.join(u", "_s), quando, cambiati.join(u" or "_s), rifiuta(1)));
    }
}
