#pragma once
#include "shopsync/shell/Negozio.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace shopsync {

class Avanzamento;
enum class TipoEsecuzione;

// Step 2 of the wizard: the transfer into the shop and the disabling of articles without stock.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(const Negozio& negozio, QWidget* parent = nullptr);
    ~TForm2() override;

    QLabel* lblOperazione;
    Avanzamento* avanzamento;
    QPushButton* BitBtn1;    // "Aggiorna Articoli"
    QPushButton* BitBtn2;    // zero-stock disabling
    QPushButton* btnVerifica;
    QToolButton* spdIndietro;
    QToolButton* spdAvanti;

    // Escape does not leave the window while a run works in it.
    void reject() override;

public slots:
    void spdIndietroClick();
    void spdAvantiClick();

private:
    const Negozio& m_negozio;
};

extern TForm2* Form2;

// A button that runs a shop's operation as the program's one long run, on the bar of the button's
// window, or stays disabled saying it is not built yet.
void collegaOperazione(QPushButton* bottone, const Operazione& operazione, Avanzamento* avanzamento, TipoEsecuzione tipo);

}  // namespace shopsync
