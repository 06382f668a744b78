#include "CopieArticolo.h"

#include "ArticoliRoutines.h"
#include "core/Arithmetic.h"
#include "core/PrezziArticolo.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/DbError.h"
#include "platform/GuastoArchivio.h"
#include "platform/Prezzi.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One column of a copy and the expression over the source row that fills it.
struct Colonna {
    QString nome;
    QString espressione;
    QVariantList valori;  // bound values of the expression
};

// The columns both copies take from the source: numbers, keys and flags never null, three texts
// never null, the other texts only when they hold something, the expiry only when there is one.
QVector<Colonna> colonneDallaSorgente()
{
    QVector<Colonna> out;
    for (const char* n :
         {"Prezzo", "Sconto", "AliquotaIva", "Iva_Id", "PrezzoCompleto", "PrezzoImposto", "Fornitore_ID",
          "Fornitore_ValoreUnitario", "Fornitore_Sconto1", "Fornitore_Sconto2", "Fornitore_Sconto3", "Fornitore_Sconto4",
          "Fornitore_AliquotaIva", "Fornitore_Iva_id", "PrezzoFornitore", "PercentualeRicarico", "QuaMinima", "NumColli",
          "Peso", "Marca_id", "Categoria_id", "Reparto_id", "ArticoloCorrispondente_ID",
          "ContabilitaContoFattureVendita_ID", "ContabilitaContoNoteCreditoVendita_ID",
          "ContabilitaContoFattureAcquisto_ID", "ContabilitaContoNoteCreditoAcquisto_ID", "annullato", "Ricambio",
          "DaAggiornareWeb"})
        out.push_back({QLatin1String(n), u"ifnull(%1, 0)"_s.arg(QLatin1String(n)), {}});
    for (const char* n : {"Marca", "Categoria", "DescrizioneDettagliata"})
        out.push_back({QLatin1String(n), u"ifnull(%1, '')"_s.arg(QLatin1String(n)), {}});
    for (const char* n : {"Codice", "Descrizione", "Immagine", "Note", "Fornitore", "Reparto", "Scaffale", "TipoColli",
                          "Modello", "Taglia", "Colore", "Barre"})
        out.push_back({QLatin1String(n), u"nullif(%1, '')"_s.arg(QLatin1String(n)), {}});
    out.push_back({u"Scadenza"_s, u"Scadenza"_s, {}});
    // A purchase rate the program gave stays the program's: the copy's follows its own sale rate.
    out.push_back({u"Fornitore_IvaDaVendita"_s, u"Fornitore_IvaDaVendita"_s, {}});
    out.push_back({u"Giacenza"_s, u"ifnull(Giacenza, 0)"_s, {}});
    return out;
}

void sostituisci(QVector<Colonna>& colonne, const QString& nome, const QString& espressione, const QVariantList& valori)
{
    for (Colonna& c : colonne)
        if (c.nome == nome) {
            c.espressione = espressione;
            c.valori = valori;
            return;
        }
}

void togli(QVector<Colonna>& colonne, const QString& nome)
{
    colonne.removeIf([&](const Colonna& c) { return c.nome == nome; });
}

// Inserts the copy in one statement from the source row; its id. Nothing when the source is gone.
qint64 inserisciCopia(bv::Connection& c, qint64 sorgente, QVector<Colonna> colonne)
{
    colonne.push_back({u"DataInserimento"_s, u"?"_s, {bv::dateText(QDate::currentDate())}});
    QStringList nomi, espressioni;
    QVariantList valori;
    for (const Colonna& col : colonne) {
        nomi << col.nome;
        espressioni << col.espressione;
        valori << col.valori;
    }
    valori << sorgente;
    const int scritte = c.exec(u"insert into prezziar (%1) select %2 from prezziar where Id = ?"_s.arg(nomi.join(u", "_s),
                                                                                                  espressioni.join(u", "_s)),
                               valori);
    if (scritte != 1) throw bv::DbError(u"L'articolo da copiare non è più in archivio"_s);
    return c.lastInsertId();
}

void barreAutomatico(bv::Connection& c, qint64 id, int lunghezza)
{
    c.exec(u"update prezziar set Barre = ? where Id = ?"_s, {barreInterno(id, lunghezza), id});
}

// The copy's value of the unique column as stored, with its size and colour.
ValoreUnivoco valoreDellaCopia(bv::Connection& c, qint64 id, const RegolaUnivoca& univoca)
{
    const QString col = colonnaAmmessa(univoca.colonna);
    if (col.isEmpty()) return {};
    const QSqlRecord r =
        c.firstRow(u"select ifnull(%1, ''), ifnull(Taglia, ''), ifnull(Colore, '') from prezziar where Id = ?"_s.arg(col), {id});
    return valoreUnivoco(univoca, r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
}

}  // namespace

qint64 copiaArticolo(bv::Connection& c, qint64 sorgente, const RegoleBarre& regole, bool barreInterno,
                     const RegolaUnivoca& univoca)
{
    QVector<Colonna> colonne = colonneDallaSorgente();
    // The mark keeps the description inside its column.
    sostituisci(colonne, u"Descrizione"_s,
                u"case when Descrizione is null then null when length(Descrizione) < 92 then Descrizione || '(COPIA)'"
                " else Descrizione end"_s,
                {});
    bv::Connection::Transaction t(c);
    const qint64 id = inserisciCopia(c, sorgente, colonne);
    if (regole.automatico && barreInterno) barreAutomatico(c, id, regole.lunghezza);
    // The scanner and the imports find articles by the unique column: the user gives the copy its own.
    if (const ValoreUnivoco v = valoreDellaCopia(c, id, univoca); altroArticolo(c, v, id))
        c.exec(u"update prezziar set %1 = null where Id = ?"_s.arg(colonnaAmmessa(v.colonna)), {id});
    c.exec(u"insert into PrezziarMateriali (Materiale, Materiale_id, Prezziar_id, Quantita)"
           " select Materiale, Materiale_id, ?, Quantita from PrezziarMateriali where Prezziar_id = ? order by Id"_s,
           {id, sorgente});
    t.commit();
    return id;
}

