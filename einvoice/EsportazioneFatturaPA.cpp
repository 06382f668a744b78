#include "EsportazioneFatturaPA.h"

#include "DatiDitta.h"
#include "FatturaPAEmessa.h"
#include "FileFatturaPA.h"
#include "TestiFatturaPA.h"
#include "ValidazioneXml.h"
#include "core/TextFiles.h"
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "documents/Scadenze.h"
#include "documents/ScadenzeSenzaForm.h"
#include "documents/Totali.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/DBField.h"
#include "platform/DialogService.h"
#include "platform/GuastoArchivio.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace {

QString progressivo(const PassiEditorFatturaPA& editor, bv::Connection& c, const TipoDocumento& tipo, const QVariant& id)
{
    if (editor.progressivo)
        if (const std::optional<QString> mostrato = editor.progressivo()) return *mostrato;
    return c.scalar(u"select DatiTrasmissione_ProgressivoInvio from %1 where ID = ?"_s.arg(QLatin1String(tipo.testata.tabella)),
                    {id}).toString();
}

// What the exchange system misses of the customer's addressing data; empty when nothing.
QString clienteNonIndirizzabile(const QSqlRecord& cliente)
{
    const auto t = [&](const char* col) { return cliente.value(QLatin1String(col)).toString(); };
    // A customer abroad is reached through the code "XXXXXXX".
    const QString paese = t("IdPaese").trimmed().toUpper();
    const bool estero = !paese.isEmpty() && paese != u"IT"_s;
    if (cliente.value(u"PubblicaAmministrazione"_s).toInt() != 0) {
        if (t("CodiceUnivocoUfficio").isEmpty())
            return u"Attenzione ! Nella scheda anagrafica del Cliente della fattura non è impostato il Codice Univoco Ufficio,"
                   " necessario per le fatture elettroniche ! Prego impostarlo nella scheda anagrafica !"_s;
    } else if (t("Codice").isEmpty() && t("Pec").isEmpty() && !t("Iva").isEmpty() && !estero) {
        return u"Attenzione ! Nella scheda anagrafica del Cliente della fattura non è impostato la pec o il codice sdi."
               " Necessarii per le fatture elettroniche verso i privati! Prego impostarlo nella scheda anagrafica !"_s;
    }
    if (t("Iva").isEmpty() && t("CodFiscale").isEmpty())
        return u"Attenzione ! Nella scheda anagrafica del Cliente della fattura mancano sia la partita IVA"
               " sia il codice fiscale, necessari per le fatture elettroniche ! Prego impostarli nella"
               " scheda anagrafica !"_s;
    return {};
}

// A document owing money in no instalment (terms that gave it none, or no terms at all): its file
// would say nothing of when and how it is paid, and nothing would collect it. Named, so the user finds
// it; empty when its instalments are there or it owes nothing.
QString rateMancanti(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    const std::optional<DovutoSenzaRate> scoperto = DovutoSenzaScadenze(c, tipo, id);
    if (!scoperto) return {};
    const QString documento = NomeDocumentoVendita(c, tipo, id);
    if (!scoperto->termini.isEmpty())
        return u"Attenzione %1 ha la modalità di pagamento \"%2\" ma nessuna scadenza: il file non conterrebbe i dati"
               " di pagamento. Prego scegliere di nuovo la modalità di pagamento (o aggiungere le scadenze) e salvare"
               " il documento !"_s.arg(documento, scoperto->termini);
    return u"Attenzione %1 non ha la modalità di pagamento né scadenze: il totale da pagare di € %2 non sarebbe nei dati"
           " di pagamento del file. Prego scegliere la modalità di pagamento e salvare il documento !"_s.arg(
               documento, bv::formatMoney(double(scoperto->centesimi) / 100));
}

}  // namespace

QString NomeFileFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    QString nome;
    if (fatturapa::nomeFile(c.firstRow(u"select * from ditta order by Id limit 1"_s), progressivo({}, c, tipo, id), nome))
        return {};
    return nome;
}

