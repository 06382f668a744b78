#include "shopsync/woocommerce/Trasferimento.h"

#include "platform/DialogService.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/Turno.h"
#include "shopsync/woocommerce/Categorie.h"
#include "shopsync/woocommerce/ProdottiWc.h"
#include "shopsync/woocommerce/TaglieColori.h"
#include "shopsync/woocommerce/Verifica.h"

#include <QProgressBar>

#include <memory>

namespace shopsync::woocommerce {

bool trasferisci(ConnessioneMySql& c, const StatoWoocommerce& s, const DatiArchivio& archivio, const QDate& data,
                         Avanzamento* avanzamento)
{
    ScritturaArticoli scrittura(c, s, archivio, data);
    if (avanzamento) avanzamento->inizia(int(archivio.articoli.size()));
    bool finito = true;
    for (const auto& articoli : perProdotto(archivio)) {
        if (avanzamento && avanzamento->annullato()) {
            finito = false;
            break;
        }
        scrittura.scrivi(articoli);
        if (avanzamento)
            for (size_t i = 0; i < articoli.size(); ++i) avanzamento->passo();
    }
    // The categories count what reached the shop, a run cut short included.
    contaProdottiCategorie(c);
    return finito;
}

void BitBtn1Click()
{
    if (!bv::domanda(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati con quelli presenti sul web ?")))
        return;
    btnVerificaClick();
    StatoSincronizzatore& stato = Stato();
    if (stato.ErroreVerifica == 1) return;
    if (StatoWc().aggiungeIva()
        && !bv::domanda(QStringLiteral("Attenzione: il negozio calcola le imposte su prezzi inseriti al netto dell'IVA, mentre i prezzi "
                                       "dell'archivio la comprendono già: i clienti pagherebbero l'IVA due volte. Impostare nel negozio "
                                       "\"Sì, inserirò i prezzi comprensivi di imposta\". Si vuole proseguire comunque ?")))
        return;
    stato.AggiornaAnagrafiche =
        bv::domanda(QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare le categorie e le aliquote Iva ?"))
            ? 1
            : 0;
    // The day the transfer started names the picture folders of the whole run.
    const QDate data = QDate::currentDate();
    Avanzamento& avanzamento = *Form2->avanzamento;
    // "Annulla" goes off however the run ends; the bar keeps its place after an error.
    const std::unique_ptr<Avanzamento, void (*)(Avanzamento*)> fine(&avanzamento, [](Avanzamento* a) { a->termina(); });
    ConnessioneMySql& c = stato.ConnessioneMySql;
    try {
        const TurnoTrasferimento turno(c, stato.mySql.database, "woocommerce");
        if (stato.AggiornaAnagrafiche == 1) {
            trasferisciCategorie(c, leggiVociAggiornate(*form_DB->TableCategorie), StatoWc(), data);
            if (stato.TaglieColoriAttivi == 1) {
                trasferisciAttributo(c, Attributo::Taglia, leggiVociAggiornate(*form_DB->TableTaglie));
                trasferisciAttributo(c, Attributo::Colore, leggiVociAggiornate(*form_DB->TableColori));
            }
        }
        if (!trasferisci(c, StatoWc(), leggiArchivio(*form_DB, data), data, &avanzamento)) return;
    } catch (const ErroreMySql& e) {
        mostraErroreMySql(e);
        return;
    }
    c.chiudi();
    avanzamento.ProgressBar1->setValue(0);
    bv::messaggioAvviso(QStringLiteral("Aggiornamento effettuato con successo, prego proseguire con il trasferimento delle immagini"));
}

}  // namespace shopsync::woocommerce
