#include "FatturazioneDDT.h"

#include "core/Options.h"
#include "documents/Importazioni.h"
#include "documents/Numerazione.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

struct DDT {
    qint64 id = 0;
    QString scelta;
    qint64 cliente = 0;
    QString nome;
    bool clienteInArchivio = false;
    int righe = 0;
};

// The range's transport documents not yet invoiced (of one customer, when given), by customer and
// then in date order.
std::vector<DDT> daFatturare(bv::Connection& c, const RichiestaFatturazioneDDT& r, qint64 cliente = 0)
{
    QString sql = u"select d.Id, d.Numero, d.Data, ifnull(d.Cliente_ID, 0),"
                  " coalesce(nullif(k.NominativoDocumenti, ''), k.NominativoVisualizzato, d.Cliente), k.ID is not null,"
                  " (select count(*) from DDTRighe r where r.DDT_ID = d.Id)"
                  " from Ddt d left join Clienti k on k.ID = d.Cliente_ID"
                  " where d.Fatturato = 0 and d.Data >= ? and d.Data < ?"_s;
    QVariantList p{bv::dateText(r.da), bv::dateText(r.a.addDays(1))};
    if (cliente) {
        sql += u" and d.Cliente_ID = ?"_s;
        p << cliente;
    }
    QSqlQuery q = c.select(sql + u" order by ifnull(d.Cliente_ID, 0), d.Data, d.Numero, d.Id"_s, p);
    std::vector<DDT> v;
    while (q.next())
        v.push_back({q.value(0).toLongLong(), TestoScelta(q.value(1), q.value(2)), q.value(3).toLongLong(),
                     q.value(4).toString(), q.value(5).toBool(), q.value(6).toInt()});
    return v;
}

void scarta(EsitoFatturazioneDDT& e, const DDT& d, const QString& motivo) { e.scartati.push_back({d.scelta, d.nome, motivo}); }

// The customer's name, document terms and the like, as choosing the customer in the editor writes them.
void datiCliente(bv::Connection& c, qint64 fattura, qint64 cliente)
{
    const QVariantMap dati = DatiClienteDocumento(c, int(cliente), opzioneBool(opz::RitenutaAcconto, c));
    QStringList colonne;
    QVariantList p;
    for (auto it = dati.begin(); it != dati.end(); ++it) {
        colonne << it.key() + u" = ?"_s;
        p << it.value();
    }
    p << fattura;
    c.exec(u"update fattura set %1 where ID = ?"_s.arg(colonne.join(u", ")), p);
}

// One customer's invoice, in one immediate transaction: the documents are read again under the
// lock, so those another workstation took meanwhile are left out. False when nothing was left.
bool fatturaCliente(bv::Connection& c, const RichiestaFatturazioneDDT& r, const std::vector<DDT>& visti,
                    EsitoFatturazioneDDT& e)
{
    const TipoDocumento& tipo = fatturaVendita();
    bv::Connection::Transaction tx(c);
    const std::vector<DDT> ora = daFatturare(c, r, visti.front().cliente);
    QSet<qint64> ancora;
    for (const DDT& d : ora) ancora.insert(d.id);
    for (const DDT& d : visti)
        if (!ancora.contains(d.id)) scarta(e, d, u"fatturato nel frattempo da un'altra postazione"_s);
    std::vector<DDT> conRighe;
    for (const DDT& d : ora) {
        if (d.righe > 0) conRighe.push_back(d);
        else scarta(e, d, u"il DDT non ha righe"_s);
    }
    if (conRighe.empty()) return false;

    FatturaDaDDT f;
    f.id = CreaDocumento(c, tipo, {.serie = r.serie, .data = r.data});
    datiCliente(c, f.id, conRighe.front().cliente);
    const ContestoImportazione ctx{.oggi = r.data};
    for (const DDT& d : conRighe) {
        if (ImportaDocumento(c, tipo, importaDDT(), f.id, d.id, ctx) < 0) {
            scarta(e, d, u"fatturato nel frattempo da un'altra postazione"_s);
            continue;
        }
        f.ddt << d.scelta;
    }
    if (f.ddt.isEmpty()) return false;
    // The terms are spread once the total is known: what choosing them in the editor does.
    if (GeneraScadenze(c, tipo, f.id, ModoScadenze::Ricostruisci) == EsitoScadenze::TroppeRate)
        f.avviso = u"la modalità di pagamento prevede più di %1 scadenze: le scadenze non sono state generate"_s.arg(MassimoRate);
    const QSqlRecord t = c.firstRow(u"select Num, SerieFatturazione, TotFattura, Cliente from fattura where ID = ?"_s, {f.id});
    f.numero = t.value(0).toInt();
    f.serie = t.value(1).toString();
    f.totale = t.value(2).toDouble();
    f.cliente = t.value(3).toString().isEmpty() ? conRighe.front().nome : t.value(3).toString();
    tx.commit();
    e.fatture.push_back(f);
    return true;
}

}  // namespace

EsitoFatturazioneDDT FatturaDDT(bv::Connection& c, const RichiestaFatturazioneDDT& r)
{
    EsitoFatturazioneDDT e;
    const std::vector<DDT> tutti = daFatturare(c, r);
    for (size_t i = 0; i < tutti.size();) {
        size_t fine = i;
        while (fine < tutti.size() && tutti[fine].cliente == tutti[i].cliente) ++fine;
        const std::vector<DDT> gruppo(tutti.begin() + qsizetype(i), tutti.begin() + qsizetype(fine));
        i = fine;
        if (!gruppo.front().clienteInArchivio) {
            for (const DDT& d : gruppo) scarta(e, d, u"il cliente del DDT non è in archivio"_s);
            continue;
        }
        // A customer whose invoice the archive refuses is reported; the others are still invoiced.
        const size_t prima = e.scartati.size();
        try {
            fatturaCliente(c, r, gruppo, e);
        } catch (const bv::DbError& err) {
            e.scartati.resize(prima);
            for (const DDT& d : gruppo) scarta(e, d, err.message());
        }
    }
    return e;
}

QString TestoRiepilogoFatturazioneDDT(const EsitoFatturazioneDDT& e, const RichiestaFatturazioneDDT& r)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const QString periodo = u"dal %1 al %2"_s.arg(r.da.toString(u"dd/MM/yyyy"_s), r.a.toString(u"dd/MM/yyyy"_s));
    if (e.fatture.empty() && e.scartati.empty()) return u"Nessun DDT da fatturare %1."_s.arg(periodo);
    QStringList righe;
    righe << u"Fatture create dai DDT %1: %2"_s.arg(periodo).arg(e.fatture.size());
    for (const FatturaDaDDT& f : e.fatture) {
        const QString numero = QString::number(f.numero) + (f.serie.isEmpty() ? QString() : u"/"_s + f.serie);
        righe << QString() << u"Fattura n° %1 - %2 - totale € %3"_s.arg(numero, f.cliente, it.toString(f.totale, 'f', 2))
              << u"    DDT "_s + f.ddt.join(u", "_s);
        if (!f.avviso.isEmpty()) righe << u"    Attenzione: "_s + f.avviso;
    }
    if (!e.scartati.empty()) {
        righe << QString() << u"DDT non fatturati: %1"_s.arg(e.scartati.size());
        for (const DDTNonFatturato& s : e.scartati)
            righe << u"DDT %1 - %2: %3"_s.arg(s.ddt, s.cliente.isEmpty() ? u"senza cliente"_s : s.cliente, s.motivo);
    }
    return righe.join(u'\n');
}
