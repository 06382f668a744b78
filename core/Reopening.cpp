#include "Reopening.h"

#include "DataModule.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <initializer_list>

bool SospendiRiapertura = false;

namespace {

using Member = bv::Dataset* Tform_DB::*;
#define Q(n) &Tform_DB::n

const Member kCloseOrder[] = {
    Q(Table1), Q(Table2), Q(Table3), Q(Table4), Q(Table5), Q(Table7), Q(Table8), Q(Table9), Q(Table11), Q(Table12),
    Q(Table13), Q(Table14), Q(Table15), Q(Table16), Q(TableOpzioni), Q(TableIva), Q(TableFatturaAllegati),
    Q(TableNotaCredito), Q(TableModPaga), Q(TableNCRighe), Q(TableColli), Q(TableDDTRighe), Q(TableDDTFattura),
    Q(TableFatturaDDTRighe), Q(TableFatturaScadenze), Q(TableMovimentiCarico), Q(TableMovimentiScarico),
    Q(TableNotaCreditoFornitoriResiRighe), Q(TableResiNotaCreditoFornitori), Q(TablePersonale), Q(TableVettore),
    Q(TableProvince), Q(TableRegioni), Q(TableModelli), Q(TableReparti), Q(TablegiacenzePuntiVendita),
    Q(TableMovimentiCaricoTestata), Q(TableOrdiniRighe), Q(TableOrdiniTestata), Q(TablePorto), Q(TableAspetto),
    Q(TableCategoriaClienti), Q(TableCategorieFornitori), Q(TablePersonalizzazioni), Q(TableCassaRighe),
    Q(TableCassaTestata), Q(TableFatturaContiRighe), Q(TableContiFattura), Q(TableAssistenzaDaConsegnare),
    Q(TableAssistenzaConsegnato), Q(TableSerieFatturazione), Q(TableStatoUso), Q(TableColori), Q(TableTaglie),
    Q(TableNazioni), Q(TableTempoLifo), Q(TableTempEtichette), Q(TableCorrispondenze), Q(TableIndirizzi),
    Q(TableMarche), Q(TableCategoriePrezziar), Q(TableDdtTestataFornitori), Q(TableDdtRigheFornitori),
    Q(TableFatturaFornitoriDDTRighe), Q(TableDDTFatturaFornitore), Q(TableGriglie), Q(TableContabilitaClassi),
    Q(TableContabilitaConti), Q(TableContabilitaRaggruppamenti), Q(TableNotaCreditoFornitore),
    Q(TableNotaCreditoRigheFornitori), Q(TableContabilitaCercaConti), Q(TableContabilitaCercaRaggruppamenti),
    Q(TableContabilitaChiusuraIvaTrimestre), Q(TableContabilitaChiusuraIvaTrimestreRighe),
    Q(TableContabilitaChiusuraIvaTrimestreRigheNonSoggetta), Q(TableContabilitaTrimestri),
    Q(TableFatturaFornitoriOrdiniRighe), Q(TableAssistenzaStatoServizio), Q(TableAssistenza_Ricambi),
    Q(TableTempProfitti), Q(TableCampoUnico), Q(TableTempStoriaArticoli), Q(TableRegistratoriCassa),
    Q(TableContrattiTestata), Q(TableContrattiRighe), Q(TableCercaScadenzeContratti), Q(TablePromozioni),
    Q(TableTipoEsportazioniCrystalReport), Q(TableTempStoriaContabilitaTestata), Q(TableTempStoriaContabilitaRighe),
    Q(TableCalendario), Q(TableTipologiaCalendario), Q(TableTipoPrimaNota), Q(TableCercaFattureAcquisto),
    Q(TableMesi), Q(TablePa_ModPagamento), Q(TableOrdiniClientiTestata), Q(TableOrdiniClientiRighe),
    Q(TableFatturaOrdiniClientiRighe), Q(TableTipologiaContabilitaCorrispettivi), Q(TableTipoCodiciBarre),
    Q(TableResiRighe), Q(TableResiTestata), Q(TableListini), Q(TableSoftwareEcommerce), Q(TableRegCassaFattura),
    Q(TableFatturaRegCassaRighe), Q(TableMateriali), Q(TableArticoliMateriali), Q(TablePa_Natura),
    Q(TableScadenzeCumulative), Q(TableContabilitaChiusuraIvaMensile), Q(TableContabilitaChiusuraIvaMensileRighe),
    Q(TableContabilitaChiusuraIvaMensileRigheNonSoggetta), Q(TablePA_fatturazioneElettronica),
    Q(TablePersonaleCosti), Q(TablePersonaleScadenze), Q(TablePersonaleStipendi), Q(TableTipologiaCostiPersonale),
    Q(TableTipoDocumenti), Q(TableCategoriePersonale), Q(TableTipologiaScadenzePersonale),
    Q(TableErroriScartoFatturazioneElettronica), Q(TableAvvisi), Q(TableTempAvvisi), Q(TableTempAvvisiClienti),
};

// This computer's rows only; the name is bound, never written into the statement.
struct PerComputer {
    Member query;
    const char* sql;
};

const PerComputer kPerComputer[] = {
    {Q(TableTempStoriaArticoli), "select * from tempStoriaArticoli where NomeComputer = ?"},
    {Q(TableTempStoriaMateriali), "select * from tempStoriaMateriali where NomeComputer = ?"},
    {Q(TableTempScadenzeCumulative),
     "select FatturaScadenze.Importo, FatturaScadenze.Operazione, FatturaScadenze.DataScadenza, "
     "TempFatturaScadenzeCumulativo.NomeComputer, TempFatturaScadenzeCumulativo.Scadenza_Id, "
     "TempFatturaScadenzeCumulativo.id FROM TempFatturaScadenzeCumulativo INNER JOIN FatturaScadenze "
     "ON TempFatturaScadenzeCumulativo.Scadenza_Id = FatturaScadenze.Id "
     "where TempFatturaScadenzeCumulativo.NomeComputer = ?"},
    {Q(TableTempEtichette), "select * from TempoEtichette where NomeComputer = ? and ifnull(Materiale_ID, 0) = 0 ORDER BY Descrizione"},
    {Q(TableGriglie), "select * from Griglie where NomeComputer = ?"},
    {Q(TableTempStampa), "select * from TempStampa where NomeComputer = ?"},
    {Q(TableTempProfitti), "select * from tempProfitti where NomeComputer = ?"},
    {Q(TableTempoLifo), "select * from TempoLifo where NomeComputer = ? ORDER BY Articolo_ID"},
    {Q(TableTempAvvisiClienti), "select * from TempAvvisiClienti where NomeComputer = ?"},
    {Q(TableTempAvvisi), "select * from TempAvvisi where NomeComputer = ? limit 1"},
};

const Member kOpenMasters[] = {
    Q(TableFatturaAllegati), Q(TableAvvisi), Q(TableModPaga), Q(TableIva), Q(Table1), Q(Table5), Q(Table7),
    Q(Table8), Q(Table9), Q(Table12), Q(TableCampoUnico), Q(TableRegistratoriCassa), Q(TableFatturaScadenze),
    Q(TablePersonale), Q(TableProvince), Q(TableVettore), Q(TableRegioni), Q(TableModelli), Q(TableReparti),
    Q(TableAspetto), Q(TableCategoriaClienti), Q(TableCategorieFornitori), Q(TablePersonalizzazioni),
    Q(TableStatoUso), Q(TableColori), Q(TableTaglie), Q(TableNazioni), Q(TableCorrispondenze), Q(TableIndirizzi),
    Q(TableMarche), Q(TableCategoriePrezziar), Q(TablePromozioni), Q(TableTipoEsportazioniCrystalReport),
    Q(TableCalendario), Q(TableTipologiaCalendario), Q(TableTipoPrimaNota), Q(TableCercaFattureAcquisto),
    Q(TableMesi), Q(TablePa_ModPagamento), Q(TableTipologiaContabilitaCorrispettivi), Q(TableTipoCodiciBarre),
    Q(TableListini), Q(TableSoftwareEcommerce), Q(TableNotaCreditoFornitoriResiRighe),
    Q(TableResiNotaCreditoFornitori), Q(TableMateriali), Q(TableArticoliMateriali), Q(TablePa_Natura),
    Q(TablePA_fatturazioneElettronica), Q(TablePersonaleCosti), Q(TablePersonaleScadenze),
    Q(TablePersonaleStipendi), Q(TableTipologiaCostiPersonale), Q(TableTipoDocumenti), Q(TableCategoriePersonale),
    Q(TableTipologiaScadenzePersonale), Q(TableScadenzeCumulative), Q(TableErroriScartoFatturazioneElettronica),
};

const PerComputer kAccountingBefore[] = {
    {Q(TableTempRegistroAcquisti), "select * from TempContabilitaRegistroAcquisti where NomeComputer = ?"},
    {Q(TableTempRegistroVendita), "select * from TempContabilitaRegistroVendite where NomeComputer = ?"},
    {Q(TableTempStoriaContabilitaTestata),
     "SELECT ContabilitaConti.Descrizione as Conto, ContabilitaRaggruppamenti.Descrizione as Raggruppamento, "
     "ContabilitaClassi.Descrizione as Classe, tempStoriaContabilitaTestata.id as Ide, "
     "tempStoriaContabilitaTestata.ContabilitaConti_ID, tempStoriaContabilitaTestata.NomeComputer "
     "FROM tempStoriaContabilitaTestata INNER JOIN (ContabilitaConti INNER JOIN (ContabilitaRaggruppamenti "
     "INNER JOIN ContabilitaClassi ON ContabilitaRaggruppamenti.Classe_ID = ContabilitaClassi.Id) "
     "ON ContabilitaConti.Raggruppamento_ID = ContabilitaRaggruppamenti.Id) "
     "ON tempStoriaContabilitaTestata.ContabilitaConti_ID = ContabilitaConti.ID "
     "where tempStoriaContabilitaTestata.NomeComputer = ?"},
};

const PerComputer kAccountingAfter[] = {
    {Q(TableTempRegistroAcquistiTrimestre),
     "select * from TempContabilitaRegistroAcquistiTrimestre where NomeComputer = ?"},
    {Q(TableTempRegistroVenditaTrimestre), "select * from TempContabilitaRegistroVenditeTrimestre where NomeComputer = ?"},
    {Q(TableTempBilancio), "select * from TempBilancio where NomeComputer = ?"},
};

const Member kOpenDocuments[] = {
    Q(TableContabilitaChiusuraIvaTrimestre), Q(TableContabilitaChiusuraIvaTrimestreRighe),
    Q(TableContabilitaChiusuraIvaTrimestreRigheNonSoggetta), Q(TableContabilitaChiusuraIvaMensile),
    Q(TableContabilitaChiusuraIvaMensileRighe), Q(TableContabilitaChiusuraIvaMensileRigheNonSoggetta),
    Q(TableContabilitaTrimestri), Q(TableContabilitaClassi), Q(TableContabilitaConti),
    Q(TableContabilitaRaggruppamenti), Q(TableContabilitaCercaConti), Q(TableContabilitaCercaRaggruppamenti),
    // contracts
    Q(TableContrattiTestata), Q(TableContrattiRighe), Q(TableCercaScadenzeContratti),
    // purchases
    Q(TableMovimentiCaricoTestata), Q(TableFatturaFornitoriOrdiniRighe), Q(TableNotaCreditoFornitore),
    Q(TableNotaCreditoRigheFornitori), Q(TableFatturaFornitoriDDTRighe), Q(TableDDTFatturaFornitore),
    // sales
    Q(TableNotaCredito), Q(Table3), Q(Table4), Q(TableFatturaDDTRighe), Q(TableFatturaContiRighe),
    Q(TableFatturaRegCassaRighe), Q(TableContiFattura), Q(TableSerieFatturazione), Q(TableDDTFattura),
    Q(TableNCRighe), Q(TableRegCassaFattura),
};

const Member kOpenLast[] = {
    Q(Table2), Q(Table11), Q(Table16), Q(Table13), Q(TableDDTRighe), Q(TableResiTestata), Q(TableResiRighe),
    Q(Table14), Q(Table15), Q(TableOrdiniRighe), Q(TableOrdiniTestata), Q(TableOrdiniClientiRighe),
    Q(TableOrdiniClientiTestata), Q(TableCassaRighe), Q(TableCassaTestata), Q(TableAssistenzaDaConsegnare),
    Q(TableAssistenzaConsegnato), Q(TableAssistenzaStatoServizio), Q(TableAssistenza_Ricambi),
    Q(TableDdtTestataFornitori), Q(TableDdtRigheFornitori), Q(TableColli), Q(TableOpzioni), Q(TablePorto),
};

#undef Q

template <typename List>
void openAll(Tform_DB& db, const List& list)
{
    for (Member m : list) (db.*m)->open();
}

template <typename List>
void openPerComputer(Tform_DB& db, const List& list)
{
    for (const PerComputer& p : list) {
        bv::Dataset* ds = db.*p.query;
        ds->close();
        ds->setSql(QString::fromLatin1(p.sql), {NomeComputerLocale});
        ds->open();
    }
}

}  // namespace

