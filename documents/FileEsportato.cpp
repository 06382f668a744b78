#include "FileEsportato.h"

#include "core/RataPagata.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Columns of the header and of a row that the file states. The header's bank is stated through the
// instalments (IBAN, institute, beneficiary of the bank of each one without a bank of its own).
constexpr const char* colonneTestata[] = {"SerieFatturazione", "Num", "Data", "Cliente_ID", "ModPagamento_Id",
                                          "ScissionePagamenti", "RitAccontoAziende", "ImportoMarcaBollo", "Banca_ID",
                                          "NCFattNumRif", "NCFattDataRif", "NCFatSerieRif"};
constexpr const char* colonneRiga[] = {"Codice", "Descrizione", "Um", "ValoreUnitario", "Sconto", "AliquotaIva", "Iva_ID"};
// What an instalment's payment detail states, beside its bank.
constexpr const char* colonneRata[] = {"DataScadenza", "Importo", "ModPagamento_Id"};

// A value as stored, where null, an empty text and a number written otherwise are one.
QString comeMemorizzato(const QVariant& v)
{
    const QVariant d = bv::toDb(v);
    if (!d.isValid() || d.isNull()) return {};
    bool numero = false;
    const double n = d.toString().toDouble(&numero);
    return numero ? QString::number(n, 'g', 15) : d.toString();
}

bool stesso(const QVariant& schermo, const QVariant& archivio)
{
    const QString a = comeMemorizzato(schermo), b = comeMemorizzato(archivio);
    // A number left empty is 0 (no discount, no customer).
    const auto zero = [](const QString& s) { return s.isEmpty() ? u"0"_s : s; };
    return a == b || zero(a) == zero(b);
}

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

bool dichiarataNelFile(const QString& colonna)
{
    for (const char* c : colonneTestata)
        if (colonna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The exported document stored as `memorizzata` would state otherwise once `m` is stored. Its
// instalments are read in the file's way: those of the kind, each with its own bank or the header's.
bool cambiaFile(bv::Connection& c, const TipoDocumento& tipo, const QSqlRecord& memorizzata, const ModificaDocumento& m)
{
    const QString banca = u"Banca_ID"_s;
    for (auto it = m.testata.cbegin(); it != m.testata.cend(); ++it)
        if (it.key().compare(banca, Qt::CaseInsensitive) != 0 && dichiarataNelFile(it.key()) &&
            memorizzata.indexOf(it.key()) >= 0 && !stesso(it.value(), memorizzata.value(it.key())))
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
            if (bancaDopo != prima) return true;
            break;
        case ModificaDocumento::Rate::TolteNonPagate:
            if (!RataPagata(q.value(1), q.value(2))) return true;
            break;
        case ModificaDocumento::Rate::UnaInPiuOMeno: break;
        }
    }
    return false;
}

// The documents whose file the user has agreed to change, while the actions that asked write.
QHash<qint64, int>& consensi()
{
    static QHash<qint64, int> c;
    return c;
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
    if (rata.isEmpty()) return {};
    QStringList d;
    for (const char* colonna : colonneRata) d << comeMemorizzato(rata.value(QLatin1String(colonna)));
    const qint64 propria = chiave(rata.value(u"Banca_ID"_s));
    d << QString::number(propria > 0 ? propria : bancaTestata);
    return d;
}

[[noreturn]] void rifiuta(const TipoDocumento& tipo)
{
    throw bv::DbError(
        (tipo.testata.nota ? u"Attenzione la nota di credito è già stata esportata in fattura elettronica (Esp. Xml)"_s
                           : u"Attenzione la fattura è già stata esportata in fattura elettronica (Esp. Xml)"_s) +
        u": la modifica di ciò che il file dichiara non è stata confermata e non è stata salvata."_s);
}

}  // namespace

bool ConsensoTenuto(qint64 id) { return consensi().value(id) > 0; }

// Gives the word; only the questions of this file do.
class ConcessioneConsenso {
public:
    static ConsensoFileEsportato per(qint64 documento) { return ConsensoFileEsportato(documento); }
};

ConsensoFileEsportato::ConsensoFileEsportato(qint64 documento) : m_documento(documento)
{
    if (documento > 0) ++consensi()[documento];
}

ConsensoFileEsportato::ConsensoFileEsportato(ConsensoFileEsportato&& altro) noexcept : m_documento(altro.m_documento)
{
    altro.m_documento = 0;
}

ConsensoFileEsportato& ConsensoFileEsportato::operator=(ConsensoFileEsportato&& altro) noexcept
{
    if (this != &altro) {
        lascia();
        m_documento = altro.m_documento;
        altro.m_documento = 0;
    }
    return *this;
}

ConsensoFileEsportato::~ConsensoFileEsportato() { lascia(); }

void ConsensoFileEsportato::lascia()
{
    if (m_documento <= 0) return;
    auto it = consensi().find(m_documento);
    if (it != consensi().end() && --it.value() <= 0) consensi().erase(it);
    m_documento = 0;
}

bool DocumentoEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    return esportabile(tipo) && id > 0 &&
           c.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt() != 0;
}

