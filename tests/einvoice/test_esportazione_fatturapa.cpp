#include "FatturaPAFixture.h"

#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/Reopening.h"
#include "documents/Scadenze.h"
#include "documents/Testata.h"
#include "documents/Totali.h"
#include "einvoice/EsportazioneFatturaPA.h"
#include "platform/Connection.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlRecord>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The schema refuses the firm's empty postal code: the message names the element, nothing is left
// under the chosen name, the invoice stays as it was.
TEST_F(FatturaPATest, DocumentoNonValidoRifiutatoSenzaFileNeMarca)
{
    c().exec(u"update ditta set Cap = ''"_s);
    riapriQuery(*dm);
    const qint64 id = fattura(1, {{u"Merce"_s, 1, 10, 0, 1}});
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"l'elemento CAP"_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(esportato(id), 0);
    EXPECT_TRUE(d.messages().back().text.contains(u"formato richiesto"_s)) << d.messages().back().text.toStdString();
}

// Refusals before any file is chosen: each names what is wrong and leaves the document unmarked.
TEST_F(FatturaPATest, RifiutiPrimaDellaScrittura)
{
    struct Rifiuto {
        const char* nome;
        std::function<qint64(FatturaPATest&)> prepara;
        const char* messaggio;
    };
    const std::vector<Rifiuto> rifiuti = {
        {"cliente senza partita IVA né codice fiscale",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodFiscale = null where Id = 5"_s);
             return t.fattura(5, {{u"x"_s, 1, 10, 0, 1}});
         },
         "mancano sia la partita IVA sia il codice fiscale"},
        {"cliente scomparso",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.c().exec(u"update fattura set Cliente_ID = 99 where ID = ?"_s, {id});
             return id;
         },
         "non è presente in archivio"},
        {"progressivo di sei caratteri", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}}, u"123456"_s); },
         "supera i cinque caratteri"},
        {"progressivo vuoto", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}}, QString()); },
         "manca il numero progressivo"},
        {"aliquota zero senza natura", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}, {u"y"_s, 1, 5, 0, 7}}); },
         "riga numero 2 ha aliquota IVA 0 senza natura"},
        {"totale di riga incoerente",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 2, 10, 0, 1}});
             t.c().exec(u"update fattdett set TotaleImponibile = 25 where NumFatt = ?"_s, {id});
             return id;
         },
         "riga numero 1 ha un totale di 25.00"},
        {"documento di trasporto senza data",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.c().exec(u"insert into Ddt (Id, Numero, Data) values (7, 18, null)"_s);
             t.c().exec(u"insert into FatturaDDTRighe (Fattura_ID, DDT_ID) values (?, 7)"_s, {id});
             return id;
         },
         "documento di trasporto numero 18 non ha la data"},
        {"pubblica amministrazione senza codice ufficio",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodiceUnivocoUfficio = null where Id = 3"_s);
             return t.fattura(3, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Codice Univoco Ufficio"},
        {"nessuna riga", [](FatturaPATest& t) { return t.fattura(1, {}); }, "mancano le Righe di dettaglio della fattura"},
        {"natura generica N2", [](FatturaPATest& t) { return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}, {u"y"_s, 1, 5, 0, 8}}); },
         "codice IVA \"Fuori campo\" della riga numero 2 ha la natura generica N2, non più ammessa"},
        {"inversione contabile con scissione dei pagamenti",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"Lavori"_s, 1, 1000, 0, 10}});
             t.c().exec(u"update fattura set ScissionePagamenti = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);  // the instalment is what the customer pays
             return id;
         },
         "natura N6.3 (inversione contabile), incompatibile con la scissione dei pagamenti"},
        {"ritenuta a un cliente estero",
         [](FatturaPATest& t) {
             t.c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
             const qint64 id = t.fattura(6, {{u"Beratung"_s, 1, 1000, 0, 5}});
             t.c().exec(u"update fattura set RitAccontoAziende = 1 where ID = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);
             return id;
         },
         "il cliente non risiede in Italia"},
        {"totali non ricalcolati dopo una modifica delle righe",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.c().exec(u"update fattura set TotImponibile = 11 where ID = ?"_s, {id});
             return id;
         },
         "totale imponibile del documento (11.00) non corrisponde alle sue righe (10.00)"},
        // Paid whole, then a row reduced: saving again cannot mend what was paid beyond the total.
        {"rate pagate oltre il totale",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 2, 10, 0, 1}});
             t.c().exec(u"update fattura set ModPagamento_Id = 1 where ID = ?"_s, {id});
             GeneraScadenze(t.c(), fatturaVendita(), id, ModoScadenze::Ricostruisci);
             t.c().exec(u"update FatturaScadenze set DataPagamento = '2024-04-10 00:00:00' where Fattura_ID = ?"_s, {id});
             t.c().exec(u"update fattdett set Um = 1, TotaleImponibile = 10 where NumFatt = ?"_s, {id});
             AggiornaTotaliDocumento(t.c(), fatturaVendita(), id);
             return id;
         },
         "Attenzione le rate già pagate del documento (la rata del 15/03/2024 di 8,13, la rata del 15/03/2024 di 8,13,"
         " la rata del 15/03/2024 di 8,14) sommano 24,40, più del totale da pagare (12,20)"},
        {"rate che non coprono il totale",
         [](FatturaPATest& t) {
             const qint64 id = t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
             t.rateProprie(id, QString(u"(%1, 'F', 1, null, 5, 0)"_s).arg(id));
             return id;
         },
         "le rate del documento (5.00) non corrispondono al totale da pagare (12.20)"},
        // Last: they leave the customers' codes wrong.
        {"codice destinatario di cinque caratteri",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set Codice = 'ABC12' where Id = 1"_s);
             return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione ! Il codice destinatario del cliente Cliente Sdi S.p.A. (il campo \"Codice sdi\" della scheda"
         " anagrafica, pagina Fattrazione Elettronica) è \"ABC12\" e deve essere di 7 caratteri, ne ha 5: la fattura"
         " elettronica non sarebbe accettata. Prego correggerlo nella scheda anagrafica !"},
        // Cut to seven, it would be another channel's code.
        {"codice destinatario di otto caratteri",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set Codice = 'KRRH6B9X' where Id = 1"_s);
             return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione ! Il codice destinatario del cliente Cliente Sdi S.p.A. (il campo \"Codice sdi\" della scheda"
         " anagrafica, pagina Fattrazione Elettronica) è \"KRRH6B9X\" e deve essere di 7 caratteri, ne ha 8: la fattura"
         " elettronica non sarebbe accettata. Prego correggerlo nella scheda anagrafica !"},
        {"codice ufficio di sette caratteri",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodiceUnivocoUfficio = 'UFABCDE' where Id = 3"_s);
             return t.fattura(3, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Il codice destinatario del cliente Comune di Prova (il campo \"Codice Univoco Pubblica Amm.\" della scheda"
         " anagrafica, pagina Fattrazione Elettronica) è \"UFABCDE\" e deve essere di 6 caratteri, ne ha 7"},
        // Saved after the card's warning, a number the tax registry cannot hold.
        {"partita IVA del cliente con la cifra di controllo sbagliata",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set Iva = '01234567890' where Id = 2"_s);
             return t.fattura(2, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione la partita IVA \"01234567890\" del cliente Cliente Pec S.r.l. non è valida: il Sistema di"
         " Interscambio scarterebbe la fattura elettronica. Prego correggerla nella scheda anagrafica del cliente !"},
        {"codice fiscale del cliente con il carattere di controllo sbagliato",
         [](FatturaPATest& t) {
             t.c().exec(u"update Clienti set CodFiscale = 'nrimra80a01a944x' where Id = 5"_s);
             return t.fattura(5, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione il codice fiscale \"NRIMRA80A01A944X\" del cliente Neri Mario non è valido"},
        {"partita IVA della ditta con la cifra di controllo sbagliata",
         [](FatturaPATest& t) {
             t.c().exec(u"update ditta set PIva = '01234567890'"_s);
             return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione la partita IVA \"01234567890\" della ditta non è valida: il Sistema di Interscambio scarterebbe"
         " la fattura elettronica. Prego correggerla nei dati della ditta !"},
        {"codice fiscale della ditta con la cifra di controllo sbagliata",
         [](FatturaPATest& t) {
             t.c().exec(u"update ditta set PIva = '01234567897', CodFisc = '01234567890'"_s);
             return t.fattura(1, {{u"x"_s, 1, 10, 0, 1}});
         },
         "Attenzione il codice fiscale \"01234567890\" della ditta non è valido"},
    };
    for (const Rifiuto& r : rifiuti) {
        SCOPED_TRACE(r.nome);
        const qint64 id = r.prepara(*this);
        ScriptedDialogs d;
        d.expectMessage(QString::fromUtf8(r.messaggio));
        EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
        EXPECT_EQ(esportato(id), 0);
        EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// What the common replacements leave outside the schema's range stops the export, naming the field
// and the character; nothing is written.
TEST_F(FatturaPATest, CarattereNonAmmessoNominatoConIlCampo)
{
    const qint64 id = fattura(1, {{u"ok"_s, 1, 10, 0, 1}, {u"Neve ☃ – fresca"_s, 1, 5, 0, 1}});
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"Attenzione il campo Descrizione della riga 2 contiene il carattere \"☃\" (U+2603)"_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_EQ(esportato(id), 0);
}

// Choosing a customer abroad never sets the withholding, whatever its VAT number.
TEST_F(FatturaPATest, RitenutaSoloPerClientiInItalia)
{
    EXPECT_TRUE(DatiClienteDocumento(c(), 1, true).value(u"RitAccontoAziende"_s).toBool());
    EXPECT_FALSE(DatiClienteDocumento(c(), 6, true).value(u"RitAccontoAziende"_s).toBool());
    EXPECT_FALSE(DatiClienteDocumento(c(), 7, true).value(u"RitAccontoAziende"_s).toBool());
}

TEST_F(FatturaPATest, AllegatoScomparsoFermaLEsportazione)
{
    const qint64 id = fattura(1, {{u"x"_s, 1, 10, 0, 1}});
    c().exec(u"insert into Fattura_Allegati (Fattura_Id, NomeAttachment, PercorsoCompleto) values (?, 'a', '/non/esiste.pdf')"_s, {id});
    ScriptedDialogs d;
    d.expectSaveFile(cartella + u"/f.xml"_s);
    d.expectMessage(u"Attenzione non è più presente il file allegato : /non/esiste.pdf"_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_FALSE(QFile::exists(cartella + u"/f.xml"_s));
    EXPECT_EQ(esportato(id), 0);
}

TEST_F(FatturaPATest, FileEsistenteSovrascrittoSoloSeConfermato)
{
    const qint64 id = fattura(1, {{u"x"_s, 1, 10, 0, 1}});
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    {
        ScriptedDialogs d;
        d.expectSaveFile(percorso);
        d.expectMessage(u"Il file e' gia' presente ! Sovrascriverlo ?"_s, bv::mbNo);
        EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    }
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
    f.close();
    EXPECT_EQ(esportato(id), 0);
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"Sovrascriverlo"_s, bv::mbYes);
    d.expectMessage(u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(esportaFatturaPA(fatturaVendita(), id));
    validoPerXmllint(percorso);
}

// The file is for others to read (the accountant, another workstation's user): a new one gets what the
// umask gives, a replaced one keeps the permissions it had.
TEST_F(FatturaPATest, FileLeggibileComeOgniNuovoFile)
{
    const mode_t prima = ::umask(022);
    const qint64 id = fattura(1, {{u"x"_s, 1, 10, 0, 1}});
    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    const auto nuovo = QFile::permissions(percorso);
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ScriptedDialogs d;
    d.expectSaveFile(percorso);
    d.expectMessage(u"Sovrascriverlo"_s, bv::mbYes);
    d.expectMessage(u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(esportaFatturaPA(fatturaVendita(), id));
    const auto sostituito = QFile::permissions(percorso);
    ::umask(prima);
    EXPECT_TRUE(nuovo.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(nuovo.testAnyFlags(QFile::WriteGroup | QFile::WriteOther | QFile::ExeOwner));
    EXPECT_EQ(sostituito, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

// With the option on, totals that disagree with the rows ask first; the withholding is no
// difference.
TEST_F(FatturaPATest, VerificaCoerenzaContaLaRitenuta)
{
    c().exec(u"update opzioni set RitenutaAcconto = 1"_s);
    const qint64 id = fattura(1, {{u"x"_s, 1, 100, 0, 1}});
    c().exec(u"update fattura set RitAccontoAziende = 1 where ID = ?"_s, {id});
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id), QString());

    c().exec(u"update fattura set TotFattura = 200 where ID = ?"_s, {id});
    EXPECT_TRUE(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id).startsWith(u"Il totale della fattura:"_s));
    impostaOpzione(opz::VerificaCoerenza_FattureElett_PrimaEsportazione, true);
    ScriptedDialogs d;
    d.expectMessage(u"diverso da quello calcolato"_s, bv::mbNo);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_EQ(esportato(id), 0);
}

// The check works the totals out as the document does, rate by rate: two rates rounded each on its
// own are no difference, and a header that disagrees with them still is. The rows are stored as the
// row entry stores them, unrounded.
TEST_F(FatturaPATest, VerificaCoerenzaPerAliquota)
{
    impostaOpzione(opz::VerificaCoerenza_FattureElett_PrimaEsportazione, true);
    const qint64 id = fattura(1, {});
    int n = 0;
    for (const Riga& r : {Riga{u"Viti"_s, 10, 3.85, 7, 1}, Riga{u"Dadi"_s, 2, 4.5325, 0, 2}})
        c().exec(u"insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, Sconto,"
                 " TotaleImponibile, AliquotaIva, Iva_ID) values (?, ?, 'N', ?, ?, ?, ?, ?, ?, ?)"_s,
                 {id, ++n, r.descrizione, r.quantita, r.prezzo, r.sconto,
                  CalcolaImponibileRiga(0, r.sconto, 0, 0, 0, r.prezzo, r.quantita), r.iva == 1 ? 22 : 10, r.iva});
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci);
    const QSqlRecord t = c().firstRow(u"select TotImponibile, TotImposta, TotFattura from fattura where ID = ?"_s, {id});
    ASSERT_DOUBLE_EQ(t.value(0).toDouble(), 44.88);
    ASSERT_DOUBLE_EQ(t.value(1).toDouble(), 8.79);
    ASSERT_DOUBLE_EQ(t.value(2).toDouble(), 53.67);

    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id), QString());
    esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);  // no question before the file

    // The figures of the rows' sum rounded once, as a header worked out so would state them.
    c().exec(u"update fattura set TotImponibile = 44.87, TotImposta = 8.78, TotFattura = 53.65 where ID = ?"_s, {id});
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id),
              u"Il totale imponibile della fattura: ha un imponibile di : 44,87 diverso da quello calcolato: 44,88\n"
              "Il totale imposta della fattura: ha un valore di : 8,78 diverso da quello calcolato: 8,79\n"
              "Il totale della fattura: ha un valore di : 53,65 diverso da quello calcolato: 53,67\n"_s);
    c().exec(u"update fattdett set TotaleImponibile = 35.9 where NumFatt = ? and NumeroRiga = 1"_s, {id});
    EXPECT_TRUE(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id)
                    .startsWith(u"La riga numero:1 ha un imponibile di : 35,90 diverso da quello calcolato: 35,81"_s));
}

// A row's amount is compared as the cents the file states: 3 × 8,20 stored at the cent, as an older
// archive or an import holds it (24.600000000000001, where the product is 24.599999999999998), is
// no difference; a cent apart still is.
TEST_F(FatturaPATest, VerificaCoerenzaConfrontaICentesimi)
{
    const qint64 id = fattura(1, {{u"Viti"_s, 3, 8.2, 0, 1}});
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    c().exec(u"update fattdett set TotaleImponibile = 24.600000000000001 where NumFatt = ?"_s, {id});
    ASSERT_NE(c().scalar(u"select TotaleImponibile from fattdett where NumFatt = ?"_s, {id}).toDouble(),
              CalcolaImponibileRiga(0, 0, 0, 0, 0, 8.2, 3));
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id), QString());
    c().exec(u"update fattdett set TotaleImponibile = 24.61 where NumFatt = ?"_s, {id});
    EXPECT_EQ(VerificaCoerenzaFatturaPA(c(), fatturaVendita(), id),
              u"La riga numero:1 ha un imponibile di : 24,61 diverso da quello calcolato: 24,60\n"_s);
}


// An invoice of 6,10 paid whole on terms of one instalment, then terms of three chosen: nothing is
// left to pay, so the file states the one payment and no instalment of 0,00.
TEST_F(FatturaPATest, UnaFatturaPagataNonDichiaraRateDaZero)
{
    const qint64 id = fattura(1, {{u"Viti"_s, 5, 1, 0, 1}});
    AggiornaTotaliDocumento(c(), fatturaVendita(), id);
    c().exec(u"insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, PA_ModalitaPagamento_Codice)"
             " values (3, 'Bonifico 30', 1, 30, 'MP05')"_s);
    c().exec(u"update fattura set ModPagamento_Id = 3 where ID = ?"_s, {id});
    ASSERT_EQ(GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    c().exec(u"update FatturaScadenze set Pagato = 1, DataPagamento = '2024-04-10 00:00:00' where Fattura_ID = ?"_s, {id});
    c().exec(u"update fattura set ModPagamento_Id = 1 where ID = ?"_s, {id});
    ASSERT_EQ(GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);

    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    EXPECT_EQ(xml.count(u"<ImportoPagamento>"_s), 1);
    EXPECT_TRUE(xml.contains(u"<ImportoPagamento>6.10</ImportoPagamento>"_s));
    EXPECT_FALSE(xml.contains(u"<ImportoPagamento>0.00</ImportoPagamento>"_s));
}

// An invoice whose rows total 0 owes nothing: the due dates of its terms are no payments, and its file
// states none.
TEST_F(FatturaPATest, UnaFatturaDaZeroNonDichiaraPagamenti)
{
    const qint64 id = fattura(1, {{u"Campione omaggio"_s, 1, 0, 0, 1}});
    c().exec(u"update fattura set ModPagamento_Id = 1 where ID = ?"_s, {id});
    ASSERT_EQ(GeneraScadenze(c(), fatturaVendita(), id, ModoScadenze::Ricostruisci), EsitoScadenze::Fatte);
    ASSERT_EQ(c().scalar(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {id}).toInt(), 3);

    const QString xml = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    EXPECT_TRUE(xml.contains(u"<ImportoTotaleDocumento>0.00</ImportoTotaleDocumento>"_s)) << qPrintable(xml);
    EXPECT_FALSE(xml.contains(u"DatiPagamento"_s));
    // Nor does the archive keep them owed: they would stand unpaid in the customer's list for good.
    EXPECT_EQ(c().scalar(u"select count(*) from FatturaScadenze where Fattura_ID = ?"_s, {id}).toInt(), 0);
    EXPECT_EQ(esportato(id), 1);
}

}  // namespace

// The customer the file names is kept with the document at each export: renamed and moved on its card
// afterwards, the document keeps the name and address it was sent with; sent again, those of the new file.
TEST_F(FatturaPATest, IlDocumentoConservaIlClienteDelFileInviatoPerUltimo)
{
    const auto inviato = [&](qint64 id) {
        return c().scalar(u"select d.Cliente || '|' || i.NominativoDocumenti || '|' || i.Via || ' ' || i.Numero || '|' ||"
                          " i.Cap || ' ' || i.Citta || ' ' || i.Provincia || '|' || i.Iva from fattura d"
                          " join fatturaClienteInviato i on i.Fattura_ID = d.ID where d.ID = ?"_s,
                          {id})
            .toString();
    };
    for (const TipoDocumento* tipo : {&fatturaVendita(), &notaCreditoVendita()}) {
        SCOPED_TRACE(tipo->testata.nota);
        c().exec(u"update Clienti set Cliente = 'Cliente Sdi S.p.A.', Via = 'Via Verdi', Numero = '2' where Id = 1"_s);
        const qint64 id = documento(*tipo, 1, {{u"Viti"_s, 1, 10, 0, 1}});
        const QString successo = tipo->testata.nota ? u"Nota di credito esportata con successo !"_s
                                                    : u"Fattura esportata con successo !"_s;
        const QString xml = esporta(*tipo, id, successo);
        ASSERT_TRUE(xml.contains(u"<Denominazione>Cliente Sdi S.p.A.</Denominazione>"_s));
        const QString primo = u"Cliente Sdi S.p.A.|Cliente Sdi S.p.A.|Via Verdi 2|00100 Roma RM|09876543217"_s;
        EXPECT_EQ(inviato(id), primo);

        c().exec(u"update Clienti set Cliente = 'Sdi Nuova S.p.A.', Via = 'Corso Italia', Numero = '9' where Id = 1"_s);
        EXPECT_EQ(inviato(id), primo);
        const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
        ScriptedDialogs d;
        d.expectSaveFile(percorso);
        d.expectMessage(u"Sovrascriverlo"_s, bv::mbYes);
        d.expectMessage(successo);
        ASSERT_TRUE(esportaFatturaPA(*tipo, id));
        EXPECT_EQ(inviato(id), u"Sdi Nuova S.p.A.|Sdi Nuova S.p.A.|Corso Italia 9|00100 Roma RM|09876543217"_s);
        QFile::remove(percorso);
    }
}

namespace {

// An invoice of 2 x 10,00 + 5,00 at 22 % in three instalments on the document's bank.
qint64 fatturaInTreRate(FatturaPATest& t)
{
    const qint64 id = t.fattura(1, {{u"Viti"_s, 2, 10, 0, 1}, {u"Dadi"_s, 1, 5, 0, 1}});
    t.rateProprie(id, QString(u"(%1, 'F', 1, '2024-04-15 00:00:00', 10.17, 0), (%1, 'F', 2, '2024-05-15 00:00:00', 10.17, 0),"
                              " (%1, 'F', 3, '2024-06-15 00:00:00', 10.16, 0)"_s).arg(id));
    return id;
}

}  // namespace

// What the archive marks sent is what the file states: a change another workstation stores while the
// file is being chosen refuses the export with a word, nothing marked and no file left; a change the
// file does not state lets it through.
TEST_F(FatturaPATest, UnaModificaDaUnAltraPostazioneDuranteLaSceltaDelFileRifiutaLEsportazione)
{
    struct Caso {
        const char* nome;
        const char* sql;
        bool esporta;
    };
    const Caso casi[] = {
        {"il prezzo di una riga", "update fattdett set ValoreUnitario = 12, TotaleImponibile = 24 where NumFatt = ? and NumeroRiga = 1",
         false},
        {"una riga aggiunta", "insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario,"
                              " TotaleImponibile, AliquotaIva, Iva_ID) values (?, 3, 'N', 'Rondelle', 1, 1, 1, 22, 1)",
         false},
        {"la banca di una rata", "update FatturaScadenze set Banca_ID = 3 where Fattura_ID = ? and Numero = 2", false},
        {"una rata pagata su un'altra banca", "update FatturaScadenze set Pagato = 1, DataPagamento = '2024-05-10 00:00:00',"
                                              " Banca_ID = 2 where Fattura_ID = ? and Numero = 2",
         false},
        {"le note, che il file non riporta", "update fattura set Note = 'Consegna al magazzino' where ID = ?", true},
    };
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        const qint64 id = fatturaInTreRate(*this);
        ScriptedDialogs d;
        d.expectSaveFile(percorso, [&] {
            bv::Connection altra;
            altra.open(db.path());
            altra.exec(QString::fromUtf8(k.sql), {id});
            // A row's change brings the document's totals with it, as its editor stores them.
            if (QByteArray(k.sql).contains("fattdett")) AggiornaTotaliDocumento(altra, fatturaVendita(), id);
        });
        d.expectMessage(k.esporta ? u"Fattura esportata con successo !"_s
                                  : u"modificata da un'altra postazione: esportare di nuovo"_s);
        EXPECT_EQ(esportaFatturaPA(fatturaVendita(), id), k.esporta);
        EXPECT_EQ(esportato(id), k.esporta ? 1 : 0);
        EXPECT_EQ(c().scalar(u"select count(*) from fatturaClienteInviato where Fattura_ID = ?"_s, {id}).toInt(), k.esporta ? 1 : 0);
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), k.esporta ? QStringList{u"IT01234567897_00007.xml"_s}
                                                                                  : QStringList{});
        QFile::remove(percorso);
    }
}

