#pragma once
#include "core/forms/BaseForm.h"

class QLabel;
class QTableWidget;
struct RighePromemoria;

// The reminders of the start-up: past due dates over "Avvisi Calendario". It reads nothing
// itself: the start-up gives it both lists; it is not refreshed afterwards. Each grid's heading row
// stands in its title bar; one empty row follows the last item.
class TfrmPromemoriaScadenze : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmPromemoriaScadenze(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;  // 9 columns
    QLabel* Label2 = nullptr;
    QTableWidget* StringGrid2 = nullptr;  // 6 columns

    // Both grids written afresh from the start-up's lists.
    void scrivi(const RighePromemoria& righe);

public slots:
    // Opens the due date (by its "id_scad" and "Tipo" cells) or the notice (by its "Id") of the row.
    void StringGrid1DblClick();
    void StringGrid2DblClick();
};

extern TfrmPromemoriaScadenze* frmPromemoriaScadenze;
