#pragma once
#include "core/forms/BaseForm.h"

#include <QSize>

class QComboBox;
class QLabel;
class QPushButton;
namespace bv { class ColorBox; }

// Arrows that step a position from 0 to 500 by a fixed amount; a step that would leave the range
// does nothing. `passo` tells the direction of each effective step (+1 next, -1 previous).
class FrecceUpDown : public QWidget {
    Q_OBJECT
public:
    FrecceUpDown(const QString& nome, int incremento, Qt::Orientation verso, QWidget* parent);
    int posizione() const { return m_posizione; }
    QPushButton* precedente = nullptr;  // left / down
    QPushButton* successiva = nullptr;  // right / up

signals:
    void passo(int direzione);

private:
    void muovi(int direzione);
    int m_incremento;
    int m_posizione = 0;
};

// The barcode labels of the label list: the symbology, the colours of bars and spaces and the size
// of the picture, watched on a preview; "Stampa " draws each row's barcode into its picture and
// prints one label per label wanted. The sizes and the symbology are kept in the options.
class TfrmBarre : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmBarre(QWidget* parent = nullptr);

    QComboBox* cboTipo = nullptr;
    bv::ColorBox* ColorBox1 = nullptr;  // bars
    bv::ColorBox* ColorBox2 = nullptr;  // spaces
    FrecceUpDown* UpDown2 = nullptr;    // width
    FrecceUpDown* UpDown1 = nullptr;    // height
    QPushButton* Button1 = nullptr;     // "reset"
    QLabel* ImageBar = nullptr;         // the preview
    QLabel* imgCodiceBarre = nullptr;   // hidden: the size of every label picture

    // The sizes or the symbology were changed and not yet saved.
    quint8 RecordModificato = 0;

    QSize dimensione() const { return m_dimensione; }
    // The preview as drawn.
    QImage anteprima() const { return m_anteprima; }

public slots:
    void cboTipoChange();
    void Button1Click();
    void spdSalvaClick();
    void spdPrivacyClick();
    void spdIndietroClick() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ridimensiona(QSize s, bool conSuggerimento = true);
    void disegnaAnteprima();
    void UpDown2Click(int direzione);
    void UpDown1Click(int direzione);
    QSize m_dimensione{170, 35};
    QImage m_anteprima;
    bool m_primaApertura = true;
};

extern TfrmBarre* frmBarre;
