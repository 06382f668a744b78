#pragma once
#include <QList>

namespace shopsync {
struct StatoSincronizzatore;
}

namespace shopsync::magento {

// The shop ids the check finds, each with the value it keeps when the shop has no such row: before
// the first check the one below, afterwards what the last check found.
struct IdMagento {
    int tipoCategoria = 3, tipoProdotto = 4;
    int setProdotto = 4, setCategoria = 3;
    int stock = 1, website = 1;
    // The store views of the base website: each has its own addresses.
    QList<int> viste{1};
    // Category attributes.
    int brenvoltCategoria = 0, displayMode = 52, customUseParentSettings = 70, customApplyToProducts = 71,
        nomeCategoria = 42, immagineCategoria = 48, isActive = 43, urlKeyCategoria = 120, urlPathCategoria = 121,
        isAnchor = 51, includeInMenu = 66;
    // Product attributes.
    int brenvoltProdotto = 0, promozioneInviata = 0, codiceConfigurabile = 0, status = 0, optionsContainer = 106, quantityAndStockStatus = 0, peso = 0, volume = 0,
        colore = 0, taglia = 0, giftMessage = 134, taxClass = 0, urlKeyProdotto = 122, prezzo = 0, nome = 70,
        descrizione = 72, prezzoSpeciale = 0, inizioSpeciale = 0, fineSpeciale = 0, produttore = 0, immagine = 84,
        immaginePiccola = 85, miniatura = 86, galleria = 87, visibilita = 0, metaTitolo = 0, metaParole = 0,
        metaDescrizione = 0;
};

// The ids of this program run.
IdMagento& Id();

// On an open connection: adds the marker columns (reopening the connection when one was added),
// the attributes brenvolt_id (categories, products), brenvolt_promozione and brenvolt_codice
// (products) and size, the manufacturer's first option, and looks every id up. Throws ErroreMySql.
void verificaNegozio(StatoSincronizzatore& stato, IdMagento& id, bool gestioneTaglieColori);

// The check behind every operation: opens the connection and verifies the shop; ErroreVerifica
// tells the outcome, the user has seen why it failed.
bool verifica();

}  // namespace shopsync::magento
