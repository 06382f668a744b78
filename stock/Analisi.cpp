#include "Analisi.h"

#include "core/Arithmetic.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QDateTime>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Quantity times price less the row's first discount, as the sales rows are valued.
constexpr const char* kNettoCalcolato = "(r.Um * r.ValoreUnitario) - ((r.ValoreUnitario / 100) * r.Sconto) * r.Um";

// A kind of operation of the profit analysis: its rows (alias r), the period's column and its sums.
struct TipoProfitto {
    const char* operazione;
    const char* righe;
    const char* data;
    const char* condizione;
    const char* netto;
    const char* lordo;
    int segno;
    int corrispettivi = 0;  // counted only under this option value (0: always)
};

// Movimenti is read through its (Scarico, Storico, Data) index: Storico, always 0 or 1, is named so
// that the period is one range per value.
const TipoProfitto kProfitti[] = {
    {"Vendita al Banco", "Movimenti r", "r.Data", "r.Scarico = 1 and r.Storico in (0, 1) and r.Fatturato = 0",
     kNettoCalcolato, "r.PrezzoCompleto", +1, 1},
    {"Scontrini fiscali", "RegCassaRighe r join RegCassaTestata t on r.Testata_ID = t.ID", "t.Data", "t.Fiscale = 1",
     kNettoCalcolato, "r.PrezzoCompleto", +1, 2},
    {"Fatture di Acquisto", "Movimenti r", "r.Data", "r.Scarico = 0 and r.Storico in (0, 1)", "r.TotaleImponibile",
     "r.PrezzoCompleto", -1},
    // Invoice rows carried over from a voucher were counted with the voucher's sale.
    {"Fatture di vendita", "fattdett r", "r.Data", "(r.Conto_ID = 0 or r.Conto_ID is null)", kNettoCalcolato,
     "r.ValoreTotale", +1},
    {"Note di Credito", "NotaCreditoRighe r", "r.Data", nullptr, kNettoCalcolato, "r.ValoreTotale", -1},
    {"Note di Credito da Fornitori", "NotaCreditoCaricoRighe r", "r.Data", nullptr, "r.TotaleImponibile",
     "r.ValoreTotale", +1},
};

// A kind of sale of the unsold analysis: its rows (alias r) with their document, the period's column.
struct TipoVendita {
    const char* righe;
    const char* data;
    const char* condizione = nullptr;
};

const TipoVendita kVendite[] = {
    {"Movimenti r", "r.Data", "r.Scarico = 1"},
    {"RegCassaRighe r join RegCassaTestata t on r.Testata_ID = t.ID", "t.Data", "t.Fiscale = 1"},
    {"fattdett r join fattura t on r.NumFatt = t.ID", "t.Data"},
    {"Conti r join TotaliCo t on r.Testata_ID = t.ID", "t.Data"},
    {"DDTRighe r join Ddt t on r.DDT_ID = t.Id", "t.Data"},
    {"Assistenza_Ricambi r join Assistenza t on r.Assistenza_ID = t.ID", "t.DataConsegnaNegozio"},
    {"ContrattiRighe r join ContrattiTestata t on r.Testata_ID = t.Id", "t.Data"},
};

QVariantList periodo(const QDate& da, const QDate& a)
{
    return {bv::dateText(da), bv::dateTimeText(QDateTime(a, QTime(23, 59, 59)))};
}

}  // namespace

