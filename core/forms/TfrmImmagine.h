#pragma once
#include "BaseForm.h"

#include <QImage>

// A picture drawn as large as the control allows, its proportions kept.
class ImmagineProporzionata : public QWidget {
    Q_OBJECT
public:
    explicit ImmagineProporzionata(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    QImage picture() const { return m_picture; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QImage m_picture;
};

// The picture viewer ("Visualizza Immagine"): an article picture at full size, shown without
// waiting; a double click opens the file with its associated program.
class TfrmImmagine : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmImmagine(QWidget* parent = nullptr);

    ImmagineProporzionata* Image1 = nullptr;

    // Loads the file named by FileImmagineVisualizzata and shows the viewer (not modally).
    void mostraImmagine();

public slots:
    void Image1DblClick();
};

extern TfrmImmagine* frmImmagine;