bool TestataCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata)
{
    if (!esportabile(tipo) || !inEditing(testata) || testata.fieldIndex(u"ID"_s) < 0) return false;
    const qint64 id = testata.fieldByName(u"ID"_s).asLargeInt();
    if (!DocumentoEsportato(c, tipo, id)) return false;
    ModificaDocumento m;
    for (const char* colonna : colonneTestata) {
        const QString nome = QString::fromLatin1(colonna);
        if (testata.fieldIndex(nome) >= 0) m.testata.insert(nome, testata.fieldByName(nome).value());
    }
    return cambiaFile(c, tipo, c.firstRow(u"select * from fattura where ID = ?"_s, {id}), m);
}

bool RigaCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& righe)
{
    const QString chiave = QString::fromLatin1(tipo.righe.chiave), testata = QString::fromLatin1(tipo.righe.colonnaTestata);
    if (!esportabile(tipo) || righe.isEmpty() || righe.fieldIndex(chiave) < 0) return false;
    const QSqlRecord memorizzata = c.firstRow(u"select * from %1 where %2 = ?"_s.arg(QLatin1String(tipo.righe.tabella), chiave),
                                              {righe.fieldByName(chiave).value()});
    if (memorizzata.isEmpty() || !DocumentoEsportato(c, tipo, memorizzata.value(testata).toLongLong())) return false;
    return cambiata(righe, memorizzata, colonneRiga);
}

Consenso ConsentiModificaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata,
                                       const ModificaDocumento& modifica)
{
    const qint64 id = testata.isEmpty() || testata.fieldIndex(u"ID"_s) < 0 ? 0 : testata.fieldByName(u"ID"_s).asLargeInt();
    if (!esportabile(tipo) || id <= 0) return ConcessioneConsenso::per(id);
    try {
        if (!DocumentoEsportato(c, tipo, id)) return ConcessioneConsenso::per(id);
        const QSqlRecord memorizzata = c.firstRow(u"select * from fattura where ID = ?"_s, {id});
        if (memorizzata.isEmpty() || !cambiaFile(c, tipo, memorizzata, modifica) || ConfermaModificaFileEsportato(tipo))
            return ConcessioneConsenso::per(id);
        riporta(testata, memorizzata, modifica.testata.keys());
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiModificaRata(bv::Connection& c, bv::Dataset& rata)
{
    if (!inEditing(rata) || rata.fieldIndex(u"Id"_s) < 0) return ConcessioneConsenso::per(0);
    try {
        const QSqlRecord memorizzata =
            c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {rata.fieldByName(u"Id"_s).value()});
        const std::optional<DocumentoDellaRata> documento = documentoDellaRata(c, memorizzata);
        if (!documento) return ConcessioneConsenso::per(0);
        const auto banca = [bancaTestata = documento->banca](const QVariant& v) {
            return chiave(v) > 0 ? chiave(v) : bancaTestata;
        };
        const bool cambia = cambiata(rata, memorizzata, colonneRata) ||
                            (rata.fieldIndex(u"Banca_ID"_s) >= 0 &&
                             banca(rata.fieldByName(u"Banca_ID"_s).value()) != banca(memorizzata.value(u"Banca_ID"_s)));
        if (!cambia || ConfermaModificaFileEsportato(*documento->tipo)) return ConcessioneConsenso::per(documento->id);
        QStringList colonne{u"Banca_ID"_s};
        for (const char* colonna : colonneRata) colonne << QString::fromLatin1(colonna);
        riporta(rata, memorizzata, colonne);
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiEliminazioneRata(bv::Connection& c, qint64 rataId)
{
    try {
        const std::optional<DocumentoDellaRata> documento =
            documentoDellaRata(c, c.firstRow(u"select * from FatturaScadenze where Id = ?"_s, {rataId}));
        if (!documento) return ConcessioneConsenso::per(0);
        if (ConfermaModificaFileEsportato(*documento->tipo)) return ConcessioneConsenso::per(documento->id);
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
                comeMemorizzato(d.value(colonna)) != comeMemorizzato(memorizzata.value(i)))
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
        if (!cambia || !DocumentoEsportato(c, tipo, id) || ConfermaModificaFileEsportato(tipo)) return ConcessioneConsenso::per(id);
        if (riga && riga->state() != bv::Dataset::State::Inactive) {
            riga->cancel();
            riga->resync();
        }
    } catch (const bv::DbError& e) {
        bv::messaggioErrore(e.message());
    }
    return std::nullopt;
}

Consenso ConsentiModificaTestata(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata)
{
    ModificaDocumento m;
    QStringList colonne;
    for (const char* colonna : colonneTestata) colonne << QString::fromLatin1(colonna);
    // Chosen with the customer, and put back with it.
    colonne << u"Cliente"_s << u"DatiTrasmissione_FormatoTrasmissione"_s;
    for (const QString& nome : std::as_const(colonne))
        if (testata.fieldIndex(nome) >= 0) m.testata.insert(nome, testata.fieldByName(nome).value());
    Consenso consenso = ConsentiModificaFileEsportato(c, tipo, testata, m);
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
    if (dettaglioRata(ora, documento->banca) != dettaglioRata(prima, documento->banca)) rifiuta(*documento->tipo);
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
