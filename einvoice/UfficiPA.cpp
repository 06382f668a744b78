/*
 * Rebuilds the table of public offices from two delimited files, one of administrations and one of
 * their offices. Each file is split into rows by LeggiFileDelimitato and checked by
 * righeVerificate before the database is touched. CaricaUfficiPA then indexes administrations by
 * code and towns by ISTAT and cadastral code, empties the table and inserts one row per office,
 * all in one transaction. ScaricaUfficiPA only puts two downloads in front of that path. Columns
 * are found by header name, so their order in the files does not matter.
 */
#include "einvoice/UfficiPA.h"

#include "core/Http.h"
#include "core/TextFiles.h"
#include "platform/Connection.h"
#include "platform/Statement.h"

#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The file's columns by name, without regard to case (a file saved again by a spreadsheet may
// change it); -1 for a column it lacks.
class Intestazione {
public:
    explicit Intestazione(const QStringList& nomi)
    {
        // A header name that appears twice keeps its last position, since insert replaces the
        // earlier one.
        for (qsizetype i = 0; i < nomi.size(); ++i) m_indici.insert(nomi[i].trimmed().toLower(), int(i));
    }
    int indice(const QString& nome) const { return m_indici.value(nome.toLower(), -1); }
    QStringList mancanti(const QStringList& richieste) const
    {
        QStringList out;
        for (const QString& n : richieste)
            if (indice(n) < 0) out << n;
        return out;
    }

private:
    QHash<QString, int> m_indici;
};

QString campo(const QStringList& riga, int indice)
{
    // An index of -1, which Intestazione gives for a missing column, reads as empty text, so
    // optional columns need no test where they are used.
    return indice >= 0 && indice < riga.size() ? riga[indice].trimmed() : QString();
}

std::optional<QString> oNullo(const QString& s)
{
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

const QString kNonCambiato = u"\nL'elenco degli uffici non è stato cambiato."_s;

// The rows of a file that has every column asked for, as many fields on every row as in its header
// and a line break after the last, else the message that names the missing columns or the first
// line that breaks the file.
// A download cut short ends inside a row; read as it stands, it would fill offices with nothing.
QList<QStringList> righeVerificate(const FileIpa& f, const QStringList& richieste)
{
    PosizioniDelimitate posizioni;
    QList<QStringList> righe = LeggiFileDelimitato(f.dati, &posizioni);
    // A file with no rows at all is reported as lacking every requested column; this also guards
    // the calls to righe.first() below.
    const QStringList mancanti = righe.isEmpty() ? richieste : Intestazione(righe.first()).mancanti(richieste);
    if (!mancanti.isEmpty())
        throw ErroreUfficiPA(u"Il file \"%1\" non è quello atteso: mancano le colonne %2."_s.arg(f.nome, mancanti.join(u", "_s)) +
                             kNonCambiato);
    // The index i serves both righe and posizioni.linee: the reader appends to the two together,
    // so they stay parallel even when blank lines are dropped.
    for (qsizetype i = 1; i < righe.size(); ++i)
        if (righe[i].size() != righe.first().size())
            throw ErroreUfficiPA(u"Il file \"%1\" è incompleto o danneggiato: la riga %2 ha %3 campi invece dei %4 "
                                 "dell'intestazione."_s.arg(f.nome, QString::number(posizioni.linee[i]),
                                                          QString::number(righe[i].size()),
                                                          QString::number(righe.first().size())) +
                                 kNonCambiato);
    // An unclosed quote swallows the rest of the file into one field. When it opens in the last
    // column the row still has the right number of fields, so the count above does not notice it.
    if (posizioni.virgoletteAperte > 0)
        throw ErroreUfficiPA(u"Il file \"%1\" è incompleto o danneggiato: le virgolette aperte alla riga %2 non sono "
                             "mai chiuse."_s.arg(f.nome, QString::number(posizioni.virgoletteAperte)) +
                             kNonCambiato);
    // The index ends every row with a line break: a last row without one is where a download or a
    // copy stopped, its last field perhaps cut (a town code "L2" for "L219").
    if (posizioni.senzaFineRiga > 1)
        throw ErroreUfficiPA(u"Il file \"%1\" è incompleto o danneggiato: la riga %2, l'ultima, non termina con"
                             " l'a capo e potrebbe essere troncata."_s.arg(f.nome, QString::number(posizioni.senzaFineRiga)) +
                             kNonCambiato);
    return righe;
}

}  // namespace

const QStringList& ColonneEntiIpa()
{
    static const QStringList c = {u"Codice_IPA"_s, u"Denominazione_ente"_s, u"Tipologia"_s};
    return c;
}