// A re-export killed (SIGKILL) between its file and its mark, the mark waiting for the archive another
// workstation holds: the archive keeps what it recorded, and the file in place is the one sent before,
// never a newer one. The next export leaves no remnant of the killed one beside its file.
TEST_F(FatturaPATest, UnaRiesportazioneUccisaTraFileEMarcaLasciaIlFilePrecedente)
{
    const qint64 id = fatturaInTreRate(*this);
    const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
    const QString prima = esporta(fatturaVendita(), id, u"Fattura esportata con successo !"_s);
    ASSERT_TRUE(prima.contains(u"Cliente Sdi S.p.A."_s));
    // Given another customer with the user's word.
    c().exec(u"update fattura set EsportatoXml = 0 where ID = ?"_s, {id});
    c().exec(u"update fattura set Cliente_ID = 2, Cliente = 'Cliente Pec S.r.l.' where ID = ?"_s, {id});
    c().exec(u"update fattura set EsportatoXml = 1 where ID = ?"_s, {id});
    const auto inviato = [&] {
        return c().scalar(u"select NominativoDocumenti || '|' || Cliente_ID from fatturaClienteInviato where Fattura_ID = ?"_s, {id})
            .toString();
    };
    ASSERT_EQ(inviato(), u"Cliente Sdi S.p.A.|1"_s);
    const QString programma = QCoreApplication::applicationDirPath() + u"/esporta_fattura"_s;
    const QStringList argomenti{db.path(), QString::number(id), percorso};
    const auto avanzi = [&] {
        return QDir(cartella).entryInfoList({u".IT01234567897_00007.xml.*"_s}, QDir::Files | QDir::Hidden);
    };
    {
        bv::Connection::Transaction altraPostazione(c());
        QProcess p;
        p.start(programma, argomenti);
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (avanzi().isEmpty() && t.elapsed() < 30000)
            if (p.waitForFinished(5)) break;
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        ASSERT_FALSE(avanzi().isEmpty());
        p.waitForFinished(300);  // its file written and checked, its mark waiting
        ASSERT_EQ(p.state(), QProcess::Running);
        p.kill();
        p.waitForFinished();
    }
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), prima);
    f.close();
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{u"IT01234567897_00007.xml"_s});
    EXPECT_EQ(esportato(id), 1);
    EXPECT_EQ(inviato(), u"Cliente Sdi S.p.A.|1"_s);

    // Exported again, later, to its end: the new file, the new customer kept, no remnant left.
    for (const QFileInfo& avanzo : avanzi()) {
        QFile vecchio(avanzo.absoluteFilePath());
        ASSERT_TRUE(vecchio.open(QIODevice::ReadWrite));
        ASSERT_TRUE(vecchio.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    QProcess p;
    p.start(programma, argomenti);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Cliente Pec S.r.l."));
    EXPECT_EQ(inviato(), u"Cliente Pec S.r.l.|2"_s);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden), QStringList{u"IT01234567897_00007.xml"_s});
}

