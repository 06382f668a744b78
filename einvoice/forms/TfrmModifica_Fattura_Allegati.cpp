/*
 * Edits one attachment row of a sales document and guards the exported invoice that carries it.
 * The file dialog or the user fills in the path, and controlli() requires a name and an existing
 * file. On saving, salvaConEsito() asks cambiaFile() whether the stored content would change,
 * obtains consent if needed, and only then writes the row. The dataset belongs to the data module
 * and must already stand on the attachment, with its Fattura_Id set.
 */
#include "TfrmModifica_Fattura_Allegati.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/RecordRoutines.h"
#include "documents/FileEsportato.h"
#include "documents/PortaFileEsportato.h"
#include "documents/Testata.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmModifica_Fattura_Allegati* frmModifica_Fattura_Allegati = nullptr;

TfrmModifica_Fattura_Allegati::TfrmModifica_Fattura_Allegati(QWidget* parent) : DetailForm(parent)
{
    setObjectName(u"frmModifica_Fattura_Allegati"_s);
    setWindowTitle(u"Allegati"_s);
    setHelpContext(200);
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    setQuery(a, u"id"_s);
    resize(720, 260);

    auto posto = bv::layout::Campi::elenco(body());
    const CampiDati campi(a);
    DBEdit1 = campi.edit(this, "DBEdit1", "NomeAttachment", 0);
    DBEdit4 = campi.edit(this, "DBEdit4", "DescrizioneAttachment", 0);
    DBEdit5 = campi.edit(this, "DBEdit5", "AlgoritmoCompressione", 160);
    DBEdit11 = campi.edit(this, "DBEdit11", "FormatoAttachment", 160);
    DBEdit7 = campi.edit(this, "DBEdit7", "PercorsoCompleto", 0);
    Cerca = new QPushButton(u"Cerca"_s, this);
    Cerca->setObjectName(u"Cerca"_s);
    connect(Cerca, &QPushButton::clicked, this, &TfrmModifica_Fattura_Allegati::CercaClick);
    posto.aggiungi(u"Nome allegato"_s, DBEdit1);
    posto.aggiungi(u"Descrizione"_s, DBEdit4);
    posto.aggiungi(u"Algoritmo compressione"_s, DBEdit5);
    posto.aggiungi(u"Formato"_s, DBEdit11);
    posto.aggiungi(u"Percorso"_s, DBEdit7, {Cerca});
}

void TfrmModifica_Fattura_Allegati::CercaClick()
{
    const QString file = bv::dialogs().openFile(u"Allegati"_s, {}, {});
    if (file.isEmpty()) return;
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    // The path goes straight into the dataset and not through typing in a control, so the form's
    // modified flag is set by hand below.
    a->edit();
    a->fieldByName(u"PercorsoCompleto"_s).setValue(file);
    RecordModificato = 1;
}

QList<DetailForm::Controllo> TfrmModifica_Fattura_Allegati::controlli()
{
    const QString errore = u"Messaggio di errore"_s;
    // An empty path would fail the last check too, so the more precise message comes first.
    // isFile() also refuses a folder.
    return {
        {DBEdit1, [this] { return vuoto(DBEdit1); }, u"Attenzione manca il nome dell'allegato"_s, errore},
        {DBEdit7, [this] { return vuoto(DBEdit7); }, u"Attenzione manca il Percorso dell'allegato"_s, errore},
        {DBEdit7, [this] { return !QFileInfo(DBEdit7->text()).isFile(); },
         u"Attenzione il File non risulta esistere nel percorso definito !"_s, errore},
    };
}

bool TfrmModifica_Fattura_Allegati::cambiaFile()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    if (a->state() == bv::Dataset::State::Insert) return true;
    // A row that is neither new nor being edited has nothing pending, so it cannot change the
    // file.
    if (a->state() != bv::Dataset::State::Edit) return false;
    // The comparison is with the row as the database holds it now, read by id from the table the
    // dataset writes to.
    const QSqlRecord memorizzato =
        form_DB->Connessione.firstRow(u"select * from %1 where id = ?"_s.arg(a->updateTable()), {a->fieldByName(u"id"_s).value()});
    // With no stored row to compare against, the answer leans towards a change, so that consent is
    // not skipped.
    if (memorizzato.isEmpty()) return true;
    for (const char* colonna : colonneFile::allegato) {
        const QString nome = QString::fromLatin1(colonna);
        // Columns the dataset does not carry are passed over, and the first real difference
        // settles the answer.
        if (a->fieldIndex(nome) >= 0 && !StessoValoreNelFile(a->fieldByName(nome).value(), memorizzato.value(nome))) return true;
    }
    return false;
}

DetailForm::Esito TfrmModifica_Fattura_Allegati::salvaConEsito()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    bv::Connection& c = form_DB->Connessione;
    const qint64 documento = a->fieldByName(u"Fattura_Id"_s).asLargeInt();
    const TipoDocumento* tipo = nullptr;
    bool cambia = false;
    Consenso consenso;
    try {
        tipo = TipoDocumentoFattura(c, documento);
        // This is worked out before the save, because once the row is stored there is no
        // difference left to find. When no document type is found, `cambia` stays false and the
        // row is saved without any question.
        cambia = tipo && cambiaFile();
        // The electronic invoice carries the attachment: an exported one's file changes only with a
        // word (the page's "Aggiungi" gave it for a new one), asked only when what would be stored is
        // not what is.
        if (tipo) {
            consenso = ConsentiModificaContenuto(c, *tipo, documento, !ConsensoTenuto(documento) && cambia, a);
            // "No" shows the attachment as stored; a failed read keeps what was typed.
            if (!consenso) return a->state() == bv::Dataset::State::Browse ? Esito::Rimesso : Esito::Rifiutato;
        }
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return Esito::Rifiutato;
    }
    const bool salvato = SalvaRecordInsieme({a}, [&] {
        // `cambia` can be true only with a non-null `tipo`, which makes the dereference valid. The
        // request depends on the change alone, so it is also made when consent was already held
        // and no question was asked.
        if (cambia) RichiediConsensoFileEsportato(c, *tipo, documento, {.contenuto = true});
    });
    return salvato ? Esito::Salvato : Esito::Rifiutato;
}
