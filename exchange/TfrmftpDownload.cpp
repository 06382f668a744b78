/*
 * Browses an FTP server and downloads a chosen file into the "download" folder under the
 * program's. Connecting enters the remote folder and fills the list; a double click then either
 * enters a folder and lists it again or starts the download of a file. The connection itself, kept
 * in FormFtp, decides whether the connection fields can be edited, so aggiornaCampi has to follow
 * each connect and disconnect.
 */
#include "exchange/TfrmftpDownload.h"

#include "core/forms/FormTools.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/Launcher.h"

#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmftpDownload* frmftpDownload = nullptr;

namespace {

constexpr int kImmagine = Qt::UserRole;  // 0 folder, 1 file
// The order must match the header labels and the string lists given to aggiungiVoce, which fill
// the columns by position.
enum Colonna { Nome, Dimensione, Attributi, Data, Utente, Gruppo };

// Folders first, then the names in the user's collation, case counting.
class VoceLista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& altra) const override
    {
        const bool io = text(Attributi).startsWith(QLatin1Char('d'));
        const bool lei = altra.text(Attributi).startsWith(QLatin1Char('d'));
        // When just one of the two is a folder, it comes first: a folder "zeta" stands before a
        // file "alfa". Names are compared only between entries of the same kind.
        if (io != lei) return io;
        static const QCollator collator(QLocale::system());
        return collator.compare(text(Nome), altra.text(Nome)) < 0;
    }
};

void aggiungiVoce(QTreeWidget* lista, const QStringList& colonne, bool cartella)
{
    // The list takes ownership when the item is added. As sorting is on, its place follows from
    // operator<, not from the order of adding.
    auto* voce = new VoceLista(colonne);
    voce->setData(Nome, kImmagine, cartella ? 0 : 1);
    voce->setIcon(Nome, lista->style()->standardIcon(cartella ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    lista->addTopLevelItem(voce);
}

}  // namespace

TfrmftpDownload::TfrmftpDownload(QWidget* parent)
    : FormFtp(parent, "frmftpDownload", QStringLiteral("Ftp Download"), opz::ftpFileDownload)
{
    auto* comandi = new QHBoxLayout;
    cbConnected = new QCheckBox(QStringLiteral("&Connetti"), this);
    cbConnected->setObjectName(QStringLiteral("cbConnected"));
    // Here the box is a choice for SpeedButton1Click, not a display of the state: ticked connects,
    // unticked disconnects.
    cbConnected->setChecked(true);
    SpeedButton1 = bottone(this, "SpeedButton1", QStringLiteral("Connetti"));
    Button1 = new QPushButton(QStringLiteral("Disconnetti"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton2 = bottone(this, "SpeedButton2", QStringLiteral("Download"));
    for (QWidget* w : {static_cast<QWidget*>(cbConnected), static_cast<QWidget*>(SpeedButton1),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(SpeedButton2)})
        comandi->addWidget(w);
    comandi->addStretch();
    corpo()->addLayout(comandi);

    lvDirList = new QTreeWidget(this);
    lvDirList->setObjectName(QStringLiteral("lvDirList"));
    lvDirList->setRootIsDecorated(false);
    lvDirList->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Dimensione"), QStringLiteral("Attributi"),
                                QStringLiteral("Data"), QStringLiteral("Utente"), QStringLiteral("Gruppo")});
    // Keeps the user from sorting by another column, for which operator< makes no provision.
    lvDirList->header()->setSectionsClickable(false);
    lvDirList->setSortingEnabled(true);
    // Wide enough for its six columns.
    lvDirList->setMinimumWidth(lvDirList->header()->length() + lvDirList->verticalScrollBar()->sizeHint().width() +
                               2 * lvDirList->frameWidth());
    lvDirList->sortByColumn(Nome, Qt::AscendingOrder);
    // The selection stays visible when the list loses the focus.
    QPalette p = lvDirList->palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    lvDirList->setPalette(p);
    corpo()->addWidget(lvDirList, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmftpDownload::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmftpDownload::Button1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmftpDownload::SpeedButton2Click);
    connect(lvDirList, &QTreeWidget::itemDoubleClicked, this, &TfrmftpDownload::lvDirListDblClick);
    bv::FieldMechanics::install(this);
}

void TfrmftpDownload::aggiornaCampi()
{
    const bool libero = !m_ftp.connesso();
    for (QWidget* w : {static_cast<QWidget*>(eServer), static_cast<QWidget*>(eUser),
                       static_cast<QWidget*>(ePassword), static_cast<QWidget*>(sePort),
                       static_cast<QWidget*>(eRemoteDir)})
        w->setEnabled(libero);
}

void TfrmftpDownload::SpeedButton1Click()
{
    if (!campiCompleti()) return;
    if (!cbConnected->isChecked()) {
        m_ftp.disconnetti();
        lvDirList->clear();
        aggiornaCampi();
        return;
    }
    try {
        // Thrown to share the handling below. The box is unticked, but aggiornaCampi goes by the
        // real connection, so with one already open the fields stay locked.
        if (m_ftp.connesso()) throw FtpError(QStringLiteral("Errore FTP: la connessione è già aperta."));
        apriConnessione();
    } catch (const FtpError& e) {
        cbConnected->setChecked(false);
        aggiornaCampi();
        bv::messaggioErrore(e.message());
        return;
    }
    aggiornaCampi();
    // The connection is already made: a folder that cannot be entered leaves it open and only
    // skips the listing.
    prova([&] {
        m_ftp.cambiaCartella(eRemoteDir->text());
        elencaCartella();
    });
}

void TfrmftpDownload::elencaCartella()
{
    if (!m_ftp.connesso()) return;
    CursoreAttesa attesa;
    // Fetched before the list is cleared, so that an error thrown here leaves the old entries in
    // place.
    const QString testo = m_ftp.elenco();
    lvDirList->clear();
    // Records whether the server listed ".." itself, so that it is not shown twice. The row made
    // up below needs the leading "d" in its attributes to be sorted among the folders.
    bool conGenitore = false;
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        const std::optional<VoceElencoFtp> v = AnalizzaRigaElencoFtp(riga);
        if (!v) continue;
        conGenitore = conGenitore || v->nome == QLatin1String("..");
        aggiungiVoce(lvDirList,
                     {v->nome, QString::number(v->dimensione), v->permessi, v->data(), v->utente, v->gruppo},
                     v->cartella());
    }
    // The way up is always there.
    if (!conGenitore)
        aggiungiVoce(lvDirList,
                     {QStringLiteral(".."), QStringLiteral("0"), QStringLiteral("drwxrwxrwx"),
                      QStringLiteral("Jan 1 00:00"), QStringLiteral("root"), QStringLiteral("root")},
                     true);
}

