/*
 * Turns text lines into inserts and updates of prezziar: each line is split by the layout,
 * converted in full, matched to an article by the firm's unique column, then written. One
 * Importazione object serves a whole run; its constructor reads the options and the rate list
 * once, esegui walks the lines in a single transaction, and riga takes a line through leggi,
 * numero, trova and one of two prepared statements. A missing value travels as an empty optional
 * from leggi to a null parameter, which in an update keeps the stored column. LeggiFileImport
 * supplies the lines, and TestoEsitoImport words the result.
 */
#include "ImportaArticoli.h"

#include "ArticoliRoutines.h"
#include "core/Arithmetic.h"
#include "core/Options.h"
#include "core/PrezziArticolo.h"
#include "core/TextFiles.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/NumeriAmmessi.h"
#include "platform/Statement.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QVariant>

#include <array>
#include <optional>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The values index kColonneImport, Valori and m_fissi, so their order must stay that of
// kColonneImport; NumColonne stays last because it sizes the arrays.
enum Col { Codice, Descrizione, Prezzo, Sconto, Reparto, PrezzoCompleto, AliquotaIva, Barre, Modello,
           PrezzoFornitore, Quantita, NumColonne };

// Position of a layout word in kColonneImport, ignoring case, or -1 for a word that names no
// column.
int indiceColonna(const QString& parola)
{
    for (int i = 0; i < NumColonne; ++i)
        if (parola.compare(QLatin1String(kColonneImport[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// With togliEuro, "€ 12,50" becomes "12,50": the sign goes first, so the trim also takes the space
// that followed it.
QString pulisciNumero(const QString& v, bool togliEuro)
{
    return (togliEuro ? QString(v).remove(QChar(0x20AC)) : v).trimmed();
}

// The apostrophe becomes an acute accent, one character for one, before the text is cut to the
// given length.
QString pulisciTesto(const QString& v, int lunghezza)
{
    return PrimiCaratteri(SostituisciTesto(v, u"'"_s, QString(QChar(0xB4))), lunghezza);
}

// What trova read of a matched article. The default values stand for a new one: id 0, no rate, and
// a purchase side that still follows the sale rate.
struct Articolo {
    qint64 id = 0;
    std::optional<double> aliquota;
    std::optional<qint64> ivaId;
    // The purchase side: whether its rate is still the program's (a new article's is), and what it holds.
    bool acquistoDelProgramma = true;
    std::optional<double> aliquotaAcquisto;
    std::optional<AcquistoArticolo> acquisto;  // with a unit value
};

// A lookup of the article a line names, with what the line may change of its two rates.
QByteArray cercaArticolo(const char* dove)
{
    // trova reads these columns by position (0 Id, 3 the program's rate flag, 5 the supplier unit
    // value, 6 to 9 the discounts), so a change of order here needs the same change there.
    return u"select Id, AliquotaIva, Iva_Id, %1, Fornitore_AliquotaIva, Fornitore_ValoreUnitario, Fornitore_Sconto1,"
           " Fornitore_Sconto2, Fornitore_Sconto3, Fornitore_Sconto4 from prezziar where %2"_s
        .arg(condizioneAliquotaAcquistoDelProgramma(), QLatin1String(dove))
        .toUtf8();
}

class Importazione {
public:
    // Everything that is the same for all lines is read here once, ahead of the transaction opened
    // by esegui.
    Importazione(bv::Connection& c, const ImpostazioniImport& imp) : m_c(c), m_imp(imp)
    {
        // Used for the VAT rate alone: a rate typed with a group separator is refused, not read as
        // a larger number.
        m_loc.setNumberOptions(QLocale::RejectGroupSeparator);
        m_campoUnico = ColonnaConfrontoImport(c);
        m_esito.confronto = m_campoUnico;
        m_barreInterni = opzioneBool(opz::CodiciBarreInterni, c);
        m_lungInterni = valoreOpzione(Opzione::LungCodBarreInterni, c).toInt();
        m_postali = opzioneBool(opz::CodBarProdottiPostali, c);
        m_lungPostali = valoreOpzione(Opzione::LungCodBarrePostali, c).toInt();
        m_aliquotaStandard = valoreOpzione(Opzione::AliquotaIva, c).toDouble();
        if (imp.fornitoreId > 0) {
            const QVariant nome = c.scalar(u"select Fornitore from Fornitor where Id = ?"_s, {imp.fornitoreId});
            if (!nome.isNull()) m_fornitore = nome.toString();
        }
        // The first rate of each value in the order of the rate list.
        bv::Statement iva(m_c, "select Iva, Id from Iva order by Descrizione");
        // Two rows may hold the same rate; the first by description keeps the link, and later ones
        // are skipped.
        while (iva.passo())
            if (auto a = iva.colNumero(0); a && !m_iva.contains(*a)) m_iva.insert(*a, iva.colInt(1));
        const int n = ContaCampiSeparati(imp.layout, u'|');
        // Fields count from 1 and this list from 0. An unknown word is kept as -1 so that the
        // words after it still meet their own field: the third word reads field 3 even when the
        // second is unknown.
        for (int i = 1; i <= n; ++i) m_posizioni.push_back(indiceColonna(EstraiCampo(imp.layout, i, u'|')));
        for (auto it = imp.fissi.begin(); it != imp.fissi.end(); ++it)
            if (const int col = indiceColonna(it.key()); col >= 0) m_fissi[col] = it.value();
    }

    // A line that cannot be converted or matched is noted in rifiutate and the run goes on. A
    // database error is thrown again with its line number and ends the run before the commit, so
    // the lines already handled are not kept either.
    EsitoImport esegui(const QStringList& righe)
    {
        bv::Connection::Transaction tx(m_c);
        // Messages count lines from 1. Empty lines are counted too, so the number agrees with the
        // position in the list.
        for (qsizetype i = 0; i < righe.size(); ++i) {
            try {
                if (!riga(righe[i]))
                    m_esito.rifiutate << u"Riga %1: nessun articolo corrispondente da aggiornare."_s.arg(i + 1);
            } catch (const bv::ConvertError& e) {
                // Every value is converted before anything of the line is written.
                m_esito.rifiutate << u"Riga %1: %2"_s.arg(i + 1).arg(e.message());
            } catch (const bv::DbError& e) {
                throw bv::DbError(u"Riga %1: %2"_s.arg(i + 1).arg(e.message()));
            }
        }
        tx.commit();
        return m_esito;
    }

private:
    using Valori = std::array<std::optional<QString>, NumColonne>;

    // Splits one line into values indexed by Col. It walks the layout, so a column missing from it
    // stays empty, even when m_fissi has a value for it.
    Valori leggi(const QString& riga) const
    {
        Valori v;
        for (size_t n = 0; n < m_posizioni.size(); ++n) {
            const int col = m_posizioni[n];
            if (col < 0) continue;
            QString s;
            if (m_fissi[col]) {
                s = *m_fissi[col];  // as typed: no prefix, no cleaning, no cut
            } else {
                s = EstraiCampo(riga, int(n) + 1, m_imp.separatore);
                switch (col) {
                // The prefix is added before the cut, so prefix and code together fit in 35
                // characters.
                case Codice: s = pulisciTesto(m_imp.prefisso + s, 35); break;
                case Descrizione: s = pulisciTesto(s, 100); break;
                case Reparto: s = pulisciTesto(s, 30); break;
                case Barre:
                case Modello: s = pulisciTesto(s, 35); break;
                case Sconto:
                case AliquotaIva: s = pulisciNumero(s, false); break;
                // The prices and the quantity: here the euro sign is removed as well.
                default: s = pulisciNumero(s, true); break;
                }
            }
            // An empty field stays without a value and therefore cannot blank a stored column. If
            // a column appears twice in the layout, the last field with text wins.
            if (!s.isEmpty()) v[col] = s;
        }
        return v;
    }

    // An absent value gives nullopt, which is not the same as a typed 0. Text that is no number,
    // or a number past the limit, throws ConvertError and so refuses the whole line.
    std::optional<double> numero(const Valori& v, int col) const
    {
        if (!v[col]) return std::nullopt;
        const bv::ParsedText letto = bv::parseNumber(*v[col]);
        if (!letto.ok)
            throw bv::ConvertError(u"'%1' non è un valore numerico valido (%2): %3."_s.arg(
                *v[col], QLatin1String(kColonneImport[col]), letto.error));
        const double n = letto.value.toDouble();
        ammesso(n, col, *v[col]);
        return n;
    }

    // A price or a quantity past what an article's rows hold (a barcode in the price's column):
    // the line is refused, nothing of it written.
    static void ammesso(double n, int col, const QString& letto)
    {
        if (!ImportoAmmesso(n))
            throw bv::ConvertError(u"'%1' non è un valore accettato (%2): deve essere inferiore a %3."_s.arg(
                letto, QLatin1String(kColonneImport[col]), TestoImportoMassimo()));
    }

    // Finds the article a line refers to. There is no match when the line lacks the unique column
    // or when m_campoUnico is empty; riga then inserts a new article, or refuses the line if only
    // updates are wanted.
    std::optional<Articolo> trova(const Valori& v)
    {
        // Shared by the three lookups, which all take the searched value as ?1 and return the same
        // columns.
        auto cerca = [this](bv::Statement& st, const QString& valore) -> std::optional<Articolo> {
            st.reset();
            st.testo(1, valore);
            if (!st.passo()) return std::nullopt;
            Articolo a;
            a.id = st.colInt(0);
            a.aliquota = st.colNumero(1);
            // Read as an optional number first, to keep a null link apart from a link of 0.
            if (auto id = st.colNumero(2)) a.ivaId = qint64(*id);
            a.acquistoDelProgramma = st.colInt(3) != 0;
            a.aliquotaAcquisto = st.colNumero(4);
            // Without a stored unit value there is no purchase price to work out again, so
            // acquisto stays empty.
            if (const auto valore = st.colNumero(5))
                a.acquisto = AcquistoArticolo{*valore, st.colDouble(6), st.colDouble(7), st.colDouble(8), st.colDouble(9),
                                              a.aliquotaAcquisto.value_or(0)};
            // Ends the read, so the lookup is not left open while the article is written.
            st.reset();
            return a;
        };
        if (m_campoUnico == u"Barre"_s && v[Barre]) {
            const QString& b = *v[Barre];
            // Tried from the strictest to the loosest match, and the first hit ends the search.
            if (auto a = cerca(m_perBarre, b)) return a;
            // A barcode that lost its leading zeros: with an internal length of 8, "1234" is
            // searched again as "00001234". One longer than that length is not tried.
            if (m_barreInterni && m_lungInterni >= b.size())
                if (auto a = cerca(m_perBarre, b.rightJustified(m_lungInterni, u'0'))) return a;
            // Only the first m_lungPostali characters have to agree. The % is added after
            // ModelloLike so that it acts as the wildcard.
            if (m_postali) return cerca(m_perBarrePostali, ModelloLike(PrimiCaratteri(b, m_lungPostali)) + u'%');
            return std::nullopt;
        }
        if (m_campoUnico == u"Codice"_s && v[Codice]) return cerca(m_perCodice, *v[Codice]);
        return std::nullopt;
    }

    // False when only updating and the line matches no article.
    bool riga(const QString& riga)
    {
        // An empty line counts as handled: it is neither refused nor added to the totals.
        if (riga.isEmpty()) return true;
        const Valori v = leggi(riga);
        // Every value converted before anything is written.
        const auto prezzo = numero(v, Prezzo);
        const auto sconto = numero(v, Sconto);
        // Not const, because it may be worked out below from the unit price.
        auto prezzoCompleto = numero(v, PrezzoCompleto);
        const auto prezzoFornitore = numero(v, PrezzoFornitore);
        const auto quantita = numero(v, Quantita);
        std::optional<int> aliquota;
        if (v[AliquotaIva]) {
            bool ok = false;
            // Whole numbers only: "22" passes, while "22.5" refuses the line.
            aliquota = m_loc.toInt(*v[AliquotaIva], &ok);
            if (!ok) throw bv::ConvertError(u"'%1' non è un'aliquota Iva valida (un numero intero)."_s.arg(*v[AliquotaIva]));
        }

        const std::optional<Articolo> trovato = trova(v);
        if (!trovato && m_imp.soloAggiornamento) return false;
        Articolo a = trovato.value_or(Articolo{});
        if (!trovato) a.ivaId = 0;  // the column's default
        if (aliquota) {
            a.aliquota = *aliquota;
            // A rate without a row in the rate list links to none, so rate and link never disagree.
            a.ivaId = m_iva.value(*aliquota, 0);
        }
        // A final price given by the line is kept as it is; otherwise it comes from the unit
        // price. With price 100, discount 10 and rate 22, p goes from 100 to 90 and then to 109.8.
        // Without a rate in the line the standard one from the options is used.
        if (!prezzoCompleto && prezzo) {
            const double d = sconto.value_or(0);
            const double r = aliquota ? double(*aliquota) : m_aliquotaStandard;
            double p = ArrotondaDueDecimali(*prezzo);
            if (d > 0) p = p - d * p / 100;
            if (r > 0 && p > 0) p = p + r * p / 100;
            prezzoCompleto = p;
            // The derived price can pass the limit even when the unit price did not, so it is
            // checked on its own and reported under PrezzoCompleto.
            ammesso(p, PrezzoCompleto, QLocale().toString(p, 'f', 2));
        }
        // The purchase side buys at the sale rate while its rate is the program's; one of its own
        // stays, and a purchase price is worked back at it.
        const bool acquistoSegue = a.acquistoDelProgramma && a.aliquota && (aliquota || prezzoFornitore);
        const double aliquotaAcquisto = (a.acquistoDelProgramma ? a.aliquota : a.aliquotaAcquisto).value_or(0);
        std::optional<double> valoreFornitore, prezzoAcquisto;
        if (prezzoFornitore) {
            prezzoAcquisto = ArrotondaDueDecimali(*prezzoFornitore);
            // Works the unit value back from the final purchase price. The supplier discounts are
            // set to 0 by the same write, so that the stored value and price agree.
            valoreFornitore = ScorporaPrezzoUnitario(1, *prezzoAcquisto, aliquotaAcquisto, 0, 0, 0, 0);
        } else if (acquistoSegue && a.acquisto) {
            // A new rate on the stored purchase value: its final price follows, as on the card.
            AcquistoArticolo acquisto = *a.acquisto;
            // Only the rate is replaced; the stored unit value and discounts stay, and the final
            // price is computed from them.
            acquisto.aliquota = aliquotaAcquisto;
            prezzoAcquisto = prezzoFornitoreArticolo(acquisto);
        }
        // Rounds to two decimals and passes an absent value through, so it still reaches the
        // statement as null.
        auto tonda = [](std::optional<double> x) { return x ? std::optional(ArrotondaDueDecimali(*x)) : x; };
        // A new article always gets today's date. A matched one gets it only when the line has a
        // quantity and the run is not limited to updates, as decided at ?20.
        const std::optional<QString> oggi =
            trovato && !quantita ? std::nullopt : std::optional(bv::dateText(QDate::currentDate()));

        // Both statements give the same meaning to the shared parameter numbers, so one set of
        // bindings serves either. A renumbering has to be made in both.
        bv::Statement& st = trovato ? m_aggiorna : m_inserisci;
        // Parameters 14 to 17 and 22 are bound on some lines only, so each line must start with
        // them null: a 1 kept in ?17 would set another article's supplier discounts to 0.
        st.reset();
        st.testo(1, v[Codice]);
        st.testo(2, v[Descrizione]);
        st.numero(3, tonda(prezzo));
        st.numero(4, aliquota ? std::optional<double>(*aliquota) : std::nullopt);
        // The link goes with the rate: without a rate in the line both are null and the stored
        // pair stays.
        st.intero(5, aliquota ? a.ivaId : std::nullopt);
        st.numero(6, sconto);
        st.numero(7, tonda(prezzoCompleto));
        st.testo(8, m_fornitore);
        st.intero(9, m_imp.fornitoreId > 0 ? std::optional(m_imp.fornitoreId) : std::nullopt);
        st.testo(10, v[Barre]);
        st.testo(11, v[Reparto]);
        st.testo(12, v[Modello]);
        st.numero(13, prezzoAcquisto);
        if (prezzoFornitore) {
            st.numero(14, valoreFornitore);
            st.intero(17, 1);
        }
        if (acquistoSegue) {
            // Here the article's own rate and link are used, which may be the stored ones when the
            // line brings only a purchase price.
            st.intero(15, a.ivaId);
            st.numero(16, a.aliquota);
            st.intero(22, 1);
        }
        if (trovato) {
            // Null leaves the stock alone, while a typed 0 is a real quantity.
            st.numero(18, quantita ? std::optional(ArrotondaDueDecimali(*quantita)) : std::nullopt);
            // Chooses between adding and replacing: with 5 in stock and 3 in the line, an
            // update-only run gives 8 and a normal run gives 3.
            st.intero(19, m_imp.soloAggiornamento ? 1 : 0);
            st.testo(20, m_imp.soloAggiornamento ? std::nullopt : oggi);
            st.intero(21, a.id);
            st.passo();
            ++m_esito.aggiornati;
        } else {
            // A new article has no earlier stock to keep, so a missing quantity is written as 0.
            st.numero(18, quantita ? ArrotondaDueDecimali(*quantita) : 0.0);
            st.testo(20, oggi);
            st.passo();
            ++m_esito.inseriti;
        }
        return true;
    }

    bv::Connection& m_c;
    // Held by reference: the settings must outlive this object, as they do within ImportaArticoli.
    const ImpostazioniImport& m_imp;
    QLocale m_loc;
    QString m_campoUnico;
    bool m_barreInterni = false, m_postali = false;
    int m_lungInterni = 0, m_lungPostali = 0;
    double m_aliquotaStandard = 0;
    std::optional<QString> m_fornitore;
    QHash<double, qint64> m_iva;
    std::vector<int> m_posizioni;
    std::array<std::optional<QString>, NumColonne> m_fissi;
    EsitoImport m_esito;

    // The statements are built from m_c, so they must stay declared after it. When several
    // articles share a code, the first by description and then by Id is taken, so repeated runs
    // choose the same one.
    bv::Statement m_perCodice{m_c, cercaArticolo("Codice = ?1 order by Descrizione, Id limit 1").constData()};
    bv::Statement m_perBarre{m_c, cercaArticolo("Barre = ?1 order by Descrizione, Id limit 1").constData()};
    bv::Statement m_perBarrePostali{
        m_c, cercaArticolo("annullato = 0 and Barre like ?1 escape '\\' order by Descrizione, Id limit 1").constData()};
    // ?14 and ?17 are bound only for a line with a purchase value (?17 = 1 then), ?15, ?16 and ?22
    // only where the purchase side takes the sale rate (?22 = 1 then).
    bv::Statement m_inserisci{
        m_c, "insert into prezziar (annullato, Codice, Descrizione, Prezzo, AliquotaIva, Iva_Id, Sconto, PrezzoCompleto, "
             "Fornitore, Fornitore_ID, Barre, Reparto, Modello, PrezzoFornitore, Fornitore_ValoreUnitario, "
             "Fornitore_Iva_id, Fornitore_AliquotaIva, Fornitore_IvaDaVendita, Fornitore_Sconto1, Fornitore_Sconto2, "
             "Fornitore_Sconto3, Fornitore_Sconto4, Giacenza, DataInserimento) values (0, ?1, ?2, ?3, ?4, ifnull(?5, 0), "
             "?6, ?7, ?8, ifnull(?9, 0), ?10, ?11, ?12, ?13, ?14, ifnull(?15, 0), ?16, iif(?22, ifnull(?15, 0), null), "
             "iif(?17, 0, null), iif(?17, 0, null), "
             "iif(?17, 0, null), iif(?17, 0, null), ?18, ?20)"};
    // A null value leaves its column as it is. Stock: with ?19 (update only) the quantity is added,
    // otherwise it replaces the stock; without a quantity the stock stays.
    bv::Statement m_aggiorna{
        m_c, "update prezziar set Codice = coalesce(?1, Codice), Descrizione = coalesce(?2, Descrizione), "
             "Prezzo = coalesce(?3, Prezzo), AliquotaIva = coalesce(?4, AliquotaIva), Iva_Id = coalesce(?5, Iva_Id), "
             "Sconto = coalesce(?6, Sconto), PrezzoCompleto = coalesce(?7, PrezzoCompleto), "
             "Fornitore = coalesce(?8, Fornitore), Fornitore_ID = coalesce(?9, Fornitore_ID), "
             "Barre = coalesce(?10, Barre), Reparto = coalesce(?11, Reparto), Modello = coalesce(?12, Modello), "
             "PrezzoFornitore = coalesce(?13, PrezzoFornitore), "
             "Fornitore_ValoreUnitario = iif(?17, ?14, Fornitore_ValoreUnitario), "
             "Fornitore_Iva_id = iif(?22, ifnull(?15, 0), Fornitore_Iva_id), "
             "Fornitore_AliquotaIva = iif(?22, ?16, Fornitore_AliquotaIva), "
             "Fornitore_IvaDaVendita = iif(?22, ifnull(?15, 0), Fornitore_IvaDaVendita), "
             "Fornitore_Sconto1 = iif(?17, 0, Fornitore_Sconto1), Fornitore_Sconto2 = iif(?17, 0, Fornitore_Sconto2), "
             "Fornitore_Sconto3 = iif(?17, 0, Fornitore_Sconto3), Fornitore_Sconto4 = iif(?17, 0, Fornitore_Sconto4), "
             "Giacenza = case when ?18 is null then Giacenza when ?19 then ifnull(Giacenza, 0) + ?18 else ?18 end, "
             "DataInserimento = coalesce(?20, DataInserimento) where Id = ?21"};
};

}  // namespace

// Returns the exact spelling "Codice" or "Barre" whatever the case of the setting, because the
// callers compare with ==. An empty setting counts as Codice; any other column gives an empty
// string, with which trova matches nothing.
QString ColonnaConfrontoImport(bv::Connection& c)
{
    const QString unico = c.scalar(u"select PrezziarCampoUnico from ditta limit 1"_s).toString().trimmed();
    if (unico.isEmpty() || unico.compare(u"Codice"_s, Qt::CaseInsensitive) == 0) return u"Codice"_s;
    if (unico.compare(u"Barre"_s, Qt::CaseInsensitive) == 0) return u"Barre"_s;
    return {};
}

QString TestoEsitoImport(const EsitoImport& e)
{
    QString testo = u"Importazione terminata.\nArticoli aggiunti: %1\nArticoli aggiornati: %2\nRighe scartate: %3"_s.arg(
        e.inseriti).arg(e.aggiornati).arg(e.rifiutate.size());
    if (e.confronto == u"Codice"_s) testo += u"\nArticoli riconosciuti per codice articolo."_s;
    else if (e.confronto == u"Barre"_s) testo += u"\nArticoli riconosciuti per codice a barre."_s;
    else testo += u"\nIl campo univoco della ditta non permette di riconoscere gli articoli: nessuna riga è stata confrontata con l'archivio."_s;
    // A long file of bad lines would give a box taller than the screen.
    constexpr int kMostrate = 15;
    // With 20 refused lines, the first 15 are listed and the last row says that 5 more were
    // refused.
    if (!e.rifiutate.isEmpty()) testo += u"\n\n"_s + e.rifiutate.mid(0, kMostrate).join(u'\n');
    if (e.rifiutate.size() > kMostrate) testo += u"\n... e altre %1 righe scartate."_s.arg(e.rifiutate.size() - kMostrate);
    return testo;
}

QStringList LeggiFileImport(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw bv::FileError(u"Impossibile leggere il file %1: %2"_s.arg(percorso, f.errorString()));
    QString testo = bv::decodeTextFile(f.readAll());
    // Must come before the lone \r: in the other order each \r\n would become two line ends,
    // adding empty lines and shifting the line numbers in the messages.
    testo.replace(u"\r\n"_s, u"\n"_s);
    testo.replace(u'\r', u'\n');
    QStringList righe = testo.split(u'\n');
    // A closing line end leaves one empty element, which is dropped. Other empty lines stay, so
    // the numbering follows the file.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

// True when articles are matched by barcode but no word of the layout names that column, in which
// case trova could not recognise any article.
bool MancaColonnaBarre(bv::Connection& c, const QString& layout)
{
    if (ColonnaConfrontoImport(c) != u"Barre"_s) return false;
    const int n = ContaCampiSeparati(layout, u'|');
    for (int i = 1; i <= n; ++i)
        if (indiceColonna(EstraiCampo(layout, i, u'|')) == Barre) return false;
    return true;
}

EsitoImport ImportaArticoli(bv::Connection& c, const ImpostazioniImport& imp, const QStringList& righe)
{
    // Lives for this one call, so the options, the rate list and the counters are fresh for each
    // import.
    Importazione importazione(c, imp);
    return importazione.esegui(righe);
}
