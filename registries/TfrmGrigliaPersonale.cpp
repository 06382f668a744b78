#include "TfrmGrigliaPersonale.h"

#include "PartyListSupport.h"
#include "PersonaleRoutines.h"
#include "TfrmPersonaleDettaglio.h"
#include "VCardParti.h"
#include "core/Options.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

TfrmGrigliaPersonale* frmGrigliaPersonale = nullptr;

TfrmGrigliaPersonale::TfrmGrigliaPersonale(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmGrigliaPersonale"));
    setWindowTitle(QStringLiteral("Personale"));
    setHelpContext(2800);
    resize(1100, 650);
    setQuery(form_DB->TablePersonale, QStringLiteral("ID"));
    setColumns({
        {QStringLiteral("Codice"), QStringLiteral("Codice"), 87},
        {QStringLiteral("Personale"), QStringLiteral("Personale"), 337},
        {QStringLiteral("Tel"), QStringLiteral("Telefono"), 123},
        {QStringLiteral("Cell"), QStringLiteral("Cellulare"), 137},
        {QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"), 234},
    });
    setGridLayoutKey(QStringLiteral("frmGrigliaPersonale_Griglia"));
    DBGrid1->setMultiSelect(true);
    setDetailForm(&istanza(frmPersonaleDettaglio));
    frmPersonaleDettaglio->setDeleteThroughList(this);
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare il personale?"));

    Edit2 = addSearchBox(QStringLiteral("Personale"), QStringLiteral("Personale"));
    Edit3 = addSearchBox(QStringLiteral("Cellulare"), QStringLiteral("Cell"));
    Edit1 = addSearchBox(QStringLiteral("Indirizzo"), QStringLiteral("Indirizzo"));
    Edit4 = addSearchBox(QStringLiteral("Telefono"), QStringLiteral("Tel"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit4->setObjectName(QStringLiteral("Edit4"));

    QToolButton* inserisci = speedButton(QStringLiteral("spdInserisci"));
    disconnect(inserisci, nullptr, this, nullptr);
    connect(inserisci, &QToolButton::clicked, this, &TfrmGrigliaPersonale::spdInserisciClick);

    QToolButton* importa = addSpeedButton(QStringLiteral("btImportaVCard"), QStringLiteral("Importa Vcard"),
                                          QStringLiteral("Importa in archivio i Dati di una VCard"));
    QToolButton* esporta = addSpeedButton(QStringLiteral("btEsportaVCard"), QStringLiteral("Esporta Vcard"),
                                          QStringLiteral("Esporta i record selezionati in Vcard"));
    connect(importa, &QToolButton::clicked, this, &TfrmGrigliaPersonale::btImportaVCardClick);
    connect(esporta, &QToolButton::clicked, this, &TfrmGrigliaPersonale::btEsportaVCardClick);
    connect(addSpeedButton(QStringLiteral("spdCopyEmail"), QStringLiteral("Copia Email")), &QToolButton::clicked, this,
            &TfrmGrigliaPersonale::spdCopyEmailClick);
    connect(addSpeedButton(QStringLiteral("spdEmail"), QStringLiteral("Invia Email")), &QToolButton::clicked, this,
            &TfrmGrigliaPersonale::spdEmailClick);

    if (QMenu* menu = DBGrid1->popupMenu()) {
        QAction* tutti = menu->addAction(QStringLiteral("Seleziona tutti"));
        tutti->setObjectName(QStringLiteral("Selezionatutti1"));
        connect(tutti, &QAction::triggered, this, &TfrmGrigliaPersonale::Selezionatutti1Click);
    }
}

void TfrmGrigliaPersonale::spdInserisciClick()
{
    svuotaRicerca();
    query()->setFilter({});
    ListForm::spdInserisciClick();
}

void TfrmGrigliaPersonale::valoriIniziali(bv::Dataset& personale)
{
    personale.fieldByName(QStringLiteral("Annullato")).setValue(false);
    personale.fieldByName(QStringLiteral("IdPaese")).setValue(QStringLiteral("IT"));
    ApplicaPersonalizzazioni(QStringLiteral("Personale"), personale, *form_DB->TablePersonalizzazioni);
}

void TfrmGrigliaPersonale::preparaDettaglio()
{
    frmPersonaleDettaglio->PageControl1->setCurrentIndex(0);
    btnRequeryClick();
}

void TfrmGrigliaPersonale::btnRequeryClick()
{
    CaricaFigliPersonale(query()->fieldByName(QStringLiteral("ID")).asLargeInt());
}

void TfrmGrigliaPersonale::primaDiEliminare()
{
    // Runs inside the delete's transaction: the children go with the staff member or not at all.
    const qint64 id = query()->fieldByName(QStringLiteral("ID")).asLargeInt();
    EliminaFigliPersonale(query()->connection(), id);
    CaricaFigliPersonale(id);
}

void TfrmGrigliaPersonale::spdEmailClick()
{
    inviaEmailSelezionati(*this, QStringLiteral("Email"));
}

void TfrmGrigliaPersonale::spdCopyEmailClick()
{
    copiaEmailSelezionati(*this, QStringLiteral("Email"));
}

void TfrmGrigliaPersonale::Selezionatutti1Click()
{
    DBGrid1->selectAll();
    query()->last();
}

void TfrmGrigliaPersonale::btEsportaVCardClick()
{
    esportaVCardSelezionati(*this, TipoParte::Personale);
}

void TfrmGrigliaPersonale::btImportaVCardClick()
{
    importaVCardInLista(*this, TipoParte::Personale);
}

void mostraPersonale(const QVariant& id)
{
    TfrmGrigliaPersonale& lista = istanza(frmGrigliaPersonale);
    if (id.toLongLong() < 1 || !form_DB->TablePersonale->locate(QStringLiteral("ID"), id)) return;
    lista.SpeedButton4Click();
}
