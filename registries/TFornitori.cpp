#include "TFornitori.h"

#include "PartyListSupport.h"
#include "TfrmFornitDett.h"
#include "VCardParti.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

TFornitori* Fornitori = nullptr;
quint8 ModalitaSceltaFornitore = 0;
quint8 FornitoreScelto = 0;

TFornitori::TFornitori(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("Fornitori"));
    setWindowTitle(QStringLiteral("Fornitori"));
    setHelpContext(1300);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->Table9, QStringLiteral("Id"));
    setColumns({
        {QStringLiteral("Fornitore"), QStringLiteral("Fornitore"), 303},
        {QStringLiteral("Comune"), QStringLiteral("Comune"), 179},
        {QStringLiteral("Provincia"), QStringLiteral("Prov."), 44},
        {QStringLiteral("Email"), QStringLiteral("Email"), 202},
        {QStringLiteral("Telefono"), QStringLiteral("Telefono"), 120},
        {QStringLiteral("Cellulare"), QStringLiteral("Cellulare"), 134},
    });
    setGridLayoutKey(QStringLiteral("Fornitori_Griglia"));
    setDetailForm(&istanza(frmFornitDett));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare il Fornitore?"));
    DBGrid1->setMultiSelect(true);
    if (QMenu* menu = DBGrid1->findChild<QMenu*>()) {
        QAction* tutti = new QAction(QStringLiteral("Seleziona Tutti"), menu);
        menu->insertAction(menu->actions().value(0), tutti);
        connect(tutti, &QAction::triggered, this, &TFornitori::SelezionaTutti1Click);
    }

    speedButton(QStringLiteral("spdAvanti"))->setObjectName(QStringLiteral("SpeedButton3"));
    speedButton(QStringLiteral("spdIndietro"))->setObjectName(QStringLiteral("SpeedButton2"));
    speedButton(QStringLiteral("spdHelp"))->setObjectName(QStringLiteral("SpeedButton1"));
    const QString prima = QStringLiteral("SpeedButton2");
    connect(bottonePrima(*this, prima, QStringLiteral("btImportaVCard"), QStringLiteral("Importa Vcard"),
                         QStringLiteral("Importa in archivio i Dati di una VCard")),
            &QToolButton::clicked, this, &TFornitori::btImportaVCardClick);
    connect(bottonePrima(*this, prima, QStringLiteral("btEsportaVCard"), QStringLiteral("Esporta Vcard"),
                         QStringLiteral("Esporta i record selezionati in Vcard")),
            &QToolButton::clicked, this, &TFornitori::btEsportaVCardClick);
    connect(bottonePrima(*this, prima, QStringLiteral("spdCopyEmail"), QStringLiteral("Copia Email")),
            &QToolButton::clicked, this, &TFornitori::spdCopyEmailClick);
    connect(bottonePrima(*this, prima, QStringLiteral("spdEmail"), QStringLiteral("Invia Email")),
            &QToolButton::clicked, this, &TFornitori::spdEmailClick);
    QToolButton* avanti = speedButton(QStringLiteral("SpeedButton3"));
    QToolButton* aggiungi = speedButton(QStringLiteral("spdInserisci"));
    avanti->disconnect(this);
    aggiungi->disconnect(this);
    DBGrid1->disconnect(SIGNAL(doubleClicked(QModelIndex)), this, nullptr);
    connect(avanti, &QToolButton::clicked, this, &TFornitori::SpeedButton3Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFornitori::SpeedButton3Click);
    connect(aggiungi, &QToolButton::clicked, this, &TFornitori::spdInserisciClick);

    auto* gruppo = new QGroupBox(this);
    auto* griglia = new QGridLayout(gruppo);
    const auto campo = [&](const char* nome, const QString& etichetta, int riga, int colonna, int larghezza) {
        auto* e = new QLineEdit(gruppo);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(larghezza);
        auto* l = new QLabel(etichetta, gruppo);
        l->setBuddy(e);
        griglia->addWidget(l, riga, colonna);
        griglia->addWidget(e, riga, colonna + 1);
        connect(e, &QLineEdit::returnPressed, this, &TFornitori::FiltraClick);
        return e;
    };
    Edit1 = campo("Edit1", QStringLiteral("Ricerca per Fornitore"), 0, 0, 320);
    Edit2 = campo("Edit2", QStringLiteral("Città"), 0, 2, 240);
    Edit3 = campo("Edit3", QStringLiteral("Prov."), 0, 4, 50);
    Edit4 = campo("Edit4", QStringLiteral("Cellulare"), 1, 0, 160);
    Edit5 = campo("Edit5", QStringLiteral("Per Note"), 1, 2, 240);
    cboCategorie = new QComboBox(gruppo);
    cboCategorie->setObjectName(QStringLiteral("cboCategorie"));
    cboCategorie->setEditable(true);
    cboCategorie->setMinimumWidth(180);
    cboCategorie->lineEdit()->installEventFilter(this);
    griglia->addWidget(new QLabel(QStringLiteral("Categoria"), gruppo), 1, 4);
    griglia->addWidget(cboCategorie, 1, 5);
    connect(cboCategorie, &QComboBox::activated, this, &TFornitori::FiltraClick);
    auto* cerca = new QPushButton(QStringLiteral("cerca"), gruppo);
    cerca->setObjectName(QStringLiteral("Filtra"));
    auto* reset = new QPushButton(QStringLiteral("reset"), gruppo);
    reset->setObjectName(QStringLiteral("BitBtn3"));
    griglia->addWidget(cerca, 0, 6);
    griglia->addWidget(reset, 1, 6);
    griglia->setColumnStretch(7, 1);
    connect(cerca, &QPushButton::clicked, this, &TFornitori::FiltraClick);
    connect(reset, &QPushButton::clicked, this, &TFornitori::BitBtn3Click);
    body()->insertWidget(0, gruppo);
}

