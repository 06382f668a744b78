#include "mainwin/Form1Schede.h"

#include <array>

QString PulsanteForm1::chiavePermesso() const
{
    if (!chiave) return {};
    if (*chiave) return QString::fromLatin1(chiave);
    return QString::fromLatin1(nome).toUpper();
}

namespace {

// "" as the key: the button's name in capitals; nullptr: no key, never hidden.
constexpr const char* K = "";

constexpr PulsanteForm1 kArchivio[] = {
    {"btnArticoli", "Articoli", nullptr, K},
    {"btnArchivioAvvisi", "Avvisi", nullptr, K},
    {"btnBanche", "Banche", nullptr, K},
    {"btnClienti", "Clienti", nullptr, K},
    {"btnColli", "Colli", nullptr, K},
    {"btnComuni", "Comuni", nullptr, K},
    {"btnReparti", "Reparti", nullptr, K},
    {"btnFornitori", "Fornitori", nullptr, K},
    {"btnIva", "Iva", nullptr, K},
    {"btnMarche", "Marche", nullptr, K},
    {"btnArchivioMateriali", "Materiali", nullptr, K},
    {"btnModelli", "Modelli", nullptr, K},
    {"btnModalitaPagamento", "Modalità di Pagamento", nullptr, K},
    {"btnPersonale", "Personale", nullptr, K},
    {"btnTipologie", "Tipologie e Categorie", nullptr, "BTNARCHIVIOTIPOLOGIE"},
    {"btnContabilitaConti", "Contabilità ", nullptr, K},
};

constexpr PulsanteForm1 kAttivita[] = {
    {"btnAttivitaCalendario", "Calendario", nullptr, K},
    {"btnAttivitaAvvisiClienti", "Avvisi Clienti", nullptr, K},
    {"btnAttivitaScarico", "Scarico", nullptr, K},
    {"btnAttivitaChiusuraIva", "Chiusura Iva", nullptr, K},
    {"btnEsportazioni", "Esportazioni", nullptr, K},
    {"btnFatturaElettronica", "Fattura Elettronica Estesa", nullptr, K},
    {"btnAttivitaOpzioni", "Opzioni", nullptr, K},
    {"btnAttivitaPrimaNota", "Prima Nota", nullptr, K},
};

constexpr PulsanteForm1 kDocClienti[] = {
    {"btnAssistenza", "Assitenza", nullptr, K},
    {"btnBuoni", "Buoni", nullptr, K},
    {"btnContratti", "Contratti", nullptr, K},
    {"btnDDTClienti", "D.D.T.", nullptr, K},
    {"btnFattureClienti", "Fatture", nullptr, K},
    {"btnNoteCreditoClienti", "Note Credito", nullptr, K},
    {"btnOrdiniClienti", "Ordini", nullptr, K},
    {"btnPreventivi", "Preventivi", nullptr, K},
    {"btnRegCassa", "Registratore di Cassa", nullptr, K},
};

constexpr PulsanteForm1 kDocFornitori[] = {
    {"btnFattureFornitori", "Fatture", nullptr, K},
    {"btnNoteCreditoFornitori", "Note Credito", nullptr, K},
    {"btnDDTFornitori", "D.D.T.", nullptr, K},
    {"btnOrdiniFornitori", "Ordini", nullptr, K},
    {"btnResiFornitori", "Resi", nullptr, K},
    {"BitBtn1", "Importa fattura elettronica xml", "importa documento da un file XML", nullptr},
};

constexpr PulsanteForm1 kStampeClienti[] = {
    {"btnStampeFattureClienti", "Fatture", nullptr, K},
    {"btnStampeFattureClientiReparto", "Fatture x Reparto", nullptr, K},
    {"btnStampeDDTClienti", "D.D.T.", nullptr, K},
    {"btnStampeRegCassa", "Reg.Cassa", nullptr, K},
    {"btnStampeNoteCreditoClienti", "Note Credito", nullptr, K},
    {"btnStampePreventiviClienti", "Preventivi", nullptr, K},
    {"btnStampeContratti", "Contratti", nullptr, K},
    {"btnStampeBuoniClienti", "Buoni", nullptr, K},
    {"btnStampeAssistenza", "Assistenza", nullptr, K},
    {"btnStampeContrattiEstesa", "Contratti Estesa", nullptr, K},
    {"btnStampeFornitureClienti", "Forniture Clienti", nullptr, K},
    {"btnStampeProvvigioniFatture", "Provvigioni Fatture", nullptr, K},
    {"btnStampeProvvigioniNoteCredito", "Provvigioni Note Credito", nullptr, K},
    {"btnStampeInvenduto", "Invenduto", nullptr, K},
    {"btnStampeOrdiniClienti", "Ordini", nullptr, K},
    {"btnStampeBuoniFatturare", "Buoni da fatturare", nullptr, nullptr},
    {"btnStampeDdtFatturare", "D.D.T. da fatturare", nullptr, nullptr},
};

constexpr PulsanteForm1 kStampeFornitori[] = {
    {"btnStampeFattureFornitori", "Fatture", nullptr, K},
    {"btnStampeFattureFornitoriReparto", "Fatture x Reparto", nullptr, K},
    {"btnStampeOrdiniFornitori", "Ordini", nullptr, K},
    {"btnStampeNoteCreditoFornitori", "Note Credito", nullptr, K},
    {"btnStampeDDTFornitori", "D.D.T.", nullptr, K},
    {"btnStampaResi", "Resi", nullptr, K},
};

constexpr PulsanteForm1 kStampeAltro[] = {
    {"btnStampeArticoli", "Articoli", nullptr, K},
    {"btnStampeClienti", "Clienti", nullptr, K},
    {"btnStampeFornitori", "Fornitori", nullptr, K},
    {"btnStampePersonale", "Personale", nullptr, K},
    {"btnStampeScadenziario", "Scadenziario", nullptr, K},
    {"btnStampeScarico", "Scarico", nullptr, K},
    {"btnStampeLifo", "Lifo", nullptr, K},
    {"btnStampeContabilita", "Contabilità", nullptr, K},
    {"btnStampeEtichette", "Etichette", nullptr, K},
    {"btnStampePrimaNota", "Prima nota", nullptr, K},
    {"btnStampeStoria", "Storia Art.", nullptr, K},
    {"btnStampeProfitti", "Profitti", nullptr, K},
    {"btnStampaCalendario", "Calendario", nullptr, K},
    {"btnStampaMateriali", "Materiali", nullptr, K},
};

constexpr PulsanteForm1 kStoricoClienti[] = {
    {"btnStoricoPreventiviClienti", "Preventivi", nullptr, K},
    {"btnStoricoBuoniClienti", "Buoni", nullptr, K},
    {"btnStoricoDDTClienti", "D.D.T.", nullptr, K},
    {"btnStoricoRegCassa", "Registratore di Cassa", nullptr, K},
    {"btnStoricoFattureClienti", "Fatture", nullptr, K},
    {"btnStoricoAssistenzaClienti", "Assitenza", nullptr, K},
    {"btnStoricoNoteCreditoClienti", "Note Credito", nullptr, K},
    {"btnStoricoContratti", "Contratti", nullptr, K},
    {"btnStoricoOrdiniClienti", "Ordini", nullptr, K},
};

constexpr PulsanteForm1 kStoricoFornitori[] = {
    {"btnStoricoFattureFornitori", "Fatture", nullptr, K},
    {"btnStoricoDDTFornitori", "D.D.T.", nullptr, K},
    {"btnStoricoNoteCreditoFornitori", "Note Credito", nullptr, K},
    {"btnStoricoOrdini", "Ordini", nullptr, K},
    {"btnStoricoResi", "Resi", nullptr, K},
};

constexpr PulsanteForm1 kStoricoAltro[] = {
    {"btnStoricoPrimaNota", "Prima Nota", nullptr, K},
    {"btnStoricoScarico", "Scarico", nullptr, K},
    {"btnStoricoCalendario", "Calendario", nullptr, K},
};

constexpr PulsanteForm1 kScarica[] = {
    {"btnServiziOnlineScaricaUltimiArticoli", "Ultimi Articoli", nullptr, K},
    {"btnServiziOnlineScaricaArticoli", "Articoli", nullptr, K},
    {"btnServiziOnlineScaricaGiacenza", "Giacenze", nullptr, K},
};

constexpr PulsanteForm1 kInvia[] = {
    {"btnServiziOnlineInviaGiacenze", "Giacenze", nullptr, K},
    {"btnServiziOnlineInviaArticoli", "Articoli", nullptr, K},
    {"btnServiziOnlineInviaAssistenza", "Assistenza", nullptr, K},
    {"btnServiziOnlineInviaAssistenzaAggiornamento", "Assistenza aggiornamento", nullptr, K},
};

constexpr PulsanteForm1 kServiziAltro[] = {
    {"btnServiziOnlineFtpUpload", "Ftp Upload", nullptr, K},
    {"btnServiziOnlineFtpDownload", "Ftp Download", nullptr, K},
    {"btnServiziOnlineOscommerce", "E-Commerce", nullptr, K},
    {"btnServiziOnlinePuntiVendita", "Punti Vendita", nullptr, K},
};

constexpr PulsanteForm1 kScadenze[] = {
    {"btnScadenziarioScadenzeFornitori", "Fornitori", nullptr, K},
    {"btnScadenziarioScadenzeClienti", "Clienti", nullptr, K},
};

constexpr PulsanteForm1 kPagamenti[] = {
    {"btnScadenziarioPagamentiClienti", "Clienti", nullptr, K},
    {"btnScadenziarioPagamentiFornitori", "Fornitori", nullptr, K},
};

constexpr PulsanteForm1 kContratti[] = {
    {"btnScadenziarioContrattiChiusi", "Chiusi", nullptr, K},
    {"btnScadenziarioContrattiAperti", "Aperti", nullptr, K},
};

constexpr PulsanteForm1 kUtility[] = {
    {"btnUtilityRealizzazione", "Realizzazione", nullptr, K},
    {"btnUtilitaImporta", "Importa", nullptr, K},
    {"btnUtilityProceduraGuidataDDT", "Fatture automatiche da DDT", nullptr, nullptr},
    {"btnErroriFatturaElettronica", "Errori di scarto Fattura Elettronica", nullptr, K},
};

constexpr PulsanteForm1 kVideoGenerale[] = {
    {"BitBtn2", "Introduzione", nullptr, nullptr},
    {"BitBtn6", "Griglie", nullptr, nullptr},
    {"BitBtn7", "Archivio clienti", nullptr, nullptr},
    {"BitBtn8", "Archivio articoli", nullptr, nullptr},
    {"BitBtn16", "Scadenziario", nullptr, nullptr},
    {"BitBtn17", "Stampe", nullptr, nullptr},
    {"BitBtn18", "Storico", nullptr, nullptr},
    {"BitBtn19", "Utility", nullptr, nullptr},
    {"BitBtn27", "Utilizzo reports", nullptr, nullptr},
    {"BitBtn3", "Statistiche", nullptr, nullptr},
    {"BitBtn4", "Servizi online", nullptr, nullptr},
    {"BitBtn5", "Sincronizzazione Oscommerce", nullptr, nullptr},
    {"BitBtn23", "Sincronizzazione Prestashop", nullptr, nullptr},
    {"BitBtn28", "Sincronizzazione Magento", nullptr, nullptr},
};

constexpr PulsanteForm1 kVideoAttivita[] = {
    {"BitBtn9", "Avvisi clienti", nullptr, nullptr},
    {"BitBtn10", "Calendario", nullptr, nullptr},
    {"BitBtn11", "Chiusura iva", nullptr, nullptr},
    {"BitBtn12", "Esportazioni", nullptr, nullptr},
    {"BitBtn13", "Fatturazione elettronica estesa", nullptr, nullptr},
    {"BitBtn14", "Prima nota", nullptr, nullptr},
    {"BitBtn15", "Opzioni", nullptr, nullptr},
};

constexpr PulsanteForm1 kVideoDocClienti[] = {
    {"BitBtn20", "Fatture", nullptr, nullptr},
    {"BitBtn21", "Note credito", nullptr, nullptr},
    {"BitBtn22", "Preventivi", nullptr, nullptr},
};

constexpr PulsanteForm1 kVideoDocFornitori[] = {
    {"BitBtn24", "Fatture", nullptr, nullptr},
    {"BitBtn25", "Importazione automatica xml", nullptr, nullptr},
    {"BitBtn26", "Note credito", nullptr, nullptr},
};

const GruppoForm1 gArchivio[] = {{nullptr, nullptr, 6, kArchivio}};
const GruppoForm1 gAttivita[] = {{nullptr, nullptr, 6, kAttivita}};
const GruppoForm1 gDocClienti[] = {{nullptr, nullptr, 6, kDocClienti}};
const GruppoForm1 gDocFornitori[] = {{nullptr, nullptr, 6, kDocFornitori}};
const GruppoForm1 gStampe[] = {
    {"grpStampeDocClienti", "Doc. Clienti", 7, kStampeClienti},
    {"grpStampeDocFornitori", "Documenti Fornitori", 7, kStampeFornitori},
    {"grpStampeAltro", "Altro", 7, kStampeAltro},
};
const GruppoForm1 gStorico[] = {
    {"grpStoricoClienti", "Clienti", 7, kStoricoClienti},
    {"grpStoricoFornitori", "Fornitori", 7, kStoricoFornitori},
    {"grpStoricoAltro", "Altro", 7, kStoricoAltro},
};
const GruppoForm1 gServiziOnline[] = {
    {"grpScarica", "Scarica", 4, kScarica},
    {"grpInvia", "Invia", 4, kInvia},
    {"grpServiziAltro", "Altro", 4, kServiziAltro},
};
const GruppoForm1 gScadenziario[] = {
    {"grpScadenze", "Scadenze", 2, kScadenze},
    {"grpPagamenti", "Pagamenti", 2, kPagamenti, true},
    {"grpContrattiScadenziario", "Contratti", 2, kContratti, true},
};
const GruppoForm1 gUtility[] = {{nullptr, nullptr, 6, kUtility}};
const GruppoForm1 gVideo[] = {
    {"grpVideoGenerale", "Generale", 5, kVideoGenerale},
    {"grpVideoAttivita", "Attività", 5, kVideoAttivita},
    {"grpVideoDocClienti", "Documenti clienti", 3, kVideoDocClienti},
    {"grpVideoDocFornitori", "Documenti fornitori", 3, kVideoDocFornitori, true},
};

const SchedaForm1 kSchede[] = {
    {"tabArchivio", "Archivio  ", "TABARCHIVIO", gArchivio},
    {"tabAttivita", "Attività", "TABATTIVITA", gAttivita},
    {"tabDocClienti", "Documenti Clienti  ", "TABDOCCLIENTI", gDocClienti},
    {"tabDocFornitori", "Documenti Fornitori  ", "TABDOCFORNITORI", gDocFornitori},
    {"tabStampe", "Stampe  ", "TABSTAMPE", gStampe},
    {"tabStorico", "Storico  ", "TABSTORICO", gStorico},
    {"tabServiziOnline", "Servizi Online  ", "TABSERVIZIONLINE", gServiziOnline},
    // Its controls are not a grid of buttons: built on their own.
    {"tabStatistiche", "Statistiche  ", "TABSTATISTICHE", {}},
    {"tabScadenziario", "Scadenziario  ", "TABSCADENZIARIO", gScadenziario},
    {"tabUtility", "Utility", "TABUTILITY", gUtility},
    {"tabVideo", "Video", nullptr, gVideo},
};

}  // namespace

std::span<const SchedaForm1> schedeForm1()
{
    return kSchede;
}
