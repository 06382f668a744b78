// A workstation's "Aggiorna Articoli" into a WooCommerce shop (tables prefixed "wp_"), registries
// included, without its questions: trasferisci_woocommerce <archive> <host> <port> <database> <user>
// <password>.
#include "TrasferimentoNegozio.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/woocommerce/Trasferimento.h"
#include "shopsync/woocommerce/Verifica.h"

int main(int argc, char** argv)
{
    return trasferisciNegozio(argc, argv, [](shopsync::StatoSincronizzatore& s, shopsync::Tform_DB& db) {
        using namespace shopsync::woocommerce;
        shopsync::ConnessioneMySql& c = s.ConnessioneMySql;
        c.setPrefissoTabelle(QStringLiteral("wp_"));
        if (aggiungiMarcatori(c)) c.apri(s.mySql);
        db.TableOpzioni->first();
        s.TaglieColoriAttivi = db.TableOpzioni->fieldByName(QStringLiteral("GestioneTaglieColori")).asBoolean();
        preparaNegozio(c, s.TaglieColoriAttivi == 1, aliquoteUsate(*db.TablePrezziar), StatoWc());
        s.AggiornaAnagrafiche = 1;
        aggiornaNelNegozio(s, db, nullptr);
    });
}
