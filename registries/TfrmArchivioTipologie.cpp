/*
 * Builds a menu of buttons, one for each category or type list, and opens the chosen list. The
 * constructor creates the buttons through pulsante(), which ties each one to its own slot. The
 * slots differ just in the pair they pass to apri(): a list form and the dataset whose filter is
 * to be emptied. The article categories are the exception, since their form is obtained through a
 * callback that may not be set.
 */
#include "TfrmArchivioTipologie.h"

#include "TfrmCategorieClienti_Griglia.h"
#include "TfrmCategorieFornitori_Griglia.h"
#include "TfrmGrigliaCategoriePersonale.h"
#include "TfrmGrigliaTipoDocumenti.h"
#include "TfrmGrigliaTipologieCalendario.h"
#include "TfrmGrigliaTipologieCostiPersonale.h"
#include "TfrmGrigliaTipologieScadenzePersonale.h"
#include "core/DataModule.h"
#include "mainwin/Navigazione.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmArchivioTipologie* frmArchivioTipologie = nullptr;

TfrmArchivioTipologie::TfrmArchivioTipologie(QWidget* parent) : BaseForm(parent)
{
    setWindowTitle(QStringLiteral("Tipologie - Categorie"));
    connect(addSpeedButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro")), &QToolButton::clicked, this,
            &TfrmArchivioTipologie::spdIndietroClick);

    using F = TfrmArchivioTipologie;
    // The order of these calls is the order of the buttons in the body layout, because pulsante()
    // appends each new one at the end.
    btnTipoCostiPersonale = pulsante("btnTipoCostiPersonale", QStringLiteral("Costi Personale"), &F::btnTipoCostiPersonaleClick);
    btnTipoDocumenti = pulsante("btnTipoDocumenti", QStringLiteral("Documenti"), &F::btnTipoDocumentiClick);
    btnTipoScadenzePersonale =
        pulsante("btnTipoScadenzePersonale", QStringLiteral("Scadenze del Personale"), &F::btnTipoScadenzePersonaleClick);
    btnArchivioTipologieCalendario = pulsante("btnArchivioTipologieCalendario", QStringLiteral("Tipologia Calendario"),
                                              &F::btnArchivioTipologieCalendarioClick);
    btnCategorieClienti = pulsante("btnCategorieClienti", QStringLiteral("Categorie Clienti"), &F::btnCategorieClientiClick);
    btnCategorieFornitori =
        pulsante("btnCategorieFornitori", QStringLiteral("Categorie Fornitori"), &F::btnCategorieFornitoriClick);
    btnCategorieArticoli = pulsante("btnCategorieArticoli", QStringLiteral("Categorie Articoli"), &F::btnCategorieArticoliClick);
    BitBtn1 = pulsante("BitBtn1", QStringLiteral("Categorie Personale"), &F::BitBtn1Click);
}

QPushButton* TfrmArchivioTipologie::pulsante(const char* name, const QString& caption,
                                             void (TfrmArchivioTipologie::*click)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog, Enter can press an auto-default button; switching this off keeps a stray Enter
    // from opening a list.
    b->setAutoDefault(false);
    body()->addWidget(b);
    connect(b, &QPushButton::clicked, this, click);
    return b;
}

void TfrmArchivioTipologie::apri(SimpleRegistryList& elenco, bv::Dataset* query)
{
    // The reset takes its search box from elenco and its dataset from query, and nothing checks
    // that the two belong together, so the caller must pass a matching pair. The same value is
    // passed twice to apriElenco(), which covers both the opening and the closing of the list.
    const Azzeramento azzera{.filtriVuoti = {query}, .campi = {elenco.Edit1}};
    apriElenco(elenco, azzera, azzera);
}

void TfrmArchivioTipologie::btnTipoCostiPersonaleClick()
{
    apri(istanza(frmGrigliaTipologieCostiPersonale), form_DB->TableTipologiaCostiPersonale);
}

void TfrmArchivioTipologie::btnTipoDocumentiClick()
{
    apri(istanza(frmGrigliaTipoDocumenti), form_DB->TableTipoDocumenti);
}

void TfrmArchivioTipologie::btnTipoScadenzePersonaleClick()
{
    apri(istanza(frmGrigliaTipologieScadenzePersonale), form_DB->TableTipologiaScadenzePersonale);
}

void TfrmArchivioTipologie::btnArchivioTipologieCalendarioClick()
{
    apri(istanza(frmGrigliaTipologieCalendario), form_DB->TableTipologiaCalendario);
}

void TfrmArchivioTipologie::btnCategorieClientiClick()
{
    apri(istanza(frmCategorieClienti_Griglia), form_DB->TableCategoriaClienti);
}

void TfrmArchivioTipologie::btnCategorieFornitoriClick()
{
    apri(istanza(frmCategorieFornitori_Griglia), form_DB->TableCategorieFornitori);
}

void TfrmArchivioTipologie::btnCategorieArticoliClick()
{
    // Calling an empty std::function throws std::bad_function_call, so the button does nothing
    // until the callback has been set.
    if (CategorieArticoli) apri(CategorieArticoli(), form_DB->TableCategoriePrezziar);
}

void TfrmArchivioTipologie::BitBtn1Click()
{
    // Despite its generic name, this slot belongs to the "Categorie Personale" button.
    apri(istanza(frmGrigliaCategoriePersonale), form_DB->TableCategoriePersonale);
}
