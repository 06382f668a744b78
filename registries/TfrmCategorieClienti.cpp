#include "TfrmCategorieClienti.h"

#include "platform/ColorBox.h"
#include "core/DataModule.h"


TfrmCategorieClienti* frmCategorieClienti = nullptr;

TfrmCategorieClienti::TfrmCategorieClienti(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableCategoriaClienti, QStringLiteral("Id"),
                           {
                               .titolo = QStringLiteral("Categorie Clienti"),
                               .aiuto = 2600,
                           },
                           parent)
{
    ColorBox1 = new bv::ColorBox(this);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    campi().aggiungi(QStringLiteral("Colore visualizzazione"), ColorBox1);
    connect(ColorBox1, &QComboBox::activated, this, &TfrmCategorieClienti::ColorBox1Click);
}

void TfrmCategorieClienti::mostraColore(const QVariant& coloreCategoria)
{
    const int colore = coloreCategoria.toInt();
    ColorBox1->setSelected(colore < 1 ? bv::ColorBox::Bianco : colore);
}

void TfrmCategorieClienti::ColorBox1Click()
{
    if (query() && !query()->isEmpty()) RecordModificato = 1;
}

void TfrmCategorieClienti::adattamenti()
{
    query()->edit();
    query()->fieldByName(QStringLiteral("ColoreCategoria")).setValue(ColorBox1->selected());
}
