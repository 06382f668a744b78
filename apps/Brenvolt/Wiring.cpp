#include "apps/Brenvolt/Wiring.h"

#include "apps/Brenvolt/ArticlesWiring.h"
#include "apps/Brenvolt/CompanyWiring.h"
#include "apps/Brenvolt/ContractsWiring.h"
#include "apps/Brenvolt/ArticleImportWiring.h"
#include "apps/Brenvolt/OnlineServicesWiring.h"
#include "apps/Brenvolt/OptionsWiring.h"
#include "apps/Brenvolt/ReportsWiring.h"
#include "apps/Brenvolt/VatPaymentsWiring.h"
#include "apps/Brenvolt/TypologiesWiring.h"
#include "apps/Brenvolt/StaffWiring.h"
#include "apps/Brenvolt/StockWiring.h"
#include "apps/Brenvolt/LabelsWiring.h"
#include "apps/Brenvolt/SalesWiring.h"
#include "apps/Brenvolt/SalesDocumentsWiring.h"
#include "apps/Brenvolt/VouchersWiring.h"
#include "apps/Brenvolt/QuotesOrdersWiring.h"
#include "apps/Brenvolt/CreditNotesWiring.h"
#include "apps/Brenvolt/PartiesWiring.h"
#include "apps/Brenvolt/EInvoiceSupportWiring.h"
#include "apps/Brenvolt/EInvoiceImportWiring.h"
#include "apps/Brenvolt/PurchasesWiring.h"
#include "apps/Brenvolt/SupplierOrdersWiring.h"
#include "apps/Brenvolt/HistoryWiring.h"
#include "apps/Brenvolt/SupplierDocumentsWiring.h"
#include "apps/Brenvolt/TillWiring.h"
#include "apps/Brenvolt/ServiceWiring.h"
#include "apps/Brenvolt/ScadenziarioWiring.h"
#include "apps/Brenvolt/AccountingWiring.h"
#include "apps/Brenvolt/MaterialsWiring.h"

void collegaSottosistemi(TForm1& form)
{
    collegaDitta(form);
    collegaOpzioni(form);
    collegaTabStampe(form);
    collegaTabStatistiche(form);
    collegaTabServiziOnline(form);
    collegaPulsantiTipologie(form);
    collegaPulsantiIvaPagamenti(form);
    collegaArticoli(form);
    collegaImporta(form);
    collegaPersonaleCalendarioAvvisi(form);
    collegaFatture(form);
    collegaDocumentiVendita(form);
    collegaBuoni(form);
    collegaPreventiviOrdini(form);
    collegaNoteCredito(form);
    collegaPulsantiAnagrafiche(form);
    collegaSupportoFatturaElettronica(form);
    collegaImportazioneFatturaElettronica(form);
    collegaAcquisti(form);
    collegaOrdiniFornitori(form);
    collegaDocumentiFornitori(form);
    collegaStorico(form);
    collegaContratti(form);
    collegaScarico(form);
    collegaEtichette(form);
    collegaRegistratoreCassa(form);
    collegaAssistenza(form);
    collegaScadenziario(form);
    collegaContabilita(form);
    collegaMaterialiAnalisi(form);
}
