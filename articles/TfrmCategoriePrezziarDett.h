#pragma once
#include "core/forms/SimpleRegistry.h"

class QComboBox;
namespace bv { class DBCheckBox; }

// A category: its name, its parent (by id), its picture and its flag for the online shops.
class TfrmCategoriePrezziarDett : public SimpleRegistryDetail {
    Q_OBJECT
public:
    explicit TfrmCategoriePrezziarDett(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    bv::DBEdit* DBEdit16 = nullptr;
    bv::DBCheckBox* DBCheckBox3 = nullptr;

    // The parent the chooser names: its id, 0 for none; -1 for a typed name no category has.
    qint64 genitoreScelto() const;

public slots:
    void FormActivate();  // fills the parent chooser
    void Button4Click();  // Trova
    void Button2Click();  // Vedi

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void showEvent(QShowEvent* e) override;
};

extern TfrmCategoriePrezziarDett* frmCategoriePrezziarDett;
