/*
 * Turns a report kind and the caller's context into the request that the dispatcher stores: report
 * file names, main query, subreport queries and parameter. A static table describes the kinds;
 * costruisciReport finds the row, resolves the current record's identifier, and either stops or
 * fills the request from the row's fixed SQL and its optional builder function. Builders write
 * into the same request after the fixed SQL, so what they set wins. The printing options come from
 * the archive through leggiOpzioniStampa and must be in the context beforehand, since they decide
 * file names and one of the parameters.
 */
#include "reports/ReportKindsTable.h"

#include "core/DateText.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/GuastoArchivio.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <array>

namespace {

using tipi::TipoReport;

// Looks a kind up by position in an index built on the first call from both table halves. A code
// without a row keeps a null slot, so callers must test the result. The filling loop does not
// check codes: a new kind above 101 needs a larger array and a wider range test here.
const TipoReport* tipo(int codice)
{
    static const std::array<const TipoReport*, 102> indice = [] {
        std::array<const TipoReport*, 102> a{};
        for (auto parte : {tipi::tipiDa1a50(), tipi::tipiDa51a101()})
            for (const TipoReport& t : parte) a[size_t(t.codice)] = &t;
        return a;
    }();
    return codice >= 1 && codice <= 101 ? indice[size_t(codice)] : nullptr;
}

// The decimal text of an identifier, 0 for none. The identifier comes from the archive's own
// integer key, so it is a number; anything else reads as 0 and selects nothing.
QString testoId(const std::optional<QVariant>& id)
{
    if (!id || id->isNull()) return QStringLiteral("0");
    return QString::number(id->toLongLong());
}

// The fixed SQL with its {id} and {pc} put in, in one pass so nothing put in is read again.
QString espandi(const char* modello, const QString& id, const QString& computer)
{
    const QString m = QString::fromUtf8(modello);
    QString out;
    out.reserve(m.size() + 32);
    for (qsizetype i = 0; i < m.size();) {
        // Near the end of the text mid returns fewer than four characters, so the comparison
        // simply fails and the rest is copied one character at a time. With id 12, "Id={id}"
        // becomes "Id=12". The id needs no escaping because testoId yields only a decimal number;
        // the computer name is text and goes through RaddoppiaApici.
        if (m.mid(i, 4) == QLatin1String("{id}")) {
            out += id;
            i += 4;
        } else if (m.mid(i, 4) == QLatin1String("{pc}")) {
            out += RaddoppiaApici(computer);
            i += 4;
        } else {
            out += m[i++];
        }
    }
    return out;
}

// A key or number typed or chosen on the requesting form, checked before it reaches the SQL.
QString numeroControllato(const QVariant& valore, const QString& cosa, int minimo, int massimo)
{
    // Nine digits at most keep the number inside an int. The pattern is also what separates a real
    // 0 from text that toInt cannot read, which gives 0 as well. A sign or an empty text does not
    // match and ends in the exception.
    static const QRegularExpression cifre(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    const QString testo = valore.toString();
    const int n = testo.trimmed().toInt();
    if (!cifre.match(testo).hasMatch() || n < minimo || n > massimo)
        throw bv::ConvertError(QStringLiteral("'%1' non è un valore valido per %2").arg(testo, cosa));
    // The number is written out afresh instead of passing the typed text on, so " 007 " reaches
    // the SQL as 7.
    return QString::number(n);
}

QString lan(const QString& base)
{
    return base + QStringLiteral("Lan.rpt");
}

// Builds the names in two steps: the print options first alter the base name, then the kind's
// naming rule adds the endings. A base "Abc" under RigaIvato with DocumentiRigaIvato off gives
// "AbcNoRigaIva.rpt" and "AbcNoRigaIvaLan.rpt" when both orientations exist.
void nomiFile(const TipoReport& t, const OpzioniStampa& o, RichiestaReport& r)
{
    QString base = QString::fromLatin1(t.nome);
    switch (t.variante) {
    case tipi::Variante::Nessuna: break;
    case tipi::Variante::RigaIvato:
        if (!o.DocumentiRigaIvato) base += QStringLiteral("NoRigaIva");
        break;
    case tipi::Variante::Preventivo:
        if (!o.PrezzoPreventivo) {
            // These two names are fixed and leave at once, because the 2 follows "Lan" and the
            // common rule would give "Preventivi2Lan.rpt". DocumentiRigaIvato has no effect in
            // this case.
            r.nomeReport = QStringLiteral("Preventivi2.rpt");
            r.nomeReportLandscape = QStringLiteral("PreventiviLan2.rpt");
            return;
        }
        if (!o.DocumentiRigaIvato) base += QStringLiteral("NoRigaIva");
        break;
    case tipi::Variante::PrezzoOrdini:
        if (!o.PrezzoOrdini) base += QStringLiteral("NoPrezzo");
        break;
    case tipi::Variante::EtichettePiccole:
        // The table holds the name of the small labels, and the other file has the same name
        // without that ending. The last seven characters are cut without a check, so a kind with
        // this variant must have a name ending in "Piccole".
        if (!o.EtichettePiccole) base.chop(int(qstrlen("Piccole")));
        break;
    }
    switch (t.nomi) {
    case tipi::Nomi::Ritratto:
        r.nomeReport = base + QStringLiteral(".rpt");
        r.nomeReportLandscape = lan(base);
        break;
    // nomeReport stays empty here, and the dispatcher then stores a null NomeReport.
    case tipi::Nomi::SoloLandscape: r.nomeReportLandscape = lan(base); break;
    case tipi::Nomi::Etichetta: r.nomeReport = r.nomeReportLandscape = base + QStringLiteral(".rpt"); break;
    }
}

// The period of counter unloadings: the history tab's while a list shown from it asks, else today.
void scarico(const ContestoStampa& c, RichiestaReport& r, const char* selezione)
{
    const QString da = c.modalitaStorico ? DataSql(c.storicoDa) : DataSql(c.oggi);
    const QString a = c.modalitaStorico ? DataSqlFineGiorno(c.storicoA) : DataSqlFineGiorno(c.oggi);
    // `selezione` brings its own where and must end with the open comparison ">= ", since the
    // start date is appended directly after it.
    r.query = QStringLiteral(
                  "SELECT Movimenti.Data, Movimenti.Codice, Movimenti.Descrizione, prezziar.Taglia, prezziar.Colore, "
                  "Personale.Personale, Movimenti.Um, Movimenti.ValoreUnitario, Movimenti.Sconto, "
                  "Movimenti.TotaleImponibile, Movimenti.PrezzoCompleto "
                  "FROM (Movimenti LEFT JOIN prezziar ON Movimenti.Articolo_Id = prezziar.Id) "
                  "LEFT JOIN Personale ON Movimenti.Personale_ID = Personale.Id") +
              QString::fromLatin1(selezione) + da + QStringLiteral(" and Movimenti.Data <=") + a +
              QStringLiteral(" ORDER BY Movimenti.Data");
}

// Kinds 84 and 85: each condition opens with " where " or " and ", as it comes.
class Condizioni {
public:
    // Keeps a reference and appends to the caller's string, which must outlive this object and
    // must not already contain a where clause.
    explicit Condizioni(QString& sql) : m_sql(sql) {}
    void aggiungi(const QString& condizione)
    {
        m_sql += m_prima ? QStringLiteral(" where ") : QStringLiteral(" and ");
        m_sql += condizione;
        m_prima = false;
    }

private:
    QString& m_sql;
    bool m_prima = true;
};

// The SQL pieces that differ between customers and suppliers. They are filled by position and all
// have the same type, so two swapped pieces would still compile. The conditions carry no where or
// and of their own, because Condizioni supplies it.
struct PezziSituazione {
    const char* selectFrom;
    const char* parte;          // " where Clienti.ID="
    const char* documentiDa;    // " fattura.Data>="
    const char* documentiA;     // "\tfattura.Data <="
    const char* ordine;
    const char* movimentiParte;
    const char* movimentiDa;
    const char* movimentiA;
};

// Builds the invoice list as the main query and the money movements as the first subreport. Both
// get the same party and period, so the two parts of the report cover the same selection. A blank
// field adds no condition: with no party chosen, every party is included.
void situazione(const ContestoStampa& c, RichiestaReport& r, const PezziSituazione& p)
{
    const CampiModuloStampa& f = c.campi;
    // A blank choice must be recognised before numeroControllato, which would reject the empty
    // text with an exception instead of leaving the filter out.
    const bool parte = f.parte.isValid() && !f.parte.isNull() && !f.parte.toString().isEmpty();
    const QString id = parte ? numeroControllato(f.parte, QStringLiteral("l'anagrafica"), 0, 999999999) : QString();
    const bool da = campoDataPieno(f.maskDa), a = campoDataPieno(f.maskA);
    const QString dataDa = da ? DataSql(f.maskDa) : QString();
    const QString dataA = a ? DataSqlFineGiorno(f.maskA) : QString();

    QString q = QString::fromLatin1(p.selectFrom);
    {
        // With only the end date filled in, the first two calls are skipped and the end date's
        // condition is the one that opens with " where ". The block ends before the ordering is
        // appended, as conditions cannot follow it.
        Condizioni w(q);
        if (parte) w.aggiungi(QString::fromLatin1(p.parte) + id);
        if (da) w.aggiungi(QString::fromLatin1(p.documentiDa) + dataDa);
        if (a) w.aggiungi(QString::fromLatin1(p.documentiA) + dataA);
    }
    q += QString::fromLatin1(p.ordine);
    r.query = q;

    QString s = QStringLiteral(
        "SELECT finanzia.Data, finanzia.Operazione, finanzia.Entrata, finanzia.Uscita, finanzia.Cliente_id, "
        "finanzia.Fornitore_id, ModPagamento.Descrizione AS ModPagamento FROM finanzia LEFT JOIN ModPagamento ON "
        "finanzia.ModPagamento_Id = ModPagamento.id");
    {
        Condizioni w(s);
        if (parte) w.aggiungi(QString::fromLatin1(p.movimentiParte) + id);
        if (da) w.aggiungi(QString::fromLatin1(p.movimentiDa) + dataDa);
        if (a) w.aggiungi(QString::fromLatin1(p.movimentiA) + dataA);
    }
    s += QStringLiteral(" order by finanzia.Data");
    r.sottoreport[0] = s;
}

// Month and year are required: an empty or out-of-range value throws from numeroControllato and no
// request is built. The bank is checked only when the report is per bank, so the monthly report
// works without one.
void primaNota(const ContestoStampa& c, RichiestaReport& r, bool perBanca)
{
    const CampiModuloStampa& f = c.campi;
    QString q = QStringLiteral(BV_PRIMA_NOTA " where Month(Finanzia.Data)=") +
                numeroControllato(f.mese, QStringLiteral("il mese"), 1, 12) +
                QStringLiteral(" and Year(Finanzia.Data)= ") +
                numeroControllato(f.anno, QStringLiteral("l'anno"), 1, 9999);
    if (perBanca) {
        q += QStringLiteral(" and Finanzia.Banca_ID=") + numeroControllato(f.banca, QStringLiteral("la banca"), 0, 999999999);
        q += QStringLiteral(" ORDER BY finanzia.Data, finanzia.Operazione");
    } else {
        q += QStringLiteral(BV_ORDINE_PRIMA_NOTA);
    }
    r.query = q;
}

// The purchase and sales registers. `tabella` is the work table, its quarters in `tabella`Trimestre;
// `colonne` are the document's columns (%1 stands for the work table), `data` the field the period
// reads. The quarter rows are joined by number and computer: every workstation keeps its own quarters.
void registro(const ContestoStampa& c, RichiestaReport& r, const char* tabella, const char* colonne,
              const char* data, const char* ordine)
{
    const QString campo = QStringLiteral("fattura.") + QLatin1String(data);
    // The work table's name replaces each %1 before the computer name and the dates are appended,
    // so a percent sign in the computer name cannot be taken for a placeholder. For purchases,
    // "%1Trimestre" becomes "TempContabilitaRegistroAcquistiTrimestre". `colonne` must end with a
    // comma, because the quarter columns follow it directly.
    const QString q =
        (QStringLiteral("SELECT Iva.ID AS Iva_ID, Iva.Descrizione AS IVA_Descrizione, ") + QLatin1String(colonne) +
         QStringLiteral(
             "%1Trimestre.TotaleImponibile AS TrimestreImponibile, %1Trimestre.TotaleImposta AS TrimestreImposta, "
             "%1Trimestre.TotaleTrimestre AS TrimestreTotale, %1Trimestre.NumeroTrimestre, %1Trimestre.Data AS "
             "TrimestreData, %1Trimestre.Descrizione AS TrimestreDescrizione, "
             "ContabilitaConti.Descrizione as Conto, ContabilitaRaggruppamenti.Descrizione as Raggruppamento, "
             "ContabilitaClassi.Descrizione as Classe "
             " FROM %1Trimestre INNER JOIN (((%1 INNER JOIN "
             "(fattura LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.id) ON "
             "%1.Fattura_ID = fattura.ID) LEFT JOIN Iva ON %1.Iva_ID = Iva.ID) LEFT JOIN ((ContabilitaConti LEFT JOIN "
             "ContabilitaRaggruppamenti ON ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id) LEFT JOIN "
             "ContabilitaClassi ON ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id) ON "
             "%1.ContabilitaConti_ID = ContabilitaConti.ID) ON %1Trimestre.NumeroTrimestre = %1.TempTrimestreNumero"
             " AND %1Trimestre.NomeComputer = %1.NomeComputer where %1.NomeComputer = '"))
            .arg(QLatin1String(tabella)) +
        RaddoppiaApici(c.nomeComputer) + QStringLiteral("' and ") + campo + QStringLiteral(" >= ") +
        DataSql(c.campi.maskDa) + QStringLiteral(" and ") + campo + QStringLiteral(" <= ") +
        DataSqlFineGiorno(c.campi.maskA) + QLatin1String(ordine);
    // The main report and its three subreports all receive the same text, so a change to the
    // columns or the filter reaches all four.
    r.query = r.sottoreport[0] = r.sottoreport[1] = r.sottoreport[2] = q;
}

}  // namespace

namespace tipi {

void scaricoGiorno(const ContestoStampa& c, RichiestaReport& r)
{
    scarico(c, r, " Where Scarico = true and Movimenti.Data >= ");
}

// Differs from scaricoGiorno only in leaving out the movements marked Storico.
void scaricoGiornoAttivi(const ContestoStampa& c, RichiestaReport& r)
{
    scarico(c, r, " Where Scarico = true and Storico=false and Movimenti.Data >= ");
}

// The period is read on the registration date, while the sales register uses the document date.
void registroAcquisti(const ContestoStampa& c, RichiestaReport& r)
{
    registro(c, r, "TempContabilitaRegistroAcquisti",
             "fattura.NumeroCarico, fattura.Data AS FatturaData, ModPagamento.Descrizione AS ModPagamento, "
             "fattura.ProgressivoCarico, fattura.DataRegistrazione, fattura.FattNota, fattura.ID AS IdentificativoFattura, "
             "%1.TotaleImponibile, %1.TotaleImposta, %1.Totale, fattura.Fornitore, ",
             "DataRegistrazione", " Order by fattura.ProgressivoCarico,fattura.DataRegistrazione");
}

void registroVendite(const ContestoStampa& c, RichiestaReport& r)
{
    registro(c, r, "TempContabilitaRegistroVendite",
             "fattura.Num, fattura.SerieFatturazione, fattura.Data AS FatturaData, fattura.Cliente, "
             "ModPagamento.Descrizione AS ModPagamento, fattura.FattNota, fattura.ID AS IdentificativoFattura, "
             "%1.TotaleImponibile, %1.TotaleImposta, %1.Totale, %1.Annotazione, ",
             "Data", " Order by fattura.num,fattura.Data");
}

// The right join keeps customers without invoices, but only while no date is given: their invoice
// date is null, so either date condition drops them.
void situazioneClienti(const ContestoStampa& c, RichiestaReport& r)
{
    situazione(c, r,
               {"SELECT Clienti.NominativoDocumenti AS Cliente, Clienti.Citta, fattura.Data, fattura.Num, "
                "fattura.SerieFatturazione, fattura.FattNota, ModPagamento.Descrizione AS ModPagamento, "
                "fattura.TotImponibile, fattura.TotImposta, fattura.TotFattura "
                "FROM (fattura LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.id) "
                "RIGHT JOIN Clienti ON fattura.Cliente_ID = Clienti.Id ",
                "Clienti.ID=", " fattura.Data>=", "\tfattura.Data <=", " ORDER BY Clienti.NominativoDocumenti,fattura.Data",
                "Finanzia.Cliente_id=", " finanzia.Data>=", "\tfinanzia.Data <="});
}

// Invoices are filtered and sorted by registration date here, not by fattura.Data as for
// customers; the movements still use finanzia.Data.
void situazioneFornitori(const ContestoStampa& c, RichiestaReport& r)
{
    situazione(c, r,
               {"SELECT Fornitor.Fornitore, Fornitor.Comune, fattura.DataRegistrazione, fattura.NumeroCarico, "
                "fattura.ProgressivoCarico, fattura.FattNota, ModPagamento.Descrizione AS ModPagamento, "
                "fattura.TotImponibile, fattura.TotImposta, fattura.TotFattura "
                "FROM (fattura LEFT JOIN ModPagamento ON fattura.ModPagamento_Id = ModPagamento.id) "
                "RIGHT JOIN Fornitor ON fattura.Fornitore_ID = Fornitor.Id ",
                "Fornitor.ID=", " fattura.DataRegistrazione>=", " fattura.DataRegistrazione <=",
                " ORDER BY Fornitor.Fornitore,fattura.DataRegistrazione", "finanzia.Fornitore_id=", " finanzia.Data >=",
                " finanzia.Data <="});
}

void primaNotaMese(const ContestoStampa& c, RichiestaReport& r)
{
    primaNota(c, r, false);
}

void primaNotaBanca(const ContestoStampa& c, RichiestaReport& r)
{
    primaNota(c, r, true);
}

}  // namespace tipi

// Tells a filled date field from an empty input mask. "__/__/____" and blanks around the slashes
// count as empty, but one other character is enough: "1_/__/____" counts as filled and goes on to
// the date conversion. It does not check that the date is valid.
bool campoDataPieno(const QString& testo)
{
    for (QChar ch : testo)
        if (ch != QLatin1Char('/') && ch != QLatin1Char('_') && !ch.isSpace()) return true;
    return false;
}

// The dispatcher stores this in PresenzaTestata. A kind not listed gets true, so a new report
// without a heading must be added here.
bool presenzaTestata(int codice)
{
    switch (codice) {
    case 13: case 14: case 15: case 18: case 23: case 26: case 38: case 40: case 41: case 48: case 94: return false;
    default: return true;
    }
}

OpzioniStampa leggiOpzioniStampa(bv::Connection& c)
{
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    // The values are read below by position, so the column list and the indexes must change
    // together.
    if (!q.exec(QStringLiteral("select StampanteDefault, DocumentiRigaIvato, PrezzoPreventivo, PrezzoOrdini, "
                               "EtichettePiccole, SaldoInizialePrimaNota, TipoEsportazione from opzioni limit 1")))
        throw bv::DbError(bv::erroreArchivio(q.lastError()));
    OpzioniStampa o;
    // With no row in opzioni the structure keeps its defaults, and a null column reads as off or
    // 0. Only a failed query throws.
    if (q.next()) {
        o.StampanteDefault = q.value(0).toInt() != 0;
        o.DocumentiRigaIvato = q.value(1).toInt() != 0;
        o.PrezzoPreventivo = q.value(2).toInt() != 0;
        o.PrezzoOrdini = q.value(3).toInt() != 0;
        o.EtichettePiccole = q.value(4).toInt() != 0;
        o.SaldoInizialePrimaNota = q.value(5).toDouble();
        o.TipoEsportazione = q.value(6).toInt();
    }
    return o;
}

RichiestaReport costruisciReport(int codice, const ContestoStampa& c)
{
    RichiestaReport r;
    const TipoReport* t = tipo(codice);
    // An unknown kind returns the request as constructed, with no file names or queries filled in.
    if (!t) return r;

    std::optional<QVariant> id;
    if (t->idDa) {
        id = c.idCorrente ? c.idCorrente(QString::fromLatin1(t->idDa)) : std::nullopt;
        // Vuota asks only for a current record, so a record whose Id is null passes and reads as
        // 0. The other checks also refuse a null Id. With Nessuna the report goes on even without
        // a record, again with 0.
        const bool manca = t->verifica == tipi::Verifica::Vuota ? !id : (!id || id->isNull());
        if (t->verifica != tipi::Verifica::Nessuna && manca) {
            // A stopped request makes the dispatcher delete this computer's old row, store no new
            // one and start no runner.
            r.ferma = true;
            return r;
        }
    }

    nomiFile(*t, c.opzioni, r);
    r.filtro = t->filtro;
    const QString testo = testoId(id);
    // The caller's query comes first, so a fixed query in the table row would replace it.
    if (t->parametro == tipi::Parametro::Grafico) r.query = c.queryStampa;
    if (t->query) r.query = espandi(t->query, testo, c.nomeComputer);
    if (t->sub1) r.sottoreport[0] = espandi(t->sub1, testo, c.nomeComputer);
    if (t->sub2) r.sottoreport[1] = espandi(t->sub2, testo, c.nomeComputer);
    // Runs after the fixed texts so that the builder can replace them. It is also the only step
    // here that can fill the third subreport.
    if (t->costruisci) t->costruisci(c, r);

    switch (t->parametro) {
    case tipi::Parametro::Nessuno: break;
    case tipi::Parametro::Grafico: r.parametro = c.parametroStampa; break;
    // Fifteen significant digits bring back a decimal amount without binary residue: 1234.56 stays
    // "1234.56". QString::number writes a decimal point whatever the system's locale, while
    // SaldoCampo passes the form's own value on unchanged.
    case tipi::Parametro::SaldoOpzione: r.parametro = QString::number(c.opzioni.SaldoInizialePrimaNota, 'g', 15); break;
    case tipi::Parametro::SaldoCampo: r.parametro = c.campi.saldoIniziale; break;
    }
    return r;
}