QString VerificaCoerenzaFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    QString report;
    QSqlQuery q(c.db());
    q.prepare(u"select NumeroRiga, Um, ValoreUnitario, Sconto, TotaleImponibile from %1 where %2 = ?"
              " order by NumeroRiga"_s.arg(QLatin1String(tipo.righe.tabella), QLatin1String(tipo.righe.colonnaTestata)));
    q.addBindValue(id);
    if (!q.exec()) throw bv::DbError(bv::erroreArchivio(q.lastError()));
    while (q.next()) {
        const double rigaImponibile =
            CalcolaImponibileRiga(0, q.value(3).toDouble(), 0, 0, 0, q.value(2).toDouble(), q.value(1).toDouble());
        // The file states each row's amount to the cent: what lies below it (a value stored as
        // 24.600000000000001) is no difference.
        if (ArrotondaDueDecimali(q.value(4).toDouble()) != ArrotondaDueDecimali(rigaImponibile))
            report += u"La riga numero:"_s + QString::number(q.value(0).toInt()) + u" ha un imponibile di : "_s +
                      bv::formatMoney(q.value(4).toDouble()) + u" diverso da quello calcolato: "_s +
                      bv::formatMoney(rigaImponibile) + u'\n';
    }
    // The totals as the document works them out, rate by rate from its rows (not from what its header
    // states): rounding the rows' sum once would find cents apart on every document of two rates.
    const SommeRighe somme = SommaRigheDocumento(c, tipo, id, tipo.totali.variante);
    const double imponibile = ArrotondaDueDecimali(somme.imponibile), iva = ArrotondaDueDecimali(somme.imposta);
    QSqlQuery t(c.db());
    t.prepare(u"select TotImponibile, TotImposta, TotFattura, ImportoMarcaBollo, RitenutaAcconto from %1 where ID = ?"_s.arg(
        QLatin1String(tipo.testata.tabella)));
    t.addBindValue(id);
    if (!t.exec()) throw bv::DbError(bv::erroreArchivio(t.lastError()));
    if (!t.next()) return report;
    if (ArrotondaDueDecimali(t.value(0).toDouble()) != imponibile)
        report += u"Il totale imponibile della fattura: ha un imponibile di : "_s + bv::formatMoney(t.value(0).toDouble()) +
                  u" diverso da quello calcolato: "_s + bv::formatMoney(imponibile) + u'\n';
    if (ArrotondaDueDecimali(t.value(1).toDouble()) != iva)
        report += u"Il totale imposta della fattura: ha un valore di : "_s + bv::formatMoney(t.value(1).toDouble()) +
                  u" diverso da quello calcolato: "_s + bv::formatMoney(iva) + u'\n';
    // The stored total is net of the withholding.
    const double totale = ArrotondaDueDecimali(t.value(3).toDouble() + imponibile + iva - t.value(4).toDouble());
    if (ArrotondaDueDecimali(t.value(2).toDouble()) != totale)
        report += u"Il totale della fattura: ha un valore di : "_s + bv::formatMoney(t.value(2).toDouble()) +
                  u" diverso da quello calcolato: "_s + bv::formatMoney(totale) + u'\n';
    return report;
}

QString ScriviFileFatturaPA(const QByteArray& xml, const QString& percorso)
{
    FileFatturaPA file(percorso);
    if (const QString errore = file.scrivi(xml); !errore.isEmpty()) return errore;
    return file.sostituisci();
}