const QStringList& ColonneUfficiIpa()
{
    static const QStringList c = {u"Codice_IPA"_s,          u"Codice_uni_uo"_s, u"Descrizione_uo"_s,
                                  u"Codice_fiscale_sfe"_s,  u"Indirizzo"_s,     u"CAP"_s,
                                  u"Codice_comune_ISTAT"_s, u"Codice_catastale_comune"_s};
    return c;
}

QList<QStringList> LeggiFileDelimitato(const QByteArray& dati, PosizioniDelimitate* posizioni)
{
    const QString testo = bv::decodeTextFile(dati);
    // The separator is the one the header row uses most; names never hold one.
    const QStringView intestazione = QStringView(testo).left(testo.indexOf(u'\n'));
    QChar sep = u',';
    // The comparison is strict, so a tie keeps the earlier candidate and the comma is the default.
    // "Codice_IPA;Denominazione_ente;Tipologia" has two semicolons against no commas, and the
    // semicolon is taken.
    for (const QChar c : {u';', u'\t'})
        if (intestazione.count(c) > intestazione.count(sep)) sep = c;

    QList<QStringList> righe;
    QStringList riga;
    QString valore;
    bool virgolette = false;
    int linea = 1, inizioRiga = 1, inizioVirgolette = 0;
    // Ends the current field and row. A row of one empty field is a blank line and is dropped,
    // which is why the starting line is recorded for each kept row: row index and line number may
    // differ.
    const auto chiudiRiga = [&] {
        riga << valore;
        valore.clear();
        if (riga.size() > 1 || !riga.first().isEmpty()) {
            righe << riga;
            if (posizioni) posizioni->linee << inizioRiga;
        }
        riga.clear();
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // Counted before the quote test, so that line breaks inside quoted fields also advance the
        // number shown in error messages.
        if (c == u'\n') ++linea;
        if (virgolette) {
            if (c != u'"') valore += c;
            else if (i + 1 < testo.size() && testo[i + 1] == u'"') valore += testo[++i];
            else virgolette = false;
        } else if (c == u'"') {
            virgolette = true;
            inizioVirgolette = linea;
        } else if (c == sep) {
            riga << valore;
            valore.clear();
        } else if (c == u'\n') {
            chiudiRiga();
            // linea has already moved past this break, so it is the line on which the next row
            // starts.
            inizioRiga = linea;
        } else if (c != u'\r') {
            valore += c;
        }
    }
    // Something is left over only when the last row has no line break; a text that ends with one
    // leaves both empty, and senzaFineRiga stays 0.
    if (!valore.isEmpty() || !riga.isEmpty()) {
        chiudiRiga();
        if (posizioni) posizioni->senzaFineRiga = inizioRiga;
    }
    if (posizioni) posizioni->virgoletteAperte = virgolette ? inizioVirgolette : 0;
    return righe;
}

