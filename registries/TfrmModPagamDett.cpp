#include "TfrmModPagamDett.h"

#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TfrmModPagamDett* frmModPagamDett = nullptr;

namespace {

const char* const kCampiGiorni[TfrmModPagamDett::MassimoScadenze] = {
    "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6", "DBEdit2", "DBEdit8",
    "DBEdit9", "DBEdit10", "DBEdit11", "DBEdit12", "DBEdit13", "DBEdit14",
};

QString colonnaGiorni(int i)
{
    return QStringLiteral("GG%1Scadenza").arg(i + 1);
}

}  // namespace

TfrmModPagamDett::TfrmModPagamDett(QWidget* parent) : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmModPagamDett"));
    setWindowTitle(QStringLiteral("Modalità di Pagamento"));
    setHelpContext(2830);
    bv::Dataset* modPaga = form_DB->TableModPaga;
    setQuery(modPaga, QStringLiteral("Id"));

    auto posto = bv::layout::Campi::elenco(body());
    QList<QWidget*> ordine;
    const CampiDati campi(modPaga);
    const auto edit = [&](QWidget* parent, const char* name, const QString& field) {
        auto* e = campi.edit(parent, name, field.toLatin1().constData(), 0);
        ordine << e;
        return e;
    };
    const auto check = [&](const char* name, const char* field, const QString& caption) {
        auto* c = campi.check(this, name, field, caption);
        ordine << c;
        return c;
    };

    DBLookupComboBox10 = campi.lookup(this, "DBLookupComboBox10", "PA_ModalitaPagamento_Codice",
                                      form_DB->TablePa_ModPagamento, "Codice", "Descrizione", 0);
    DBLookupComboBox10->setToolTip(
        QStringLiteral("Tipologie di modalità di pagamento utilizzate dalla Pubblica Amministrazione"));
    ordine << DBLookupComboBox10;
    posto.aggiungi(QStringLiteral("Tipologia"), DBLookupComboBox10);
    DBEdit1 = edit(this, "DBEdit1", QStringLiteral("Descrizione"));
    posto.aggiungi(QStringLiteral("Descrizione"), DBEdit1);
    DBEdit7 = edit(this, "DBEdit7", QStringLiteral("NumeroScadenze"));
    posto.aggiungi(QStringLiteral("N° Scadenze"), DBEdit7);

    DBCheckBox2 = check("DBCheckBox2", "FatturaFineMese", QStringLiteral("Scadenza a Data Fattura Fine Mese"));
    DBCheckBox4 = check("DBCheckBox4", "AnnoCommerciale", QStringLiteral("Anno Commerciale"));
    DBCheckBox5 = check("DBCheckBox5", "CalcolaScadenzeFineMeseInizio", QStringLiteral("Calcola prima Fine Mese eppoi i giorni"));
    DBCheckBox3 = check("DBCheckBox3", "NonVisualizzareStampa", QStringLiteral("Nascondi scadenze in Stampa"));
    DBCheckBox1 = check("DBCheckBox1", "FlagCassa", QStringLiteral("Visualizza in prima nota cassa"));
    for (QWidget* c : {DBCheckBox2, DBCheckBox4, DBCheckBox5, DBCheckBox3, DBCheckBox1}) posto.riga(c);
    // These two move on like the fields; the other check boxes leave the keys alone.
    for (QWidget* c : {DBCheckBox1, DBCheckBox2})
        bv::FieldMechanics::setMechanics(c, bv::FieldMechanics::MoveOnEnter | bv::FieldMechanics::MoveOnArrows);

    auto* gruppo = new QGroupBox(QStringLiteral("Scadenze"), this);
    auto scadenze = bv::layout::Campi::aMano(new QGridLayout(gruppo));
    for (int i = 0; i < MassimoScadenze; ++i) {
        Giorni[i] = edit(gruppo, kCampiGiorni[i], colonnaGiorni(i));
        const int riga = i % 6, colonna = (i / 6) * 2;
        scadenze.in({riga, colonna}, QStringLiteral("%1° Scadenza").arg(i + 1), Giorni[i]);
    }
    posto.riga(gruppo);

    DBCheckBox6 = check("DBCheckBox6", "ImportatoXml",
                        QStringLiteral("modalità di pagamento importata da fatturazione elettronica xml"));
    posto.riga(DBCheckBox6);

    for (int i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);
}

void TfrmModPagamDett::uscitaCampo(QWidget* campo)
{
    if (campo == DBEdit7) DBEdit7Exit();
}

void TfrmModPagamDett::DBEdit7Exit()
{
    bool ok = false;
    const int n = DBEdit7->text().trimmed().toInt(&ok);
    if (!ok || n <= MassimoScadenze) return;
    // The typed number is written first, or the control would write it over the cut.
    if (!DBEdit7->commit()) return;
    query()->edit();
    query()->fieldByName(QStringLiteral("NumeroScadenze")).setValue(MassimoScadenze);
}

int TfrmModPagamDett::numeroScadenze()
{
    return query()->fieldByName(QStringLiteral("NumeroScadenze")).asInteger();
}

QList<DetailForm::Controllo> TfrmModPagamDett::controlli()
{
    // Leaving with "Indietro" does not leave the field: the save makes the same cut.
    if (numeroScadenze() > MassimoScadenze) DBEdit7Exit();
    const int n = numeroScadenze();
    const bool richieste = n >= 1 && n <= MassimoScadenze;
    return {
        {DBLookupComboBox10, [this] { return vuoto(DBLookupComboBox10); }, QStringLiteral("Attenzione manca la Tipologia"),
         QStringLiteral("Messaggio di errore")},
        {DBEdit1, [this] { return vuoto(DBEdit1); }, QStringLiteral("Attenzione manca la Descrizione")},
        // No number of instalments is payment at once.
        {DBEdit7,
         [this] {
             if (vuoto(DBEdit7)) {
                 query()->edit();
                 query()->fieldByName(QStringLiteral("NumeroScadenze")).setValue(0);
             }
             return false;
         },
         {}},
        {richieste ? Giorni[n - 1] : nullptr,
         [this, n, richieste] {
             if (!richieste) return false;
             for (int i = 0; i < n; ++i)
                 if (vuoto(Giorni[i])) return true;
             return false;
         },
         n == 1 ? QStringLiteral("Attenzione manca il numero dei Giorni di scadenza Pagamento")
                : QStringLiteral("Attenzione manca un numero dei Giorni di scadenza Pagamento")},
    };
}

void TfrmModPagamDett::adattamenti()
{
    bv::Dataset* modPaga = query();
    modPaga->edit();
    for (int i = 0; i < MassimoScadenze; ++i) {
        bv::Field giorni = modPaga->fieldByName(colonnaGiorni(i));
        if (!giorni.isNull() && giorni.asInteger() > MassimoGiorni) giorni.setValue(MassimoGiorni);
    }
}