QString ScriviEMarcaFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const QByteArray& xml,
                              const QString& percorso, const std::function<void(const char*)>& passo)
{
    const auto punto = [&](const char* nome) {
        if (passo) passo(nome);
    };
    punto("inizio");
    const QString cartella = QFileInfo(percorso).absolutePath();
    QString archivio;
    try {
        archivio = IdentificativoArchivio(c, true, cartella);
    } catch (const bv::DbError& e) {
        return e.message();
    }
    FileFatturaPA file(percorso, archivio);
    if (const QString errore = file.scrivi(xml); !errore.isEmpty()) return errore;
    // The folder is looked at before the lock: other workstations go on meanwhile. A record of this
    // file written since is the one to settle before the file is replaced.
    const QStringList avanzi = AvanziEsportazioni(cartella, archivio) << QFileInfo(file.registro()).fileName();
    punto("temporaneo");
    std::vector<EsportazioneNonSistemata> superate;
    try {
        bv::Connection::Transaction tx(c);
        superate = RiprendiEsportazioniInterrotte(c, cartella, archivio, avanzi, file.temporaneo());
        // Another workstation may have changed the document while the file was chosen: what is marked
        // sent is what the file states, or nothing.
        fatturapa::Documento ora;
        if (auto r = fatturapa::leggi(c, tipo, id, ora)) return r->messaggio;
        QByteArray xmlOra;
        if (fatturapa::scrivi(ora, xmlOra) || xmlOra != xml)
            return u"Attenzione %1 è stata modificata da un'altra postazione: esportare di nuovo."_s.arg(
                tipo.testata.nota ? u"la nota di credito"_s : u"la fattura"_s);
        // Owing nothing, the document keeps no 0,00 instalment of its terms: its file states none.
        TogliRateSenzaImporto(c, tipo, id);
        c.exec(u"update %1 set EsportatoXml = 1 where ID = ?"_s.arg(QLatin1String(tipo.testata.tabella)), {id});
        ConservaClienteInviato(c, id, fatturapa::nomeDelCliente(ora), ora.cliente);
        // The bank the file names for each instalment (its own, else the document's): going back to it
        // later restores what the file states.
        c.exec(u"update FatturaScadenze set BancaNelFile = iif(ifnull(Banca_ID, 0) > 0, Banca_ID,"
               " (select nullif(Banca_ID, 0) from %1 where ID = FatturaScadenze.Fattura_ID)) where Fattura_ID = ?"_s.arg(
                   QLatin1String(tipo.testata.tabella)),
               {id});
        punto("marcato");
        // The row just written has an identifier no earlier export had: found after a stop, it tells
        // that this mark was committed.
        const qint64 segno = c.scalar(u"select Id from fatturaClienteInviato where Fattura_ID = ?"_s, {id}).toLongLong();
        // In place before the commit: a refused rename rolls the mark back.
        if (const QString errore = file.mettiAPosto(c, QLatin1String(tipo.testata.tabella), id, segno); !errore.isEmpty())
            return errore;
        punto("rinominato");
        tx.commit();
    } catch (const bv::DbError& e) {
        return e.message();
    }
    punto("registrato");
    file.concludi();
    // A previous version's attempt at this file that could not be settled is past: the file there is
    // this export's, marked.
    const QString nome = QFileInfo(percorso).fileName();
    for (const EsportazioneNonSistemata& e : superate)
        if (e.file == nome) TogliAvanzi(cartella, e);
    return {};
}

