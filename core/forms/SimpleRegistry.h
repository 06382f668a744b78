#pragma once
#include "core/forms/DetailForm.h"
#include "core/forms/FormLayout.h"
#include "core/forms/ListForm.h"

class QLineEdit;
namespace bv {
class DBEdit;
}

// The small registries of one text column (categories and types): a list with one grid column and
// one search box, and a detail form with one required edit box. A member names its query, column,
// texts and help contexts; the few with more (customer categories) add to these.

class SimpleRegistryDetail : public DetailForm {
    Q_OBJECT
public:
    struct Impostazioni {
        QString titolo;
        QString colonna = QStringLiteral("Descrizione");
        int aiuto = 0;                 // help context; 0: none
        bool pulsanteAiuto = false;    // "Aiuto" in the tool bar
        bool tastiSpostamento = true;  // Enter and the arrows move the focus on from the edit box
        QString messaggio = QStringLiteral("Attenzione manca la Descrizione");
        QString titoloMessaggio = QStringLiteral("Messaggio di Errore");
    };
    SimpleRegistryDetail(bv::Dataset* query, const QString& keyField, const Impostazioni& imp, QWidget* parent = nullptr);

    bv::DBEdit* DBEdit2 = nullptr;

protected:
    QList<Controllo> controlli() override;
    // Where a member adds its further controls, under the description.
    bv::layout::Campi& campi() { return m_campi; }

private:
    bv::layout::Campi m_campi;
    QString m_messaggio;
    QString m_titoloMessaggio;
};

class SimpleRegistryList : public ListForm {
    Q_OBJECT
public:
    struct Impostazioni {
        QString titolo;
        int aiuto = 0;
        QString colonna = QStringLiteral("Descrizione");
        QString titoloColonna = QStringLiteral("Descrizione");
        QString etichettaRicerca = QStringLiteral("Ricerca Per Descrizione");
        bool tastiRicerca = true;  // Enter and the arrows move the focus on from the search box
        QString griglia;           // layout name ("Salva Griglia" only); empty: no grid menu
        QString domanda;           // delete question
        // A new row's description is stored as one blank and emptied again for the user.
        bool descrizioneVuota = true;
    };
    SimpleRegistryList(bv::Dataset* query, DetailForm* detail, const Impostazioni& imp, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
};
