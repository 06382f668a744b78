/*
 * Lists forms as pairs of a class name and a function that returns the form's window. The helper
 * voce makes a pair from a text and a global form pointer, and catalogoForm gathers the pairs in
 * one list, built once and shared by its callers. Building the list creates no form: istanza runs
 * when a caller invokes an entry's function. Name and window are tied together by their row alone,
 * so both halves must be changed together when a form is renamed.
 */
#include "apps/Brenvolt/FormCatalog.h"

#include "core/TfrmAspetto.h"
#include "core/TfrmCorrispondenze.h"
#include "core/TfrmDitta.h"
#include "core/TfrmImmagine.h"
#include "core/TfrmOpzioni.h"
#include "core/TfrmStatoUso.h"
#include "core/forms/BaseForm.h"
#include "einvoice/TfrmDettaglioErroriFatturazioneElettronica.h"
#include "einvoice/TfrmGrigliaErroriFatturazioneElettronica.h"
#include "einvoice/TfrmModificaRappresentanteFiscale.h"
#include "einvoice/TfrmModificaTerzoIntermediario.h"
#include "einvoice/TfrmTrovaPA.h"
#include "exchange/Base64.h"
#include "exchange/TfrmEmail.h"
#include "exchange/TfrmFtpUpload.h"
#include "exchange/TfrmIndirizziEmail.h"
#include "exchange/TfrmInsEmail.h"
#include "exchange/TfrmftpDownload.h"
#include "mainwin/TForm1.h"
#include "mainwin/TSplashForm.h"
#include "mainwin/TfrmPass.h"
#include "mainwin/TfrmRealizzazione.h"
#include "registries/TfrmArchivioTipologie.h"
#include "registries/TfrmCategorieClienti.h"
#include "registries/TfrmCategorieClienti_Griglia.h"
#include "registries/TfrmCategorieFornitori.h"
#include "registries/TfrmCategorieFornitori_Griglia.h"
#include "registries/TfrmCategoriePersonaleDettaglio.h"
#include "registries/TfrmColli.h"
#include "registries/TfrmColliDett.h"
#include "registries/TfrmGrigliaCategoriePersonale.h"
#include "registries/TfrmGrigliaIva.h"
#include "registries/TfrmGrigliaTipoDocumenti.h"
#include "registries/TfrmGrigliaTipologieCalendario.h"
#include "registries/TfrmGrigliaTipologieCostiPersonale.h"
#include "registries/TfrmGrigliaTipologieScadenzePersonale.h"
#include "registries/TfrmModPagam.h"
#include "registries/TfrmModPagamDett.h"
#include "registries/TfrmModificaIva.h"
#include "registries/TfrmPorto.h"
#include "registries/TfrmTipoDocumenti.h"
#include "registries/TfrmTipologiaCalendario.h"
#include "registries/TfrmTipologiaCostiPersonaleDettaglio.h"
#include "registries/TfrmTipologiaScadenzaPersonale.h"
#include "accounting/TfrmPromemoriaScadenze.h"
#include "articles/TForm2.h"
#include "articles/TForm3.h"
#include "articles/TfrmCambiaAliquotaIva.h"
#include "articles/TfrmCambiaValoreUnitario.h"
#include "articles/TfrmCambiaValoreUnitarioFornitori.h"
#include "articles/TfrmCategoriePrezziar.h"
#include "articles/TfrmImporta.h"
#include "articles/TfrmCategoriePrezziarDett.h"
#include "articles/TfrmColoriDett.h"
#include "articles/TfrmMarche.h"
#include "articles/TfrmMarcheDett.h"
#include "articles/TfrmModelli.h"
#include "articles/TfrmModelliDett.h"
#include "articles/TfrmReparti.h"
#include "articles/TfrmRepartiDett.h"
#include "articles/TfrmTaglie.h"
#include "articles/TfrmClona.h"
#include "articles/TfrmErroriAnagraficaArticoli.h"
#include "articles/TfrmModificaListini.h"
#include "articles/TfrmModificaPromozioni.h"
#include "registries/TAnaBanca.h"
#include "registries/TFornitori.h"
#include "registries/TfrmAvvisi.h"
#include "registries/TfrmAvvisiClienti_Campi.h"
#include "registries/TfrmAvvisiClienti_Filtri.h"
#include "registries/TfrmAvvisiClienti_Griglia.h"
#include "registries/TfrmCalendario.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmComuniDett.h"
#include "registries/TfrmFornitDett.h"
#include "registries/TfrmGrigliaAvvisi.h"
#include "registries/TfrmGrigliaBanche.h"
#include "registries/TfrmGrigliaCalendario.h"
#include "registries/TfrmGrigliaComuni.h"
#include "registries/TfrmGrigliaPersonale.h"
#include "registries/TfrmPersonaleCosti.h"
#include "registries/TfrmPersonaleDettaglio.h"
#include "registries/TfrmPersonaleScadenze.h"
#include "registries/TfrmPersonaleStipendi.h"
#include "registries/TfrmStampaPersonale.h"
#include "registries/TfrmTrovaCap.h"
#include "sales/TForm7.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/TfrmConto.h"
#include "sales/TfrmModificaCommesse.h"
#include "sales/TfrmDDT.h"
#include "sales/TfrmModificaDDTRighe.h"
#include "sales/TfrmModificaOrdiniClientiRighe.h"
#include "sales/TfrmModificaPreventiviRighe.h"
#include "sales/TfrmPreventiviOrdini.h"
#include "sales/TfrmContrattiDettaglio.h"
#include "sales/TfrmGrigliaScedenzeContratti.h"
#include "sales/TfrmModificaContratti.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"
#include "sales/TfrmNotaCredito.h"
#include "sales/TfrmModificaNotaCreditoRighe.h"
#include "sales/TfrmTrovaFattura.h"
#include "purchases/TfrmCarico.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "purchases/TfrmTrovaFatturaAcquisto.h"
#include "einvoice/TfrmModifica_Fattura_Allegati.h"
#include "sales/TfrmPagaFatture.h"
#include "sales/TfrmPagaFattureModPagamento.h"
#include "sales/TfrmSceltaFatturazioneNotaCr.h"
#include "sales/TfrmProceduraGuidataDDT.h"
#include "sales/TfrmSceltaSerieDdt.h"
#include "sales/TfrmSceltaSerieFatturazione.h"
#include "sales/TfrmSerieFatturazione.h"

