#pragma once
#include "Storia.h"
#include "core/forms/BaseForm.h"
#include "platform/DatasetModel.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
namespace bv {
class Dataset;
class DBGrid;
}

// The article and material histories: a list of items kept in TempoEtichette, a period, and
// "Storia", which collects the period's document rows of the listed items and prints them.
// The two differ in their items, how one is added, and the report.
class FormStoria : public BaseForm {
    Q_OBJECT
public:
    QLineEdit* maskDa = nullptr;
    QLineEdit* maskA = nullptr;
    bv::DBGrid* DBGrid1 = nullptr;
    QPushButton* bitStampaNormali = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The list on screen (this computer's items of this history).
    bv::Dataset* elenco() const { return m_elenco; }

public slots:
    virtual void spdInserisciClick() = 0;
    // Deletes the current item at once, without a question.
    void spdEliminaClick();
    // "Azzera" and "Storia" act on the items the list shows: the article list shares the label
    // list's description filter.
    void spdAzzeraClick();
    void bitStampaNormaliClick();
    void DBGrid1TitleClick(const QString& campo);

protected:
    struct Descrizione {
        Storia storia;
        const char* oggetto;  // object name
        QString titolo;
        int aiuto;
        QVector<bv::GridColumn> colonne;
        QString suggerimento;  // the grid's hint
        int codiceStampa;
    };
    FormStoria(const Descrizione& d, bv::Dataset* elenco, QWidget* parent);
    void ricarica();
    // The list is read afresh whenever the form comes up: the labels share it.
    void showEvent(QShowEvent* e) override;

private:
    Storia m_storia;
    int m_codiceStampa;
    bv::Dataset* m_elenco;
};

class TfrmStoriaArticoli : public FormStoria {
    Q_OBJECT
public:
    explicit TfrmStoriaArticoli(QWidget* parent = nullptr);
public slots:
    // Articles chosen in the article picker; those already listed are skipped.
    void spdInserisciClick() override;
};

class TfrmStoriaMateriali : public FormStoria {
    Q_OBJECT
public:
    explicit TfrmStoriaMateriali(QWidget* parent = nullptr);
public slots:
    // One material chosen in the materials list, when an article in use is made of it.
    void spdInserisciClick() override;
    // The list replaced by every material the materials list shows that an article in use is made of.
    void spdTuttiClick();
};

extern TfrmStoriaArticoli* frmStoriaArticoli;
extern TfrmStoriaMateriali* frmStoriaMateriali;
