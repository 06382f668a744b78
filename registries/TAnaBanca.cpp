/*
 * Builds the form for one bank record and binds its fields to form_DB->Table5. Choosing a town
 * fills the post code and province from the town query in Table8. Blanks are kept out of the IBAN
 * in two places, at the key press and in adattamenti for text that arrived another way, and
 * controlli supplies the check for a missing bank name.
 */
#include "TAnaBanca.h"

#include "PartiesRoutines.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TAnaBanca* AnaBanca = nullptr;

TAnaBanca::TAnaBanca(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("AnaBanca"));
    setWindowTitle(QStringLiteral("Anagrafica Banche"));
    setHelpContext(1500);
    bv::Dataset* q = form_DB->Table5;
    // The query is set before the fields are built; the handlers below reach the same dataset
    // through query().
    setQuery(q, QStringLiteral("Id"));
    const CampiDati campi(q);
    auto posto = bv::layout::Campi::elenco(body());
    DBEdit1 = campi.edit(this, "DBEdit1", "Banca", 0);
    posto.aggiungi(QStringLiteral("Banca"), DBEdit1);
    posto.aggiungi(QStringLiteral("Indirizzo"), campi.edit(this, "DBEdit2", "Via", 0));
    posto.aggiungi(QStringLiteral("Numero"), campi.edit(this, "DBEdit3", "Numero", 80));
    // Comune is both the key and the text shown, so the record stores the town's name, and that
    // name is what keyValueChanged delivers.
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Comune", form_DB->Table8, "Comune", "Comune", 0);
    DBLookupComboBox1->setMaximumWidth(300);
    posto.aggiungi(QStringLiteral("Comune"), DBLookupComboBox1);
    posto.aggiungi(QStringLiteral("Cap"), campi.edit(this, "DBEdit4", "Cap", 80));
    posto.aggiungi(QStringLiteral("Provincia"), campi.edit(this, "DBEdit5", "Provincia", 50));
    posto.aggiungi(QStringLiteral("Telefono"), campi.edit(this, "DBEdit6", "Telefono", 160));
    posto.aggiungi(QStringLiteral("Fax"), campi.edit(this, "DBEdit7", "Fax", 160));
    posto.aggiungi(QStringLiteral("Email"), campi.edit(this, "DBEdit8", "Email", 0));
    DBEdit9 = campi.edit(this, "DBEdit9", "Iban", 300);
    posto.aggiungi(QStringLiteral("Iban"), DBEdit9);
    // Lets eventFilter see the keys before the field does; pasted text does not pass there as a
    // key press of the blank.
    DBEdit9->installEventFilter(this);
    auto* saldo = campi.edit(this, "DBEdit10", "SaldoInizioAnno", 120);
    saldo->setNumeric(true);
    posto.aggiungi(QStringLiteral("Saldo iniziale"), saldo);
    posto.aggiungi(QStringLiteral("Beneficiario"), campi.edit(this, "DBEdit11", "Beneficiario", 0));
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
    // Set for both paths, since an emptied town changes the record as much as a chosen one.
    RecordModificato = 1;
    if (comune.toString().isEmpty()) {
        query()->edit();
        // Cap and Provincia came with the town and go with it. SceltaComuneIndirizzo is not used
        // here because it would also clear Comune_id, which this form does not fill.
        for (const char* c : {"Comune", "Cap", "Provincia"}) query()->fieldByName(QLatin1String(c)).clear();
        return;
    }
    // ApplicaComune opens Table8 if needed. With false it copies the post code and province only,
    // and a name not listed leaves both as they were.
    ApplicaComune(*query(), *form_DB->Table8, comune.toString(), false);
}

QList<DetailForm::Controllo> TAnaBanca::controlli()
{
    // The condition is true when the name is missing. It looks at the stored field and at the
    // control, so either one being empty is enough, and it reads them when the check runs, not
    // when the list is built.
    return {{DBEdit1, [this] { return query()->fieldByName(QStringLiteral("Banca")).isNull() || vuoto(DBEdit1); },
             QStringLiteral("Attenzione manca la denominazione della Banca"), QStringLiteral("Messaggio di errore")}};
}

void TAnaBanca::adattamenti()
{
    // A pasted IBAN loses its blanks as a typed one never gets them.
    const QString iban = query()->fieldByName(QStringLiteral("Iban")).asString();
    // edit() is called only when there is something to remove, so an IBAN without blanks does not
    // put the record in edit mode. Every blank goes, not just those at the ends: "AB 12 CD"
    // becomes "AB12CD".
    if (iban.contains(QLatin1Char(' '))) {
        query()->edit();
        query()->fieldByName(QStringLiteral("Iban")).setValue(QString(iban).remove(QLatin1Char(' ')));
    }
}
