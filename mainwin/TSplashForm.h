#pragma once
#include <QDialog>

class QFrame;
class QLabel;

// The window shown while the program creates its forms. It refuses to go on without a printer.
class TSplashForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
    ~TSplashForm() override;

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label2 = nullptr;

public slots:
    // The printer check: with no printer it says so and asks the program to end.
    void FormActivate();
};

extern TSplashForm* SplashForm;