QString RiprendiEsportazioniAllAvvio(bv::Connection& c)
{
    try {
        const QString cartella = valoreOpzione(Opzione::CartellaEsportazioneFattureElettroniche, c).toString();
        if (cartella.isEmpty() || !QDir(cartella).exists()) return {};
        // An archive with no name of its own yet (a copy of another firm's among them) has left nothing
        // of its own: it gets one at its next export.
        const QString archivio = IdentificativoArchivio(c, false);
        const QStringList avanzi = AvanziEsportazioni(cartella, archivio);
        if (avanzi.isEmpty()) return {};
        bv::Connection::Transaction tx(c);
        const std::vector<EsportazioneNonSistemata> nonSistemate = RiprendiEsportazioniInterrotte(c, cartella, archivio, avanzi);
        tx.commit();
        // What the previous version left between a file's rename and its commit is named, with the
        // mark the file disagrees with, until the document is exported again.
        QStringList righe;
        for (const EsportazioneNonSistemata& e : nonSistemate) {
            if (!e.aPosto) continue;
            const bool nota = c.scalar(u"select FattNota from fattura where ID = ?"_s, {e.documento}).toInt() != 0;
            const QString documento = NomeDocumentoVendita(c, nota ? notaCreditoVendita() : fatturaVendita(), e.documento);
            const bool esportato =
                c.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {e.documento}).toInt() != 0;
            righe << u"- il file \"%1\" scritto per %2, che %3"_s.arg(
                QDir(cartella).filePath(e.file), documento,
                !esportato ? u"risulta non esportata."_s
                : e.precedente.isEmpty()
                    ? u"risulta esportata con un file precedente."_s
                    : u"risulta esportata con il file precedente, conservato in \"%1\"."_s.arg(
                          QDir(cartella).filePath(e.precedente)));
        }
        if (righe.isEmpty()) return {};
        return u"Attenzione: la versione precedente del programma ha interrotto un'esportazione di fatture elettroniche"
               " dopo aver messo il file nella cartella e prima di segnare il documento come esportato. Non potendo"
               " sapere se il file sia di questo archivio, il programma non lo ha toccato:\n"_s +
               righe.join(u'\n') +
               u"\nControllare il file ed esportare di nuovo il documento: il file verrà sostituito e il documento"
               " segnato come esportato."_s;
    } catch (const bv::DbError& e) {
        // The next export into the folder settles it first.
        return u"Le esportazioni di fatture elettroniche interrotte non sono state ancora sistemate "
               "(lo saranno alla prossima esportazione):\n"_s + e.message();
    }
}

bool esportaFatturaPA(const TipoDocumento& tipo, const QVariant& id, const PassiEditorFatturaPA& editor)
{
    if (id.isNull()) return false;
    bv::Connection& c = form_DB->Connessione;
    // Without the firm the file has no sender and no name: said first, before any question.
    if (const QString motivo = DittaIncompleta(c, true); !motivo.isEmpty()) {
        bv::messaggioErrore(motivo);
        return false;
    }
    if (progressivo(editor, c, tipo, id).isEmpty()) {
        bv::messaggioErrore(u"Attenzione manca il numero progressivo di trasmissione"_s);
        if (editor.mostraProgressivo) editor.mostraProgressivo();
        return false;
    }
    const int righe = c.scalar(u"select count(*) from %1 where %2 = ?"_s.arg(QLatin1String(tipo.righe.tabella),
                                                                                QLatin1String(tipo.righe.colonnaTestata)),
                               {id}).toInt();
    if (righe == 0) {
        bv::messaggioAvviso(tipo.testata.nota ? u"Attenzione mancano le Righe di dettaglio della nota di credito! Prego inserirle"_s
                                      : u"Attenzione mancano le Righe di dettaglio della fattura! Prego inserirle"_s);
        return false;
    }
    if (editor.salva && !editor.salva()) return false;
    if (opzioneBool(opz::VerificaCoerenza_FattureElett_PrimaEsportazione)) {
        const QString report = VerificaCoerenzaFatturaPA(c, tipo, id.toLongLong());
        if (!report.isEmpty() &&
            bv::dialogs().message(report, u"Messaggio di errore vuoi proseguire lo stesso ?"_s, bv::MsgIcon::Question,
                                  bv::mbYes | bv::mbNo) != bv::mbYes)
            return false;
    }

    if (const QString motivo = rateMancanti(c, tipo, id.toLongLong()); !motivo.isEmpty()) {
        bv::messaggioErrore(motivo);
        return false;
    }
    fatturapa::Documento doc;
    if (auto r = fatturapa::leggi(c, tipo, id.toLongLong(), doc)) {
        bv::messaggioErrore(r->messaggio);
        return false;
    }
    if (const QString motivo = clienteNonIndirizzabile(doc.cliente); !motivo.isEmpty()) {
        bv::messaggioErrore(motivo);
        return false;
    }
    if (auto r = fatturapa::verifica(doc)) {
        bv::messaggioErrore(r->messaggio);
        return false;
    }
    QString nome;
    if (auto r = fatturapa::nomeFile(doc.ditta, doc.testata.value(u"DatiTrasmissione_ProgressivoInvio"_s).toString(), nome)) {
        bv::messaggioErrore(r->messaggio);
        return false;
    }
    const QString cartella = opzioneText(opz::CartellaEsportazioneFattureElettroniche);
    const QString percorso = bv::dialogs().saveFile(u"Scegli il file xml"_s, cartella, u"Archivi Xml|*.xml"_s, u"xml"_s,
                                                    QDir(cartella).filePath(nome));
    if (percorso.isEmpty()) return false;
    if (QFileInfo::exists(percorso) && !bv::domanda(u"Il file e' gia' presente ! Sovrascriverlo ?"_s)) return false;

    QByteArray xml;
    QStringList tagli, puliti;
    if (auto r = fatturapa::scrivi(doc, xml, &tagli, &puliti)) {
        bv::messaggioAvviso(r->messaggio);
        return false;
    }
    if (const QString errore = ScriviEMarcaFatturaPA(c, tipo, id.toLongLong(), xml, percorso); !errore.isEmpty()) {
        bv::messaggioErrore(errore);
        return false;
    }
    if (editor.esportato) editor.esportato();
    QString esito = tipo.testata.nota ? u"Nota di credito esportata con successo !"_s : u"Fattura esportata con successo !"_s;
    // What the file could not carry whole is said, so the user can shorten it and export again.
    if (!tagli.isEmpty())
        esito += u"\n\nAttenzione: nel file del documento n. %1 questi testi sono più lunghi di quanto la fattura"
                 " elettronica ammette e sono stati tagliati:\n"_s.arg(doc.numero) +
                 tagli.join(u'\n');
    if (!puliti.isEmpty())
        esito += u"\n\nAttenzione: nel file del documento n. %1 questi testi contenevano caratteri di controllo"
                 " (invisibili, di solito copiati da un altro programma), che la fattura elettronica non ammette e che"
                 " sono stati tolti:\n"_s.arg(doc.numero) +
                 puliti.join(u'\n');
    bv::messaggioAvviso(esito);
    return true;
}

