#include "accounting/RegistriIva.h"

#include "accounting/QuoteIva.h"
#include "core/Arithmetic.h"
#include "core/DateText.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <optional>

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
    const char* linee;   // work table of the lines; the quarters' one is named after it
    const char* numero;  // document number and party columns of fattura
    const char* parte;
    const char* etichettaParte;
    std::array<const char*, 4> nomiTrimestri;
    bool annotazione;  // its lines have a note (an invoice's share already taxed with the takings)
};

const TipoRegistro kAcquisti = {
    .carico = 1,
    .data = "DataRegistrazione",
    .fatture = {"Movimenti", "Fattura_ID", "Data Registrazione:"},
    .note = {"NotaCreditoCaricoRighe", "NotaCredito_ID", "Data Registrazione:"},
    .linee = "TempContabilitaRegistroAcquisti",
    .numero = "NumeroCarico",
    .parte = "Fornitore",
    .etichettaParte = "  Fornitore:",
    .nomiTrimestri = {" Primo Trimestre ", " Secondo Trimestre ", " Terzo Trimestre ", " Quarto Trimestre "},
    .annotazione = false,
};

const TipoRegistro kVendite = {
    .carico = 0,
    .data = "Data",
    .fatture = {"fattdett", "NumFatt", "Data:"},
    .note = {"NotaCreditoRighe", "NotaCredito_ID", "Data :"},
    .linee = "TempContabilitaRegistroVendite",
    .numero = "Num",
    .parte = "Cliente",
    .etichettaParte = "  Cliente:",
    .nomiTrimestri = {" Primo Trimestre ", " Secondo Trimestre ", " terzo Trimestre ", " Quarto Trimestre "},
    .annotazione = true,
};

QString nome(const char* s)
{
    return QString::fromLatin1(s);
}

QString trimestri(const TipoRegistro& t)
{
    return nome(t.linee) + u"Trimestre"_s;
}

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

// A stored date's day: the archive's text read directly (the general reader costs more than the
// whole register on a large one), anything else through it.
QDate giornoDi(const QString& data)
{
    if (data.size() >= 10 && data[4] == u'-' && data[7] == u'-') {
        const QDate d(data.left(4).toInt(), data.mid(5, 2).toInt(), data.mid(8, 2).toInt());
        if (d.isValid()) return d;
    }
    return bv::parseDbDateTime(data).date();
}

// The lines of one kind of document: per document, account and rate record, the document's own
// figures (its VAT summary split where its rows are booked); a document's lines keep the order in
// which its rows first name them. The quarter is the one of the document's day in the period's year.
// An invoice's share of sales the takings of another settlement period taxed is registered in
// words on a line of its own, adding nothing to the register's sums (only sales invoices have one).
void scriviLinee(bv::Connection& c, const TipoRegistro& t, const PeriodoStampa& p, PeriodoIva liquidazione, bool nota,
                 const QString& computer)
{
    const DocumentiIva documenti = t.carico ? (nota ? DocumentiIva::NoteAcquisto : DocumentiIva::FattureAcquisto)
                                            : (nota ? DocumentiIva::NoteVendita : DocumentiIva::FattureVendita);
    const double segno = nota ? -1 : 1;
    // The archive's own statement: tens of thousands of lines, where the generic query layer's cost
    // per value would exceed the writing's.
    const QByteArray sql = u"insert into %1 (NomeComputer, Fattura_ID, ContabilitaConti_ID, Iva_ID, TempTrimestreNumero,"
                           " TotaleImponibile, TotaleImposta, Totale%2) values (?, ?, ?, ?, ?, ?, ?, ?%3)"_s
                               .arg(nome(t.linee), t.annotazione ? u", Annotazione"_s : QString(),
                                    t.annotazione ? u", ?"_s : QString())
                               .toUtf8();
    bv::Statement linea(c, sql.constData());
    linea.testo(1, computer);
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    qint64 documento = 0;
    std::optional<qint64> trimestre;
    for (const QuotaDocumento& q : QuoteIvaPeriodo(c, documenti, p.limiti(), liquidazione)) {
        if (q.documento != documento) {
            documento = q.documento;
            const QDate giorno = giornoDi(q.data);
            trimestre = giorno.isValid() && giorno.year() == p.da.year() ? std::optional<qint64>((giorno.month() + 2) / 3)
                                                                           : std::nullopt;
        }
        linea.intero(2, q.documento);
        linea.intero(3, q.quota.conto);
        linea.intero(4, q.quota.codiceIva);
        linea.intero(5, trimestre);
        if (!q.giaTassata) {
            linea.numero(6, segno * q.quota.imponibile);
            linea.numero(7, segno * q.quota.imposta);
            linea.numero(8, ArrotondaDueDecimali(segno * (q.quota.imponibile + q.quota.imposta)));
            if (t.annotazione) linea.nullo(9);
        } else {
            for (int i : {6, 7, 8}) linea.numero(i, 0.0);
            linea.testo(9, u"Già assoggettata a IVA con i corrispettivi: imponibile %1, imposta %2"_s.arg(
                               italiano.toString(q.quota.imponibile, 'f', 2), italiano.toString(q.quota.imposta, 'f', 2)));
        }
        linea.esegui();
    }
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
    // Whatever dates are printed, a document reads as in the register of its own settlement period.
    const PeriodoIva liquidazione = PeriodoIvaDitta(c);
    for (bool nota : {false, true}) scriviLinee(c, t, periodo, liquidazione, nota, computer);
    scriviTrimestri(c, t, periodo, computer);
    tx.commit();
    return {};
}