namespace {

// F is deduced from the pointer, so one helper serves the different form classes. The pointer is
// taken by reference because istanza needs the variable itself, and its value when the list is
// built may not be the one in force when the entry is used. The variable must outlive the list, as
// the globals passed here do; a local pointer would leave the entry referring to a dead variable.
// F must be a complete class derived from QWidget, which is why each form's header is included: a
// forward declaration would not allow the conversion. The text is not checked against F, so a
// misspelt name still compiles.
template <class F>
VoceCatalogo voce(const char* classe, F*& ptr)
{
    // ptr is a reference, so the capture refers to the global variable and stays valid after voce
    // has returned. For voce("TForm2", Form2), calling the entry's function runs istanza(Form2) at
    // that moment and returns the address of the form it yields. The declared return type turns
    // the different form pointers into one QWidget pointer, so entries of unlike classes fit in
    // the same list. The pointer carries no ownership: it leads to the form that other code
    // reaches through the same global, so a caller should not delete it.
    return {QString::fromLatin1(classe), [&ptr]() -> QWidget* { return &istanza(ptr); }};
}

}  // namespace

// The list is a local static: the first call builds it, and later calls return the same object
// without running the rows again. C++ makes that first construction happen once even if two
// threads arrive together. A new form needs its header above and a row here. The rows pair a class
// name such as "TfrmDitta" with the variable of the same name less its T, frmDitta. Order is kept,
// so a caller walking from the start meets the main window first, and a name entered twice would
// stay as two entries. A row gives the form no button; the wiring functions do that.
const QList<VoceCatalogo>& catalogoForm()
{
    // Grouped by folder, the main window first as the program makes it first.
    static const QList<VoceCatalogo> voci = {
        voce("TForm1", Form1),
        voce("TSplashForm", SplashForm),
        voce("TfrmPass", frmPass),
        voce("TfrmRealizzazione", frmRealizzazione),

        voce("TfrmOpzioni", frmOpzioni),
        voce("TfrmDitta", frmDitta),
        voce("TfrmCorrispondenze", frmCorrispondenze),
        voce("TfrmImmagine", frmImmagine),
        voce("TfrmStatoUso", frmStatoUso),
        voce("TfrmAspetto", frmAspetto),

        voce("TfrmGrigliaIva", frmGrigliaIva),
        voce("TfrmModificaIva", frmModificaIva),
        voce("TfrmModPagam", frmModPagam),
        voce("TfrmModPagamDett", frmModPagamDett),
        voce("TfrmPorto", frmPorto),
        voce("TfrmArchivioTipologie", frmArchivioTipologie),
        voce("TfrmCategorieClienti_Griglia", frmCategorieClienti_Griglia),
        voce("TfrmCategorieClienti", frmCategorieClienti),
        voce("TfrmCategorieFornitori_Griglia", frmCategorieFornitori_Griglia),
        voce("TfrmCategorieFornitori", frmCategorieFornitori),
        voce("TfrmGrigliaCategoriePersonale", frmGrigliaCategoriePersonale),
        voce("TfrmCategoriePersonaleDettaglio", frmCategoriePersonaleDettaglio),
        voce("TfrmColli", frmColli),
        voce("TfrmColliDett", frmColliDett),
        voce("TfrmGrigliaTipoDocumenti", frmGrigliaTipoDocumenti),
        voce("TfrmTipoDocumenti", frmTipoDocumenti),
        voce("TfrmGrigliaTipologieCalendario", frmGrigliaTipologieCalendario),
        voce("TfrmTipologiaCalendario", frmTipologiaCalendario),
        voce("TfrmGrigliaTipologieCostiPersonale", frmGrigliaTipologieCostiPersonale),
        voce("TfrmTipologiaCostiPersonaleDettaglio", frmTipologiaCostiPersonaleDettaglio),
        voce("TfrmGrigliaTipologieScadenzePersonale", frmGrigliaTipologieScadenzePersonale),
        voce("TfrmTipologiaScadenzaPersonale", frmTipologiaScadenzaPersonale),

        voce("TfrmGrigliaErroriFatturazioneElettronica", frmGrigliaErroriFatturazioneElettronica),
        voce("TfrmDettaglioErroriFatturazioneElettronica", frmDettaglioErroriFatturazioneElettronica),
        voce("TfrmModificaRappresentanteFiscale", frmModificaRappresentanteFiscale),
        voce("TfrmModificaTerzoIntermediario", frmModificaTerzoIntermediario),
        voce("TfrmTrovaPA", frmTrovaPA),

        voce("TfrmEmail", frmEmail),
        voce("TfrmIndirizziEmail", frmIndirizziEmail),
        voce("TfrmInsEmail", frmInsEmail),
        voce("TfrmFtpUpload", frmFtpUpload),
        voce("TfrmftpDownload", frmftpDownload),
        voce("TfrmCodificheDecodificheFiles", frmCodificheDecodificheFiles),

        voce("TForm2", Form2),
        voce("TForm3", Form3),
        voce("TfrmCategoriePrezziar", frmCategoriePrezziar),
        voce("TfrmCategoriePrezziarDett", frmCategoriePrezziarDett),
        voce("TfrmColoriDett", frmColoriDett),
        voce("TfrmMarche", frmMarche),
        voce("TfrmMarcheDett", frmMarcheDett),
        voce("TfrmModelli", frmModelli),
        voce("TfrmModelliDett", frmModelliDett),
        voce("TfrmReparti", frmReparti),
        voce("TfrmRepartiDett", frmRepartiDett),
        voce("TfrmTaglie", frmTaglie),
        voce("TfrmCambiaAliquotaIva", frmCambiaAliquotaIva),
        voce("TfrmCambiaValoreUnitario", frmCambiaValoreUnitario),
        voce("TfrmCambiaValoreUnitarioFornitori", frmCambiaValoreUnitarioFornitori),
        voce("TfrmImporta", frmImporta),
        voce("TfrmClona", frmClona),
        voce("TfrmErroriAnagraficaArticoli", frmErroriAnagraficaArticoli),
        voce("TfrmModificaPromozioni", frmModificaPromozioni),
        voce("TfrmModificaListini", frmModificaListini),

        voce("TAnaBanca", AnaBanca),
        voce("TFornitori", Fornitori),
        voce("TfrmAvvisi", frmAvvisi),
        voce("TfrmAvvisiClienti_Campi", frmAvvisiClienti_Campi),
        voce("TfrmAvvisiClienti_Filtri", frmAvvisiClienti_Filtri),
        voce("TfrmAvvisiClienti_Griglia", frmAvvisiClienti_Griglia),
        voce("TfrmCalendario", frmCalendario),
        voce("TfrmClienti", frmClienti),
        voce("TfrmClientiDett", frmClientiDett),
        voce("TfrmComuniDett", frmComuniDett),
        voce("TfrmFornitDett", frmFornitDett),
        voce("TfrmGrigliaAvvisi", frmGrigliaAvvisi),
        voce("TfrmGrigliaBanche", frmGrigliaBanche),
        voce("TfrmGrigliaCalendario", frmGrigliaCalendario),
        voce("TfrmGrigliaComuni", frmGrigliaComuni),
        voce("TfrmGrigliaPersonale", frmGrigliaPersonale),
        voce("TfrmPersonaleCosti", frmPersonaleCosti),
        voce("TfrmPersonaleDettaglio", frmPersonaleDettaglio),
        voce("TfrmPersonaleScadenze", frmPersonaleScadenze),
        voce("TfrmPersonaleStipendi", frmPersonaleStipendi),
        voce("TfrmStampaPersonale", frmStampaPersonale),
        voce("TfrmTrovaCap", frmTrovaCap),

        voce("TForm7", Form7),
        voce("TfrmModificaFatture", frmModificaFatture),
        voce("TfrmGrigliaFatture", frmGrigliaFatture),
        voce("TfrmDDT", frmDDT),
        voce("TfrmModificaDDTRighe", frmModificaDDTRighe),
        voce("TfrmModificaPreventiviRighe", frmModificaPreventiviRighe),
        voce("TfrmModificaOrdiniClientiRighe", frmModificaOrdiniClientiRighe),
        voce("TfrmGrigliaDDT", frmGrigliaDDT),
        voce("TfrmGrigliaConti", frmGrigliaConti),
        voce("TfrmConto", frmConto),
        voce("TfrmModificaCommesse", frmModificaCommesse),
        voce("TfrmGrigliaContratti", frmGrigliaContratti),
        voce("TfrmContrattiDettaglio", frmContrattiDettaglio),
        voce("TfrmModificaContratti", frmModificaContratti),
        voce("TfrmGrigliaScedenzeContratti", frmGrigliaScedenzeContratti),
        voce("TfrmGrigliaOrdiniClienti", frmGrigliaOrdiniClienti),
        voce("TfrmGrigliaPreventivi", frmGrigliaPreventivi),
        voce("TfrmPreventivi", frmPreventivi),
        voce("TfrmOrdiniClienti", frmOrdiniClienti),
        voce("TfrmPagaFatture", frmPagaFatture),
        voce("TfrmPagaFattureModPagamento", frmPagaFattureModPagamento),
        voce("TfrmProceduraGuidataDDT", frmProceduraGuidataDDT),
        voce("TfrmSceltaFatturazioneNotaCr", frmSceltaFatturazioneNotaCr),
        voce("TfrmSceltaSerieDdt", frmSceltaSerieDdt),
        voce("TfrmSceltaSerieFatturazione", frmSceltaSerieFatturazione),
        voce("TfrmSerieFatturazione", frmSerieFatturazione),
        voce("TfrmGrigliaNoteCredito", frmGrigliaNoteCredito),
        voce("TfrmNotaCredito", frmNotaCredito),
        voce("TfrmModificaNotaCreditoRighe", frmModificaNotaCreditoRighe),
        voce("TfrmTrovaFattura", frmTrovaFattura),

        voce("TfrmGrigliaCarico", frmGrigliaCarico),
        voce("TfrmCarico", frmCarico),
        voce("TfrmGrigliaNoteCreditoFornitori", frmGrigliaNoteCreditoFornitori),
        voce("TfrmNotaCreditoFornitore", frmNotaCreditoFornitore),
        voce("TfrmTrovaFatturaAcquisto", frmTrovaFatturaAcquisto),
        voce("TfrmModifica_Fattura_Allegati", frmModifica_Fattura_Allegati),

        voce("TfrmPromemoriaScadenze", frmPromemoriaScadenze),
    };
    // Returned by reference to the static list, so nothing is copied and the reference holds until
    // the static is destroyed at program exit. Since the list is const and does not change after
    // it is built, a caller may keep references to its entries between calls.
    return voci;
}
