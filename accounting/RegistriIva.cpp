#include "accounting/RegistriIva.h"

#include "core/Arithmetic.h"
#include "core/DateText.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/GuastoArchivio.h"

#include <QDateTime>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The invoices or the credit notes of a register: their rows, the rows' link to the header, and
// the caption of the date in the missing-account lines.
struct Documenti {
    const char* righe;
    const char* link;
    const char* etichettaData;
};

// What the two registers differ in.
struct TipoRegistro {
    int carico;
    const char* data;  // the date that selects the period and the quarter
    Documenti fatture;
    Documenti note;
    int sconti;          // discounts applied, from Sconto on
    const char* linee;   // work table of the lines; the quarters' one is named after it
    const char* numero;  // document number and party columns of fattura
    const char* parte;
    const char* etichettaParte;
    std::array<const char*, 4> nomiTrimestri;
};

const TipoRegistro kAcquisti = {
    .carico = 1,
    .data = "DataRegistrazione",
    .fatture = {"Movimenti", "Fattura_ID", "Data Registrazione:"},
    .note = {"NotaCreditoCaricoRighe", "NotaCredito_ID", "Data Registrazione:"},
    .sconti = 4,
    .linee = "TempContabilitaRegistroAcquisti",
    .numero = "NumeroCarico",
    .parte = "Fornitore",
    .etichettaParte = "  Fornitore:",
    .nomiTrimestri = {" Primo Trimestre ", " Secondo Trimestre ", " Terzo Trimestre ", " Quarto Trimestre "},
};

const TipoRegistro kVendite = {
    .carico = 0,
    .data = "Data",
    .fatture = {"fattdett", "NumFatt", "Data:"},
    .note = {"NotaCreditoRighe", "NotaCredito_ID", "Data :"},
    .sconti = 1,
    .linee = "TempContabilitaRegistroVendite",
    .numero = "Num",
    .parte = "Cliente",
    .etichettaParte = "  Cliente:",
    .nomiTrimestri = {" Primo Trimestre ", " Secondo Trimestre ", " terzo Trimestre ", " Quarto Trimestre "},
};

QString nome(const char* s)
{
    return QString::fromLatin1(s);
}

QString trimestri(const TipoRegistro& t)
{
    return nome(t.linee) + u"Trimestre"_s;
}

const char* const kSconti[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};

// A date as the message shows it: the day alone when it has no time of day.
QString testoData(const QVariant& v)
{
    const QDateTime d = bv::parseDbDateTime(v);
    if (!d.isValid()) return {};
    return d.time() == QTime(0, 0) ? bv::shortDateText(d.date()) : d.toString(u"dd/MM/yyyy hh:mm:ss"_s);
}

// The rows of one kind of document of the period without an account, one message line each.
QString senzaConto(bv::Connection& c, const TipoRegistro& t, const PeriodoStampa& p, bool nota)
{
    const Documenti& d = nota ? t.note : t.fatture;
    const QString righe = nome(d.righe);
    QSqlQuery q = c.select(u"select fattura.%1, fattura.%2, fattura.%3 from %4 inner join fattura on %4.%5 = fattura.ID "
                           "where fattura.%1 between ? and ? and ifnull(%4.ContabilitaConti_ID, 0) = 0 "
                           "and fattura.Carico = ? and fattura.FattNota = ? order by fattura.ID"_s.arg(
                               nome(t.data), nome(t.numero), nome(t.parte), righe, nome(d.link)),
                           p.limiti() + QVariantList{t.carico, nota ? 1 : 0});
    QStringList linee;
    int oltre = 0;
    while (q.next()) {
        if (linee.size() == kMaxRigheSenzaConto) {
            ++oltre;
            continue;
        }
        linee << QString::fromLatin1(d.etichettaData) + testoData(q.value(0)) +
                     u"  Numero:"_s + q.value(1).toString() + QString::fromLatin1(t.etichettaParte) + q.value(2).toString();
    }
    if (linee.isEmpty()) return {};
    if (oltre) linee << u"... e altre %1 righe"_s.arg(oltre);
    return (nota ? u"Le seguenti Note di Credito hanno alcune righe senza collegato il conto di riferimento ! "_s
                 : u"Le seguenti fatture hanno alcune righe senza collegato il conto di riferimento ! "_s) +
           u"Prego verificare e correggere prima di andare avanti:\n"_s + linee.join(u'\n') + u'\n';
}

// What one row adds to its line: taxable amount, VAT and total, each step rounded as the register
// prints it. A sales credit note adds the VAT to the amount before rounding the total.
struct ImportiRiga {
    double imponibile = 0, imposta = 0, totale = 0;
};

ImportiRiga importiRiga(double quantita, double valoreUnitario, const double* sconti, int nSconti, double aliquota,
                        bool ivaNonArrotondataNelTotale)
{
    double importo = quantita * valoreUnitario;
    for (int i = 0; i < nSconti; ++i)
        if (sconti[i] > 0) importo = importo - sconti[i] * importo / 100;
    ImportiRiga r;
    r.imponibile = ArrotondaDueDecimali(importo);
    // A negative row lowers the VAT as it lowers the taxable amount, as in the settlement.
    if (aliquota > 0) {
        r.imposta = ArrotondaDueDecimali(aliquota * importo / 100);
        importo = ivaNonArrotondataNelTotale ? importo + aliquota * importo / 100 : importo + r.imposta;
    }
    r.totale = ArrotondaDueDecimali(importo);
    return r;
}

