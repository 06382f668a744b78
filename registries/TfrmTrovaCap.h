#pragma once
#include "core/forms/BaseForm.h"

class QLineEdit;
class QWidget;
namespace bv {
class DBGrid;
class Dataset;
}

// The street-level post codes of one town (TableIndirizzi, as its caller opened it); a double
// click on a row chooses it, "Indietro" gives up.
class TfrmTrovaCap : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmTrovaCap(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // Frazione
    QLineEdit* Edit2 = nullptr;  // Indirizzo
    bv::DBGrid* DBGrid1 = nullptr;

public slots:
    void Edit1Change();
    void DBGrid1DblClick();
    void spdIndietroClick() override;
    void DBGrid1TitleClick(const QString& campo);
};

extern TfrmTrovaCap* frmTrovaCap;
// True when the finder was last closed with "Indietro" (or on an empty list).
extern quint8 RicercaCapAnnullata;

// The street post-code search of an address: without a town, a message and the focus on the
// town's control; a town with exactly one street post code gives it at once; otherwise the finder
// opens on the town's streets. True when the record's Cap was set (the record is left in edit).
bool cercaCapStradale(bv::Dataset& record, QWidget* controlloComune, const QString& comune);
