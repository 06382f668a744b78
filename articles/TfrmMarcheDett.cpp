/*
 * Edits one row of TableMarche, adding a picture field with two buttons to what
 * SimpleRegistryDetail provides.
 */
#include "TfrmMarcheDett.h"

#include "ImmagineCatalogo.h"
#include "core/DataModule.h"
#include "platform/DBControls.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmMarcheDett* frmMarcheDett = nullptr;

TfrmMarcheDett::TfrmMarcheDett(QWidget* parent)
    : SimpleRegistryDetail(form_DB->TableMarche, u"Id"_s, {.titolo = u"Marche"_s}, parent)
{
    setObjectName(u"frmMarcheDett"_s);
    resize(560, 160);
    DBEdit14 = new bv::DBEdit(this);
    DBEdit14->setObjectName(u"DBEdit14"_s);
    DBEdit14->setDataSource(form_DB->TableMarche, u"Immagine"_s);
    QList<QWidget*> pulsanti;
    for (const auto& [nome, testo] : {std::pair{"Button4", u"Trova"_s}, std::pair{"Button2", u"Vedi"_s}}) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        pulsanti << b;
        // The handler is picked by name: Button4 gets Button4Click, and any other entry in the
        // list would get Button2Click.
        connect(b, &QPushButton::clicked, this,
                QLatin1String(nome) == QLatin1String("Button4") ? &TfrmMarcheDett::Button4Click : &TfrmMarcheDett::Button2Click);
    }
    campi().aggiungi(u"Immagine"_s, DBEdit14, pulsanti);
}

void TfrmMarcheDett::Button4Click()
{
    // The record counts as changed only when a picture was really chosen.
    if (scegliImmagine(*form_DB->TableMarche, u"Immagine"_s)) RecordModificato = 1;
}

void TfrmMarcheDett::Button2Click()
{
    // Shows what the field holds now, which may not be saved yet.
    vediImmagine(DBEdit14->text());
}
