/*
 * Builds a one-field editor over a query the caller supplies: navigator, delete and insert buttons
 * and description edit all act on its current row. Saving is left to DetailForm, which asks
 * controlli() for the required-field check. The button handlers and the base share the changed and
 * refused flags through references, so setting them here steers what "Indietro" does next.
 */
#include "EditorDescrizioni.h"

#include "core/RecordRoutines.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/DBNavigator.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

EditorDescrizioni::EditorDescrizioni(bv::Dataset* query, const Testi& testi, QWidget* parent)
    : DetailForm(parent), m_descrizioneMancante(testi.descrizioneMancante), m_domandaElimina(testi.domandaElimina)
{
    setWindowTitle(testi.caption);
    setQuery(query, QStringLiteral("Id"));

    auto* riga = new QHBoxLayout;
    body()->addLayout(riga);
    DBNavigator2 = new bv::DBNavigator(this);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setToolTip(testi.hintNavigatore);
    DBNavigator2->setDataSource(query);
    // The lambda makes the virtual call when the navigator acts, so a derived class's override is
    // reached even though it is connected in this constructor.
    DBNavigator2->setBeforeAction([this] { return DBNavigator2BeforeAction(); });
    riga->addWidget(DBNavigator2);
    Button3 = new QPushButton(QStringLiteral("-"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Elimina un Record dalla tabella"));
    connect(Button3, &QPushButton::clicked, this, &EditorDescrizioni::Button3Click);
    Button4 = new QPushButton(QStringLiteral("+"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("Inserisci un Record nella tabella"));
    connect(Button4, &QPushButton::clicked, this, &EditorDescrizioni::Button4Click);
    riga->addWidget(Button3);
    riga->addWidget(Button4);
    riga->addStretch(1);

    DBEdit2 = new bv::DBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(query, QStringLiteral("Descrizione"));
    bv::layout::Campi::elenco(body()).aggiungi(QStringLiteral("Descrizione"), DBEdit2);
    body()->addStretch(1);
}

QList<DetailForm::Controllo> EditorDescrizioni::controlli()
{
    // The test reads the edit when the check runs, not when the list is built.
    return {{DBEdit2, [this] { return vuoto(DBEdit2); }, m_descrizioneMancante}};
}

void EditorDescrizioni::Button4Click()
{
    // What is still being typed belongs to the row being left.
    DBEdit2->commit();
    query()->insert();
    // Raised before anything is typed, so leaving a blank new row still meets the description
    // check.
    RigaModificata = 1;
}

void EditorDescrizioni::Button3Click()
{
    // A row being inserted counts: "-" is the way to drop one whose save was refused.
    if (query()->isEmpty()) return;
    // On "No" the row and both flags stay as they were.
    if (!bv::domanda(m_domandaElimina)) return;
    EliminaRecord(*query(), QStringLiteral("ID"));
    // The pending changes went with the row, so nothing is left to save.
    RigaModificata = 0;
    // A refusal of the row just deleted must not keep "Indietro" from closing.
    SalvataggioRifiutato = 0;
}