void riapriQuery(Tform_DB& db)
{
    for (Member m : kCloseOrder) (db.*m)->close();
    if (SospendiRiapertura) return;

    openPerComputer(db, kPerComputer);

    // Every computer keeps one row of its own for the text of the notice being printed.
    bv::Dataset* avvisi = db.TableTempAvvisi;
    if (avvisi->isEmpty()) {
        avvisi->insert();
        avvisi->fieldByName(QStringLiteral("NomeComputer")).setValue(NomeComputerLocale);
        avvisi->post();
        avvisi->edit();
    }

    openAll(db, kOpenMasters);

    openPerComputer(db, kAccountingBefore);
    // Its rows belong to one computer too, so two workstations' account histories do not mix.
    db.TableTempStoriaContabilitaRighe->close();
    db.TableTempStoriaContabilitaRighe->setSql(
        QStringLiteral("select * from TempStoriaContabilitaRighe where NomeComputer = ?"), {NomeComputerLocale});
    db.TableTempStoriaContabilitaRighe->open();
    openPerComputer(db, kAccountingAfter);

    openAll(db, kOpenDocuments);

    db.TablegiacenzePuntiVendita->setSql(QStringLiteral(
        "SELECT Giacenza.Quantita, PuntiVendita.Descrizione AS PuntoV, PuntiVendita.DataUltimoUpload AS DataUlt, "
        "PuntiVendita.DataUltimoDownload, Giacenza.Barre, Giacenza.Codice as GiaCodi, Giacenza.Descrizione as GiaDesc, "
        "Giacenza.Prezzo FROM Giacenza INNER JOIN PuntiVendita ON Giacenza.PuntoVendita_ID = PuntiVendita.ID"
        " Order by PuntiVendita.Descrizione"));
    db.TablegiacenzePuntiVendita->open();

    // Today's counter unloadings, up to the last second of the day.
    const QDate today = QDate::currentDate();
    db.TableMovimentiScarico->setSql(
        QStringLiteral("SELECT prezziar.Taglia, prezziar.Colore, prezziar.Giacenza, prezziar.TipoColli, "
                       "prezziar.NumColli, Movimenti.* FROM Movimenti LEFT JOIN prezziar ON movimenti.Articolo_Id = "
                       "prezziar.Id Where Movimenti.Data >= ? and Movimenti.Data <= ? and Scarico = true and "
                       "Storico = false Order by Data"),
        {bv::dateText(today), bv::dateTimeText(QDateTime(today, QTime(23, 59, 59)))});
    db.TableMovimentiScarico->open();

    openAll(db, kOpenLast);
}
