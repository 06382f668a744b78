#include "accounting/RegistriIva.h"

#include "accounting/Inserimento.h"
#include "core/Arithmetic.h"
#include "core/DateText.h"
#include "platform/Connection.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What the two registers differ in.
struct TipoRegistro {
    int carico;
    const char* data;          // the date that selects the period and the quarter
    const char* righe;         // invoice rows and their link
    const char* link;
    const char* righeNota;     // credit-note rows and their link
    const char* linkNota;
    int sconti;                // discounts applied, from Sconto on
    const char* linee;         // work tables
    const char* trimestri;
    const char* etichettaData;      // the missing-account lines, invoices and credit notes
    const char* etichettaDataNota;
    const char* numero;        // document number and party columns of fattura
    const char* parte;
    const char* etichettaParte;
    std::array<const char*, 4> nomiTrimestri;
};

const TipoRegistro kAcquisti = {
    .carico = 1,
    .data = "DataRegistrazione",
    .righe = "Movimenti",
    .link = "Fattura_ID",
    .righeNota = "NotaCreditoCaricoRighe",
    .linkNota = "NotaCredito_ID",
    .sconti = 4,
    .linee = "TempContabilitaRegistroAcquisti",
    .trimestri = "TempContabilitaRegistroAcquistiTrimestre",
    .etichettaData = "Data Registrazione:",
    .etichettaDataNota = "Data Registrazione:",
    .numero = "NumeroCarico",
    .parte = "Fornitore",
    .etichettaParte = "  Fornitore:",
    .nomiTrimestri = {" Primo Trimestre ", " Secondo Trimestre ", " Terzo Trimestre ", " Quarto Trimestre "},
};

const TipoRegistro kVendite = {
    .carico = 0,
    .data = "Data",
    .righe = "fattdett",
    .link = "NumFatt",
    .righeNota = "NotaCreditoRighe",
    .linkNota = "NotaCredito_ID",
    .sconti = 1,
    .linee = "TempContabilitaRegistroVendite",
    .trimestri = "TempContabilitaRegistroVenditeTrimestre",
    .etichettaData = "Data:",
    .etichettaDataNota = "Data :",
    .numero = "Num",
    .parte = "Cliente",
    .etichettaParte = "  Cliente:",
    .nomiTrimestri = {" Primo Trimestre ", " Secondo Trimestre ", " terzo Trimestre ", " Quarto Trimestre "},
};

QString nome(const char* s)
{
    return QString::fromLatin1(s);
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
    const QString righe = nome(nota ? t.righeNota : t.righe);
    QSqlQuery q = c.select(u"select fattura.%1, fattura.%2, fattura.%3 from %4 inner join fattura on %4.%5 = fattura.ID "
                           "where fattura.%1 between ? and ? and ifnull(%4.ContabilitaConti_ID, 0) = 0 "
                           "and fattura.Carico = ? and fattura.FattNota = ? order by fattura.ID"_s.arg(
                               nome(t.data), nome(t.numero), nome(t.parte), righe, nome(nota ? t.linkNota : t.link)),
                           p.limiti() + QVariantList{t.carico, nota ? 1 : 0});
    QStringList linee;
    int oltre = 0;
    while (q.next()) {
        if (linee.size() == kMaxRigheSenzaConto) {
            ++oltre;
            continue;
        }
        linee << QString::fromLatin1(nota ? t.etichettaDataNota : t.etichettaData) + testoData(q.value(0)) +
                     u"  Numero:"_s + q.value(1).toString() + QString::fromLatin1(t.etichettaParte) + q.value(2).toString();
    }
    if (linee.isEmpty()) return {};
    if (oltre) linee << u"... e altre %1 righe"_s.arg(oltre);
    return (nota ? u"Le seguenti Note di Credito hanno alcune righe senza collegato il conto di riferimento ! "_s
                 : u"Le seguenti fatture hanno alcune righe senza collegato il conto di riferimento ! "_s) +
           u"Prego verificare e correggere prima di andare avanti:\n"_s + linee.join(u'\n') + u'\n';
}

struct Linea {
    qint64 fattura;
    qint64 conto;
    qint64 iva;
    int trimestre;
    double imponibile = 0, imposta = 0, totale = 0;
};

// One row of a line: its taxable amount, VAT and total, each step rounded as the register
// prints it. A sales credit note adds the VAT to the amount before rounding the total.
void aggiungiRiga(Linea& l, const QSqlQuery& q, int sconti, bool ivaNonArrotondataNelTotale)
{
    double importo = q.value(4).toDouble() * q.value(5).toDouble();
    for (int i = 0; i < sconti; ++i) {
        const double s = q.value(7 + i).toDouble();
        if (s > 0) importo = importo - s * importo / 100;
    }
    l.imponibile += ArrotondaDueDecimali(importo);
    const double aliquota = q.value(6).toDouble();
    if (aliquota > 0 && importo > 0) {
        const double iva = ArrotondaDueDecimali(aliquota * importo / 100);
        importo = ivaNonArrotondataNelTotale ? importo + aliquota * importo / 100 : importo + iva;
        l.imposta += iva;
    }
    l.totale += ArrotondaDueDecimali(importo);
}

