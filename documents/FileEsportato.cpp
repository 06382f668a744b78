#include "FileEsportato.h"
#include "PortaFileEsportato.h"

#include "core/RataPagata.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/Dataset.h"
#include "platform/ImpostazioniConnessione.h"
#include "platform/DialogService.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool stesso(const QVariant& schermo, const QVariant& archivio) { return StessoValoreNelFile(schermo, archivio); }

qint64 chiave(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

bool inEditing(bv::Dataset& d)
{
    return d.state() != bv::Dataset::State::Browse && d.state() != bv::Dataset::State::Inactive && !d.isEmpty();
}

// The dataset's current row differs from its stored row `memorizzata` in one of `colonne`.
template <size_t N>
bool cambiata(bv::Dataset& d, const QSqlRecord& memorizzata, const char* const (&colonne)[N])
{
    if (!inEditing(d)) return false;
    for (const char* colonna : colonne) {
        const QString nome = QString::fromLatin1(colonna);
        if (d.fieldIndex(nome) < 0 || memorizzata.indexOf(nome) < 0) continue;
        if (!stesso(d.fieldByName(nome).value(), memorizzata.value(nome))) return true;
    }
    return false;
}

// The columns `colonne` of the dataset's current row show their stored values again.
void riporta(bv::Dataset& d, const QSqlRecord& memorizzata, const QStringList& colonne)
{
    for (const QString& nome : colonne) {
        if (d.fieldIndex(nome) < 0 || memorizzata.indexOf(nome) < 0) continue;
        if (stesso(d.fieldByName(nome).value(), memorizzata.value(nome))) continue;
        if (d.state() == bv::Dataset::State::Browse) d.edit();
        d.fieldByName(nome).setValue(memorizzata.value(nome));
    }
}

// Only the sales invoices and credit notes are exported.
bool esportabile(const TipoDocumento& tipo)
{
    return !tipo.testata.propria && !tipo.testata.carico && qstrcmp(tipo.testata.tabella, "fattura") == 0;
}

template <size_t N>
bool tra(const QString& colonna, const char* const (&colonne)[N])
{
    for (const char* c : colonne)
        if (colonna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// `valori` give one of `colonne` another value than `memorizzata` holds.
template <size_t N>
bool cambiano(const QVariantMap& valori, const QSqlRecord& memorizzata, const char* const (&colonne)[N], const QString& salvo = {})
{
    for (auto it = valori.cbegin(); it != valori.cend(); ++it)
        if (it.key().compare(salvo, Qt::CaseInsensitive) != 0 && tra(it.key(), colonne) &&
            memorizzata.indexOf(it.key()) >= 0 && !stesso(it.value(), memorizzata.value(it.key())))
            return true;
    return false;
}

// The header stored as `memorizzata`, or as it stands once `valori` are written, states its transport.
bool trasportoNelFile(bv::Connection& c, const QSqlRecord& memorizzata, const QVariantMap& valori = {})
{
    const auto valore = [&](const QString& colonna) {
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            if (it.key().compare(colonna, Qt::CaseInsensitive) == 0) return it.value();
        return memorizzata.value(colonna);
    };
    return TrasportoNelFile(c, valore(u"DatiAnagraficiVettore"_s), valore(u"Personale_ID"_s));
}

// The exported document stored as `memorizzata` would state otherwise once `m` is stored. Its
// instalments are read in the file's way: those of the kind, each with its own bank or the header's.
bool cambiaFile(bv::Connection& c, const TipoDocumento& tipo, const QSqlRecord& memorizzata, const ModificaDocumento& m)
{
    const QString banca = u"Banca_ID"_s;
    if (cambiano(m.testata, memorizzata, colonneFile::testata, banca)) return true;
    if (cambiano(m.testata, memorizzata, colonneFile::trasporto) &&
        (trasportoNelFile(c, memorizzata) || trasportoNelFile(c, memorizzata, m.testata)))
        return true;
    if (m.contenuto || m.rate == ModificaDocumento::Rate::UnaInPiuOMeno) return true;
    const qint64 bancaPrima = chiave(memorizzata.value(banca));
    const qint64 bancaDopo = m.testata.contains(banca) ? chiave(m.testata.value(banca)) : bancaPrima;
    QSqlQuery q = c.select(u"select Banca_ID, Pagato, DataPagamento from FatturaScadenze where Fattura_ID = ? and Tipo = ?"_s,
                           {memorizzata.value(u"ID"_s), QString::fromLatin1(tipo.scadenze.tipo)});
    while (q.next()) {
        const qint64 propria = chiave(q.value(0));
        const qint64 prima = propria > 0 ? propria : bancaPrima;
        switch (m.rate) {
        case ModificaDocumento::Rate::Invariate:
            if ((propria > 0 ? propria : bancaDopo) != prima) return true;
            break;
        case ModificaDocumento::Rate::BancaTestata:
            // Money received stays on the bank it reached: a paid instalment keeps its own.
            if ((RataPagata(q.value(1), q.value(2)) && propria > 0 ? propria : bancaDopo) != prima) return true;
            break;
        case ModificaDocumento::Rate::TolteNonPagate:
            if (!RataPagata(q.value(1), q.value(2))) return true;
            break;
        case ModificaDocumento::Rate::UnaInPiuOMeno: break;
        }
    }
    return false;
}

// The exported sales document an instalment stored as `rata` belongs to, with the kind whose file
// lists it; nothing when the file does not list it (not exported, a purchase, another kind's).
struct DocumentoDellaRata {
    const TipoDocumento* tipo = nullptr;
    qint64 id = 0;
    qint64 banca = 0;  // the header's, which the file states for an instalment without its own
};
std::optional<DocumentoDellaRata> documentoDellaRata(bv::Connection& c, const QSqlRecord& rata)
{
    if (rata.isEmpty()) return std::nullopt;
    const QSqlRecord documento =
        c.firstRow(u"select FattNota, Banca_ID from fattura where ID = ? and ifnull(Carico, 0) = 0 and ifnull(EsportatoXml, 0) <> 0"_s,
                   {rata.value(u"Fattura_ID"_s)});
    if (documento.isEmpty()) return std::nullopt;
    const TipoDocumento& tipo = documento.value(0).toInt() != 0 ? notaCreditoVendita() : fatturaVendita();
    // The file lists only the instalments of the document's own kind.
    if (rata.value(u"Tipo"_s).toString() != QLatin1String(tipo.scadenze.tipo)) return std::nullopt;
    return DocumentoDellaRata{&tipo, rata.value(u"Fattura_ID"_s).toLongLong(), chiave(documento.value(1))};
}

// What the file states of an instalment stored as `rata` (null: gone): its columns and its bank.
QStringList dettaglioRata(const QSqlRecord& rata, qint64 bancaTestata)
{
    if (rata.isEmpty() || !RataNelFile(rata.value(u"Importo"_s))) return {};
    QStringList d;
    for (const char* colonna : colonneFile::rata) {
        const QString v = ValoreNelFile(rata.value(QLatin1String(colonna)));
        d << (v.isEmpty() ? u"0"_s : v);
    }
    const qint64 propria = chiave(rata.value(u"Banca_ID"_s));
    d << QString::number(propria > 0 ? propria : bancaTestata);
    return d;
}

// The bank the file exported names for an instalment stored as `rata`; 0 when not known (exported
// before the archive kept it).
qint64 bancaNelFile(const QSqlRecord& rata) { return chiave(rata.value(u"BancaNelFile"_s)); }

[[noreturn]] void rifiuta(const TipoDocumento& tipo) { throw bv::DbError(ModificaFileNonConfermata(tipo.testata.nota)); }

// Every connection the program opens on an archive gets the door.
[[maybe_unused]] const bool portaInstallata = (bv::registraImpostazioneConnessione(InstallaPortaFileEsportato), true);

}  // namespace

// Gives the go-ahead; only the questions of this file do. The word covers an exported file only when
// the user agreed to change it while it was exported: one given on a document not yet exported, or
// for an action that leaves its file as it is, covers none, so the file of a document another
// workstation exports meanwhile is asked about again.
class ConcessioneConsenso {
public:
    static ConsensoFileEsportato libera() { return ConsensoFileEsportato(0); }
    static ConsensoFileEsportato data(qint64 documento) { return ConsensoFileEsportato(documento); }
};

bool DocumentoEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    return esportabile(tipo) && id > 0 &&
           c.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt() != 0;
}

namespace {
// What the save of the header being edited in `testata` stores (SalvaTestata): the columns the file
// states as typed, and a bank chosen anew given to the instalments not yet paid.
ModificaDocumento modificaTestata(bv::Dataset& testata, const QSqlRecord& memorizzata)
{
    ModificaDocumento m;
    const auto prendi = [&](const char* colonna) {
        const QString nome = QString::fromLatin1(colonna);
        if (testata.fieldIndex(nome) >= 0) m.testata.insert(nome, testata.fieldByName(nome).value());
    };
    for (const char* colonna : colonneFile::testata) prendi(colonna);
    for (const char* colonna : colonneFile::trasporto) prendi(colonna);
    const QString banca = u"Banca_ID"_s;
    if (m.testata.contains(banca) && !stesso(m.testata.value(banca), memorizzata.value(banca)))
        m.rate = ModificaDocumento::Rate::BancaTestata;
    return m;
}
}  // namespace

bool TestataCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata)
{
    if (!esportabile(tipo) || !inEditing(testata) || testata.fieldIndex(u"ID"_s) < 0) return false;
    const qint64 id = testata.fieldByName(u"ID"_s).asLargeInt();
    if (!DocumentoEsportato(c, tipo, id)) return false;
    const QSqlRecord memorizzata = c.firstRow(u"select * from fattura where ID = ?"_s, {id});
    return !memorizzata.isEmpty() && cambiaFile(c, tipo, memorizzata, modificaTestata(testata, memorizzata));
}