void TFornitori::showEvent(QShowEvent* e)
{
    // Filled once a run: categories made later appear at the next start.
    if (!m_categorieCaricate) {
        m_categorieCaricate = true;
        const QSignalBlocker b(cboCategorie);
        bv::Dataset* cat = form_DB->TableCategorieFornitori;
        if (!cat->isActive()) cat->open();
        const int col = cat->fieldIndex(QStringLiteral("Descrizione"));
        for (int r = 0; r < cat->recordCount(); ++r)
            if (const QVariant d = cat->valueAt(r, col); !d.isNull()) cboCategorie->addItem(d.toString());
        cboCategorie->setCurrentIndex(-1);
        cboCategorie->clearEditText();
    }
    ListForm::showEvent(e);
}

bool TFornitori::eventFilter(QObject* o, QEvent* e)
{
    if (o == cboCategorie->lineEdit() && e->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_Backspace || tasto == Qt::Key_Delete) {
            cboCategorie->setCurrentIndex(-1);
            cboCategorie->clearEditText();
            FiltraClick();
            return true;
        }
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            FiltraClick();
            return true;
        }
    }
    return ListForm::eventFilter(o, e);
}

void TFornitori::FiltraClick()
{
    QStringList condizioni;
    QVariantList valori;
    aggiungiRicerca(condizioni, valori, QStringLiteral("Fornitore"), Edit1->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Comune"), Edit2->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Cellulare"), Edit4->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Provincia"), Edit3->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Note"), Edit5->text());
    if (const QString cat = cboCategorie->currentText(); !cat.isEmpty()) {
        const QVariant id = form_DB->Connessione.scalar(
            QStringLiteral("select ID from FornitorCategoria where Descrizione = ? order by Descrizione limit 1"), {cat});
        if (id.isValid() && !id.isNull()) {
            condizioni << QStringLiteral("Categoria_ID = ?");
            valori << id;
        }
    }
    query()->setFilter(condizioni.join(QStringLiteral(" and ")), valori);
}

void TFornitori::BitBtn3Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
    cboCategorie->setCurrentIndex(-1);
    cboCategorie->clearEditText();
    query()->setFilter({});
    for (const char* nome : {"btImportaVCard", "btEsportaVCard", "spdCopyEmail", "spdEmail", "spdElimina", "spdInserisci"})
        speedButton(QLatin1String(nome))->setEnabled(!ModalitaSceltaFornitore);
}

void TFornitori::SpeedButton3Click()
{
    if (modalitaScelta() && query()->isEmpty()) {
        chiudi();
        return;
    }
    spdAvantiClick();
}

void TFornitori::sceltaConfermata(const QVariantList&)
{
    FornitoreScelto = 1;
}

void TFornitori::spdInserisciClick()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
    cboCategorie->setCurrentIndex(-1);
    cboCategorie->clearEditText();
    m_ultimoInserito = QVariant();
    m_inserendo = true;
    ListForm::spdInserisciClick();
    m_inserendo = false;
}

void TFornitori::valoriIniziali(bv::Dataset& fornitore)
{
    fornitore.fieldByName(QStringLiteral("Annullato")).setValue(false);
    fornitore.fieldByName(QStringLiteral("IdPaese")).setValue(QStringLiteral("IT"));
    ApplicaPersonalizzazioni(QStringLiteral("Fornitor"), fornitore, *form_DB->TablePersonalizzazioni);
}

void TFornitori::preparaDettaglio()
{
    if (m_inserendo) m_ultimoInserito = query()->fieldByName(QStringLiteral("Id")).value();
    istanza(frmFornitDett).PageControl1->setCurrentIndex(0);
}

void TFornitori::spdEmailClick()
{
    inviaEmailSelezionati(*this, QStringLiteral("Email"));
}

void TFornitori::spdCopyEmailClick()
{
    copiaEmailSelezionati(*this, QStringLiteral("Email"));
}

void TFornitori::btEsportaVCardClick()
{
    esportaVCardSelezionati(*this, TipoParte::Fornitori);
}

void TFornitori::btImportaVCardClick()
{
    if (importaVCardInLista(*this, TipoParte::Fornitori)) form_DB->TableCategorieFornitori->requery();
}

void TFornitori::SelezionaTutti1Click()
{
    DBGrid1->selectAll();
}

QVariant scegliFornitore()
{
    TFornitori& lista = istanza(Fornitori);
    return sceltaParte(lista, [&lista] { lista.BitBtn3Click(); }, *form_DB->Table9, ModalitaSceltaFornitore, FornitoreScelto);
}

QVariant inserisciFornitore()
{
    TFornitori& lista = istanza(Fornitori);
    // "Annulla" in the detail form deletes the row again.
    return inserimentoParte([&lista] { lista.spdInserisciClick(); }, [&lista] { return lista.ultimoInserito(); },
                            QStringLiteral("Fornitor"));
}

void mostraFornitore(const QVariant& id)
{
    if (id.toLongLong() < 1 || !form_DB->Table9->locate(QStringLiteral("Id"), id)) return;
    istanza(frmFornitDett).apri();
}