// Texts longer than their field (a shop's 60-character article code and its 40-digit barcode, an
// office's reference) are cut to the schema's width and named: the invoice and the credit note leave,
// valid, and their mark is written.
TEST_F(FatturaPATest, TestiOltreIlCampoTagliatiENominati)
{
    const QString codice = u"ARTICOLO-"_s + QString(51, u'C');
    c().exec(u"insert into prezziar (Id, Codice, Barre) values (2, ?, ?)"_s, {codice, QString(40, u'8')});
    for (const TipoDocumento* tipo : {&fatturaVendita(), &notaCreditoVendita()}) {
        SCOPED_TRACE(tipo->testata.nota);
        const qint64 id = documento(*tipo, 1, {{u"Viti"_s, 1, 10, 0, 1, codice, 2}});
        c().exec(u"update %1 set RiferimentoAmministrazione = ? where %2 = ?"_s.arg(
                     QLatin1String(tipo->righe.tabella), QLatin1String(tipo->righe.colonnaTestata)),
                 {QString(30, u'R'), id});
        const QString percorso = cartella + u"/IT01234567897_00007.xml"_s;
        ScriptedDialogs d;
        d.expectSaveFile(percorso);
        d.expectMessage(u"esportata con successo"_s);
        ASSERT_TRUE(esportaFatturaPA(*tipo, id));
        const QString esito = d.messages().back().text;
        for (const char* taglio : {"CodiceValore della riga 1: 60 caratteri, scritti i primi 35",
                                   "CodiceValore della riga 1: 40 caratteri, scritti i primi 35",
                                   "RiferimentoAmministrazione della riga 1: 30 caratteri, scritti i primi 20"})
            EXPECT_TRUE(esito.contains(QString::fromUtf8(taglio))) << esito.toStdString();
        validoPerXmllint(percorso);
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(u"<CodiceValore>"_s + codice.left(35) + u"</CodiceValore>"_s));
        EXPECT_EQ(esportato(id), 1);
        QFile::remove(percorso);
    }
}

