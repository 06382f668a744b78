#include "PaginaAllegati.h"

#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/MasterForm.h"
#include "einvoice/forms/TfrmModifica_Fattura_Allegati.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PaginaAllegati::PaginaAllegati(MasterForm& editor, QWidget* pagina, bv::Dataset* testata)
    : QObject(&editor), m_testata(testata)
{
    auto* barra = new QHBoxLayout;
    const auto bottone = [&](const char* nome, const QString& testo, const QString& hint, void (PaginaAllegati::*azione)()) {
        auto* b = new QToolButton(pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(testo);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, azione);
        barra->addWidget(b);
    };
    bottone("spdEliminaAllegato", u"Elimina"_s, u"Elimina il record corrente "_s, &PaginaAllegati::spdEliminaAllegatoClick);
    bottone("spdInserisciAllegato", u"Aggiungi"_s, u"Inserisce un nuovo Record"_s, &PaginaAllegati::spdInserisciAllegatoClick);
    bottone("spdModificaAllegato", u"Modifica"_s, u"Sava le modifiche effettuate"_s, &PaginaAllegati::spdModificaAllegatoClick);
    barra->addStretch();
    static_cast<QVBoxLayout*>(pagina->layout())->addLayout(barra);
    // The title click sorts through the master form's own rule.
    DBGrid13 = editor.creaGriglia(pagina, {u"DBGrid13"_s,
                                           form_DB->TableFatturaAllegati,
                                           {{u"NomeAttachment"_s, u"Nome"_s, 220},
                                            {u"DescrizioneAttachment"_s, u"Descrizione"_s, 360},
                                            {u"PercorsoCompleto"_s, u"Percorso"_s, 460}}});
    connect(DBGrid13, &QAbstractItemView::doubleClicked, this, &PaginaAllegati::DBGrid13DblClick);
}

void PaginaAllegati::spdInserisciAllegatoClick()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    if (m_testata->isEmpty()) return;
    const QVariant documento = m_testata->fieldByName(u"ID"_s).value();
    if (!a->isActive()) {
        a->setSql(u"select * from Fattura_Allegati where Fattura_Id = ? order by NomeAttachment"_s, {documento});
        a->open();
    }
    a->append();
    a->fieldByName(u"Fattura_Id"_s).setValue(documento);
    if (!SalvaRecordConIdentity(*a, u"Id"_s)) return;
    istanza(frmModifica_Fattura_Allegati).apriNuovo();
}

void PaginaAllegati::spdModificaAllegatoClick()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    if (!a->isActive() || a->isEmpty()) return;
    istanza(frmModifica_Fattura_Allegati).apri();
}

void PaginaAllegati::spdEliminaAllegatoClick()
{
    bv::Dataset* a = form_DB->TableFatturaAllegati;
    if (!a->isActive() || a->isEmpty()) return;
    if (bv::dialogs().message(u"Sei sicuro di voler eliminare il Record dell'Allegato ?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    EliminaRecord(*a, u"ID"_s);
}

void PaginaAllegati::DBGrid13TitleClick(const QString& campo)
{
    MasterForm::ordinaPerTitolo(form_DB->TableFatturaAllegati, campo);
}
