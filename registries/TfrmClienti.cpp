#include "TfrmClienti.h"

#include "PartyListSupport.h"
#include "TfrmClientiDett.h"
#include "VCardParti.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/RecordRoutines.h"
#include "platform/ColorBox.h"
#include "platform/DBControls.h"
#include "platform/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

TfrmClienti* frmClienti = nullptr;
quint8 ModalitaSceltaCliente = 0;
quint8 ClienteScelto = 0;

namespace {

// A row in the customer's own colour, else its category's; below 1 and white mean none.
std::optional<bv::RowColours> coloreCliente(bv::Dataset* q, int riga)
{
    const auto colore = [&](const char* col) {
        const int c = q->fieldIndex(QLatin1String(col));
        return c < 0 ? 0 : q->valueAt(riga, c).toInt();
    };
    const auto valido = [](int c) { return c >= 1 && c != bv::ColorBox::Bianco; };
    int sfondo = bv::ColorBox::Bianco;
    if (const int n = colore("NumeroColore"); valido(n)) sfondo = n;
    else if (const int k = colore("ColoreCategoria"); valido(k)) sfondo = k;
    return bv::RowColours{bv::ColorBox::daValoreWindows(sfondo)};
}

}  // namespace

TfrmClienti::TfrmClienti(QWidget* parent) : ListForm(parent)
{
    setObjectName(QStringLiteral("frmClienti"));
    setWindowTitle(QStringLiteral("Clienti"));
    setHelpContext(1450);
    setWindowState(Qt::WindowMaximized);
    setQuery(form_DB->Table7, QStringLiteral("Id"));
    setColumns({
        {QStringLiteral("Codice"), QStringLiteral("Codice"), 54},
        {QStringLiteral("NominativoVisualizzato"), QStringLiteral("Cliente"), 363},
        {QStringLiteral("Telefono"), QStringLiteral("Telefono"), 95},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), 80},
        {QStringLiteral("Cellulare"), QStringLiteral("Cellulare"), 95},
        {QStringLiteral("EMail"), QStringLiteral("Email"), 126},
        {QStringLiteral("Citta"), QStringLiteral("Citta"), 149},
        {QStringLiteral("Provincia"), QStringLiteral("Prov."), 35},
        {QStringLiteral("Via"), QStringLiteral("Indirizzo"), 200},
    });
    setGridLayoutKey(QStringLiteral("frmClienti_Griglia"));
    setDetailForm(&istanza(frmClientiDett));
    setDeleteQuestion(QStringLiteral("Sei sicuro di voler eliminare il cliente?"));
    DBGrid1->setMultiSelect(true);
    DBGrid1->setRowColours([q = form_DB->Table7](int riga) { return coloreCliente(q, riga); });
    if (QMenu* menu = DBGrid1->findChild<QMenu*>()) {
        QAction* tutti = new QAction(QStringLiteral("Seleziona tutti"), menu);
        menu->insertAction(menu->actions().value(0), tutti);
        connect(tutti, &QAction::triggered, this, &TfrmClienti::SelezionaTutti1Click);
    }

    speedButton(QStringLiteral("spdAvanti"))->setObjectName(QStringLiteral("SpeedButton3"));
    speedButton(QStringLiteral("spdIndietro"))->setObjectName(QStringLiteral("SpeedButton2"));
    speedButton(QStringLiteral("spdHelp"))->setObjectName(QStringLiteral("SpeedButton1"));
    const QString prima = QStringLiteral("SpeedButton2");
    connect(bottonePrima(*this, prima, QStringLiteral("btImportaVCard"), QStringLiteral(" Importa Vcard"),
                         QStringLiteral("Importa in archivio i Dati di una VCard")),
            &QToolButton::clicked, this, &TfrmClienti::btImportaVCardClick);
    connect(bottonePrima(*this, prima, QStringLiteral("btEsportaVCard"), QStringLiteral("Esporta Vcard"),
                         QStringLiteral("Esporta i record selezionati in Vcard")),
            &QToolButton::clicked, this, &TfrmClienti::btEsportaVCardClick);
    connect(bottonePrima(*this, prima, QStringLiteral("spdCopyEmail"), QStringLiteral("Copia Email")),
            &QToolButton::clicked, this, &TfrmClienti::spdCopyEmailClick);
    connect(bottonePrima(*this, prima, QStringLiteral("spdEmail"), QStringLiteral("Invia Email")),
            &QToolButton::clicked, this, &TfrmClienti::spdEmailClick);
    // "Avanti", the double click and "Aggiungi" do what this list adds to the framework's.
    QToolButton* avanti = speedButton(QStringLiteral("SpeedButton3"));
    QToolButton* aggiungi = speedButton(QStringLiteral("spdInserisci"));
    avanti->disconnect(this);
    aggiungi->disconnect(this);
    DBGrid1->disconnect(SIGNAL(doubleClicked(QModelIndex)), this, nullptr);
    connect(avanti, &QToolButton::clicked, this, &TfrmClienti::SpeedButton3Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmClienti::SpeedButton3Click);
    connect(aggiungi, &QToolButton::clicked, this, &TfrmClienti::spdInserisciClick);

    auto* gruppo = new QGroupBox(QStringLiteral("Ricerche Per :"), this);
    auto* griglia = new QGridLayout(gruppo);
    const auto campo = [&](const char* nome, const QString& etichetta, int riga, int colonna, int larghezza) {
        auto* e = new QLineEdit(gruppo);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(larghezza);
        auto* l = new QLabel(etichetta, gruppo);
        l->setBuddy(e);
        griglia->addWidget(l, riga, colonna);
        griglia->addWidget(e, riga, colonna + 1);
        connect(e, &QLineEdit::returnPressed, this, &TfrmClienti::FiltraClick);
        return e;
    };
    Edit1 = campo("Edit1", QStringLiteral("Cliente"), 0, 0, 320);
    Edit4 = campo("Edit4", QStringLiteral("Cellulare"), 0, 2, 140);
    Edit3 = campo("Edit3", QStringLiteral("Provincia"), 0, 4, 50);
    Edit6 = campo("Edit6", QStringLiteral("Partita Iva"), 0, 6, 140);
    Edit2 = campo("Edit2", QStringLiteral("Città"), 1, 0, 320);
    Edit5 = campo("Edit5", QStringLiteral(" Note"), 1, 2, 240);
    DBLookupComboBox1 = new bv::DBLookupComboBox(gruppo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(form_DB->TableCategoriaClienti, QStringLiteral("Id"), QStringLiteral("Descrizione"));
    DBLookupComboBox1->setMinimumWidth(180);
    griglia->addWidget(new QLabel(QStringLiteral("Categoria"), gruppo), 1, 4);
    griglia->addWidget(DBLookupComboBox1, 1, 5, 1, 2);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TfrmClienti::FiltraClick);
    auto* cerca = new QPushButton(QStringLiteral("cerca"), gruppo);
    cerca->setObjectName(QStringLiteral("Filtra"));
    auto* reset = new QPushButton(QStringLiteral("reset"), gruppo);
    reset->setObjectName(QStringLiteral("BitBtn3"));
    griglia->addWidget(cerca, 0, 8);
    griglia->addWidget(reset, 1, 8);
    griglia->setColumnStretch(9, 1);
    connect(cerca, &QPushButton::clicked, this, &TfrmClienti::FiltraClick);
    connect(reset, &QPushButton::clicked, this, &TfrmClienti::BitBtn3Click);
    body()->insertWidget(0, gruppo);
}

