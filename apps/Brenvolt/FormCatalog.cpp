#include "apps/Brenvolt/FormCatalog.h"

#include "core/TfrmAspetto.h"
#include "core/TfrmCorrispondenze.h"
#include "core/TfrmDitta.h"
#include "core/TfrmImmagine.h"
#include "core/TfrmOpzioni.h"
#include "core/TfrmStatoUso.h"
#include "core/forms/BaseForm.h"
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

namespace {

template <class F>
VoceCatalogo voce(const char* classe, F*& ptr)
{
    return {QString::fromLatin1(classe), [&ptr]() -> QWidget* { return &istanza(ptr); }};
}

}  // namespace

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

        voce("TfrmEmail", frmEmail),
        voce("TfrmIndirizziEmail", frmIndirizziEmail),
        voce("TfrmInsEmail", frmInsEmail),
        voce("TfrmFtpUpload", frmFtpUpload),
        voce("TfrmftpDownload", frmftpDownload),
        voce("TfrmCodificheDecodificheFiles", frmCodificheDecodificheFiles),
    };
    return voci;
}
