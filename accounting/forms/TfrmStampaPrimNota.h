#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QPushButton;
namespace bv { class DBLookupComboBox; }

// The cash-book prints. The menu prints the whole book at once (kinds 9, 10, 11); the month,
// bank, customer and supplier forms collect what their print reads (kinds 86, 87, 84, 85) and
// keep it in their fields until the next request.

// "Stampa Prima Nota per mese" and, with a bank box, "Prima nota Stampa per Banca".
class StampaPrimaNotaMese : public BaseForm {
    Q_OBJECT
public:
    StampaPrimaNotaMese(bool perBanca, QWidget* parent);

    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // month
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // bank (bank form only)
    QLineEdit* txtAnno = nullptr;
    QLineEdit* txtSaldoIniziale = nullptr;

    // The menu's opening: this year, balance "0".
    void preparaAnnoCorrente();

public slots:
    void CalcolaClick();
    void SpeedButton6Click();

private:
    // The checks both buttons share, in their order; false after the message.
    bool controlla(bool conSaldo);
    bool m_perBanca;
};

class TfrmPrimaNotaStampaMese : public StampaPrimaNotaMese {
    Q_OBJECT
public:
    explicit TfrmPrimaNotaStampaMese(QWidget* parent = nullptr) : StampaPrimaNotaMese(false, parent) {}
};

class TfrmPrimaNotaStampaBanca : public StampaPrimaNotaMese {
    Q_OBJECT
public:
    explicit TfrmPrimaNotaStampaBanca(QWidget* parent = nullptr) : StampaPrimaNotaMese(true, parent) {}
};

// The situation of the customers or of the suppliers: a party (or all) and a period.
class StampaSituazionePrimaNota : public BaseForm {
    Q_OBJECT
public:
    StampaSituazionePrimaNota(bool fornitori, QWidget* parent);

    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // customer or supplier
    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;

public slots:
    void SpeedButton4Click();

protected:

private:
    bool m_fornitori;
};

class TfrmStampaPrimaNotaSituazioneClienti : public StampaSituazionePrimaNota {
    Q_OBJECT
public:
    explicit TfrmStampaPrimaNotaSituazioneClienti(QWidget* parent = nullptr) : StampaSituazionePrimaNota(false, parent) {}
};

class TfrmStampaPrimaNotaSituazioneFornitori : public StampaSituazionePrimaNota {
    Q_OBJECT
public:
    explicit TfrmStampaPrimaNotaSituazioneFornitori(QWidget* parent = nullptr) : StampaSituazionePrimaNota(true, parent) {}
};

// "Prima nota": the print menu.
class TfrmStampaPrimNota : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmStampaPrimNota(QWidget* parent = nullptr);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
};

extern TfrmStampaPrimNota* frmStampaPrimNota;
extern TfrmPrimaNotaStampaMese* frmPrimaNotaStampaMese;
extern TfrmPrimaNotaStampaBanca* frmPrimaNotaStampaBanca;
extern TfrmStampaPrimaNotaSituazioneClienti* frmStampaPrimaNotaSituazioneClienti;
extern TfrmStampaPrimaNotaSituazioneFornitori* frmStampaPrimaNotaSituazioneFornitori;
