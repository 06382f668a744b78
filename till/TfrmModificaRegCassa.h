#pragma once
#include "documents/forms/TfrmModificaRigheDocumento.h"

#include <functional>

class QKeyEvent;
class QLineEdit;
class TastierinoVirtuale;

// "Modifica Righe Reg. Cassa": the document row editor on the kind scontrinoCassa() (recalculation,
// unit price from the VAT-inclusive total, the save with its stock move and totals, a row just added
// withdrawn by Escape or the close box), with the discount taken off the VAT-inclusive total and the
// keypad.
class TfrmModificaRegCassa : public TfrmModificaRigheDocumento {
    Q_OBJECT
public:
    explicit TfrmModificaRegCassa(QWidget* parent = nullptr);

    bv::DBEdit* DBEdit12 = nullptr;  // ScontoIvato, "Sconto da Val. Tot."
    QPushButton* BitBtn2 = nullptr;
    TastierinoVirtuale* Tastierino = nullptr;

public slots:
    void BitBtn2Click() { scontoSulTotale(DBEdit12); }
};

// "Inserimento Veloce Articoli": quantity and VAT-inclusive price of one piece for the generic row
// the till has just added; its save works the row out at the options' VAT rate.
class TfrmModificaRegCassaVeloce : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmModificaRegCassaVeloce(QWidget* parent = nullptr);

    // The till's row delete, which "Annulla" runs without its question.
    std::function<void()> eliminaRiga;

    QLineEdit* Edit1 = nullptr;  // "Quantità"
    QLineEdit* Edit2 = nullptr;  // "Prezzo"
    TastierinoVirtuale* Tastierino = nullptr;

public slots:
    void spdAnnullaClick();
    // As the row editor's: Escape and the close box withdraw a row just added.
    void spdIndietroClick() override;

protected:
    QList<Controllo> controlli() override;
    bool salvaRiga() override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    bool m_uscita = false;
};

extern TfrmModificaRegCassa* frmModificaRegCassa;
extern TfrmModificaRegCassaVeloce* frmModificaRegCassaVeloce;