void TfrmClienti::FiltraClick()
{
    QStringList condizioni;
    QVariantList valori;
    aggiungiRicerca(condizioni, valori, QStringLiteral("NominativoVisualizzato"), Edit1->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Citta"), Edit2->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Cellulare"), Edit4->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Provincia"), Edit3->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Note"), Edit5->text());
    aggiungiRicerca(condizioni, valori, QStringLiteral("Iva"), Edit6->text());
    if (const QVariant cat = DBLookupComboBox1->keyValue(); cat.isValid() && !cat.isNull() && cat.toLongLong() != 0) {
        condizioni << QStringLiteral("Categoria_ID = ?");
        valori << cat;
    }
    // The search replaces the whole filter, a picker caller's one included.
    query()->setFilter(condizioni.join(QStringLiteral(" and ")), valori);
}

void TfrmClienti::BitBtn3Click()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
    DBLookupComboBox1->setKeyValue(0);
    query()->setFilter({});
    for (const char* nome : {"btImportaVCard", "btEsportaVCard", "spdCopyEmail", "spdEmail", "spdElimina", "spdInserisci"})
        speedButton(QLatin1String(nome))->setEnabled(!ModalitaSceltaCliente);
}

void TfrmClienti::SpeedButton3Click()
{
    if (modalitaScelta() && query()->isEmpty()) {
        chiudi();
        return;
    }
    spdAvantiClick();
}

