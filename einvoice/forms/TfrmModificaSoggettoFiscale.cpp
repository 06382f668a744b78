/*
 * Edits one party held in the firm's row, through controls bound to columns whose names are put
 * together from the prefixes the subclass passes. The constructor builds and binds the controls;
 * controlli() returns the checks, each a condition that holds when the data are to be refused,
 * with its message and, where one applies, the field concerned. The kind of party changes only the
 * rules on VAT number and country.
 */
#include "TfrmModificaSoggettoFiscale.h"

#include "core/DataModule.h"
#include "core/forms/FormLayout.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"

#include <QGridLayout>

using bv::layout::Contenuto;

TfrmModificaSoggettoFiscale::TfrmModificaSoggettoFiscale(Soggetto soggetto, const QString& prefisso,
                                                         const QString& prefissoDati, QWidget* parent)
    : DetailForm(parent), m_soggetto(soggetto)
{
    bv::Dataset* ditta = form_DB->Table12;
    setQuery(ditta, QStringLiteral("Id"));
    setSpeedButtonVisible(QStringLiteral("spdHelp"), false);

    auto* griglia = new QGridLayout;
    body()->addLayout(griglia);
    body()->addStretch(1);
    bv::layout::Campi campi(griglia, 2);

    DBCheckBox2 = new bv::DBCheckBox(QStringLiteral("Includi"), this);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    // The tick is stored in the column named by the bare prefix, while the data columns add a
    // suffix to the other one: for the representative, "RappresentanteFiscale" beside
    // "RappresentanteFiscale_DatiAnagrafici_IdPaese".
    DBCheckBox2->setDataSource(ditta, prefisso);
    campi.riga(DBCheckBox2);

    DBLookupComboBox3 = new bv::DBLookupComboBox(this);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DBLookupComboBox3->setListSource(form_DB->TableNazioni, QStringLiteral("SIGLA"), QStringLiteral("DENOMINAZ"));
    DBLookupComboBox3->setDataSource(ditta, prefissoDati + QStringLiteral("IdPaese"));
    campi.aggiungi(QStringLiteral("Nazione"), DBLookupComboBox3, Contenuto::Testo);

    // The same columns serve each party, told apart by their prefix.
    const auto edit = [&](const char* nome, const char* colonna) {
        auto* e = new bv::DBEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(ditta, prefissoDati + QLatin1String(colonna));
        return e;
    };
    DBEdit1 = edit("DBEdit1", "IdCodice");
    campi.aggiungi(QStringLiteral("P.Iva"), DBEdit1, Contenuto::Codice);
    DBEdit2 = edit("DBEdit2", "CodiceFiscale");
    campi.aggiungi(QStringLiteral("Codice Fiscale"), DBEdit2, Contenuto::Codice);
    campi.aCapo();
    DBEdit5 = edit("DBEdit5", "Denominazione");
    campi.aggiungi(QStringLiteral("Rag. Sociale"), DBEdit5, Contenuto::Descrizione);
    DBEdit3 = edit("DBEdit3", "Nome");
    campi.aggiungi(QStringLiteral("Nome"), DBEdit3, Contenuto::Testo);
    DBEdit11 = edit("DBEdit11", "Cognome");
    campi.aggiungi(QStringLiteral("Cognome"), DBEdit11, Contenuto::Testo);
    DBEdit4 = edit("DBEdit4", "Titolo");
    campi.aggiungi(QStringLiteral("Titolo"), DBEdit4, Contenuto::Codice);
    DBEdit6 = edit("DBEdit6", "CodEORI");
    campi.aggiungi(QStringLiteral("Cod. Eori"), DBEdit6, Contenuto::Codice);
}

QList<DetailForm::Controllo> TfrmModificaSoggettoFiscale::controlli()
{
    // Without "Includi" the data are kept as they are and the e-invoice leaves the block out.
    if (!DBCheckBox2->isChecked()) return {};
    // The representative needs both VAT number and country. The intermediary may leave both empty,
    // but a VAT number without a country is refused.
    const bool rappresentante = m_soggetto == Soggetto::RappresentanteFiscale;
    const auto lunghezza = [](bv::DBEdit* e) { return e->text().size(); };
    const QString errore = QStringLiteral("Messaggio di errore");
    // The conditions run after this method has returned, so they capture the flag and the helper
    // by copy; a reference to either would dangle. The name check fails only when company name,
    // surname and first name are all empty. The length checks let an empty field pass and set only
    // a minimum: a tax code of 10 characters is refused and one of 11 accepted, a title needs 2,
    // an EORI code 13.
    return {
        {DBEdit1, [=, this] { return rappresentante && vuoto(DBEdit1); },
         QStringLiteral("Attenzione manca la Partita Iva"), errore},
        {DBLookupComboBox3, [=, this] { return (rappresentante || !vuoto(DBEdit1)) && vuoto(DBLookupComboBox3); },
         QStringLiteral("Attenzione manca la Nazione"), errore},
        {nullptr, [this] { return vuoto(DBEdit5) && vuoto(DBEdit11) && vuoto(DBEdit3); },
         QStringLiteral("Attenzione manca la Ragione sociale oppure Nome e Cognome"), errore},
        {DBEdit2, [=, this] { return lunghezza(DBEdit2) >= 1 && lunghezza(DBEdit2) <= 10; },
         QStringLiteral("Attenzione il Codice fiscale deve essere di almeno 11 caratteri"), errore},
        {DBEdit4, [=, this] { return lunghezza(DBEdit4) == 1; },
         QStringLiteral("Attenzione il Titolo deve essere di almeno 2 caratteri"), errore},
        {DBEdit6, [=, this] { return lunghezza(DBEdit6) >= 1 && lunghezza(DBEdit6) <= 12; },
         QStringLiteral("Attenzione il codice EORI deve essere di almeno 13 caratteri"), errore},
    };
}
