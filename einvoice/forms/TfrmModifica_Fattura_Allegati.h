#pragma once
#include "core/forms/DetailForm.h"

namespace bv { class DBEdit; }
class QPushButton;

// One attachment of a sales document, the current row of TableFatturaAllegati: a name and the
// path of a file that must exist when the row is saved. The file is neither read nor copied. The
// electronic invoice carries it: on an exported document its save asks first.
class TfrmModifica_Fattura_Allegati : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmModifica_Fattura_Allegati(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit1 = nullptr;   // NomeAttachment
    bv::DBEdit* DBEdit4 = nullptr;   // DescrizioneAttachment
    bv::DBEdit* DBEdit5 = nullptr;   // AlgoritmoCompressione
    bv::DBEdit* DBEdit11 = nullptr;  // FormatoAttachment
    bv::DBEdit* DBEdit7 = nullptr;   // PercorsoCompleto
    QPushButton* Cerca = nullptr;

public slots:
    void CercaClick();

protected:
    QList<Controllo> controlli() override;
    Esito salvaConEsito() override;

private:
    // What the row would store differs from what is stored of what the file states (a new row always).
    bool cambiaFile();
};

extern TfrmModifica_Fattura_Allegati* frmModifica_Fattura_Allegati;
