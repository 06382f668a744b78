/*
 * Builds the article window, runs the start-up at its first activation and turns the search fields
 * into a filter on the article dataset. Start-up finds the archive, opens it through form_DB,
 * binds the grid and copies the shop's connection settings into the shared Stato(). The search,
 * reset, sort and reload handlers then work on the datasets of form_DB, not on the grid. Going on
 * narrows the related records and shows Form2 modally, so form_DB and Form2 must exist before the
 * handlers run.
 */
#include "shopsync/shell/TForm1.h"

#include "core/forms/Applicazione.h"
#include "core/forms/FormLayout.h"
#include "core/forms/GridLayouts.h"
#include "core/Startup.h"
#include "platform/controls/DBGrid.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "shopsync/shell/Controlli.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/FiltroArticoli.h"
#include "shopsync/shell/FileInviati.h"
#include "shopsync/shell/SessioniLasciate.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace shopsync {

TForm1* Form1 = nullptr;

TForm1::TForm1(const Negozio& negozio, QWidget* parent) : QWidget(parent), m_negozio(negozio)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("1° Passo : Filtro dell'archivio"));
    // Only avvio() reads this folder, so another one has to be set before the first activation.
    m_cartella = QCoreApplication::applicationDirPath();
    auto* layout = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    spdRicarica = bottoneBarra(this, "spdRicarica", QStringLiteral("Ricarica"), QStringLiteral("Ricarica i dati dal database"));
    spdIndietro = bottoneBarra(this, "spdIndietro", QStringLiteral("Indietro"), QStringLiteral("Torna indietro"));
    spdAvanti = bottoneBarra(this, "spdAvanti", QStringLiteral("Avanti"), QStringLiteral("và avanti"));
    barra->addWidget(spdRicarica);
    barra->addStretch();
    barra->addWidget(spdIndietro);
    barra->addWidget(spdAvanti);
    layout->addLayout(barra);

    layout->addWidget(intestazione(this, QStringLiteral("Effettua uno o più filtri per gli articoli di magazzino"), 1.3));

    auto* campi = new QGridLayout;
    bv::layout::Campi posto(campi, 3);
    // The edit is stored in the member passed by reference and also returned, so one expression
    // fills the member and places the field in the layout.
    const auto campo = [&](QLineEdit*& e, const char* nome) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    using bv::layout::Contenuto;
    posto.aggiungi(QStringLiteral("Descrizione"), campo(Edit2, "Edit2"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Codice"), campo(Edit1, "Edit1"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Modello"), campo(txtModello, "txtModello"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Fornitore"), campo(Edit4, "Edit4"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Reparto"), campo(Edit5, "Edit5"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Marca"), campo(Edit9, "Edit9"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Categoria"), campo(Edit10, "Edit10"), Contenuto::Testo);
    posto.aggiungi(QStringLiteral("Da Data Inser."), campo(maskDaData, "maskDaData"), Contenuto::Data);
    posto.aggiungi(QStringLiteral("alla Data"), campo(maskAData, "maskAData"), Contenuto::Data);
    // With this mask an untouched field gives "//" from text(), not an empty string, so the filter
    // builder receives the separators even when no date was typed.
    for (QLineEdit* d : {maskDaData, maskAData}) d->setInputMask(QStringLiteral("99/99/9999;_"));
    BitBtn2 = new QPushButton(QStringLiteral("cerca"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("reset"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    posto.controllo(BitBtn2);
    posto.controllo(BitBtn3);
    layout->addLayout(campi);

    DBGrid1 = new bv::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMultiSelect(true);
    layout->addWidget(DBGrid1, 1);

    bv::FieldMechanics::install(this);
    for (QLineEdit* e : {Edit2, Edit1, txtModello, Edit4, Edit5, Edit9, Edit10, maskDaData, maskAData}) {
        // Enter searches; the arrows still move between the fields.
        bv::FieldMechanics::onEnter(e, this, &TForm1::BitBtn2Click);
    }
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    connect(DBGrid1, &bv::DBGrid::titleClicked, this, &TForm1::DBGrid1TitleClick);
    connect(spdRicarica, &QToolButton::clicked, this, &TForm1::spdRicaricaClick);
    connect(spdIndietro, &QToolButton::clicked, this, &TForm1::spdIndietroClick);
    connect(spdAvanti, &QToolButton::clicked, this, &TForm1::spdAvantiClick);
    resize(1000, 640);
}

TForm1::~TForm1()
{
    // The pointer is cleared only if it still names this window, so destroying an older window
    // leaves a newer one's pointer alone.
    if (Form1 == this) Form1 = nullptr;
}

bool TForm1::event(QEvent* e)
{
    // Activation comes again each time the window regains the focus, for instance after a dialog
    // closes; FormActivate() lets only the first one through.
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

void TForm1::FormActivate()
{
    // Once per run: coming back from the later steps must not reread the settings or the layout.
    if (m_avviato) return;
    // Set before the call, because a message box shown by avvio() can take the activation away and
    // give it back, which would start a second run inside the first.
    m_avviato = true;
    avvio();
}

// Each step feeds the next: the folder gives the archive's path, the archive gives the grid its
// rows and TableDitta the shop's settings. A failed check shows its message and returns, so what
// follows it stays unset although avviato() is already true.
void TForm1::avvio()
{
    StatoSincronizzatore& s = Stato();
    if (!QFile::exists(QDir(m_cartella).filePath(QStringLiteral("percorso.txt")))) {
        bv::messaggioAvviso(QStringLiteral("Attenzione E' assente il file di configurazione percorso.txt, prego lanciare "
                                           "Brenvolt per ricrearlo"));
        richiediTermine();
        return;
    }
    s.PercorsoArchivio = percorsoDaFile(m_cartella);
    // The sessions this workstation leaves on a shop's server are recorded beside the program, for
    // its next run to end: one record a workstation, as the folder may be shared.
    QString computer = s.NomeComputerLocale;
    // Characters other than letters, digits, underscore and hyphen become underscores to suit a
    // file name: a computer called "CASSA 1.A" gets sessioni-negozio-CASSA_1_A.txt.
    // NomeComputerLocale is only read here, so it must be filled before the first activation.
    computer.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    sessioni::conservaIn(QDir(m_cartella).filePath(QStringLiteral("sessioni-negozio-%1.txt").arg(computer)));
    // The pictures sent, one record for every workstation that shares the folder.
    invii::conservaIn(QDir(m_cartella).filePath(QStringLiteral("immagini-inviate.txt")));
    // An exception while opening or querying ends the start-up before the grid is bound and before
    // the shop's settings are read.
    try {
        form_DB->apriArchivio(s.PercorsoArchivio);
        form_DB->riapriQuery();
    } catch (const std::exception& e) {
        // The window stays, with empty lists, so the user can read why and leave by "Indietro".
        mostraErroreApplicazione(e, m_negozio.titolo);
        return;
    }
    DBGrid1->setDataSource(form_DB->TablePrezziar);
    DBGrid1->setColumns(m_negozio.colonneArticoli);
    // The stored layout is loaded after the shop's own columns, so it has the last word. The menu
    // below gets the same key, table and computer name; change them together.
    CaricaLayoutGriglia(m_negozio.chiaveGriglia, DBGrid1, *form_DB->TableGriglie, s.NomeComputerLocale, 1, 0);
    installGridLayoutMenu(DBGrid1, m_negozio.chiaveGriglia, *form_DB->TableGriglie, s.NomeComputerLocale, 0);

    bv::Dataset& ditta = *form_DB->TableDitta;
    auto testo = [&ditta](const char* colonna) { return ditta.fieldByName(QLatin1String(colonna)).asString(); };
    const QString daImpostare = QStringLiteral("Attenzione E' necessario impostare la variabile %1, tra le Opzioni del "
                                               "programma per poter continuare.");
    if (testo("NomeDbOnline").isEmpty()) return bv::messaggioErrore(daImpostare.arg(QStringLiteral("NomeDb Mysql")));
    s.mySql.database = testo("NomeDbOnline");
    s.mySql.password = testo("PasswordDbOnline");
    s.PrefissoTabelle = testo("PreCodice_DBOscommerce");
    s.mySql.porta = ditta.fieldByName(QStringLiteral("PortaDbOnline")).asInteger();
    // The settings are stored as they are checked, so a refusal leaves them half filled: with this
    // column empty, database, password, prefix and port are already in the record while user and
    // host keep their earlier values.
    if (testo("UtenteDbOnline").isEmpty()) return bv::messaggioErrore(daImpostare.arg(QStringLiteral("Username DB Mysql")));
    s.mySql.utente = testo("UtenteDbOnline");
    if (testo("NomeHostOnline").isEmpty()) return bv::messaggioErrore(daImpostare.arg(QStringLiteral("Host Mysql")));
    s.mySql.host = testo("NomeHostOnline");
}

void TForm1::BitBtn2Click()
{
    // The nine texts are matched by position, in the order the fields have on screen. Two swapped
    // here would still compile but search the wrong columns.
    const FiltroArticoli f = costruisciFiltroArticoli({Edit2->text(), Edit1->text(), txtModello->text(), Edit4->text(),
                                                      Edit5->text(), Edit9->text(), Edit10->text(), maskDaData->text(),
                                                      maskAData->text()});
    // A search that cannot be built shows its message and leaves the filter in force, so the list
    // does not change.
    if (!f.errore.isEmpty()) return bv::messaggioAvviso(f.errore);
    form_DB->TablePrezziar->setFilter(f.condizione, f.valori);
}

// TForm2 calls this too when the user goes back. Clearing the edits starts no search, so the
// filters are emptied separately, those on categories and suppliers included.
void TForm1::BitBtn3Click()
{
    for (QLineEdit* e : {Edit2, Edit1, txtModello, Edit4, Edit5, Edit9, Edit10, maskDaData, maskAData}) e->clear();
    for (bv::Dataset* q : {form_DB->TablePrezziar, form_DB->TableCategorie, form_DB->TableFornitori}) q->setFilter({});
}

void TForm1::DBGrid1TitleClick(const QString& campo)
{
    bv::Dataset& articoli = *form_DB->TablePrezziar;
    const int i = articoli.fieldIndex(campo);
    if (i < 0) return;  // a column the query does not have
    // The name is read back from the dataset, so the sort uses its own spelling, and is quoted to
    // be taken as an identifier.
    const QString nome = QLatin1Char('"') + articoli.fieldNames().at(i) + QLatin1Char('"');
    const QString attuale = articoli.sort();
    // Only the ending of the current sort decides the direction, whichever column it names.
    // Starting from no sort, clicks on a column "Codice" give "Codice" ASC, then "Codice" DESC,
    // then ASC again.
    articoli.setSort(nome + (!attuale.isEmpty() && attuale.endsWith(QLatin1String("ASC")) ? QStringLiteral(" DESC")
                                                                                          : QStringLiteral(" ASC")));
}

void TForm1::spdRicaricaClick()
{
    form_DB->TablePrezziar->requery();
}

void TForm1::spdIndietroClick()
{
    close();
    // The explicit quit ends the program even if another window is still open.
    QCoreApplication::quit();
}

void TForm1::spdAvantiClick()
{
    StatoSincronizzatore& s = Stato();
    // Stored first, because restringiAnagrafiche() receives only the datasets and this record, not
    // m_negozio.
    s.Restringi = m_negozio.avanti;
    restringiAnagrafiche(*form_DB, s);
    bv::dialogs().showModal(*Form2);
}

}  // namespace shopsync
