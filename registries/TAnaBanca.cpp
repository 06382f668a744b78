#include "TAnaBanca.h"

#include "PartiesRoutines.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QFormLayout>
#include <QKeyEvent>

TAnaBanca* AnaBanca = nullptr;

TAnaBanca::TAnaBanca(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("AnaBanca"));
    setWindowTitle(QStringLiteral("Anagrafica Banche"));
    setHelpContext(1500);
    bv::Dataset* q = form_DB->Table5;
    setQuery(q, QStringLiteral("Id"));
    auto* form = new QFormLayout;
    body()->addLayout(form);
    const CampiDati campi(q);
    const auto edit = [&](const char* nome, const char* campo, const QString& etichetta, int larghezza) {
        auto* e = campi.edit(this, nome, campo, larghezza);
        form->addRow(etichetta, e);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "Banca", QStringLiteral("Banca"), 0);
    edit("DBEdit2", "Via", QStringLiteral("Indirizzo"), 0);
    edit("DBEdit3", "Numero", QStringLiteral("Numero"), 80);
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Comune", form_DB->Table8, "Comune", "Comune", 0);
    DBLookupComboBox1->setMaximumWidth(300);
    form->addRow(QStringLiteral("Comune"), DBLookupComboBox1);
    edit("DBEdit4", "Cap", QStringLiteral("Cap"), 80);
    edit("DBEdit5", "Provincia", QStringLiteral("Provincia"), 50);
    edit("DBEdit6", "Telefono", QStringLiteral("Telefono"), 160);
    edit("DBEdit7", "Fax", QStringLiteral("Fax"), 160);
    edit("DBEdit8", "Email", QStringLiteral("Email"), 0);
    DBEdit9 = edit("DBEdit9", "Iban", QStringLiteral("Iban"), 300);
    DBEdit9->installEventFilter(this);
    edit("DBEdit10", "SaldoInizioAnno", QStringLiteral("Saldo iniziale"), 120)->setNumeric(true);
    edit("DBEdit11", "Beneficiario", QStringLiteral("Beneficiario"), 0);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, &TAnaBanca::DBLookupComboBox1Click);
    resize(620, 460);
}

bool TAnaBanca::eventFilter(QObject* o, QEvent* e)
{
    // A blank typed into the IBAN neither enters it nor edits the record.
    if (o == DBEdit9 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) return true;
    return DetailForm::eventFilter(o, e);
}

void TAnaBanca::DBLookupComboBox1Click(const QVariant& comune)
{
    RecordModificato = 1;
    if (comune.toString().isEmpty()) {
        query()->edit();
        for (const char* c : {"Comune", "Cap", "Provincia"}) query()->fieldByName(QLatin1String(c)).clear();
        return;
    }
    ApplicaComune(*query(), *form_DB->Table8, comune.toString(), false);
}

QList<DetailForm::Controllo> TAnaBanca::controlli()
{
    return {{DBEdit1, [this] { return query()->fieldByName(QStringLiteral("Banca")).isNull() || vuoto(DBEdit1); },
             QStringLiteral("Attenzione manca la denominazione della Banca"), QStringLiteral("Messaggio di errore")}};
}

void TAnaBanca::adattamenti()
{
    // A pasted IBAN loses its blanks as a typed one never gets them.
    const QString iban = query()->fieldByName(QStringLiteral("Iban")).asString();
    if (iban.contains(QLatin1Char(' '))) {
        query()->edit();
        query()->fieldByName(QStringLiteral("Iban")).setValue(QString(iban).remove(QLatin1Char(' ')));
    }
}
