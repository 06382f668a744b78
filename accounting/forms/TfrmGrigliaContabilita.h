#pragma once
#include "accounting/PianoConti.h"
#include "platform/DatasetModel.h"
#include "core/forms/SimpleRegistry.h"

#include <QVariant>

class QToolButton;
class SimpleRegistryDetail;
class Tform_DB;

// The three lists of the chart of accounts. Deletes take the levels below along, and are refused
// while the books use an account of what would go.

// "Classi" over TableContabilitaClassi.
class TfrmGrigliaContabilitaClassi : public SimpleRegistryList {
    Q_OBJECT
public:
    explicit TfrmGrigliaContabilitaClassi(QWidget* parent = nullptr);

public slots:
    void spdEliminaClick() override;
    void spdAggiornaClick();
};

// A list of groupings or of accounts: a joined search query for the grid, the one-row query its
// detail edits, and the level's picker flags.
struct LivelloGrigliaConti {
    LivelloConti livello;
    const char* nome;
    const char* titolo;
    int aiuto;
    bv::Dataset* Tform_DB::*elenco;  // the grid's joined query
    bv::Dataset* Tform_DB::*riga;    // the row the detail edits
    const char* tabella;
    const char* colonnaSuperiore;  // the level above; 0 on a new row
    QVector<bv::GridColumn> colonne;
    QStringList ricerche;  // search labels, one per column of the grid in order
    const char* griglia;
    const char* domanda;
    quint8* modalitaScelta;
    quint8* scelto;
    bool sceltaSenzaModifiche;  // picker mode disables "Aggiungi" and "Elimina"
};

class GrigliaContiLivello : public ListForm {
    Q_OBJECT
public:
    GrigliaContiLivello(const LivelloGrigliaConti& livello, SimpleRegistryDetail* dettaglio, QWidget* parent);

    // Shows the list as a picker, positioned on `corrente` when it is above 0; the chosen key, or
    // a null QVariant when the user went back or the list had no row.
    QVariant scegliLivello(qint64 corrente = 0);

public slots:
    void spdAvantiClick() override;
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void btnRequeryClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bv::Dataset* elenco() const;
    bv::Dataset* riga() const;
    LivelloGrigliaConti m_l;
    SimpleRegistryDetail* m_dettaglio;
};

class TfrmGrigliaContabilitaRaggruppamenti : public GrigliaContiLivello {
    Q_OBJECT
public:
    explicit TfrmGrigliaContabilitaRaggruppamenti(QWidget* parent = nullptr);
};

class TfrmGrigliaContabilitaConti : public GrigliaContiLivello {
    Q_OBJECT
public:
    explicit TfrmGrigliaContabilitaConti(QWidget* parent = nullptr);
};

extern TfrmGrigliaContabilitaClassi* frmGrigliaContabilitaClassi;
extern TfrmGrigliaContabilitaRaggruppamenti* frmGrigliaContabilitaRaggruppamenti;
extern TfrmGrigliaContabilitaConti* frmGrigliaContabilitaConti;

// The picker flags: set while a caller has the list open to choose, and when the user chose.
extern quint8 ModalitaSceltaConto;
extern quint8 ContoScelto;
extern quint8 ModalitaSceltaRaggruppamento;
extern quint8 RaggruppamentoScelto;

// The account picker used system-wide: the chosen account's Id, or a null QVariant when the user
// went back (or chose on an empty list); the list's searches and filter are emptied afterwards.
QVariant scegliConto();
// The grouping picker of the account detail, opened on the grouping `corrente`.
QVariant scegliRaggruppamento(qint64 corrente);
// The "..." button beside a field that opens one of these pickers.
QToolButton* pulsanteScelta(QWidget* padre);
