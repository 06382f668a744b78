#include "apps/Brenvolt/SupplierDocumentsWiring.h"

#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "purchases/TfrmDocumentiFornitori.h"

namespace {

// The list on the current documents, its filter fields empty.
template <class Lista>
void apri(Lista& lista, bv::Dataset* testata, bv::Dataset* righe)
{
    const Azzeramento azzera{.filtriVuoti = {testata, righe},
                             .filtri = {{form_DB->Table1, QStringLiteral("Annullato = 0")}},
                             .altro = [&lista] { lista.BitBtn3Click(); }};
    apriElenco(lista, azzera, azzera);
}

}  // namespace

void collegaDocumentiFornitori(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnDDTFornitori"), [] {
        apri(istanza(frmGrigliaDDTFornitori), form_DB->TableDdtTestataFornitori, form_DB->TableDdtRigheFornitori);
    });
    form1.collegaPulsante(QStringLiteral("btnResiFornitori"), [] {
        apri(istanza(frmGrigliaResi), form_DB->TableResiTestata, form_DB->TableResiRighe);
    });
}
