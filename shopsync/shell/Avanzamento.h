#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace shopsync {

// The progress of a long run (transfer, upload, reset): a bar, "n di m" and "Annulla". Each step
// lets events through, so the click is seen. A run that asks annullato() stops itself where it can
// stop cleanly (a transfer, between articles, keeping those written); one that never asks is
// stopped by the next passo(), which throws bv::RunCancelled (each of its steps is whole: a file
// sent, a picture deleted).
class Avanzamento : public QWidget {
    Q_OBJECT
public:
    explicit Avanzamento(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1;
    QPushButton* btnAnnulla;

    // A new run: no cancel left over from the one before.
    void nuovaEsecuzione();
    void inizia(int totale, bool annullabile = true);
    // One step done, "Step 1": never past the end.
    void passo();
    // The steps done since the run began.
    int valore() const;
    void termina();
    bool annullato() const;
    // Cancelled before its last step: a click after it comes too late to stop anything.
    bool interrotto() const;
    // While the run waits on the shop's line: paints, answers the windows, and says whether
    // "Annulla" was clicked.
    bool inAttesa();
    QString testo() const;
    // A wait before the run's steps (the transfer's turn): `motivo` shown and "Annulla" on until
    // fineAttesa().
    void attende(const QString& motivo);
    void fineAttesa();
    QString motivoAttesa() const;
    // The bar of the run in progress, if any.
    static Avanzamento* inCorso();
    static void setInCorso(Avanzamento* a);

public slots:
    void btnAnnullaClick();

private:
    void aggiorna();
    QLabel* m_conteggio;
    QLabel* m_motivo;
    bool m_annullaPrima = false;  // "Annulla" before the wait
    bool m_annullato = false;
    mutable bool m_chiesto = false;  // the run asks annullato() itself
};

}  // namespace shopsync
