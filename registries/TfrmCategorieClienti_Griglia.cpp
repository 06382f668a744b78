#include "TfrmCategorieClienti_Griglia.h"

#include "platform/controls/ColorBox.h"
#include "TfrmCategorieClienti.h"
#include "core/DataModule.h"

TfrmCategorieClienti_Griglia* frmCategorieClienti_Griglia = nullptr;

TfrmCategorieClienti_Griglia::TfrmCategorieClienti_Griglia(QWidget* parent)
    : SimpleRegistryList(form_DB->TableCategoriaClienti, &istanza(frmCategorieClienti),
                         {
                             .titolo = QStringLiteral("Categorie Clienti"),
                             .aiuto = 2600,
                             .griglia = QStringLiteral("frmCategorieClienti_Griglia"),
                             .domanda = QStringLiteral("Sei sicuro di voler eliminare la Categoria?"),
                             .descrizioneVuota = false,
                         },
                         parent)
{
}

void TfrmCategorieClienti_Griglia::valoriIniziali(bv::Dataset& ds)
{
    ds.fieldByName(QStringLiteral("ColoreCategoria")).setValue(bv::ColorBox::Bianco);
}

void TfrmCategorieClienti_Griglia::preparaDettaglio()
{
    frmCategorieClienti->mostraColore(query()->fieldByName(QStringLiteral("ColoreCategoria")).value());
}

void TfrmCategorieClienti_Griglia::primaDiEliminare()
{
    // The customers keep their category; only the copy of its colour goes.
    form_DB->Connessione.exec(
        QStringLiteral("UPDATE Clienti SET ColoreCategoria = null FROM ClientiCategoria"
                       " WHERE Clienti.Categoria_ID = ClientiCategoria.ID AND Clienti.Categoria_ID = ?"),
        {query()->fieldByName(QStringLiteral("ID")).value()});
}