bool RigaCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& righe)
{
    const QString chiave = QString::fromLatin1(tipo.righe.chiave), testata = QString::fromLatin1(tipo.righe.colonnaTestata);
    if (!esportabile(tipo) || righe.isEmpty() || righe.fieldIndex(chiave) < 0) return false;
    const QSqlRecord memorizzata = c.firstRow(u"select * from %1 where %2 = ?"_s.arg(QLatin1String(tipo.righe.tabella), chiave),
                                              {righe.fieldByName(chiave).value()});
    if (memorizzata.isEmpty() || !DocumentoEsportato(c, tipo, memorizzata.value(testata).toLongLong())) return false;
    return cambiata(righe, memorizzata, colonneFile::riga);
}

Consenso ConsentiModificaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata,
                                       const ModificaDocumento& modifica)
{
    const qint64 id = testata.isEmpty() || testata.fieldIndex(u"ID"_s) < 0 ? 0 : testata.fieldByName(u"ID"_s).asLargeInt();
    if (!esportabile(tipo) || id <= 0) return ConcessioneConsenso::libera();
    try {
        if (!DocumentoEsportato(c, tipo, id)) return ConcessioneConsenso::libera();
        const QSqlRecord memorizzata = c.firstRow(u"select * from fattura where ID = ?"_s, {id});
        if (memorizzata.isEmpty() || !cambiaFile(c, tipo, memorizzata, modifica)) return ConcessioneConsenso::libera();
        if (ConfermaModificaFileEsportato(tipo)) return ConcessioneConsenso::data(id);
        riporta(testata, memorizzata, modifica.testata.keys());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiModificaRata(bv::Connection& c, bv::Dataset& rata)
{
    if (!inEditing(rata) || rata.fieldIndex(u"Id"_s) < 0) return ConcessioneConsenso::libera();
    try {
        const QSqlRecord memorizzata =
            c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {rata.fieldByName(u"Id"_s).value()});
        const std::optional<DocumentoDellaRata> documento = documentoDellaRata(c, memorizzata);
        // An action that asked already (the document's "Aggiungi" of a new one) holds the word for it.
        if (!documento || ConsensoTenuto(documento->id)) return ConcessioneConsenso::libera();
        const auto banca = [bancaTestata = documento->banca](const QVariant& v) {
            return chiave(v) > 0 ? chiave(v) : bancaTestata;
        };
        // Back to the bank its file names (a payment on another bank taken back) is no change of the file.
        const qint64 dopo = rata.fieldIndex(u"Banca_ID"_s) >= 0 ? banca(rata.fieldByName(u"Banca_ID"_s).value()) : 0;
        const bool cambia = cambiata(rata, memorizzata, colonneFile::rata) ||
                            (rata.fieldIndex(u"Banca_ID"_s) >= 0 && dopo != banca(memorizzata.value(u"Banca_ID"_s)) &&
                             dopo != bancaNelFile(memorizzata));
        const bool nelFile = RataNelFile(memorizzata.value(u"Importo"_s)) ||
                             (rata.fieldIndex(u"Importo"_s) >= 0 && RataNelFile(rata.fieldByName(u"Importo"_s).value()));
        if (!cambia || !nelFile) return ConcessioneConsenso::libera();
        if (ConfermaModificaFileEsportato(*documento->tipo)) return ConcessioneConsenso::data(documento->id);
        QStringList colonne{u"Banca_ID"_s};
        for (const char* colonna : colonneFile::rata) colonne << QString::fromLatin1(colonna);
        riporta(rata, memorizzata, colonne);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiEliminazioneRata(bv::Connection& c, qint64 rataId)
{
    try {
        const QSqlRecord rata = c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {rataId});
        const std::optional<DocumentoDellaRata> documento = documentoDellaRata(c, rata);
        if (!documento || !RataNelFile(rata.value(u"Importo"_s))) return ConcessioneConsenso::libera();
        if (ConfermaModificaFileEsportato(*documento->tipo)) return ConcessioneConsenso::data(documento->id);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

namespace {
// After "No": a row being edited that holds nothing typed but what is stored leaves its edit, so the
// form has nothing left to save.
void lasciaSeMemorizzata(bv::Connection& c, bv::Dataset& d)
{
    if (!inEditing(d) || d.keyField().isEmpty()) return;
    try {
        const QSqlRecord memorizzata = c.firstRow(u"select * from %1 where %2 = ?"_s.arg(d.updateTable(), d.keyField()),
                                                  {d.fieldByName(d.keyField()).value()});
        if (memorizzata.isEmpty()) return;
        for (int i = 0; i < memorizzata.count(); ++i) {
            const int colonna = d.fieldIndex(memorizzata.fieldName(i));
            if (colonna >= 0 && d.isFieldModified(colonna) &&
                ValoreNelFile(d.value(colonna)) != ValoreNelFile(memorizzata.value(i)))
                return;
        }
        d.cancel();
        d.resync();
    } catch (const bv::DbError&) {
        // The question's own read has said what the archive refused; the row stays as it is.
    }
}
}  // namespace

Consenso ConsentiModificaContenuto(bv::Connection& c, const TipoDocumento& tipo, qint64 id, bool cambia, bv::Dataset* riga)
{
    try {
        if (!cambia || !DocumentoEsportato(c, tipo, id)) return ConcessioneConsenso::libera();
        if (ConfermaModificaFileEsportato(tipo)) return ConcessioneConsenso::data(id);
        if (riga && riga->state() != bv::Dataset::State::Inactive) {
            riga->cancel();
            riga->resync();
        }
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

QList<qint64> RateCambianoFileEsportato(bv::Connection& c, const QString& dove, const QVariantList& parametri,
                                       const QVariantMap& valori)
{
    // One read: each instalment with its exported document's bank, only those its file lists.
    QSqlQuery q = c.select(u"select s.*, d.Banca_ID as bv_banca_documento from FatturaScadenze s inner join fattura d"
                           " on d.ID = s.Fattura_ID where ifnull(d.Carico, 0) = 0 and ifnull(d.EsportatoXml, 0) <> 0"
                           " and s.Tipo = iif(ifnull(d.FattNota, 0) <> 0, 'N', 'F') and (%1)"_s.arg(dove),
                           parametri);
    QList<qint64> documenti;
    while (q.next()) {
        const QSqlRecord rata = q.record();
        const qint64 documento = rata.value(u"Fattura_ID"_s).toLongLong(), banca = chiave(rata.value(u"bv_banca_documento"_s));
        if (documenti.contains(documento)) continue;
        QSqlRecord dopo = rata;
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            if (dopo.indexOf(it.key()) >= 0) dopo.setValue(it.key(), it.value());
        if (dettaglioRata(dopo, banca) != dettaglioRata(rata, banca)) documenti << documento;
    }
    return documenti;
}

Consensi ConsentiModificaDocumenti(bv::Connection& c, const QList<qint64>& documenti)
{
    std::vector<ConsensoFileEsportato> parole;
    try {
        QStringList chiavi;
        for (qint64 id : documenti)
            if (!ConsensoTenuto(id)) chiavi << QString::number(id);
        if (chiavi.isEmpty()) return parole;
        // The exported ones among them, read at once.
        QSqlQuery q = c.select(u"select ID, ifnull(FattNota, 0) <> 0 from fattura where ID in (select value from json_each(?))"
                               " and ifnull(Carico, 0) = 0 and ifnull(EsportatoXml, 0) <> 0 order by ID"_s,
                               {u"["_s + chiavi.join(u',') + u']'});
        QList<qint64> daChiedere;
        const TipoDocumento* tipo = nullptr;
        while (q.next()) {
            daChiedere << q.value(0).toLongLong();
            if (!tipo) tipo = q.value(1).toBool() ? &notaCreditoVendita() : &fatturaVendita();
        }
        if (daChiedere.isEmpty()) return parole;
        if (!ConfermaModificaFileEsportato(*tipo)) return std::nullopt;
        for (qint64 id : daChiedere) parole.push_back(ConcessioneConsenso::data(id));
        return parole;
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiEliminazioneDocumento(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const QString& nomeFile)
{
    try {
        if (!DocumentoEsportato(c, tipo, id)) return ConcessioneConsenso::libera();
        if (ConfermaEliminazioneFileEsportato(tipo, nomeFile)) return ConcessioneConsenso::data(id);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiModificaTestata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata)
{
    Consenso consenso = ConcessioneConsenso::libera();
    const qint64 id = testata.isEmpty() || testata.fieldIndex(u"ID"_s) < 0 ? 0 : testata.fieldByName(u"ID"_s).asLargeInt();
    if (!esportabile(tipo) || id <= 0 || !inEditing(testata)) return consenso;
    try {
        if (!DocumentoEsportato(c, tipo, id)) return consenso;
        const QSqlRecord memorizzata = c.firstRow(u"select * from fattura where ID = ?"_s, {id});
        if (memorizzata.isEmpty()) return consenso;
        ModificaDocumento m = modificaTestata(testata, memorizzata);
        // Chosen with the customer, and put back with it.
        if (testata.fieldIndex(u"Cliente"_s) >= 0) m.testata.insert(u"Cliente"_s, testata.fieldByName(u"Cliente"_s).value());
        consenso = ConsentiModificaFileEsportato(c, tipo, testata, m);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
        return std::nullopt;
    }
    if (!consenso) lasciaSeMemorizzata(c, testata);
    return consenso;
}

void RichiediConsensoFileEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id, const ModificaDocumento& modifica)
{
    if (ConsensoTenuto(id) || !DocumentoEsportato(c, tipo, id)) return;
    const QSqlRecord memorizzata = c.firstRow(u"select * from fattura where ID = ?"_s, {id});
    if (!memorizzata.isEmpty() && cambiaFile(c, tipo, memorizzata, modifica)) rifiuta(tipo);
}

void RichiediConsensoRata(bv::Connection& c, const QSqlRecord& prima)
{
    const std::optional<DocumentoDellaRata> documento = documentoDellaRata(c, prima);
    if (!documento || ConsensoTenuto(documento->id)) return;
    const QSqlRecord ora = c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {prima.value(u"Id"_s)});
    const QStringList dopo = dettaglioRata(ora, documento->banca);
    if (dopo == dettaglioRata(prima, documento->banca)) return;
    // Only its bank changed, back to the one its file names: what the file states is restored.
    QStringList restituita = dettaglioRata(prima, documento->banca);
    if (const qint64 banca = bancaNelFile(prima); banca > 0 && !restituita.isEmpty()) {
        restituita.last() = QString::number(banca);
        if (dopo == restituita) return;
    }
    rifiuta(*documento->tipo);
}

bool ConfermaModificaFileEsportato(const TipoDocumento& tipo)
{
    const QString testo =
        tipo.testata.nota
            ? u"Attenzione la nota di credito è già stata esportata in fattura elettronica (Esp. Xml): con questa modifica"
              " il file già esportato non corrisponde più al documento.\nUna nota di credito già inviata al Sistema di"
              " Interscambio non si modifica: si corregge con un nuovo documento.\n\nSalvare comunque la modifica ?"_s
            : u"Attenzione la fattura è già stata esportata in fattura elettronica (Esp. Xml): con questa modifica"
              " il file già esportato non corrisponde più al documento.\nUna fattura già inviata al Sistema di"
              " Interscambio non si modifica: si corregge con una nota di credito.\n\nSalvare comunque la modifica ?"_s;
    return bv::dialogs().message(testo, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbYes | bv::mbNo) == bv::mbYes;
}

bool ConfermaEliminazioneFileEsportato(const TipoDocumento& tipo, const QString& nomeFile)
{
    const QString documento = tipo.testata.nota ? u"la nota di credito"_s : u"la fattura"_s;
    const QString file = nomeFile.isEmpty() ? QString() : u" nel file "_s + nomeFile;
    const QString testo =
        u"Attenzione %1 è già stata esportata in fattura elettronica (Esp. Xml)%2.\n%3 già inviata al Sistema di"
        " Interscambio non si elimina: si corregge con %4.\nSe la si elimina, il suo numero e il suo progressivo di"
        " trasmissione non saranno assegnati a nessun altro documento.\n\nEliminare comunque %1 ?"_s.arg(
            documento, file, tipo.testata.nota ? u"Una nota di credito"_s : u"Una fattura"_s,
            tipo.testata.nota ? u"un nuovo documento"_s : u"una nota di credito"_s);
    return bv::dialogs().message(testo, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbYes | bv::mbNo) == bv::mbYes;
}