EsitoUfficiPA CaricaUfficiPA(bv::Connection& c, const FileIpa& enti, const FileIpa& uffici)
{
    // Both files are checked before the transaction opens, so a damaged file is refused without a
    // delete having run.
    const QList<QStringList> righeEnti = righeVerificate(enti, ColonneEntiIpa());
    const QList<QStringList> righeUffici = righeVerificate(uffici, ColonneUfficiIpa());
    // An offices file with its header alone would empty the finder.
    if (righeUffici.size() < 2)
        throw ErroreUfficiPA(u"Il file \"%1\" non contiene alcun ufficio."_s.arg(uffici.nome) + kNonCambiato);

    struct Ente {
        QString nome;
        QString tipologia;
    };
    QHash<QString, Ente> perCodice;
    {
        const Intestazione h(righeEnti.first());
        const int codice = h.indice(u"Codice_IPA"_s), nome = h.indice(u"Denominazione_ente"_s),
                  tipologia = h.indice(u"Tipologia"_s);
        // Codes are lower-cased here and again at the lookup, so the two files may differ in case.
        // If a code is repeated, its last row wins.
        for (qsizetype i = 1; i < righeEnti.size(); ++i)
            perCodice.insert(campo(righeEnti[i], codice).toLower(),
                             {campo(righeEnti[i], nome), campo(righeEnti[i], tipologia)});
    }

    const Intestazione h(righeUffici.first());
    // righeVerificate has made sure that the required columns exist; only the last three indexes
    // can be -1.
    const int amm = h.indice(u"Codice_IPA"_s), uni = h.indice(u"Codice_uni_uo"_s), des = h.indice(u"Descrizione_uo"_s),
              cfSfe = h.indice(u"Codice_fiscale_sfe"_s), via = h.indice(u"Indirizzo"_s), cap = h.indice(u"CAP"_s),
              istat = h.indice(u"Codice_comune_ISTAT"_s), catastale = h.indice(u"Codice_catastale_comune"_s),
              // Not always published: the administration's own name and fiscal code stand in for them.
              desAmm = h.indice(u"Denominazione_ente"_s), cfEnte = h.indice(u"Codice_fiscale_ente"_s),
              codOu = h.indice(u"Codice_uo"_s);

    bv::Connection::Transaction tx(c);
    // Towns by ISTAT code, else by cadastral code; the first town of the archive wins.
    QHash<QString, qint64> perIstat, perCatastale;
    {
        bv::Statement comuni(c, "select ID, COD_ISTAT, CODICE_F from Comuni order by ID");
        while (comuni.passo()) {
            // Both sides of the ISTAT match are padded to six digits, so codes that lost their
            // leading zeros still meet: "1272" becomes "001272" here and in the offices loop.
            if (const QString k = comuni.colTesto(1).trimmed(); !k.isEmpty() && !perIstat.contains(k.rightJustified(6, u'0')))
                perIstat.insert(k.rightJustified(6, u'0'), comuni.colInt(0));
            if (const QString k = comuni.colTesto(2).trimmed().toUpper(); !k.isEmpty() && !perCatastale.contains(k))
                perCatastale.insert(k, comuni.colInt(0));
        }
    }
    c.exec(u"delete from PA_Amministrazioni_FatturaElettronica"_s);
    bv::Statement ins(c, "insert into PA_Amministrazioni_FatturaElettronica (codice_univoco, DescrizionePA, "
                         "DescrizioneUfficio, codice_Amministrazione, cod_ou, cf, indirizzo, cap, tipologia_istat, Comune_Id) "
                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    EsitoUfficiPA esito;
    for (qsizetype i = 1; i < righeUffici.size(); ++i) {
        const QStringList& r = righeUffici[i];
        const QString codiceUfficio = campo(r, uni).toUpper();
        // A row without an office code is neither inserted nor counted.
        if (codiceUfficio.isEmpty()) continue;
        const QString codiceAmm = campo(r, amm);
        // An unknown administration gives an Ente with empty fields: the name then comes from the
        // office row, if that column exists, and the type goes in as nullopt.
        const Ente ente = perCodice.value(codiceAmm.toLower());
        const QString codIstat = campo(r, istat);
        // The cadastral code is tried both when the ISTAT code is blank and when the archive does
        // not know it; 0 means that neither matched.
        const qint64 comune = !codIstat.isEmpty() && perIstat.contains(codIstat.rightJustified(6, u'0'))
                                  ? perIstat.value(codIstat.rightJustified(6, u'0'))
                                  : perCatastale.value(campo(r, catastale).toUpper(), 0);
        const QString cf = campo(r, cfSfe);
        // The one prepared statement serves every row, and all ten parameters are set on each
        // pass, so no value carries over from the previous office.
        ins.testo(1, codiceUfficio);
        ins.testo(2, oNullo(ente.nome.isEmpty() ? campo(r, desAmm) : ente.nome));
        ins.testo(3, oNullo(campo(r, des)));
        ins.testo(4, oNullo(codiceAmm));
        ins.testo(5, oNullo(campo(r, codOu)));
        ins.testo(6, oNullo(cf.isEmpty() ? campo(r, cfEnte) : cf));
        ins.testo(7, oNullo(campo(r, via)));
        ins.testo(8, oNullo(campo(r, cap)));
        ins.testo(9, oNullo(ente.tipologia));
        ins.intero(10, comune);
        ins.esegui();
        ++esito.uffici;
        if (comune == 0) ++esito.senzaComune;
    }
    // Reached when the file has data rows but each lacks an office code. The delete has already
    // run by now, so this must throw before the commit to keep the old offices.
    if (esito.uffici == 0)
        throw ErroreUfficiPA(u"Il file \"%1\" non contiene alcun ufficio."_s.arg(uffici.nome) + kNonCambiato);
    tx.commit();
    return esito;
}

EsitoUfficiPA ScaricaUfficiPA(bv::Connection& c, const QString& indirizzoEnti, const QString& indirizzoUffici)
{
    // Both downloads finish before loading starts, so a failed one leaves the table alone. The
    // address doubles as the file's name in error messages.
    const FileIpa enti{indirizzoEnti, ScaricaHttp(indirizzoEnti)};
    const FileIpa uffici{indirizzoUffici, ScaricaHttp(indirizzoUffici)};
    return CaricaUfficiPA(c, enti, uffici);
}
