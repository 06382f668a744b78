#include "accounting/Bilancio.h"

#include "accounting/Corrispettivi.h"
#include "accounting/Inserimento.h"
#include "accounting/QuoteIva.h"
#include "core/Arithmetic.h"
#include "platform/Connection.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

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

// An account's sum onto its row, the result rounded; the account's first sum makes its row.
void metti(std::vector<Riga>& righe, qint64 conto, double s)
{
    auto r = std::find_if(righe.begin(), righe.end(), [&](const Riga& x) { return x.conto == conto; });
    if (r == righe.end()) righe.push_back({conto, ArrotondaDueDecimali(s)});
    else r->importo = ArrotondaDueDecimali(r->importo + s);
}

// The day receipts of the period summed, from the source the option names; nullopt without any.
// Each settlement period the dates reach counts as the settlement states it (its takings worked
// back per rate once), so a year is the sum of its quarters; a period cut by the dates counts the
// days within them.
std::optional<double> corrispettivi(bv::Connection& c, int opzione, PeriodoIva periodo, const PeriodoStampa& stampa)
{
    std::optional<SommaDenaro> s;
    const int mesi = periodo == PeriodoIva::Mese ? 1 : 3;
    for (QDate inizio = stampa.da; inizio.isValid() && inizio <= stampa.a;) {
        const QDate primo(inizio.year(), (inizio.month() - 1) / mesi * mesi + 1, 1);
        const QDate fine = std::min(primo.addMonths(mesi).addDays(-1), stampa.a);
        const PeriodoStampa parte{inizio, fine, {}, {}};
        for (const auto& [iva, cifre] : CorrispettiviPerAliquota(c, opzione, periodo, parte.limiti())) {
            if (!s) s.emplace();
            s->aggiungi(cifre.imponibile);
        }
        inizio = fine.addDays(1);
    }
    return s ? std::optional<double>(s->arrotondata()) : std::nullopt;
}

// The taxable amounts of one kind of document by account, each document at its own figures; what
// an invoice holds of sales the takings of another settlement period counted is theirs.
QHash<qint64, double> documenti(bv::Connection& c, DocumentiIva tipo, double segno, const QVariantList& limiti,
                                PeriodoIva periodo)
{
    QHash<qint64, double> s;
    for (const QuotaDocumento& q : QuoteIvaPeriodo(c, tipo, limiti, periodo))
        if (q.quota.conto && !q.giaTassata) s[q.quota.conto] += segno * q.quota.imponibile;
    return s;
}

}  // namespace

void CompilaBilancio(bv::Connection& c, const PeriodoStampa& periodo, const QString& computer)
{
    const QVariantList limiti = periodo.limiti();
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from TempBilancio where NomeComputer = ?"_s, {computer});

    std::vector<qint64> piano;
    QSqlQuery conti = c.select(u"select ContabilitaConti.ID from (ContabilitaConti left join ContabilitaRaggruppamenti "
                               "on ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id) "
                               "left join ContabilitaClassi on ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id "
                               "order by ContabilitaClassi.Descrizione, ContabilitaRaggruppamenti.Descrizione, "
                               "ContabilitaConti.Descrizione"_s);
    while (conti.next()) piano.push_back(conti.value(0).toLongLong());

    // Purchases and sales alike at the figures of their VAT registers: purchases count negative,
    // their credit notes positive; sales positive, their credit notes negative.
    const std::pair<DocumentiIva, double> documentiPassi[] = {
        {DocumentiIva::FattureAcquisto, -1}, {DocumentiIva::NoteAcquisto, 1},
        {DocumentiIva::FattureVendita, 1},   {DocumentiIva::NoteVendita, -1}};
    // The cash book's incomings and outgoings (account, amount; the period's two bounds).
    const QString primaNota[] = {
        u"select ContabilitaConti_ID, sum(Entrata) from finanzia where Corrispettivi = 0 and Entrata > 0 "
        "and Data between ? and ? group by ContabilitaConti_ID"_s,
        u"select ContabilitaConti_ID, -sum(Uscita) from finanzia where Corrispettivi = 0 and Uscita > 0 "
        "and Data between ? and ? group by ContabilitaConti_ID"_s,
    };

    std::vector<Riga> righe;
    const auto aggiungi = [&](const QHash<qint64, double>& s) {
        for (qint64 conto : piano) {
            const auto v = s.constFind(conto);
            if (v != s.cend()) metti(righe, conto, *v);
        }
    };
    // Each sale in its own settlement period, whatever the dates asked for.
    const PeriodoIva liquidazione = PeriodoIvaDitta(c);
    for (const auto& [tipo, segno] : documentiPassi) aggiungi(documenti(c, tipo, segno, limiti, liquidazione));
    const QSqlRecord opzioni =
        c.firstRow(u"select TipologiaContabilitaCorrispettivi_Id, conto_ID_Predefinito_su_Corrispettivi from opzioni limit 1"_s);
    if (const auto s = corrispettivi(c, opzioni.value(0).toInt(), liquidazione, periodo))
        righe.push_back({opzioni.value(1).toLongLong(), ArrotondaDueDecimali(*s)});
    for (const QString& sql : primaNota) aggiungi(somme(c, sql, limiti));

    Inserimento riga(c, u"insert into TempBilancio (NomeComputer, ContabilitaConti_ID, TotaleImponibile, DescrizioneData) "
                        "values (?, ?, ?, ?)"_s);
    for (const Riga& r : righe) riga.esegui({computer, r.conto, r.importo, periodo.descrizione()});
    tx.commit();
}
