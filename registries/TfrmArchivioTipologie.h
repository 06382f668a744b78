#pragma once
#include "core/forms/BaseForm.h"

#include <functional>

class QPushButton;
class SimpleRegistryList;
namespace bv {
class Dataset;
}

// The menu of the category and type lists, shown beside the main window.
class TfrmArchivioTipologie : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmArchivioTipologie(QWidget* parent = nullptr);

    // The article categories' list, the articles module's, set by the wiring at start-up.
    static inline std::function<SimpleRegistryList&()> CategorieArticoli;

    QPushButton* btnTipoCostiPersonale = nullptr;
    QPushButton* btnTipoDocumenti = nullptr;
    QPushButton* btnTipoScadenzePersonale = nullptr;
    QPushButton* btnArchivioTipologieCalendario = nullptr;
    QPushButton* btnCategorieClienti = nullptr;
    QPushButton* btnCategorieFornitori = nullptr;
    QPushButton* btnCategorieArticoli = nullptr;
    QPushButton* BitBtn1 = nullptr;

public slots:
    void btnTipoCostiPersonaleClick();
    void btnTipoDocumentiClick();
    void btnTipoScadenzePersonaleClick();
    void btnArchivioTipologieCalendarioClick();
    void btnCategorieClientiClick();
    void btnCategorieFornitoriClick();
    void btnCategorieArticoliClick();
    void BitBtn1Click();

private:
    QPushButton* pulsante(const char* name, const QString& caption, void (TfrmArchivioTipologie::*click)());
    // The list opens with an empty search box and no filter, and leaves none behind.
    static void apri(SimpleRegistryList& elenco, bv::Dataset* query);
};

extern TfrmArchivioTipologie* frmArchivioTipologie;
