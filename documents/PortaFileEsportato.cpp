#include "PortaFileEsportato.h"

#include "ConsensoFileEsportato.h"

#include "core/Schema.h"
#include "platform/Connection.h"

#include <QStringList>

#include <cmath>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

QVariant valore(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_NULL: return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void fnStesso(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, StessoValoreNelFile(valore(argv[0]), valore(argv[1])) ? 1 : 0);
}

// The door itself: (document, is a credit note) → nothing while the word is held, else the refusal.
void fnPorta(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (ConsensoTenuto(sqlite3_value_int64(argv[0]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray testo = ModificaFileNonConfermata(sqlite3_value_int(argv[1]) != 0).toUtf8();
    sqlite3_result_error(ctx, testo.constData(), int(testo.size()));
}

template <size_t N>
QString diverse(const char* const (&colonne)[N], const QString& salvo = {})
{
    QStringList d;
    for (const char* c : colonne)
        if (salvo.compare(QLatin1String(c), Qt::CaseInsensitive) != 0)
            d << u"not bv_stesso(old.%1, new.%1)"_s.arg(QLatin1String(c));
    return d.join(u" or "_s);
}

template <size_t N>
QString qualcuna(const char* const (&colonne)[N])
{
    return u"("_s + diverse(colonne) + u")"_s;
}

template <size_t N>
QString elenco(const char* const (&colonne)[N])
{
    QStringList d;
    for (const char* c : colonne) d << QLatin1String(c);
    return d.join(u", "_s);
}

// The document `documento` (an SQL expression) is a sales invoice or credit note marked exported.
QString esportato(const QString& documento)
{
    return u"ifnull((select EsportatoXml <> 0 from main.fattura where ID = %1 and Carico = 0), 0)"_s.arg(documento);
}

// The statements of the triggers of one table whose rows belong to a document through `chiave`,
// each row stating `colonne`: a row added or deleted, moved or changed. `listata(r)` tells a row
// `r` (old or new) the file lists, `nota(r)` whether its document is a credit note; `cambiata` is
// the change of what the file states of a row that stays.
struct Figlia {
    QString tabella, chiave;
    QString (*listata)(const QString&);
    QString (*nota)(const QString&);
    QString colonne, cambiata, altraChiave;
};

QStringList triggers(const Figlia& f)
{
    const auto porta = [&f](const QString& r) {
        return u"select bv_porta_file(%1.%2, %3) where %4;"_s.arg(r, f.chiave, f.nota(r), f.listata(r));
    };
    const QString spostata = u"old.%1 is not new.%1"_s.arg(f.chiave) + f.altraChiave;
    const QString nome = u"bv_porta_"_s + f.tabella.toLower();
    return {
        u"create temp trigger if not exists %1_ins before insert on main.%2 begin %3 end"_s.arg(nome, f.tabella, porta(u"new"_s)),
        u"create temp trigger if not exists %1_del before delete on main.%2 begin %3 end"_s.arg(nome, f.tabella, porta(u"old"_s)),
        // A row the file comes to list (an instalment given an amount) is a change as much as one it lists.
        u"create temp trigger if not exists %1_upd before update of %3, %4 on main.%2 when %5 or ((%6 or %10) and (%7))"
        " begin %8 select bv_porta_file(new.%3, %9) where (%5 or not (%6)) and %10; end"_s.arg(
            nome, f.tabella, f.chiave, f.colonne, spostata, f.listata(u"old"_s), f.cambiata, porta(u"old"_s), f.nota(u"new"_s),
            f.listata(u"new"_s)),
    };
}

// The header row `r` states its transport (TrasportoNelFile).
QString trasportoNelFile(const QString& r)
{
    return u"(ifnull(%1.DatiAnagraficiVettore, 0) <> 0 and exists (select 1 from main.Personale where Id = %1.Personale_ID"
           " and ifnull(Iva, '') <> ''))"_s.arg(r);
}

QString rigaFattura(const QString& r) { return esportato(r + u".NumFatt"_s); }
QString rigaNota(const QString& r) { return esportato(r + u".NotaCredito_ID"_s); }
QString allegato(const QString& r) { return esportato(r + u".Fattura_Id"_s); }
QString notaAllegato(const QString& r) { return u"(select FattNota from main.fattura where ID = %1.Fattura_Id)"_s.arg(r); }
QString falso(const QString&) { return u"0"_s; }
QString vero(const QString&) { return u"1"_s; }
// The file lists only the instalments of its document's own kind, and only those with an amount
// (RataNelFile).
QString rata(const QString& r)
{
    return u"(ifnull((select EsportatoXml <> 0 and %1.Tipo = iif(FattNota <> 0, 'N', 'F') from main.fattura"
           " where ID = %1.Fattura_ID and Carico = 0), 0) and round(abs(ifnull(%1.Importo, 0)) * 100) <> 0)"_s.arg(r);
}
QString notaRata(const QString& r) { return u"(%1.Tipo = 'N')"_s.arg(r); }
// The bank the file names for an instalment: its own, else its document's.
QString bancaRata(const QString& r)
{
    return u"iif(cast(ifnull(%1.Banca_ID, 0) as integer) > 0, %1.Banca_ID,"
           " (select ifnull(Banca_ID, 0) from main.fattura where ID = %1.Fattura_ID))"_s.arg(r);
}

}  // namespace

bool RataNelFile(const QVariant& importo) { return std::llround(std::abs(importo.toDouble()) * 100) != 0; }

QString ValoreNelFile(const QVariant& v)
{
    const QVariant d = bv::toDb(v);
    if (!d.isValid() || d.isNull()) return {};
    bool numero = false;
    const double n = d.toString().toDouble(&numero);
    return numero ? QString::number(n, 'g', 15) : d.toString();
}

bool StessoValoreNelFile(const QVariant& schermo, const QVariant& archivio)
{
    const QString a = ValoreNelFile(schermo), b = ValoreNelFile(archivio);
    // A number left empty is 0 (no discount, no customer).
    const auto zero = [](const QString& s) { return s.isEmpty() ? u"0"_s : s; };
    return a == b || zero(a) == zero(b);
}

bool TrasportoNelFile(bv::Connection& c, const QVariant& incluso, const QVariant& vettore)
{
    return !StessoValoreNelFile(incluso, 0) &&
           c.scalar(u"select 1 from Personale where Id = ? and ifnull(Iva, '') <> ''"_s, {bv::toDb(vettore)}).isValid();
}

QString ModificaFileNonConfermata(bool nota)
{
    return (nota ? u"Attenzione la nota di credito è già stata esportata in fattura elettronica (Esp. Xml)"_s
                 : u"Attenzione la fattura è già stata esportata in fattura elettronica (Esp. Xml)"_s) +
           u": la modifica di ciò che il file dichiara non è stata confermata e non è stata salvata."_s;
}

void InstallaPortaFileEsportato(bv::Connection& c)
{
    sqlite3* h = c.handle();
    if (!h || schema::version(c) < schema::currentVersion) return;
    sqlite3_create_function(h, "bv_stesso", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnStesso, nullptr, nullptr);
    sqlite3_create_function(h, "bv_porta_file", 2, SQLITE_UTF8, nullptr, fnPorta, nullptr, nullptr);
    QStringList sql;
    // The header: the bank counts where an instalment of the file names none of its own, the transport
    // while the file states it before or after. The mark itself (an export, a reset) opens the door.
    sql << u"create temp trigger if not exists bv_porta_fattura_upd before update of %1, %2 on main.fattura"
           " when old.EsportatoXml <> 0 and new.EsportatoXml <> 0 and old.Carico = 0 and (%3 or (%4 and (%5 or %6))"
           " or (not bv_stesso(old.Banca_ID, new.Banca_ID) and exists (select 1 from main.FatturaScadenze where"
           " Fattura_ID = old.ID and Tipo = iif(old.FattNota <> 0, 'N', 'F') and cast(ifnull(Banca_ID, 0) as integer) <= 0)))"
           " begin select bv_porta_file(old.ID, old.FattNota); end"_s.arg(
               elenco(colonneFile::testata), elenco(colonneFile::trasporto), diverse(colonneFile::testata, u"Banca_ID"_s),
               qualcuna(colonneFile::trasporto), trasportoNelFile(u"old"_s), trasportoNelFile(u"new"_s))
        << u"create temp trigger if not exists bv_porta_fattura_del before delete on main.fattura"
           " when old.EsportatoXml <> 0 and old.Carico = 0 begin select bv_porta_file(old.ID, old.FattNota); end"_s;
    const QString riga = diverse(colonneFile::riga);
    sql << triggers({u"fattdett"_s, u"NumFatt"_s, rigaFattura, falso, elenco(colonneFile::riga), riga, {}})
        << triggers({u"NotaCreditoRighe"_s, u"NotaCredito_ID"_s, rigaNota, vero, elenco(colonneFile::riga), riga, {}})
        << triggers({u"Fattura_Allegati"_s, u"Fattura_Id"_s, allegato, notaAllegato, elenco(colonneFile::allegato),
                     diverse(colonneFile::allegato), {}})
        << triggers({u"FatturaScadenze"_s, u"Fattura_ID"_s, rata, notaRata,
                     u"Tipo, Banca_ID, "_s + elenco(colonneFile::rata),
                     // Back to the bank its file names is no change of the file.
                     diverse(colonneFile::rata) +
                         u" or (not bv_stesso(%1, %2) and (cast(ifnull(old.BancaNelFile, 0) as integer) <= 0"
                         " or not bv_stesso(%2, old.BancaNelFile)))"_s.arg(bancaRata(u"old"_s), bancaRata(u"new"_s)),
                     u" or old.Tipo is not new.Tipo"_s});
    for (const QString& s : sql) c.exec(s);
}
