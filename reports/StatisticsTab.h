#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLineEdit;
class QListWidget;
class QRadioButton;
namespace bv { class Connection; }

// The statistics tab: a chart of how much of the listed articles went through one kind of
// document in a period, handed to the report runner as a print request.

enum class TipoStatistica { Conti, NoteCredito, Preventivi, DDT, Carico, Scarico, Scontrini, FattVendita };
enum class SceltaStorico { Storico, NonStorico, Tutti };

struct RichiestaGrafico {
    QString query;      // QueryStampa
    QString parametro;  // ParametroStampa: the period as a caption
    int codice = 0;     // CodiceStampa
};

// The chart's SQL for a kind, a history choice, the two date fields as shown (a field counts as
// empty when nothing but its mask is there) and the article descriptions. Descriptions are
// quoted as SQL literals; throws bv::ConvertError on a date that is not one.
RichiestaGrafico costruisciGrafico(TipoStatistica tipo, SceltaStorico storico, const QString& da, const QString& a,
                                   const QStringList& articoli);

// The description of the article a scanned code names (ScegliArticoloPerBarre: the user chooses
// among several that share it); nullopt when none matches, an empty text when none was chosen.
std::optional<QString> cercaArticoloPerBarre(bv::Connection& c, const QString& codice);

// The tab's controls and the history tab's period, given by the main window.
struct ControlliStatistiche {
    QRadioButton *optConti, *optNoteCedito, *optPreventivi, *optDDT, *optCarico, *optScarico, *optScontrini,
        *optFattVendita;
    QRadioButton *optStorico, *optNonStorico, *optTutti;
    QListWidget* ListBox1;
    QLineEdit *maskStatisticheDa, *maskStatisticheA, *txtCodiceBarre;
    QLineEdit *maskDa, *maskA;
};

// The handlers of the tab's controls. Installs the key rules of its fields and of the history
// tab's two date fields, and the list's double click; the buttons are the wiring's to connect.
class TabStatistiche : public QObject {
    Q_OBJECT
public:
    TabStatistiche(const ControlliStatistiche& controlli, QObject* parent);

public slots:
    void SpeedButton9Click();   // "Crea Grafico"
    void SpeedButton11Click();  // "Elimina riga"
    void SpeedButton12Click();  // "Azzera la lista"
    void ListBox1DblClick();
    // Enter in the barcode field: the scanned article joins the list.
    void txtCodiceBarreKeyPress(QChar key);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void aggiungiArticolo(const QString& descrizione);
    const ControlliStatistiche m_form;
};
