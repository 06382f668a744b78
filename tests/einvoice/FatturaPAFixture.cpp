/*
 * Fills a test archive with one firm and its lookup rows, then creates sales documents in it and
 * runs them through the electronic invoice export. SetUp has to run first, because the other
 * helpers rely on its fixed ids and on the folder it keeps in cartella. documento writes header,
 * rows, totals and payment schedule in that order and returns the id that rateProprie, esporta and
 * esportato work on. validoPerXmllint needs no archive, only the path of a file already written.
 */
#include "FatturaPAFixture.h"

#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/Reopening.h"
#include "documents/Scadenze.h"
#include "documents/Totali.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "einvoice/ValidazioneXml.h"
#include "platform/Dataset.h"
#include "support/ScriptedDialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

void FatturaPATest::SetUp()
{
    // The ids are spelled out because documents refer to these rows by number. Customer 1 has a
    // recipient code and customer 2 only a Pec, customer 3 is the public administration, and
    // customer 8 has the code of customer 1 in lower case. Customer 5 starts with no name and gets
    // Nome and Cognome from the update that follows. VAT codes 1 and 6 share the rate 22 under
    // different ids, while code 7 is a zero rate with no nature code.
    conn().execScript(
        "update ditta set RagSoc = 'Brenvolt Prova S.r.l.', PIva = '01234567897', CodFisc = '01234567897',"
        " IdPaese = 'IT', Via = 'Via Roma', Numero = '1', Cap = '20100', Comune = 'Milano', Provincia = 'MI',"
        " RegimeFiscale = 'RF01', Tel = '0212345678', Email = 'info@prova.it', FatturaAnno = 1;"
        "insert into Iva (ID, Descrizione, Iva, Pa_Natura_Codice) values (1, 'Iva 22', 22, null),"
        " (2, 'Iva 10', 10, null), (3, 'Iva 4', 4, null), (4, 'Esente art. 10', 0, 'N4'),"
        " (5, 'Non imponibile', 0, 'N3.1'), (6, 'Iva 22 bis', 22, null), (7, 'Zero senza natura', 0, null),"
        " (8, 'Fuori campo', 0, 'N2'), (9, 'Escluse art. 15', 0, 'N1'), (10, 'Reverse charge edile', 0, 'N6.3');"
        "insert into ModPagamento (Id, Descrizione, NumeroScadenze, PA_ModalitaPagamento_Codice) values"
        " (1, 'Bonifico 30/60/90', 3, 'MP05'), (2, 'Contanti', 0, 'MP01');"
        "insert into Bank (Id, Banca, Beneficiario, Iban, Annullato) values"
        " (1, 'Banca Uno', 'Brenvolt Prova', 'IT60X0542811101000000123456', 0),"
        " (2, 'Banca Due', null, 'IT02L1234512345123456789012', 0),"
        " (3, 'Banca Tre', null, 'it60 x054 2811 1010 0000 0123 456', 0);"
        "insert into prezziar (Id, Codice, Barre) values (1, 'ART1', '8001234567890');"
        "insert into Clienti (Id, Cliente, Codice, Via, Numero, Cap, Citta, Provincia, IdPaese, Iva, CodFiscale,"
        " PubblicaAmministrazione, CodiceUnivocoUfficio, Pec) values"
        " (1, 'Cliente Sdi S.p.A.', 'ABC1234', 'Via Verdi', '2', '00100', 'Roma', 'RM', 'IT', '09876543217', null, 0, null, null),"
        " (2, 'Cliente Pec S.r.l.', null, 'Via Bianchi', null, '10100', 'Torino', 'TO', 'IT', '11122233346', null, 0, null, 'cliente@pec.it'),"
        " (3, 'Comune di Prova', null, 'Piazza Municipio', '1', '50100', 'Firenze', 'FI', 'IT', '80012345676', '80012345676', 1, 'UFABCD', null),"
        " (4, 'Kunde GmbH', 'XXXXXXX', 'Hauptstrasse', '5', '10115', 'Berlin', null, 'DE', 'DE123456789', null, 0, null, null),"
        " (5, null, null, 'Via Neri', '3', '40100', 'Bologna', 'BO', 'IT', null, null, 0, null, null),"
        " (6, 'Kunde Wien GmbH', null, 'Mariahilfer Strasse', '12', '1060', 'Wien', 'Wien', 'AT', 'ATU12345678', null, 0, null, null),"
        " (7, 'Client London Ltd', null, 'Baker Street', '221B', 'NW1 6XE', 'London', 'Greater London', 'gb', 'GB123456789', null, 0, null, null),"
        " (8, 'Cliente Minuscolo S.r.l.', 'abc1234', 'Via Gialli', '4', '00100', 'Roma', 'rm', 'IT', '55566677781', null, 0, null, null);"
        "update Clienti set Nome = 'Mario', Cognome = 'Neri', CodFiscale = 'nrimra80a01a944a' where Id = 5;"
        "insert into Personale (Id, Personale, Iva, IdPaese) values (1, 'Trasporti Veloci', '05556667778', 'IT');");
    // Has to follow the script, so that what is reopened can see the rows just inserted.
    riapriQuery(*dm);
    cartella = db.dir() + u"/uscita"_s;
    QDir().mkpath(cartella);
    impostaOpzione(opz::CartellaEsportazioneFattureElettroniche, cartella);
}

