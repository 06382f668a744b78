#pragma once
#include "core/forms/ListForm.h"

// The materials registry (TableMateriali): search by description, code and package type, the
// detail form, and the picker of the bill of materials and of the material history.
class TfrmGrigliaMateriali : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaMateriali(QWidget* parent = nullptr);

protected:
    // A material still named by a bill of materials is not deleted: the message names the articles.
    QString motivoRifiuto() override;
    void valoriIniziali(bv::Dataset& materiale) override;
};

extern TfrmGrigliaMateriali* frmGrigliaMateriali;

// The list as a picker, "Aggiungi" and "Elimina" disabled meanwhile: the chosen material's id
// (TableMateriali stays on it), or a null value when the user went back without choosing.
QVariant scegliMateriale();

// The main window's "Materiali": the list on every material, its search emptied afterwards.
void apriArchivioMateriali();
