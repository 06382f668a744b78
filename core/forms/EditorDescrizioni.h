#pragma once
#include "DetailForm.h"

namespace bv {
class Dataset;
class DBEdit;
class DBNavigator;
}
class QPushButton;
class QWidget;

// The one-field editors of reference tables (`Id`, `Descrizione`) that other forms open on a row
// of a data-module query: a navigator, "-" and "+", the description, and the detail form's tool
// bar. A member gives its query, caption and texts, and what its "+" and navigator do differently.
class EditorDescrizioni : public DetailForm {
    Q_OBJECT
public:
    struct Testi {
        QString caption;
        QString domandaElimina;       // asked by "-"
        QString descrizioneMancante;  // a save refused for an empty description
        QString hintNavigatore;
    };
    EditorDescrizioni(bv::Dataset* query, const Testi& testi, QWidget* parent = nullptr);

    // The family's names for the framework's flags.
    quint8& RigaModificata = RecordModificato;
    quint8& SalvataggioRifiutato = SalvataggioFallito;

    bv::DBNavigator* DBNavigator2 = nullptr;
    QPushButton* Button3 = nullptr;  // "-"
    QPushButton* Button4 = nullptr;  // "+"
    bv::DBEdit* DBEdit2 = nullptr;

public slots:
    // "+": a new row; other forms call it too, before or instead of showing the editor.
    virtual void Button4Click();
    void Button3Click();

protected:
    // Runs before the navigator moves; false keeps the row where it is.
    virtual bool DBNavigator2BeforeAction() { return true; }
    QList<Controllo> controlli() override;

private:
    QString m_descrizioneMancante;
    QString m_domandaElimina;
};