void TfrmClienti::sceltaConfermata(const QVariantList&)
{
    ClienteScelto = 1;
}

void TfrmClienti::spdInserisciClick()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
    DBLookupComboBox1->setKeyValue(0);
    m_ultimoInserito = QVariant();
    m_inserendo = true;
    ListForm::spdInserisciClick();
    m_inserendo = false;
}

void TfrmClienti::valoriIniziali(bv::Dataset& cliente)
{
    cliente.fieldByName(QStringLiteral("NumeroColore")).setValue(bv::ColorBox::Bianco);
    cliente.fieldByName(QStringLiteral("ScissionePagamenti")).setValue(false);
    cliente.fieldByName(QStringLiteral("IdPaese")).setValue(QStringLiteral("IT"));
    cliente.fieldByName(QStringLiteral("Sede_Nazione")).setValue(QStringLiteral("IT"));
    ApplicaPersonalizzazioni(QStringLiteral("Clienti"), cliente, *form_DB->TablePersonalizzazioni);
}

void TfrmClienti::preparaDettaglio()
{
    if (m_inserendo) m_ultimoInserito = query()->fieldByName(QStringLiteral("Id")).value();
    TfrmClientiDett& dett = istanza(frmClientiDett);
    dett.PageControl1->setCurrentIndex(0);
    const int colore = query()->fieldByName(QStringLiteral("NumeroColore")).asInteger();
    dett.ColorBox1->setSelected(colore < 1 ? bv::ColorBox::Bianco : colore);
}

void TfrmClienti::spdEmailClick()
{
    inviaEmailSelezionati(*this, QStringLiteral("EMail"));
}

void TfrmClienti::spdCopyEmailClick()
{
    copiaEmailSelezionati(*this, QStringLiteral("EMail"));
}

void TfrmClienti::btEsportaVCardClick()
{
    esportaVCardSelezionati(*this, TipoParte::Clienti);
}

void TfrmClienti::btImportaVCardClick()
{
    if (importaVCardInLista(*this, TipoParte::Clienti)) form_DB->TableCategoriaClienti->requery();
}

void TfrmClienti::SelezionaTutti1Click()
{
    DBGrid1->selectAll();
}

QVariant scegliCliente()
{
    TfrmClienti& lista = istanza(frmClienti);
    return sceltaParte(lista, [&lista] { lista.BitBtn3Click(); }, *form_DB->Table7, ModalitaSceltaCliente, ClienteScelto);
}

QVariant inserisciCliente()
{
    TfrmClienti& lista = istanza(frmClienti);
    // "Annulla" in the detail form deletes the row again.
    return inserimentoParte([&lista] { lista.spdInserisciClick(); }, [&lista] { return lista.ultimoInserito(); },
                            QStringLiteral("Clienti"));
}

void mostraCliente(const QVariant& id)
{
    if (id.toLongLong() < 1 || !form_DB->Table7->locate(QStringLiteral("Id"), id)) return;
    TfrmClientiDett& dett = istanza(frmClientiDett);
    dett.PageControl1->setCurrentIndex(0);
    const int colore = form_DB->Table7->fieldByName(QStringLiteral("NumeroColore")).asInteger();
    dett.ColorBox1->setSelected(colore < 1 ? bv::ColorBox::Bianco : colore);
    dett.apri();
    dett.PageControl1->setCurrentIndex(0);
}
