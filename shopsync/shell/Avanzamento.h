#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace shopsync {

// The progress of a long run (transfer, upload, reset): a bar, "n di m" and "Annulla". The run
// asks annullato() between articles; the click is seen because each step lets events through.
class Avanzamento : public QWidget {
    Q_OBJECT
public:
    explicit Avanzamento(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QPushButton* btnAnnulla;

    void inizia(int totale, bool annullabile = true);
    // One step done, "Step 1": never past the end.
    void passo();
    void termina();
    bool annullato() const { return m_annullato; }
    QString testo() const;

public slots:
    void btnAnnullaClick();

private:
    void aggiorna();
    QLabel* m_conteggio;
    bool m_annullato = false;
};

}  // namespace shopsync
