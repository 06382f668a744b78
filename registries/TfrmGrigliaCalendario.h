#pragma once
#include "core/forms/ListForm.h"

class QCalendarWidget;

// The appointments (TableCalendario): a search panel with a month calendar and a range of days,
// and the export of the listed appointments as an iCalendar file.
class TfrmGrigliaCalendario : public ListForm {
    Q_OBJECT
public:
    explicit TfrmGrigliaCalendario(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // Personale
    QLineEdit* Edit3 = nullptr;  // Tipologia
    QLineEdit* Edit4 = nullptr;  // Cliente
    QLineEdit* Edit5 = nullptr;  // Note
    QCalendarWidget* MonthCalendar1 = nullptr;
    QLineEdit* maskDaData = nullptr;
    QLineEdit* maskAData = nullptr;

    // 1 after a click on the month calendar, 0 after reset: the search then takes that day.
    quint8 GiornoScelto = 0;

public slots:
    void BitBtn3Click();  // reset
    void BitBtn2Click();  // search
    void MonthCalendar1Click();
    // A new appointment is a pending row until the detail saves it.
    void spdInserisciClick();
    void SpeedButton3Click();  // open the current appointment
    void SpeedButton4Click();  // export

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern TfrmGrigliaCalendario* frmGrigliaCalendario;