void ConservaClienteInviato(bv::Connection& c, qint64 id, const QString& nome, const QSqlRecord& cliente)
{
    static const char* const colonne[] = {"Via", "Numero", "Cap", "Citta", "Provincia", "Iva", "CodFiscale"};
    QVariantList valori{id, id, nome};
    for (const char* colonna : colonne) valori << cliente.value(QString::fromLatin1(colonna));
    // With the customer the document had when sent: given another, it prints that one's card.
    c.exec(u"insert or replace into fatturaClienteInviato (Fattura_ID, Cliente_ID, NominativoDocumenti, Via, Numero, Cap,"
           " Citta, Provincia, Iva, CodFiscale) values (?, (select Cliente_ID from fattura where ID = ?), ?, ?, ?, ?, ?, ?,"
           " ?, ?)"_s,
           valori);
    c.exec(u"update fattura set Cliente = ? where ID = ?"_s, {nome, id});
}

QString RifiutoFatturaPA(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    fatturapa::Documento doc;
    if (auto r = fatturapa::leggi(c, tipo, id, doc)) return r->messaggio;
    if (const QString motivo = DittaIncompleta(doc.ditta, true); !motivo.isEmpty()) return motivo;
    if (doc.linee.empty()) return u"Attenzione mancano le Righe di dettaglio della fattura! Prego inserirle"_s;
    if (const QString motivo = rateMancanti(c, tipo, id); !motivo.isEmpty()) return motivo;
    if (const QString motivo = clienteNonIndirizzabile(doc.cliente); !motivo.isEmpty()) return motivo;
    if (auto r = fatturapa::verifica(doc)) return r->messaggio;
    QByteArray xml;
    if (auto r = fatturapa::scrivi(doc, xml)) return r->messaggio;
    QTemporaryFile file(QDir::tempPath() + u"/fatturapa.XXXXXX.xml"_s);
    if (!file.open() || file.write(xml) != xml.size() || !file.flush())
        return u"Attenzione impossibile scrivere il file : "_s + file.fileName();
    return ValidaFatturaPA(file.fileName());
}