int CalcolaProfitti(bv::Connection& c, const QString& computer, const QDate& da, const QDate& a,
                    const FiltriProfitti& filtri)
{
    QString articoli = u"p.annullato = 0"_s;
    QVariantList parametriArticoli;
    for (const auto& [colonna, valore] : {std::pair{"Fornitore_ID", filtri.fornitoreId}, std::pair{"Reparto", filtri.reparto},
                                          std::pair{"marca_id", filtri.marcaId}, std::pair{"categoria_id", filtri.categoriaId}}) {
        if (valore.isNull()) continue;
        articoli += u" and p.%1 = ?"_s.arg(QLatin1String(colonna));
        parametriArticoli << valore;
    }
    const QVariantList date = periodo(da, a);

    bv::Connection::Transaction tx(c);
    c.exec(u"delete from tempProfitti where NomeComputer = ?"_s, {computer});
    const int corrispettivi = c.scalar(u"select TipologiaContabilitaCorrispettivi_Id from opzioni limit 1"_s).toInt();
    bv::Statement inserisci(c, "insert into tempProfitti (NomeComputer, Articolo_Id, TipologiaOperazione, TotaleQuantita,"
                               " TotaleImponibile, TotaleIva, TotaleFinale) values (?, ?, ?, ?, ?, ?, ?)");
    inserisci.testo(1, computer);
    int righe = 0;
    for (const TipoProfitto& k : kProfitti) {
        if (k.corrispettivi != 0 && k.corrispettivi != corrispettivi) continue;
        QString sql = u"select r.Articolo_ID, sum(r.Um), sum(%1), sum(%2) from %3 join prezziar p on p.Id = r.Articolo_ID"
                      " where %4 and %5 >= ? and %5 <= ?"_s.arg(QLatin1String(k.lordo), QLatin1String(k.netto),
                                                               QLatin1String(k.righe), articoli, QLatin1String(k.data));
        if (k.condizione) sql += u" and "_s + QLatin1String(k.condizione);
        sql += u" group by r.Articolo_ID having sum(r.Um) > 0"_s;
        bv::Statement somme(c, sql.toUtf8().constData());
        int i = 1;
        for (const QVariant& v : parametriArticoli) {
            if (v.typeId() == QMetaType::QString) somme.testo(i++, v.toString());
            else somme.intero(i++, v.toLongLong());
        }
        somme.testo(i++, date[0].toString());
        somme.testo(i++, date[1].toString());
        inserisci.testo(3, QString::fromLatin1(k.operazione));
        while (somme.passo()) {
            const double lordo = somme.colDouble(2), netto = somme.colDouble(3);
            inserisci.intero(2, somme.colInt(0));
            inserisci.numero(4, k.segno * somme.colDouble(1));
            inserisci.numero(5, k.segno * ArrotondaDueDecimali(netto));
            inserisci.numero(6, k.segno * ArrotondaDueDecimali(lordo - netto));
            inserisci.numero(7, k.segno * ArrotondaDueDecimali(lordo));
            inserisci.esegui();
            ++righe;
        }
    }
    tx.commit();
    return righe;
}

int CalcolaInvenduto(bv::Connection& c, const QString& computer, const QDate& da, const QDate& a)
{
    const QVariantList date = periodo(da, a);
    // Each kind's sold articles are read once, over the period's rows, and kept apart as a set: an
    // article is unsold when it is in none of them (probing every article's rows instead reads the
    // whole archive a row at a time).
    QString sql = u"insert into TempAnalisiQuantita (NomeComputer, Articolo_ID, Codice, Descrizione, Um)"
                  " select ?, p.Id, p.Codice, p.Descrizione, p.Giacenza from prezziar p where p.annullato = 0"_s;
    QVariantList parametri{computer};
    for (const TipoVendita& k : kVendite) {
        sql += u" and p.Id not in (select r.Articolo_ID from %1 where r.Articolo_ID is not null and %2 >= ? and %2 <= ?%3)"_s.arg(
            QLatin1String(k.righe), QLatin1String(k.data), k.condizione ? u" and "_s + QLatin1String(k.condizione) : QString());
        parametri << date;
    }
    bv::Connection::Transaction tx(c);
    c.exec(u"delete from TempAnalisiQuantita where NomeComputer = ?"_s, {computer});
    const int righe = c.exec(sql, parametri);
    tx.commit();
    return righe;
}