qint64 copiaVariante(bv::Connection& c, qint64 sorgente, const Variante& v, const RegoleBarre& regole,
                     const RegolaUnivoca& univoca)
{
    QVector<Colonna> colonne = colonneDallaSorgente();
    const std::pair<QString, QString> scelte[] = {{u"Taglia"_s, v.taglia}, {u"Colore"_s, v.colore}, {u"Barre"_s, v.barre}};
    for (const auto& [nome, valore] : scelte) {
        if (valore.isEmpty()) togli(colonne, nome);
        else sostituisci(colonne, nome, u"?"_s, {valore});
    }
    sostituisci(colonne, u"Giacenza"_s, u"?"_s, {v.giacenza});
    bv::Connection::Transaction t(c);
    const qint64 id = inserisciCopia(c, sorgente, colonne);
    if (regole.automatico && v.barre.isEmpty()) barreAutomatico(c, id, regole.lunghezza);
    // A variant differs from its siblings by size or colour and has a barcode of its own.
    const ValoreUnivoco valore = valoreDellaCopia(c, id, univoca);
    if (const auto altro = altroArticolo(c, valore, id)) throw CopiaDoppia(valore, *altro);
    t.commit();
    return id;
}

QStringList anomalieArticoli(bv::Connection& c, const QString& condizione, const QVariantList& parametri)
{
    const QString dove = condizione.trimmed().isEmpty() ? QString() : u" where "_s + condizione;
    const auto leggi = [&](const QString& sql, const std::function<void(const QSqlQuery&)>& riga) {
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& p : parametri) q.addBindValue(bv::toDb(p));
        if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
        while (q.next()) riga(q);
    };
    QStringList valori;
    leggi(u"select Codice, Prezzo, PrezzoCompleto, AliquotaIva, Sconto from prezziar"_s + dove + u" order by Descrizione, Id"_s,
          [&](const QSqlQuery& q) {
              const double prezzo = q.value(1).toDouble();
              const double completo = q.value(2).toDouble();
              const double calcolato =
                  completo == 0 ? 0 : ArrotondaDueDecimali(prezzoDaCompleto(completo, q.value(3).toDouble(), q.value(4).toDouble()));
              if (calcolato == ArrotondaDueDecimali(prezzo)) return;
              valori << q.value(0).toString() + u" : "_s + bv::formatMoney(calcolato) + u" diverso da "_s + bv::formatPrice(prezzo);
          });
    // Two articles with one code (and the same size and colour) or one barcode: the second is
    // never found by its code or by the scanner.
    const auto doppi = [&](const QString& chiave, const QString& raggruppa) {
        QStringList righe;
        leggi(u"select %1, count(*), group_concat(Descrizione, ', ') from (select * from prezziar%2 order by Id)"
              " where ifnull(%1, '') <> '' group by %3 having count(*) > 1 order by %1"_s.arg(chiave, dove, raggruppa),
              [&](const QSqlQuery& q) {
                  righe << q.value(0).toString() + u" : "_s + QString::number(q.value(1).toInt()) + u" articoli ("_s +
                               q.value(2).toString() + u')';
              });
        return righe;
    };
    QStringList righe;
    const auto sezione = [&](const QString& titolo, const QStringList& elenco) {
        if (elenco.isEmpty()) return;
        if (!righe.isEmpty()) righe << QString();
        righe << titolo << QString() << elenco;
    };
    sezione(u"Errori valore Unitario"_s, valori);
    sezione(u"Codici usati da più articoli"_s, doppi(u"Codice"_s, u"Codice, ifnull(Taglia, ''), ifnull(Colore, '')"_s));
    sezione(u"Codici a barre usati da più articoli"_s, doppi(u"Barre"_s, u"Barre"_s));
    return righe;
}

QVector<Corrispondente> gruppoCorrispondenze(bv::Connection& c, qint64 articolo)
{
    const qint64 punta =
        c.scalar(u"select ifnull(ArticoloCorrispondente_ID, 0) from prezziar where Id = ?"_s, {articolo}).toLongLong();
    // The union keeps each article once, so a ring of pointers ends; its queue gives the order of the finds.
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    q.prepare(u"with recursive gruppo(Id, Codice, Descrizione, Giacenza, Fornitore, Scaffale) as ("
              " select * from (select Id, Codice, Descrizione, Giacenza, Fornitore, Scaffale from prezziar"
              "  where ArticoloCorrispondente_ID = ? or Id = ? or (? > 0 and (Id = ? or ArticoloCorrispondente_ID = ?))"
              "  order by Id)"
              " union"
              " select p.Id, p.Codice, p.Descrizione, p.Giacenza, p.Fornitore, p.Scaffale"
              "  from gruppo g join prezziar p on p.ArticoloCorrispondente_ID = g.Id)"
              " select Id, Codice, Descrizione, Giacenza, Fornitore, Scaffale from gruppo"_s);
    for (const QVariant& v : QVariantList{articolo, articolo, punta, punta, punta}) q.addBindValue(v);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    QVector<Corrispondente> out;
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                       q.value(4).toString(), q.value(5).toString()});
    return out;
}