qint64 FatturaPATest::documento(const TipoDocumento& tipo, int cliente, std::initializer_list<Riga> righe,
                                const QString& progressivo)
{
    // Each header gets number 12, the date 15/03/2024, payment terms 2 and bank 1. Only customer 3
    // takes the format FPA12, so another public administration added to SetUp would need this
    // condition widened.
    c().exec(u"insert into fattura (Carico, FattNota, Num, Data, Cliente_ID, DatiTrasmissione_ProgressivoInvio,"
             " DatiTrasmissione_FormatoTrasmissione, ModPagamento_Id, Banca_ID) values (0, ?, 12, ?, ?, ?, ?, 2, 1)"_s,
             {tipo.testata.nota ? 1 : 0, bv::dateText(QDate(2024, 3, 15)), cliente, progressivo, cliente == 3 ? u"FPA12"_s : u"FPR12"_s});
    // Read before the rows go in, since their inserts would replace the last id.
    const qint64 id = c().lastInsertId();
    int n = 0;
    for (const Riga& r : righe) {
        // The rate is copied into the row beside the VAT code's id, so code 2 stores both 10 and
        // 2.
        const double aliquota = c().scalar(u"select Iva from Iva where ID = ?"_s, {r.iva}).toDouble();
        // Table and header column depend on the document type and are put into the text, because
        // SQL cannot bind identifiers; the values are bound. Row numbers start at 1. Two pieces at
        // 10 with no discount store a taxable amount of 20.
        c().exec(u"insert into %1 (%2, NumeroRiga, TipoRiga, Codice, Articolo_ID, Descrizione, Um, ValoreUnitario,"
                 " Sconto, TotaleImponibile, AliquotaIva, Iva_ID) values (?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s
                     .arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)),
                 {id, ++n, r.codice, r.articolo, r.descrizione, r.quantita, r.prezzo, r.sconto,
                  ArrotondaDueDecimali(CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.prezzo, r.quantita)), aliquota, r.iva});
    }
    // Needs the rows in place, and comes before the schedule, which has to share out the finished
    // totals.
    AggiornaTotaliDocumento(c(), tipo, id);
    // Stored as the editor stores it: with the schedule of its terms.
    GeneraScadenze(c(), tipo, id, ModoScadenze::Ricostruisci);
    return id;
}

void FatturaPATest::rateProprie(qint64 id, const QString& valori)
{
    c().exec(u"delete from FatturaScadenze where Fattura_ID = ?"_s, {id});
    // The text becomes part of the statement, so it must hold complete tuples in this column
    // order, each with the invoice id written in it.
    c().exec(u"insert into FatturaScadenze (Fattura_ID, Tipo, Numero, DataScadenza, Importo, Banca_ID) values "_s + valori);
}

QString FatturaPATest::esporta(const TipoDocumento& tipo, qint64 id, const QString& successo)
{
    // The name is the firm's country and VAT number plus the progressive 7 on five digits, which
    // fits the default progressivo. A document with another progressivo is still saved under this
    // name.
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    ScriptedDialogs d;
    // Both answers are queued before the export starts, because it asks for them while it runs.
    d.expectSaveFile(percorso);
    d.expectMessage(successo);
    EXPECT_TRUE(esportaFatturaPA(tipo, id));
    QFile f(percorso);
    // EXPECT is used because ASSERT cannot return from a function that has a result. If the file
    // does not open, the failure is recorded and the text comes back empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

void FatturaPATest::validoPerXmllint(const QString& file)
{
    QProcess p;
    p.start(u"xmllint"_s, {u"--noout"_s, u"--schema"_s, SchemaFatturaPA(), file});
    // Also false when xmllint cannot be started, so a machine without the tool fails the test
    // instead of passing it. The exit code below has a meaning only once the process has ended.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

int FatturaPATest::esportato(qint64 id)
{
    // A null mark counts as 0, so a document never marked and one marked 0 look the same to the
    // caller.
    return c().scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt();
}