// Leaves cbConnected as it is, so if ticked, the next click on "Connetti" connects again.
void TfrmftpDownload::Button1Click()
{
    m_ftp.disconnetti();
    lvDirList->clear();
    aggiornaCampi();
}

void TfrmftpDownload::SpeedButton2Click()
{
    const QString remoto = fileConfermato(QStringLiteral("Effettua la connessione prima di fare il download !"),
                                          QStringLiteral("Vuoi effettuare il download del file selezionato ?"));
    if (remoto.isEmpty()) return;
    // The server chooses the name: only its last part is used, inside "download".
    const QString nome = NomeFileLocale(remoto);
    if (nome.isEmpty()) {
        bv::messaggioErrore(QStringLiteral("«%1» non è un nome di file che si possa scaricare.").arg(remoto));
        return;
    }
    const QString locale = QDir(bv::programFolder()).filePath(QStringLiteral("download/") + nome);
    // The server is asked for the name as given, while the local path uses the reduced one: if
    // nome is "listino.csv", the file goes to "download/listino.csv" in the program folder.
    trasferisci([&] { m_ftp.scarica(remoto, locale); });
}

void TfrmftpDownload::lvDirListDblClick()
{
    const QTreeWidgetItem* voce = lvDirList->currentItem();
    if (!voce) return;
    // A file is put in the name field and goes through the same confirmation as the button; the
    // value 0 stands for a folder.
    if (voce->data(Nome, kImmagine).toInt() != 0) {
        eFile->setText(voce->text(Nome));
        SpeedButton2Click();
        return;
    }
    eRemoteDir->setText(voce->text(Nome));
    prova([&] {
        // elencaCartella clears the list and with it deletes voce, so the name must be read before
        // that call and voce not used after it.
        m_ftp.cambiaCartella(voce->text(Nome));
        elencaCartella();
    });
}