// On a firm card never filled (the shipped archive's), the export names what is missing and where to
// fill it in before any question, and writes nothing; the archive's check for other paths says the same.
TEST_F(FatturaPATest, DittaNonImpostataNominataPrimaDiOgniDomanda)
{
    const qint64 id = fattura(1, {{u"Viti"_s, 1, 10, 0, 1}});
    c().exec(u"update ditta set RagSoc = null, PIva = null, CodFisc = null, IdPaese = null, Via = null, Numero = null,"
             " Cap = null, Comune = null, Provincia = null, RegimeFiscale = null"_s);
    riapriQuery(*dm);
    ScriptedDialogs d;
    d.expectMessage(u"mancano i dati della ditta: la ragione sociale (o nome e cognome), la partita IVA, la nazione"
                    " (IdPaese), l'indirizzo, il comune, il regime fiscale."_s);
    EXPECT_FALSE(esportaFatturaPA(fatturaVendita(), id));
    EXPECT_TRUE(d.messages().back().text.contains(u"scheda \"Ditta\" (Ctrl+D)"_s));
    EXPECT_TRUE(QDir(cartella).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(esportato(id), 0);
    EXPECT_TRUE(RifiutoFatturaPA(c(), fatturaVendita(), id).contains(u"mancano i dati della ditta"_s));

    c().exec(u"update ditta set Nome = 'Mario', Cognome = 'Rossi', PIva = '01234567897', IdPaese = 'IT', Via = 'Via Roma',"
             " Comune = 'Milano', Cap = '20100', RegimeFiscale = 'RF01'"_s);
    EXPECT_EQ(RifiutoFatturaPA(c(), fatturaVendita(), id).toStdString(), "");
}
