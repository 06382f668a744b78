#include "FileEsportato.h"

#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// Columns of the header and of a row that the file states. The bank is not among them: its choice
// moves the instalments' bank at once, before any save could ask.
constexpr const char* colonneTestata[] = {"SerieFatturazione", "Num", "Data", "Cliente_ID", "ModPagamento_Id",
                                          "ScissionePagamenti", "RitAccontoAziende", "ImportoMarcaBollo"};
constexpr const char* colonneRiga[] = {"Codice", "Descrizione", "Um", "ValoreUnitario", "Sconto", "AliquotaIva", "Iva_ID"};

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

// The dataset's current row differs from its stored row `memorizzata` in one of `colonne`.
template <size_t N>
bool cambiata(bv::Dataset& d, const QSqlRecord& memorizzata, const char* const (&colonne)[N])
{
    if (d.state() == bv::Dataset::State::Browse || d.state() == bv::Dataset::State::Inactive || d.isEmpty()) return false;
    for (const char* colonna : colonne) {
        const QString nome = QString::fromLatin1(colonna);
        if (d.fieldIndex(nome) < 0 || memorizzata.indexOf(nome) < 0) continue;
        if (!stesso(d.fieldByName(nome).value(), memorizzata.value(nome))) return true;
    }
    return false;
}

// Only the sales invoices and credit notes are exported.
bool esportabile(const TipoDocumento& tipo)
{
    return !tipo.testata.propria && !tipo.testata.carico && qstrcmp(tipo.testata.tabella, "fattura") == 0;
}

}  // namespace

bool DocumentoEsportato(bv::Connection& c, const TipoDocumento& tipo, qint64 id)
{
    return esportabile(tipo) && id > 0 &&
           c.scalar(u"select ifnull(EsportatoXml, 0) from fattura where ID = ?"_s, {id}).toInt() != 0;
}

bool TestataCambiaFileEsportato(bv::Connection& c, const TipoDocumento& tipo, bv::Dataset& testata)
{
    if (!esportabile(tipo) || testata.isEmpty() || testata.fieldIndex(u"ID"_s) < 0) return false;
    const qint64 id = testata.fieldByName(u"ID"_s).asLargeInt();
    if (!DocumentoEsportato(c, tipo, id)) return false;
    return cambiata(testata, c.firstRow(u"select * from fattura where ID = ?"_s, {id}), colonneTestata);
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