// ImportoRigaRegistro(part, VAT unrounded in the total, rate, quantity, unit price, discounts…):
// part 0 the taxable amount, 1 the VAT, 2 the total of one row; an empty value counts as 0.
void fnImportoRiga(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto d = [argv](int i) { return sqlite3_value_double(argv[i]); };
    std::array<double, 4> sconti{};
    const int nSconti = std::min(argc - 5, 4);
    for (int i = 0; i < nSconti; ++i) sconti[size_t(i)] = d(5 + i);
    const ImportiRiga r = importiRiga(d(3), d(4), sconti.data(), nSconti, d(2), sqlite3_value_int(argv[1]) != 0);
    const int parte = sqlite3_value_int(argv[0]);
    sqlite3_result_double(ctx, parte == 0 ? r.imponibile : parte == 1 ? r.imposta : r.totale);
}

}  // namespace

// On every run, as the archive may have been opened again since. SQLite refuses to replace a
// function while another statement is running: then it is this same function, already there.
void RegistraImportoRigaRegistro(bv::Connection& c)
{
    const int esito = sqlite3_create_function(c.handle(), "ImportoRigaRegistro", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              nullptr, fnImportoRiga, nullptr, nullptr);
    if (esito != SQLITE_OK && esito != SQLITE_BUSY) throw bv::DbError(bv::erroreArchivio(c.handle()));
}

namespace {

// The lines of one kind of document, summed per document, account and rate by one statement; a
// document's lines keep the order in which its rows first name them. The quarter is the one of
// the document's day in the period's year.
void scriviLinee(bv::Connection& c, const TipoRegistro& t, const PeriodoStampa& p, bool nota, const QString& computer)
{
    const Documenti& d = nota ? t.note : t.fatture;
    const QString righe = nome(d.righe);
    QStringList colonne{u"AliquotaIva"_s, u"Um"_s, u"ValoreUnitario"_s};
    for (int i = 0; i < t.sconti; ++i) colonne << QLatin1String(kSconti[i]);
    for (QString& colonna : colonne) colonna.prepend(righe + u'.');
    const bool ivaNonArrotondata = nota && t.carico == 0;
    const auto somma = [&](int parte) {
        return u"sum(ImportoRigaRegistro(%1, %2, %3))"_s.arg(parte).arg(ivaNonArrotondata ? 1 : 0).arg(colonne.join(u", "_s));
    };
    const QString giorno = u"substr(fattura.%1, 1, 10)"_s.arg(nome(t.data));
    const double segno = nota ? -1 : 1;
    c.exec(u"insert into %1 (NomeComputer, Fattura_ID, ContabilitaConti_ID, Iva_ID, TempTrimestreNumero, TotaleImponibile, "
           "TotaleImposta, Totale) "
           "select ?, fattura.ID, %2.ContabilitaConti_ID, %9 as IvaRiga, case when date(%3, '+0 days') = %3 and "
           "cast(substr(%3, 1, 4) as integer) = ? then (cast(substr(%3, 6, 2) as integer) + 2) / 3 end, ? * %4, ? * %5, ? * %6 "
           "from %2 inner join fattura on %2.%7 = fattura.ID "
           "where fattura.%8 between ? and ? and fattura.Carico = ? and fattura.FattNota = ? "
           "group by fattura.ID, %2.ContabilitaConti_ID, IvaRiga order by fattura.ID, min(%2.rowid)"_s
               .arg(nome(t.linee), righe, giorno, somma(0), somma(1), somma(2), nome(d.link), nome(t.data), ivaRigaSql(d.righe)),
           QVariantList{computer, p.da.year(), segno, segno, segno} + p.limiti() + QVariantList{t.carico, nota ? 1 : 0});
}

// Every quarter has its row, with the sums of this computer's lines of the quarter; a quarter
// without lines has empty totals.
void scriviTrimestri(bv::Connection& c, const TipoRegistro& t, const PeriodoStampa& p, const QString& computer)
{
    QVariantList valori;
    for (const char* n : t.nomiTrimestri) valori << QString::fromLatin1(n) + QString::number(p.da.year());
    valori << computer << p.da << computer;
    c.exec(u"with n(Numero, Descrizione) as (values (1, ?), (2, ?), (3, ?), (4, ?)) "
           "insert into %1 (NomeComputer, NumeroTrimestre, Data, Descrizione, TotaleImponibile, TotaleImposta, TotaleTrimestre) "
           "select ?, n.Numero, ?, n.Descrizione, l.Imponibile, l.Imposta, l.Totale from n left join "
           "(select TempTrimestreNumero, sum(TotaleImponibile) as Imponibile, sum(TotaleImposta) as Imposta, "
           "sum(Totale) as Totale from %2 where NomeComputer = ? group by TempTrimestreNumero) as l "
           "on l.TempTrimestreNumero = n.Numero order by n.Numero"_s.arg(trimestri(t), nome(t.linee)),
           valori);
}

}  // namespace

QString CompilaRegistroIva(bv::Connection& c, Registro registro, const PeriodoStampa& periodo, const QString& computer)
{
    const TipoRegistro& t = registro == Registro::Acquisti ? kAcquisti : kVendite;
    RegistraImportoRigaRegistro(c);
    bv::Connection::Transaction tx(c);
    for (const QString& tabella : {nome(t.linee), trimestri(t)})
        c.exec(u"delete from %1 where NomeComputer = ?"_s.arg(tabella), {computer});
    for (bool nota : {false, true}) {
        const QString messaggio = senzaConto(c, t, periodo, nota);
        if (!messaggio.isEmpty()) {
            tx.commit();
            return messaggio;
        }
    }
    for (bool nota : {false, true}) scriviLinee(c, t, periodo, nota, computer);
    scriviTrimestri(c, t, periodo, computer);
    tx.commit();
    return {};
}