// The lines of one kind of document: one joined read of every row of the period's documents.
void scriviLinee(bv::Connection& c, const TipoRegistro& t, const PeriodoStampa& p, bool nota, const QString& computer,
                 std::array<Linea, 4>& trimestri)
{
    const QString righe = nome(nota ? t.righeNota : t.righe);
    QStringList sconti;
    for (int i = 0; i < t.sconti; ++i) sconti << righe + u'.' + QLatin1String(kSconti[i]);
    QSqlQuery q = c.select(u"select fattura.ID, fattura.%1, %2.ContabilitaConti_ID, %2.Iva_ID, %2.Um, %2.ValoreUnitario, "
                           "%2.AliquotaIva, %3 from %2 inner join fattura on %2.%4 = fattura.ID "
                           "where fattura.%1 between ? and ? and fattura.Carico = ? and fattura.FattNota = ? "
                           "and ifnull(%2.Iva_ID, 0) <> 0 order by fattura.ID, %2.rowid"_s.arg(nome(t.data), righe, sconti.join(u", "_s),
                                                                                    nome(nota ? t.linkNota : t.link)),
                           p.limiti() + QVariantList{t.carico, nota ? 1 : 0});
    Inserimento linea(c, u"insert into %1 (NomeComputer, Fattura_ID, ContabilitaConti_ID, Iva_ID, TempTrimestreNumero, "
                         "TotaleImponibile, TotaleImposta, Totale) values (?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(nome(t.linee)));
    const double segno = nota ? -1 : 1;
    std::vector<Linea> documento;
    const auto chiudi = [&] {
        for (const Linea& l : documento) {
            linea.esegui({computer, l.fattura, l.conto, l.iva, l.trimestre ? QVariant(l.trimestre) : QVariant(),
                          segno * l.imponibile, segno * l.imposta, segno * l.totale});
            if (l.trimestre) {
                Linea& tr = trimestri[size_t(l.trimestre - 1)];
                tr.trimestre = l.trimestre;
                tr.imponibile += segno * l.imponibile;
                tr.imposta += segno * l.imposta;
                tr.totale += segno * l.totale;
            }
        }
        documento.clear();
    };
    const bool ivaNelTotale = nota && t.carico == 0;
    while (q.next()) {
        const qint64 fattura = q.value(0).toLongLong();
        if (!documento.empty() && documento.front().fattura != fattura) chiudi();
        const qint64 conto = q.value(2).toLongLong();
        const qint64 iva = q.value(3).toLongLong();
        auto l = std::find_if(documento.begin(), documento.end(), [&](const Linea& x) { return x.conto == conto && x.iva == iva; });
        if (l == documento.end()) {
            const QDate data = bv::parseDbDateTime(q.value(1)).date();
            documento.push_back({fattura, conto, iva, trimestreDi(data, p.da.year())});
            l = documento.end() - 1;
        }
        aggiungiRiga(*l, q, t.sconti, ivaNelTotale);
    }
    chiudi();
}

}  // namespace

int trimestreDi(const QDate& data, int anno)
{
    if (!data.isValid() || data.year() != anno) return 0;
    return (data.month() - 1) / 3 + 1;
}

QString CompilaRegistroIva(bv::Connection& c, Registro registro, const PeriodoStampa& periodo, const QString& computer)
{
    const TipoRegistro& t = registro == Registro::Acquisti ? kAcquisti : kVendite;
    bv::Connection::Transaction tx(c, bv::Connection::Transaction::Kind::Immediate);
    for (const char* tabella : {t.linee, t.trimestri})
        c.exec(u"delete from %1 where NomeComputer = ?"_s.arg(nome(tabella)), {computer});
    for (bool nota : {false, true}) {
        const QString messaggio = senzaConto(c, t, periodo, nota);
        if (!messaggio.isEmpty()) {
            tx.commit();
            return messaggio;
        }
    }
    std::array<Linea, 4> trimestri{};
    scriviLinee(c, t, periodo, false, computer, trimestri);
    scriviLinee(c, t, periodo, true, computer, trimestri);
    // Every quarter has its row; one without lines has empty totals.
    Inserimento riga(c, u"insert into %1 (NomeComputer, NumeroTrimestre, Data, Descrizione, TotaleImponibile, TotaleImposta, "
                        "TotaleTrimestre) values (?, ?, ?, ?, ?, ?, ?)"_s.arg(nome(t.trimestri)));
    for (int n = 1; n <= 4; ++n) {
        const Linea& tr = trimestri[size_t(n - 1)];
        const auto importo = [&](double v) { return tr.trimestre ? QVariant(v) : QVariant(); };
        riga.esegui({computer, n, periodo.da, QString::fromLatin1(t.nomiTrimestri[size_t(n - 1)]) +
                                                  QString::number(periodo.da.year()),
                     importo(tr.imponibile), importo(tr.imposta), importo(tr.totale)});
    }
    tx.commit();
    return {};
}
