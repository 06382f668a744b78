#pragma once
#include "core/forms/DetailForm.h"

namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

// The one editor behind the firm's fiscal representative and its intermediary: the same controls
// and checks on two groups of columns of the firm's row (Table12). `prefisso` names the yes/no
// column, `prefissoDati` starts the names of the data columns.
class TfrmModificaSoggettoFiscale : public DetailForm {
    Q_OBJECT
public:
    enum class Soggetto { RappresentanteFiscale, TerzoIntermediario };
    TfrmModificaSoggettoFiscale(Soggetto soggetto, const QString& prefisso, const QString& prefissoDati,
                                QWidget* parent = nullptr);

    bv::DBCheckBox* DBCheckBox2 = nullptr;              // "Includi"
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // "Nazione"
    bv::DBEdit* DBEdit1 = nullptr;                      // "P.Iva"
    bv::DBEdit* DBEdit2 = nullptr;                      // "Codice Fiscale"
    bv::DBEdit* DBEdit5 = nullptr;                      // "Rag. Sociale"
    bv::DBEdit* DBEdit3 = nullptr;                      // "Nome"
    bv::DBEdit* DBEdit11 = nullptr;                     // "Cognome"
    bv::DBEdit* DBEdit4 = nullptr;                      // "Titolo"
    bv::DBEdit* DBEdit6 = nullptr;                      // "Cod. Eori"

protected:
    QList<Controllo> controlli() override;

private:
    Soggetto m_soggetto;
};
