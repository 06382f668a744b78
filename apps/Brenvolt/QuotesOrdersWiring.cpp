#include "apps/Brenvolt/QuotesOrdersWiring.h"

#include "core/DataModule.h"
#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "platform/Dataset.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmPreventiviOrdini.h"

#include <QTabWidget>

void collegaPreventiviOrdini(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnPreventivi"), [] {
        TfrmGrigliaPreventivi& lista = istanza(frmGrigliaPreventivi);
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }});
    });
    form1.collegaPulsante(QStringLiteral("btnOrdiniClienti"), [] {
        TfrmGrigliaOrdiniClienti& lista = istanza(frmGrigliaOrdiniClienti);
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }});
    });
    TfrmDocumentoCliente::sceltaCliente = [] { return scegliCliente(); };
    // The customer buttons beside the customer of the sales documents.
    TForm7::Anagrafiche& a = TForm7::anagrafiche;
    if (!a.nuovoCliente) a.nuovoCliente = [] { istanza(frmClienti).spdInserisciClick(); };
    if (!a.dettaglioCliente)
        a.dettaglioCliente = [] {
            TfrmClientiDett& d = istanza(frmClientiDett);
            d.PageControl1->setCurrentIndex(0);
            d.apri();
        };
    // The invoice editor has made the order and loaded its (empty) rows; it is shown without
    // "Annulla", marked as changed so that "Indietro" checks and stores it.
    TForm7::apriOrdineCliente = [](qint64 ordine) {
        if (!form_DB->TableOrdiniClientiTestata->locate(QStringLiteral("Id"), ordine)) return;
        TfrmOrdiniClienti& f = istanza(frmOrdiniClienti);
        f.PageControl1->setCurrentIndex(0);
        f.RecordModificato = 1;
        f.apri();
        f.PageControl1->setCurrentIndex(0);
    };
}
