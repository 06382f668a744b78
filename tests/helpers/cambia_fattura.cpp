// Changes an invoice, as another workstation at its editor would:
// cambia_fattura <archive> <invoice> <action> [terms | banks]. Actions: "nulla" (nothing); "svuota"
// (the terms emptied); "termini" (the terms given chosen and their schedule built, in one
// transaction); "riga" (a row of article 1 added, with the totals and the schedule's refresh);
// "esporta" (marked exported, as the electronic invoice's export marks it). Exit code 0 once stored.
// "banche" <a> <b>: the bank of the document (of whatever kind) chosen as its editor chooses it, a
// and b in turn, a line written after each, until the program is killed.
#include "Postazione.h"
#include "documents/RigheDocumento.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/TipiDocumento.h"

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 4, [&](bv::Connection& c) {
        const qint64 fattura = QByteArray(argv[2]).toLongLong();
        const QByteArray azione = argv[3];
        if (azione == "svuota") {
            EliminaScadenzeDocumento(c, fatturaVendita(), fattura);
        } else if (azione == "termini" && argc > 4) {
            bv::Connection::Transaction tx(c);
            ScriviColonneTestata(c, fatturaVendita(), fattura, {{QStringLiteral("ModPagamento_Id"), QByteArray(argv[4]).toInt()}});
            if (GeneraScadenze(c, fatturaVendita(), fattura, ModoScadenze::Ricostruisci) != EsitoScadenze::Fatte) return 1;
            tx.commit();
        } else if (azione == "riga") {
            if (AggiungiRigheArticoli(c, fatturaVendita(), fattura, {1}) == 0) return 1;
        } else if (azione == "banche" && argc > 5) {
            const TipoDocumento* tipo = TipoDocumentoFattura(c, fattura);
            if (!tipo) return 1;
            for (int giro = 0;; ++giro) {
                BancaDocumento(c, *tipo, fattura, QByteArray(argv[4 + giro % 2]).toInt());
                std::printf("%d\n", giro);
                std::fflush(stdout);
            }
        } else if (azione == "esporta") {
            if (c.exec(QStringLiteral("update fattura set EsportatoXml = 1 where ID = ?"), {fattura}) != 1) return 1;
        } else if (azione != "nulla") {
            return 2;
        }
        return 0;
    });
}
