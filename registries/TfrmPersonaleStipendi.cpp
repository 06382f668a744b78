#include "TfrmPersonaleStipendi.h"

#include "PersonaleRoutines.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QVBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmPersonaleStipendi* frmPersonaleStipendi = nullptr;

namespace {

bv::Dataset* stipendi()
{
    return form_DB->TablePersonaleStipendi;
}

}  // namespace

TfrmPersonaleStipendi::TfrmPersonaleStipendi(QWidget* parent) : RowEditor(parent)
{
    setObjectName(QStringLiteral("frmPersonaleStipendi"));
    setWindowTitle(QStringLiteral("Stipendi del Personale"));
    setHelpContext(23100);
    setQuery(stipendi(), QStringLiteral("Id"));
    resize(760, 460);

    const CampiDati campi(stipendi());
    const auto importo = [&](const char* name, const char* field) { return campi.edit(this, name, field, 120); };
    DBEdit4 = campi.edit(this, "DBEdit4", "Anno", 70);
    DBComboBox1 = new QComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    for (int m = 1; m <= 12; ++m) DBComboBox1->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    DBComboBox1->setMaximumWidth(70);
    DBEdit2 = campi.edit(this, "DBEdit2", "DataPagamento", 110);
    DBEdit1 = importo("DBEdit1", "ImportoBonifico");
    DBEdit5 = importo("DBEdit5", "Base");
    DBEdit6 = campi.edit(this, "DBEdit6", "Giorni", 70);
    DBEdit7 = importo("DBEdit7", "Trasferta");
    DBEdit8 = importo("DBEdit8", "Accrediti");
    DBEdit9 = importo("DBEdit9", "Addebiti");
    DBEdit10 = importo("DBEdit10", "Assegni");
    DBMemo1 = new bv::DBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(stipendi(), QStringLiteral("Addebiti_Descrizione"));
    DBMemo2 = new bv::DBMemo(this);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setDataSource(stipendi(), QStringLiteral("Accrediti_Descrizione"));
    DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
    DBText1 = new bv::DBText(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setDataSource(stipendi(), QStringLiteral("TotaleParziale"));
    auto* calcola = new QPushButton(QStringLiteral("Calcola"), this);
    calcola->setObjectName(QStringLiteral("Button1"));
    connect(calcola, &QPushButton::clicked, this, &TfrmPersonaleStipendi::Button1Click);

    auto* g = new QGridLayout;
    body()->addLayout(g);
    auto posto = bv::layout::Campi::aMano(g);
    posto.in({0, 0}, QStringLiteral("Anno"), DBEdit4);
    posto.in({0, 2}, QStringLiteral("Mese"), DBComboBox1);
    posto.in({0, 4}, QStringLiteral("Data Pagamento"), DBEdit2);
    posto.in({1, 0}, QStringLiteral("Importo bonifico"), DBEdit1);
    posto.in({1, 2}, QStringLiteral("Base"), DBEdit5);
    posto.in({1, 4}, QStringLiteral("Giorni"), DBEdit6);
    posto.in({2, 0}, QStringLiteral("Trasferta"), DBEdit7);
    posto.in({2, 2}, QStringLiteral("Assegni"), DBEdit10);
    posto.in({3, 0}, QStringLiteral("Addebiti"), DBEdit9);
    posto.in({3, 2, 3}, QStringLiteral("Descizione Addebiti"), DBMemo1);
    posto.in({4, 0}, QStringLiteral("Accrediti"), DBEdit8);
    posto.in({4, 2, 3}, QStringLiteral("Descrizione Accrediti"), DBMemo2);
    posto.in({5, 0, 5}, QStringLiteral("Note"), DBEdit3);
    posto.in({6, 0}, QStringLiteral("Totale"), DBText1);
    posto.in({6, 2}, calcola);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    // The month box is bound by hand: a choice or a typed month is written, a move shows the row's.
    connect(stipendi(), &bv::Dataset::scrolled, this, &TfrmPersonaleStipendi::mostraMese);
    connect(stipendi(), &bv::Dataset::rowsReset, this, &TfrmPersonaleStipendi::mostraMese);
    connect(stipendi(), &bv::Dataset::updateRecord, this, &TfrmPersonaleStipendi::scriviMese);
    connect(DBComboBox1, &QComboBox::activated, this, [this] {
        scriviMese();
        RecordModificato = 1;
    });
    connect(DBComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { RecordModificato = 1; });
}

void TfrmPersonaleStipendi::mostraMese()
{
    if (!stipendi()->isActive() || stipendi()->isEmpty()) {
        DBComboBox1->setCurrentText(QString());
        return;
    }
    const bv::Field mese = stipendi()->fieldByName(QStringLiteral("Mese"));
    DBComboBox1->setCurrentText(mese.isNull() ? QString() : QStringLiteral("%1").arg(mese.asInteger(), 2, 10, QLatin1Char('0')));
}

void TfrmPersonaleStipendi::scriviMese()
{
    if (!stipendi()->isActive() || !isVisible()) return;
    const QString testo = DBComboBox1->currentText().trimmed();
    bool ok = false;
    const int mese = testo.toInt(&ok);
    bv::Field campo = stipendi()->fieldByName(QStringLiteral("Mese"));
    if (testo.isEmpty() ? campo.isNull() : (ok && campo.asInteger() == mese && !campo.isNull())) return;
    stipendi()->edit();
    if (testo.isEmpty() || !ok) campo.clear();
    else campo.setValue(mese);
}

void TfrmPersonaleStipendi::Button1Click()
{
    Q_EMIT stipendi()->updateRecord();
    stipendi()->edit();
    const auto n = [](const char* c) { return stipendi()->fieldByName(QLatin1String(c)).asFloat(); };
    stipendi()->fieldByName(QStringLiteral("TotaleParziale"))
        .setValue(TotaleParzialeStipendio(n("Base"), n("Trasferta"), n("Addebiti"), n("Accrediti")));
    RecordModificato = 1;
}

QList<DetailForm::Controllo> TfrmPersonaleStipendi::controlli()
{
    const QString errore = QStringLiteral("Messaggio di errore");
    return {
        {DBEdit4, [this] { return vuoto(DBEdit4); }, QStringLiteral("Attenzione manca l' Anno"), errore},
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca l' Importo del bonifico"), errore},
        {DBComboBox1, [this] { return vuoto(DBComboBox1); }, QStringLiteral("Attenzione manca il Mese"), errore},
    };
}

void TfrmPersonaleStipendi::adattamenti()
{
    Button1Click();
}
