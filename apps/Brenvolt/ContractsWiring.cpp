/*
 * Connects the contract buttons to their lists and gives the invoice form a way to pick a contract
 * deadline. The closed and open deadlines share one form, told apart by the value passed to apri.
 */
#include "apps/Brenvolt/ContractsWiring.h"

#include "mainwin/Navigazione.h"
#include "mainwin/TForm1.h"
#include "sales/TForm7.h"
#include "sales/TfrmGrigliaDocumenti.h"
#include "sales/TfrmGrigliaScedenzeContratti.h"

void collegaContratti(TForm1& form1)
{
    form1.collegaPulsante(QStringLiteral("btnContratti"), [] {
        TfrmGrigliaContratti& lista = istanza(frmGrigliaContratti);
        // lista is itself a reference, so the inner lambda refers to the form and not to a local
        // of this handler.
        apriElenco(lista, {.altro = [&lista] { lista.BitBtn3Click(); }});
    });
    form1.collegaPulsante(QStringLiteral("btnScadenziarioContrattiChiusi"),
                          [] { istanza(frmGrigliaScedenzeContratti).apri(ElencoScadenze::Chiuse); });
    form1.collegaPulsante(QStringLiteral("btnScadenziarioContrattiAperti"),
                          [] { istanza(frmGrigliaScedenzeContratti).apri(ElencoScadenze::Aperte); });
    // The static slot spares the invoice form an include of the deadline list; the customer's id
    // goes in and the choice comes back as the result.
    TForm7::sceltaScadenzaContratto = [](qint64 cliente) {
        return istanza(frmGrigliaScedenzeContratti).scegliScadenza(cliente);
    };
}
