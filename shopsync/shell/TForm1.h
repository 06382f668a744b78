#pragma once
#include "shopsync/shell/Negozio.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace bv { class DBGrid; }

namespace shopsync {

class TForm2;

// Step 1 of the wizard, the program's main window: the articles that may go to the shop, narrowed
// by the search fields. Its first activation runs the start-up.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const Negozio& negozio, QWidget* parent = nullptr);
    ~TForm1() override;

    const Negozio& negozio() const { return m_negozio; }
    // Where percorso.txt is looked for: the program's folder unless a test says otherwise.
    void setCartellaProgramma(const QString& cartella) { m_cartella = cartella; }
    // True once the start-up ran (whatever its outcome).
    bool avviato() const { return m_avviato; }

    bv::DBGrid* DBGrid1;
    QLineEdit* Edit2;       // Descrizione
    QLineEdit* Edit1;       // Codice
    QLineEdit* txtModello;
    QLineEdit* Edit4;       // Fornitore
    QLineEdit* Edit5;       // Reparto
    QLineEdit* Edit9;       // Marca
    QLineEdit* Edit10;      // Categoria
    QLineEdit* maskDaData;
    QLineEdit* maskAData;
    QPushButton* BitBtn2;   // cerca
    QPushButton* BitBtn3;   // reset
    QToolButton* spdRicarica;
    QToolButton* spdIndietro;
    QToolButton* spdAvanti;

public slots:
    void FormActivate();
    void BitBtn2Click();
    void BitBtn3Click();
    void DBGrid1TitleClick(const QString& campo);
    void spdRicaricaClick();
    void spdIndietroClick();
    void spdAvantiClick();

protected:
    bool event(QEvent* e) override;

private:
    void avvio();
    const Negozio& m_negozio;
    QString m_cartella;
    bool m_avviato = false;
};

extern TForm1* Form1;

}  // namespace shopsync
