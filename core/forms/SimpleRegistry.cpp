/*
 * Sets up a list and a detail form for a registry with a single text column, entirely from the
 * Impostazioni each is given. The detail form binds one edit box to the column and hands
 * DetailForm a check that it is filled. The list makes its one grid column and its search box from
 * the same column name, and opens the detail form it was passed.
 */
#include "SimpleRegistry.h"

#include "platform/DBControls.h"
#include "platform/DBGrid.h"
#include "platform/FieldMechanics.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using bv::FieldMechanics;

SimpleRegistryDetail::SimpleRegistryDetail(bv::Dataset* query, const QString& keyField, const Impostazioni& imp,
                                           QWidget* parent)
    : DetailForm(parent),
      m_campi(bv::layout::Campi::elenco(body())),
      m_messaggio(imp.messaggio),
      m_titoloMessaggio(imp.titoloMessaggio)
{
    setWindowTitle(imp.titolo);
    setHelpContext(imp.aiuto);
    setSpeedButtonVisible(QStringLiteral("spdHelp"), imp.pulsanteAiuto);
    setQuery(query, keyField);

    DBEdit2 = new bv::DBEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataSource(query, imp.colonna);
    m_campi.aggiungi(QStringLiteral("Descrizione"), DBEdit2);
    // Setting FocusColour alone leaves the box without the keys that move the focus.
    if (!imp.tastiSpostamento) FieldMechanics::setMechanics(DBEdit2, FieldMechanics::FocusColour);
}

QList<DetailForm::Controllo> SimpleRegistryDetail::controlli()
{
    // The test is a lambda, so it reads the box when the check runs and not when the list of
    // checks is built.
    return {{DBEdit2, [this] { return vuoto(DBEdit2); }, m_messaggio, m_titoloMessaggio}};
}

SimpleRegistryList::SimpleRegistryList(bv::Dataset* query, DetailForm* detail, const Impostazioni& imp, QWidget* parent)
    : ListForm(parent)
{
    setWindowTitle(imp.titolo);
    setHelpContext(imp.aiuto);
    // No key is named, so the list uses "ID", whereas the detail form takes its key from the
    // caller.
    setQuery(query);
    setColumns({{imp.colonna, imp.titoloColonna, 250}});
    setUnsortedColumn(imp.colonna);  // the one column: no title-click sort
    Edit1 = addSearchBox(imp.etichettaRicerca, imp.colonna);
    if (!imp.tastiRicerca) FieldMechanics::setMechanics(Edit1, FieldMechanics::FocusColour);
    if (!imp.griglia.isEmpty()) {
        setGridLayoutKey(imp.griglia, 0, MenuGriglia::SoloSalva);
    }
    setDeleteQuestion(imp.domanda);
    if (imp.descrizioneVuota) setBlankRequiredColumn(imp.colonna);
    setDetailForm(detail);
}
