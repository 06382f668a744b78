#include "accounting/Bilancio.h"

#include "accounting/Corrispettivi.h"
#include "accounting/Inserimento.h"
#include "accounting/RegistriIva.h"
#include "core/Arithmetic.h"
#include "platform/Connection.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// How a step puts an account's sum into its row.
enum class Modo : quint8 {
    Nuova,              // a row of its own, rounded
    Somma,              // onto the account's first row, not rounded
    SommaArrotondata,   // onto the first row, the sum rounded first
    TotaleArrotondato,  // onto the first row, the result rounded
};

struct Passo {
    QString sql;  // account, amount; the period's two bounds
    Modo modo;
};

struct Riga {
    qint64 conto;
    double importo;
};

QHash<qint64, double> somme(bv::Connection& c, const QString& sql, const QVariantList& limiti)
{
    QHash<qint64, double> s;
    QSqlQuery q = c.select(sql, limiti);
    while (q.next())
        if (!q.value(0).isNull()) s.insert(q.value(0).toLongLong(), q.value(1).toDouble());
    return s;
}

void metti(std::vector<Riga>& righe, qint64 conto, double s, Modo modo)
{
    auto r = std::find_if(righe.begin(), righe.end(), [&](const Riga& x) { return x.conto == conto; });
    if (modo == Modo::Nuova || r == righe.end()) {
        righe.push_back({conto, ArrotondaDueDecimali(s)});
        return;
    }
    switch (modo) {
    case Modo::Somma: r->importo += s; break;
    case Modo::SommaArrotondata: r->importo += ArrotondaDueDecimali(s); break;
    case Modo::TotaleArrotondato: r->importo = ArrotondaDueDecimali(r->importo + s); break;
    case Modo::Nuova: break;
    }
}

// The day receipts of the period summed, from the source the option names; nullopt without any.
std::optional<double> corrispettivi(bv::Connection& c, int opzione, const QVariantList& limiti)
{
    QSqlQuery q = c.select(sqlCorrispettivi(opzione), limiti);
    const bool ivati = corrispettiviIvati(opzione);
    std::optional<double> s;
    while (q.next()) {
        // Cash-book receipts include VAT, which is taken out.
        const double v = ivati ? ScorporaPrezzoUnitario(1, q.value(1).toDouble(), q.value(2).toDouble(), 0, 0, 0, 0)
                               : q.value(1).toDouble();
        s = s.value_or(0) + v;
    }
    return s;
}

// A sales row's taxable amount rounded to the cent, as the VAT register and the settlement count it.
QString venditaRiga(const char* righe)
{
    return u"ImportoRigaRegistro(0, 0, 0, %1.Um, %1.ValoreUnitario, %1.Sconto)"_s.arg(QLatin1String(righe));
}

}  // namespace

void CompilaBilancio(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer)
{
    const QVariantList limiti = periodo.limiti();
    RegistraImportoRigaRegistro(c);
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from TempBilancio where NomeComputer = ?"_s, {computer});

    std::vector<qint64> piano;
    QSqlQuery conti = c.select(u"select ContabilitaConti.ID from (ContabilitaConti left join ContabilitaRaggruppamenti "
                               "on ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id) "
                               "left join ContabilitaClassi on ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id "
                               "order by ContabilitaClassi.Descrizione, ContabilitaRaggruppamenti.Descrizione, "
                               "ContabilitaConti.Descrizione"_s);
    while (conti.next()) piano.push_back(conti.value(0).toLongLong());

    const auto documenti = [](const QString& righe, const QString& link, const char* data, const char* tipo,
                              const QString& importo) {
        return u"select %1.ContabilitaConti_ID, sum(%2) from %1 inner join fattura on %1.%3 = fattura.ID "
               "where fattura.%4 between ? and ? and %5 group by %1.ContabilitaConti_ID"_s.arg(righe, importo, link,
                                                                                               QLatin1String(data),
                                                                                               QLatin1String(tipo));
    };
    const Passo documentiPassi[] = {
        {documenti(u"Movimenti"_s, u"Fattura_ID"_s, "DataRegistrazione",
                   "fattura.Carico = 1 and fattura.FattNota = 0 and ifnull(Movimenti.Scarico, 0) = 0",
                   u"-Movimenti.TotaleImponibile"_s),
         Modo::Nuova},
        {documenti(u"NotaCreditoCaricoRighe"_s, u"NotaCredito_ID"_s, "DataRegistrazione",
                   "fattura.Carico = 1 and fattura.FattNota = 1", u"NotaCreditoCaricoRighe.TotaleImponibile"_s),
         Modo::Somma},
        {documenti(u"fattdett"_s, u"NumFatt"_s, "Data", "fattura.Carico = 0 and fattura.FattNota = 0", venditaRiga("fattdett")),
         Modo::Somma},
        {documenti(u"NotaCreditoRighe"_s, u"NotaCredito_ID"_s, "Data", "fattura.Carico = 0 and fattura.FattNota = 1",
                   u"-"_s + venditaRiga("NotaCreditoRighe")),
         Modo::SommaArrotondata},
    };
    const Passo primaNota[] = {
        {u"select ContabilitaConti_ID, sum(Entrata) from finanzia where Corrispettivi = 0 and Entrata > 0 "
         "and Data between ? and ? group by ContabilitaConti_ID"_s,
         Modo::TotaleArrotondato},
        {u"select ContabilitaConti_ID, -sum(Uscita) from finanzia where Corrispettivi = 0 and Uscita > 0 "
         "and Data between ? and ? group by ContabilitaConti_ID"_s,
         Modo::TotaleArrotondato},
    };

    std::vector<Riga> righe;
    const auto passo = [&](const Passo& p) {
        const QHash<qint64, double> s = somme(c, p.sql, limiti);
        for (qint64 conto : piano) {
            const auto v = s.constFind(conto);
            if (v != s.cend()) metti(righe, conto, *v, p.modo);
        }
    };
    for (const Passo& p : documentiPassi) passo(p);
    const QSqlRecord opzioni =
        c.firstRow(u"select TipologiaContabilitaCorrispettivi_Id, conto_ID_Predefinito_su_Corrispettivi from opzioni limit 1"_s);
    if (const auto s = corrispettivi(c, opzioni.value(0).toInt(), limiti))
        righe.push_back({opzioni.value(1).toLongLong(), ArrotondaDueDecimali(*s)});
    for (const Passo& p : primaNota) passo(p);

    Inserimento riga(c, u"insert into TempBilancio (NomeComputer, ContabilitaConti_ID, TotaleImponibile, DescrizioneData) "
                        "values (?, ?, ?, ?)"_s);
    for (const Riga& r : righe) riga.esegui({computer, r.conto, r.importo, periodo.descrizione()});
    tx.commit();
}
