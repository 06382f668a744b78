/*
 * Runs the shop transfer end to end against a private WordPress database and reads the outcome
 * back with SQL. The functions that build texts, meta rows and sales are checked first on literal
 * values; the later tests drive the program through scripted dialogs and judge it by the rows it
 * leaves in the shop. TrasferimentoWcTest fills the archive and then starts the program, and its
 * tests change the archive or the shop around the transfers. UploadWcTest adds an FTP server and
 * sends the pictures that a transfer has registered, then compares the files in the server's
 * folder.
 */
#include "BrenvoltPaths.h"
#include "NegozioWc.h"
#include "TaglioImmagine.h"
#include "UtenteSoloDati.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/woocommerce/AiutiWoocommerce.h"
#include "shopsync/woocommerce/ProdottiWc.h"
#include "shopsync/shell/TfrmFtpUpload.h"
#include "shopsync/shell/Turno.h"
#include "support/FtpServer.h"
#include "support/ScriptedDialogs.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>


using namespace shopsync;
using namespace shopsync::woocommerce;

namespace {

// Joins the rows into one std::string because GoogleTest prints a line by line difference when two
// strings of several lines disagree, which keeps a failure in long catalogue rows readable.
std::string unite(const QStringList& righe)
{
    return righe.join(QLatin1Char('\n')).toStdString();
}

// The three builders are told whether the post is a variation. The last argument of slugPost is a
// number that a variation puts after its slug and a product ignores: with 2, the product stays
// maglia-blu-notte and the variation becomes maglia-blu-notte-2. A missing colour drops out of the
// title together with its separator, which leaves Maglia Blu Notte - M.
TEST(TestiPostWc, ProductsKeepTheirTextsVariationsNameTheirColourAndSize)
{
    Articolo a;
    a.descrizione = QStringLiteral("Maglia Blu Notte");
    a.dettagliata = QStringLiteral("Lana merino");
    a.colore = QStringLiteral("Rosso");
    a.taglia = QStringLiteral("M");
    const struct {
        bool variante;
        const char* colore;
        const char* titolo;
        const char* estratto;
        const char* slug;
    } casi[] = {
        {false, "Rosso", "Maglia Blu Notte", "Lana merino", "maglia-blu-notte"},
        {true, "Rosso", "Maglia Blu Notte - Rosso - M", "Colore: Rosso Taglia: M", "maglia-blu-notte-2"},
        {true, "", "Maglia Blu Notte - M", "Taglia: M", "maglia-blu-notte-2"},
    };
    for (const auto& c : casi) {
        a.colore = QString::fromUtf8(c.colore);
        EXPECT_EQ(titoloPost(a, c.variante), QString::fromUtf8(c.titolo));
        EXPECT_EQ(estrattoPost(a, c.variante), QString::fromUtf8(c.estratto));
        EXPECT_EQ(slugPost(a, c.variante, 2), QString::fromUtf8(c.slug));
    }
    a.taglia.clear();
    a.colore = QStringLiteral("Rosso");
    EXPECT_EQ(estrattoPost(a, true), u"Colore: Rosso "_qs);
    // The slug is WordPress's, of the first 200 characters; the title keeps them all.
    a.descrizione = QStringLiteral("L'è ") + QString(246, QLatin1Char('x'));
    EXPECT_EQ(titoloPost(a, false).size(), 250);
    // The description is cut before it is sanitised: its first 200 characters are L'è, a space and
    // 196 times x. The apostrophe disappears, è becomes e and the space a hyphen, which leaves le-
    // and 196 x; the suffix -3 is then added on top.
    EXPECT_EQ(slugPost(a, true, 3), u"le-"_qs + QString(196, QLatin1Char('x')) + u"-3"_qs);
}

QStringList chiavi(const QList<RigaMeta>& righe)
{
    QStringList k;
    for (const RigaMeta& r : righe) k << r.chiave + QLatin1Char('=') + r.valore;
    return k;
}

// One Articolo serves four calls, and the ContestoArticolo decides what kind of post is described:
// gruppo false is a simple product, gruppo with a padre is a variation, gruppo without one is the
// parent. The third argument of metaArticolo says whether the post is new; with false the fixed
// defaults such as _backorders or total_sales are left out, so values that the shop has changed
// since are not overwritten.
TEST(MetaArticoloWc, ANewPostGetsEveryKeyAnUpdateOnlyWhatATransferKeepsUpToDate)
{
    Articolo a;
    a.codice = QStringLiteral("M'1");
    a.prezzoCompleto = 12.5;
    a.giacenza = 2.5;
    a.peso = 1.5;
    a.aliquota = 0;
    a.colore = QStringLiteral("Rosso");
    ContestoArticolo prodotto;
    prodotto.immagine = 77;
    prodotto.sku = a.codice;
    // A promotion running: the cart charges its price.
    prodotto.prezzo = 9.99;
    const std::vector<Promozione> promozioni = {{.prezzoCompleto = 9.99, .inizio = QDate(2024, 5, 1), .fine = QDate(2024, 5, 31)}};
    const QString da = DataUnix(QDate(2024, 5, 1)), a31 = DataUnix(QDate(2024, 5, 31), QTime(23, 59, 59));
    const QList<Saldo> saldi = saldiDellePromozioni(promozioni);
    // The plan holds the action, the rows to write and the record to keep. The same sales serve as
    // rows and as the record's list of sent sales, with no replaced sale beside them.
    prodotto.saldi = {AzioneSaldi::Scrive, saldi, {saldi, {}}};
    EXPECT_EQ(chiavi(metaArticolo(a, prodotto, true)),
              (QStringList{u"_edit_last=1"_qs, u"_weight=1.5"_qs, u"total_sales=0"_qs, u"_tax_status=taxable"_qs,
                           u"_tax_class=iva-0"_qs, u"_manage_stock=yes"_qs, u"_backorders=no"_qs, u"_sold_individually=no"_qs,
                           u"_virtual=no"_qs, u"_downloadable=no"_qs, u"_download_limit=-1"_qs, u"_download_expiry=-1"_qs,
                           u"_stock=2.5"_qs, u"_stock_status=instock"_qs, u"_wc_average_rating=0"_qs, u"_wc_review_count=0"_qs,
                           u"_thumbnail_id=77"_qs, u"_price=9.9900"_qs, u"_regular_price=12.5000"_qs, u"_sale_price=9.9900"_qs,
                           u"_sale_price_dates_from="_qs + da, u"_sale_price_dates_to="_qs + a31,
                           u"_brenvolt_saldi=9.9900/"_qs + da + u'/' + a31, u"_product_version=6.2.1"_qs,
                           u"_sku=M'1"_qs}));
    prodotto.prezzo = 12.5;
    // Availability is decided apart from the quantity: the status becomes outofstock although
    // _stock remains 2.5. The default plan for sales leaves the sale keys out altogether.
    prodotto.disponibile = false;
    prodotto.saldi = {};
    EXPECT_EQ(chiavi(metaArticolo(a, prodotto, false)),
              (QStringList{u"_weight=1.5"_qs, u"_tax_class=iva-0"_qs, u"_stock=2.5"_qs, u"_stock_status=outofstock"_qs,
                           u"_thumbnail_id=77"_qs, u"_price=12.5000"_qs, u"_regular_price=12.5000"_qs, u"_sku=M'1"_qs}));

    // A variation: its parent's tax class, its attribute values and SKU, no picture, weight or edit mark.
    ContestoArticolo variante;
    variante.gruppo = true;
    variante.padre = 5;
    // The slug rosso of the context goes into attribute_pa_colore, not the name Rosso that the
    // article carries. The context has no size, so no attribute_pa_taglia row appears.
    variante.colore = QStringLiteral("rosso");
    variante.sku = QStringLiteral("801");
    variante.prezzo = 12.5;
    EXPECT_EQ(chiavi(metaArticolo(a, variante, false)),
              (QStringList{u"_tax_class=parent"_qs, u"_stock=2.5"_qs, u"_stock_status=instock"_qs, u"_price=12.5000"_qs,
                           u"_regular_price=12.5000"_qs, u"attribute_pa_colore=rosso"_qs, u"_sku=801"_qs}));

    // A parent: no stock or regular price of its own, one price row for each of its variations'.
    ContestoArticolo padre;
    padre.gruppo = true;
    padre.sku = QStringLiteral("M1");
    // Two prices give two _price rows under the same key, 9.0000 and 12.5000. The parent also
    // receives a plan with the action Scrive, yet the expected rows hold no sale key.
    padre.prezzi = {u"9.0000"_qs, u"12.5000"_qs};
    padre.attributi = {u"pa_colore"_qs};
    padre.saldi = {AzioneSaldi::Scrive, saldi, {saldi, {}}};
    EXPECT_EQ(chiavi(metaArticolo(a, padre, false)),
              (QStringList{u"_weight=1.5"_qs, u"_tax_class=iva-0"_qs, u"_manage_stock=no"_qs, u"_stock_status=instock"_qs,
                           u"_price=9.0000"_qs, u"_price=12.5000"_qs, u"_product_attributes="_qs + attributiProdotto({u"pa_colore"_qs}),
                           u"_sku=M1"_qs}));
}

// A post's sale rows change only where the record says this program sent them, as they stand; the
// owner's sale a promotion took the place of comes back when it ends, while it has not run out.
std::string piano(const PianoSaldi& p)
{
    // The texts are picked by the integer value of the enumerators, so both arrays must follow the
    // order in which the action and the note are declared; a new enumerator needs a text here, or
    // the index runs past the end.
    static const char* const azioni[] = {"Lascia", "Scrive", "Registra"};
    static const char* const note[] = {"", " Sostituito", " Rimesso", " SenzaRegistro"};
    QString t = QLatin1String(azioni[int(p.azione)]);
    // Square brackets show the sale rows to write and braces the record to keep. Scrive [] {}
    // therefore means that the sale rows are removed and the record is emptied, while Registra
    // changes the record alone and has no brackets.
    if (p.azione == AzioneSaldi::Scrive) t += u" ["_qs + testoRegistro({p.righe, {}}) + u']';
    if (p.azione != AzioneSaldi::Lascia) t += u" {"_qs + testoRegistro(p.registro) + u'}';
    if (p.senzaRegistro) t += u" senza registro"_qs;
    if (p.rinviata) t += u" rinviata"_qs;
    return (t + QLatin1String(note[int(p.nota)])).toStdString();
}

TEST(SaldiWc, OnlyTheSaleThisProgramSentIsChangedAndTheOwnersItTookThePlaceOfComesBack)
{
    // The present is a fixed number passed to pianoSaldi, so the cases give the same result on any
    // day. The sales are placed around it: nostro began a day ago and ends in five days, finito
    // ended one second ago.
    constexpr qint64 ora = 1700000000, giorno = 86400;
    const auto t = [](qint64 s) { return QString::number(s); };
    const Saldo nostro{u"9.9000"_qs, t(ora - giorno), t(ora + 5 * giorno)};
    const Saldo iniziato{u"9.9000"_qs, QString(), t(ora + 5 * giorno)};  // the shop's daily job cleared its first day
    const Saldo finito{u"9.9000"_qs, t(ora - 9 * giorno), t(ora - 1)};
    // cambiato and prolungato are nostro with one field altered, the price or the end. Either is
    // enough for the shop's row to count as no longer what was sent, while iniziato, which has
    // merely lost its first day, still counts as nostro.
    const Saldo cambiato{u"10.5"_qs, t(ora - giorno), t(ora + 5 * giorno)};
    const Saldo prolungato{u"9.9000"_qs, t(ora - giorno), t(ora + 9 * giorno)};
    const Saldo altro{u"8.5000"_qs, t(ora + giorno), t(ora + 3 * giorno)};
    const Saldo oggi{u"8.5000"_qs, t(ora - 3600), t(ora + 3 * giorno)};
    const Saldo proprietario{u"10"_qs, t(ora - giorno), t(ora + 10 * giorno)};
    const Saldo futuro{u"16"_qs, t(ora + 2 * giorno), t(ora + 10 * giorno)};
    const Saldo scaduto{u"10"_qs, t(ora - 9 * giorno), t(ora - 1)};
    // When the owner's sale sells before the first day of dopo, as proprietario and domani do, the
    // promotion is postponed and the owner's sale stays or comes back. futuro starts on the same
    // day as dopo, so no day of the owner's would be lost before it, and dopo replaces it at once.
    const Saldo dopo{u"11.0000"_qs, t(ora + 2 * giorno), t(ora + 5 * giorno)};  // a promotion from two days on
    const Saldo domani{u"10"_qs, t(ora + giorno), t(ora + 10 * giorno)};
    const QString n = testoRegistro({{nostro}, {}}), np = testoRegistro({{nostro}, {proprietario}});
    const QString p = testoRegistro({{proprietario}, {}}), a = testoRegistro({{altro}, {}}), o = testoRegistro({{oggi}, {}});
    using R = std::optional<RegistroSaldi>;
    // Three states must be kept apart: an optional without a value is a post that has no record,
    // nessuno is a record saying that nothing was sent, and the other two hold nostro, alone or
    // with the owner's sale it replaced.
    const R nessuno = RegistroSaldi{}, soloNostro = RegistroSaldi{{nostro}, {}}, alPosto = RegistroSaldi{{nostro}, {proprietario}};
    // Each case gives the shop's sales, the record and the sales to send, from which pianoSaldi
    // has to tell who set what. With nostro in the shop, alPosto as the record and nothing to
    // send, the promotion ended early: the owner's sale is written back and the record emptied.
    // With prolungato in the shop instead, the row differs from the record, counts as the owner's
    // and stays; only the record is emptied.
    const struct {
        const char* nome;
        QList<Saldo> negozio;
        R registro;
        QList<Saldo> daInviare;
        QString attesa;
    } casi[] = {
        {"nothing anywhere, a post without a record", {}, {}, {}, u"Lascia senza registro"_qs},
        {"nothing anywhere", {}, nessuno, {}, u"Lascia"_qs},
        {"the owner's sale, nothing to send", {proprietario}, nessuno, {}, u"Lascia"_qs},
        {"a sale without a record: said once, the owner's then", {nostro}, {}, {}, u"Registra {} SenzaRegistro"_qs},
        {"a sale without a record that ended", {scaduto}, {}, {}, u"Lascia senza registro"_qs},
        {"the owner's sale, a promotion to send", {proprietario}, nessuno, {nostro}, u"Scrive [%1] {%2} Sostituito"_qs.arg(n, np)},
        {"the owner's future sale, a promotion to send", {futuro}, nessuno, {nostro},
         u"Scrive [%1] {%2} Sostituito"_qs.arg(n, testoRegistro({{nostro}, {futuro}}))},
        {"the owner's sale that ended, a promotion to send", {scaduto}, nessuno, {nostro}, u"Scrive [%1] {%1}"_qs.arg(n)},
        {"the same sale without a record, which it gets", {nostro}, {}, {nostro}, u"Scrive [%1] {%1}"_qs.arg(n)},
        {"ours as sent", {nostro}, alPosto, {nostro}, u"Lascia"_qs},
        {"ours begun", {iniziato}, alPosto, {nostro}, u"Lascia"_qs},
        {"ours, the promotion changed", {nostro}, alPosto, {oggi}, u"Scrive [%1] {%2}"_qs.arg(o, testoRegistro({{oggi}, {proprietario}}))},
        {"ours, its price changed by the owner", {cambiato}, alPosto, {nostro}, u"Scrive [%1] {%2} Rimesso"_qs.arg(n, np)},
        {"ours, its end changed by the owner", {prolungato}, alPosto, {nostro}, u"Scrive [%1] {%2} Rimesso"_qs.arg(n, np)},
        {"ours, taken away by the owner while it ran", {}, alPosto, {nostro}, u"Scrive [%1] {%2} Rimesso"_qs.arg(n, np)},
        {"ours ended by the shop's job, a new promotion", {}, RegistroSaldi{{finito}, {proprietario}}, {oggi},
         u"Scrive [%1] {%2}"_qs.arg(o, testoRegistro({{oggi}, {proprietario}}))},
        {"ours ended, the owner's sale since, a new promotion", {futuro}, RegistroSaldi{{finito}, {proprietario}}, {altro},
         u"Scrive [%1] {%2} Sostituito"_qs.arg(a, testoRegistro({{altro}, {futuro}}))},
        {"ours ended early: the owner's back", {nostro}, alPosto, {}, u"Scrive [%1] {}"_qs.arg(p)},
        {"ours begun, ended early: the owner's back", {iniziato}, alPosto, {}, u"Scrive [%1] {}"_qs.arg(p)},
        {"ours ended by the shop's job: the owner's back", {}, alPosto, {}, u"Scrive [%1] {}"_qs.arg(p)},
        {"ours ended early, the owner's future sale back", {nostro}, RegistroSaldi{{nostro}, {futuro}}, {},
         u"Scrive [%1] {}"_qs.arg(testoRegistro({{futuro}, {}}))},
        {"ours ended early, the owner's ran out: none", {nostro}, RegistroSaldi{{nostro}, {scaduto}}, {}, u"Scrive [] {}"_qs},
        {"ours ended early, none replaced", {nostro}, soloNostro, {}, u"Scrive [] {}"_qs},
        {"ours, its end changed by the owner, then ended", {prolungato}, alPosto, {}, u"Registra {}"_qs},
        // One sale a post: the owner's selling before the promotion's first day keeps the post until then.
        {"the owner's sale, a promotion from two days on: it waits", {proprietario}, nessuno, {dopo}, u"Lascia rinviata"_qs},
        {"the owner's sale from tomorrow, a promotion from two days on", {domani}, nessuno, {dopo}, u"Lascia rinviata"_qs},
        {"a sale without a record, a promotion from two days on: the owner's", {proprietario}, {}, {dopo}, u"Registra {} rinviata"_qs},
        {"ours to come in place of the owner's sale: the owner's back", {dopo}, RegistroSaldi{{dopo}, {proprietario}}, {dopo},
         u"Scrive [%1] {} rinviata"_qs.arg(p)},
        {"ours running moved to two days on: the owner's back", {nostro}, alPosto, {dopo}, u"Scrive [%1] {} rinviata"_qs.arg(p)},
        {"the owner's sale from the promotion's first day", {futuro}, nessuno, {dopo},
         u"Scrive [%1] {%2} Sostituito"_qs.arg(testoRegistro({{dopo}, {}}), testoRegistro({{dopo}, {futuro}}))},
        {"a promotion from two days on, no sale of the owner's", {}, nessuno, {dopo}, u"Scrive [%1] {%1}"_qs.arg(testoRegistro({{dopo}, {}}))},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(piano(pianoSaldi(c.negozio, c.registro, c.daInviare, ora)), c.attesa.toStdString());
    }

    // An earlier version's record holds the sales it sent alone.
    EXPECT_EQ(registroDelTesto(np), *alPosto);
    // Semicolons separate the sales and slashes their fields, in the order price, start, end. An
    // empty field stays empty, so 8.5000//3 is a sale without a start that ends at 3, and a text
    // without a second part leaves the list of replaced sales empty.
    EXPECT_EQ(registroDelTesto(u"9.9000/1/2;8.5000//3"_qs), (RegistroSaldi{{{u"9.9000"_qs, u"1"_qs, u"2"_qs}, {u"8.5000"_qs, {}, u"3"_qs}}, {}}));
    EXPECT_EQ(registroDelTesto({}), RegistroSaldi{});

    // As the shop prices a post: a sale below the regular price while its days run.
    EXPECT_EQ(prezzoInSaldo(proprietario, 12.5, ora), std::optional<double>(10));
    // A missing date sets no limit on its side, so a sale at 10 without days applies at once. The
    // refusals follow: altro starts tomorrow, the next one ended a second ago, 13 is above the
    // regular 12.5, and an empty sale has no price.
    EXPECT_EQ(prezzoInSaldo({u"10"_qs, QString(), QString()}, 12.5, ora), std::optional<double>(10));
    EXPECT_EQ(prezzoInSaldo(altro, 12.5, ora), std::nullopt);
    EXPECT_EQ(prezzoInSaldo({u"10"_qs, QString(), t(ora - 1)}, 12.5, ora), std::nullopt);
    EXPECT_EQ(prezzoInSaldo({u"13"_qs, QString(), QString()}, 12.5, ora), std::nullopt);
    EXPECT_EQ(prezzoInSaldo({}, 12.5, ora), std::nullopt);

    // The rows of the three keys pair up in their order; the empty ones the admin keeps are none.
    const QHash<QString, QStringList> meta = {{u"_sale_price"_qs, {u"9.9000"_qs, u"8.5000"_qs}},
                                              {u"_sale_price_dates_from"_qs, {nostro.da, altro.da}},
                                              {u"_sale_price_dates_to"_qs, {nostro.a, altro.a}}};
    // Rows are matched by position: the first price goes with the first start and the first end,
    // the second with the second.
    EXPECT_EQ(saldiDelPost(meta), (QList<Saldo>{nostro, altro}));
    EXPECT_EQ(saldiDelPost({{u"_sale_price"_qs, {QString()}}, {u"_sale_price_dates_to"_qs, {QString()}}}), QList<Saldo>());
}

// PHP's unserialize, as WordPress reads attachment metadata: strings by their length in bytes,
// integers, booleans and arrays with string keys. An invalid QVariant for anything PHP refuses.
class Deserializza {
public:
    // The text is turned into UTF-8 first because the serialised lengths count bytes: è.jpg has
    // five characters but six bytes. The position i moves forward as the helpers consume input, so
    // they have to be called in the order of the text.
    explicit Deserializza(const QString& testo) : d(testo.toUtf8()) {}
    QVariant tutto()
    {
        QVariant v = valore();
        return i == d.size() ? v : QVariant();
    }

private:
    bool atteso(char c) { return i < d.size() && d[i] == c ? (++i, true) : false; }
    // Reads up to the terminator and steps past it. A missing terminator, no digits or a number
    // that does not fit gives -1, which the callers take as failure; a negative number in the text
    // is therefore refused too.
    qint64 numero(char fine)
    {
        const qsizetype f = d.indexOf(fine, i);
        bool ok = false;
        const qint64 n = f < 0 ? 0 : d.mid(i, f - i).toLongLong(&ok);
        if (!ok) return -1;
        i = f + 1;
        return n;
    }
    QVariant valore()
    {
        // A type letter and its colon are required, so at least two bytes must be left. This also
        // ends an array that announces more pairs than it has, when only the closing brace
        // remains.
        if (i + 1 >= d.size() || d[i + 1] != ':') return {};
        const char tipo = d[i];
        i += 2;
        if (tipo == 'i' || tipo == 'b') {
            const qint64 n = numero(';');
            return n < 0 || (tipo == 'b' && n > 1) ? QVariant() : (tipo == 'b' ? QVariant(n == 1) : QVariant(n));
        }
        if (tipo == 's') {
            const qint64 n = numero(':');
            // The length is checked against the remaining bytes because mid would quietly return a
            // shorter string. The quote and semicolon after the text confirm it: with s:5 for the
            // six bytes of è.jpg the next byte is g, not a quote, and the value is refused.
            if (n < 0 || !atteso('"') || i + n > d.size()) return {};
            const QByteArray s = d.mid(i, n);
            i += n;
            return atteso('"') && atteso(';') ? QVariant(QString::fromUtf8(s)) : QVariant();
        }
        if (tipo == 'a') {
            const qint64 n = numero(':');
            if (n < 0 || !atteso('{')) return {};
            QVariantMap m;
            for (qint64 k = 0; k < n; ++k) {
                // Key and value are read by two statements because each call moves the position;
                // as arguments of one call their order would not be fixed.
                const QVariant chiave = valore();
                const QVariant v = valore();
                if (chiave.typeId() != QMetaType::QString || !v.isValid()) return {};
                m.insert(chiave.toString(), v);
            }
            return atteso('}') ? QVariant(m) : QVariant();
        }
        return {};
    }
    QByteArray d;
    qsizetype i = 0;
};

// The broken texts are a string length short by one byte, an array that announces two pairs but
// holds one, and a string without its closing semicolon. A parser that let these through would
// also let the metadata tests below pass on text that PHP cannot read.
TEST(DeserializzaWc, TheParserRefusesWhatPhpRefuses)
{
    EXPECT_EQ(Deserializza(u"a:1:{s:4:\"file\";s:6:\"è.jpg\";}"_qs).tutto().toMap().value(u"file"_qs), u"è.jpg"_qs);
    for (const QString& rotto : {u"a:1:{s:4:\"file\";s:5:\"è.jpg\";}"_qs, u"a:2:{s:1:\"x\";i:1;}"_qs, u"s:1:\"x\""_qs})
        EXPECT_FALSE(Deserializza(rotto).tutto().isValid()) << qPrintable(rotto);
}

// An archive of a simple product with its picture and promotions, an article of a VAT rate of its
// own, and three articles of one code in sizes and colours, the firm keyed by barcode; the shop
// is the fresh WordPress of the suite's server.
class TrasferimentoWcTest : public NegozioWcTest {
protected:
    // The steps build on one another: the shop, the picture file, the archive that names the file,
    // and last the program, which thus starts on a filled archive. What a test changes in the
    // archive afterwards meets a program that is already running.
    void SetUp() override
    {
        NegozioWcTest::SetUp();
        QImage foto(40, 30, QImage::Format_RGB32);
        foto.fill(Qt::darkBlue);
        ASSERT_TRUE(foto.save(cartella.filePath(QStringLiteral("Maglia Blu.jpg")), "JPG"));
        const QDate oggi = QDate::currentDate();
        auto giorno = [&](int n) { return bv::dateText(oggi.addDays(n)); };
        db.conn().execScript(QStringLiteral(
            "delete from prezziar; delete from PrezziarCategorie; delete from Taglie; delete from Colori; delete from Promozioni;"
            "update Opzioni set GestioneTaglieColori = 1, Promozioni = 1; update Ditta set PrezziarCampoUnico = 'Barre';"
            "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (5, 'Maglieria', 0, 1);"
            "insert into Taglie (id, Descrizione) values (1, 'S'), (2, 'M'), (3, 'L');"
            "insert into Colori (id, Descrizione) values (1, 'Rosso'), (2, 'Blu Notte');"));
        // Article 2 has an apostrophe in its code and name, which has to come through SQL, SKU and
        // slug. Articles 11 to 13 share the code M1 and differ in size and colour. Article 14,
        // with no stock and a size that Taglie lacks, appears in none of the results expected
        // below. The picture's path is bound as a parameter because it lies in a temporary folder.
        db.conn().exec(QStringLiteral(
                           "insert into prezziar (Id, Codice, Barre, Descrizione, DescrizioneDettagliata, Immagine, categoria_id, "
                           "categoria, Taglia, Colore, PrezzoCompleto, AliquotaIva, Iva_Id, Giacenza, Peso, QuaMinima, "
                           "DaAggiornareWeb, annullato) values "
                           "(1, 'A1', '801', 'Cappello', 'Di lana', ?, 5, 'Maglieria', '', '', 12.5, 10, 2, 3, 1.5, 2, 1, 0),"
                           "(2, 'T''1', '802', 'Tazza d''autore', '', '', 0, '', '', '', 4, 0, 4, 7, 0, 0, 1, 0),"
                           "(11, 'M1', '811', 'Maglia 1', '', '', 5, 'Maglieria', 'S', 'Rosso', 20, 22, 1, 1, 0, 0, 1, 0),"
                           "(12, 'M1', '812', 'Maglia 2', '', '', 5, 'Maglieria', 'M', 'Rosso', 20, 22, 1, 2, 0, 0, 1, 0),"
                           "(13, 'M1', '813', 'Maglia 3', '', '', 5, 'Maglieria', 'L', 'Blu Notte', 21, 22, 1, 4, 0, 0, 1, 0),"
                           "(14, 'M1', '814', 'Maglia 4', '', '', 5, 'Maglieria', 'XL', 'Blu Notte', 21, 22, 1, 0, 0, 0, 1, 0)"),
                       {cartella.filePath(QStringLiteral("Maglia Blu.jpg"))});
        // Four promotions of article 1: one running since yesterday at 9.9, one from the tenth day
        // at 8.5, one that ended two days ago at 5 and one switched off at 1. The first two have
        // to reach the shop; the days count from today, so this holds whenever the suite runs.
        db.conn().exec(QStringLiteral("insert into Promozioni (Articolo_ID, DataInizio, DataFine, Attivo, PrezzoCompleto) values "
                                      "(1, ?, ?, 1, 9.9), (1, ?, ?, 1, 8.5), (1, ?, ?, 1, 5), (1, ?, ?, 0, 1)"),
                       {giorno(-1), giorno(5), giorno(10), giorno(20), giorno(-9), giorno(-2), giorno(-1), giorno(5)});
        programma = std::make_unique<ProgrammaWc>(db, server);
    }
    void TearDown() override { programma.reset(); }

    // Through the wizard to the transfer window, where "Aggiorna Articoli" is pressed; `dopo`
    // scripts what the transfer asks and shows.
    void premiAggiorna(ScriptedDialogs& dialoghi, const std::function<void()>& dopo)
    {
        // The dialogs have to be scripted before the click that opens them, because the click
        // returns only when the transfer window has closed. dopo runs inside that window just
        // before the button is pressed, which lets a test change the archive after the window has
        // opened.
        dialoghi.expectModal([&](QDialog&) {
            EXPECT_TRUE(Form2->BitBtn1->isEnabled());
            dopo();
            QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
    }
    // With anagrafiche false the shop must already know the categories, sizes and colours from an
    // earlier run, so the first call in a test passes true.
    void trasferisci(bool anagrafiche)
    {
        ScriptedDialogs dialoghi;
        premiAggiorna(dialoghi, [&] {
            dialoghi.expectMessage(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati"), bv::mbYes);
            dialoghi.expectMessage(QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare le categorie"),
                                   anagrafiche ? bv::mbYes : bv::mbNo);
            dialoghi.expectMessage(QStringLiteral("Aggiornamento effettuato con successo, prego proseguire con il trasferimento"));
        });
        EXPECT_TRUE(dialoghi.done());
    }

    // Each product and variation as WooCommerce reads it: title, type, parent, its terms by
    // taxonomy, the lookup row, the meta rows and the picture its thumbnail names.
    QStringList catalogo()
    {
        // A subquery on the current post p that lists the names of its terms in one taxonomy,
        // sorted so that the text does not depend on the order of insertion, or a hyphen when it
        // has none.
        auto termini = [](const char* tassonomia) {
            return QStringLiteral("ifnull((select group_concat(t.name order by t.name) from wp_term_relationships r "
                                  "join wp_term_taxonomy x on x.term_taxonomy_id = r.term_taxonomy_id "
                                  "join wp_terms t on t.term_id = x.term_id where r.object_id = p.ID and x.taxonomy = '%1'), '-')")
                .arg(QLatin1String(tassonomia));
        };
        // Each row becomes one text with its fields separated by bars, so a change in any of them
        // fails the comparison. The days of the sales and _product_attributes are left out because
        // they have checks of their own. The second sort key puts a parent before the variation
        // that carries the same marker. QString leaves the doubled percent sign as it is, and LIKE
        // reads it like a single one.
        return righe(QStringLiteral(
                         "select p.Brenvolt_id, p.post_type, p.post_title, p.post_name, p.post_excerpt, p.menu_order, "
                         "ifnull(g.Brenvolt_id, '-'), %1, %2, %3, %4, "
                         "concat_ws('/', l.sku, l.min_price, l.max_price, l.onsale, l.stock_quantity, l.stock_status, l.tax_class), "
                         "(select group_concat(concat(meta_key, '=', meta_value) order by meta_key, meta_id separator ' ') "
                         " from wp_postmeta where post_id = p.ID and meta_key not like '\\_sale\\_price\\_dates%%' "
                         " and meta_key <> '_product_attributes'), "
                         "ifnull((select a.guid from wp_postmeta m join wp_posts a on a.ID = m.meta_value "
                         " where m.post_id = p.ID and m.meta_key = '_thumbnail_id'), '-') "
                         "from wp_posts p left join wp_wc_product_meta_lookup l on l.product_id = p.ID "
                         "left join wp_posts g on g.ID = p.post_parent and p.post_parent > 0 "
                         "where p.post_type in ('product', 'product_variation') order by p.Brenvolt_id, p.post_type")
                         .arg(termini("product_type"), termini("product_cat"), termini("pa_taglia"), termini("pa_colore")));
    }
    // Gives the row counts of six tables as name=count texts, to be compared before and after
    // another transfer. The order matters: one test adjusts the entry at index 1, wp_postmeta.
    QStringList conteggi()
    {
        QStringList n;
        for (const char* t : {"wp_posts", "wp_postmeta", "wp_term_relationships", "wp_wc_product_meta_lookup", "wp_terms",
                              "wp_term_taxonomy"})
            n << QLatin1String(t) + QLatin1Char('=') + righe(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).value(0);
        return n;
    }

    QTemporaryDir cartella;
    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<ProgrammaWc> programma;
};

TEST_F(TrasferimentoWcTest, ArticlesBecomeProductsAndVariationsAsWooCommerceReadsThemAndASecondTransferAddsNothing)
{
    trasferisci(true);
    const QString allegato = righe(QStringLiteral("select ID from wp_posts where post_type = 'attachment' and Brenvolt_id = 1")).value(0);
    const QString immagine = u"http://negozio.example/wp-content/uploads/"_qs + QDate::currentDate().toString(u"yyyy/MM/"_qs);
    const QString sconto = u"_sale_price=9.9000 _sale_price=8.5000 "_qs;
    const QDate oggi = QDate::currentDate();
    // A sale ends with its last day, as the shop's admin writes the end.
    const QTime sera(23, 59, 59);
    const QStringList date = {DataUnix(oggi.addDays(-1)), DataUnix(oggi.addDays(5), sera), DataUnix(oggi.addDays(10)),
                              DataUnix(oggi.addDays(20), sera)};
    // The record of the sales sent, by which a later transfer tells them from the shop owner's.
    const QString inviati = u"_brenvolt_saldi=9.9000/%1/%2;8.5000/%3/%4 "_qs.arg(date[0], date[1], date[2], date[3]);
    // A code of several articles: a variable product of its own, each article a variation of it
    // with its own SKU; a running promotion is the price the cart charges.
    const QString varianti = u"_backorders=no _brenvolt_saldi= _download_expiry=-1 _download_limit=-1 _downloadable=no _manage_stock=yes "_qs;
    const QString costanti = u"_sold_individually=no %1_stock_status=instock _tax_class=%2 _tax_status=taxable _virtual=no "
                             "_wc_average_rating=0 _wc_review_count=0 "_qs;
    // concat_ws skips NULL, so the parent's lookup part has one field fewer:
    // M1/20.0000/21.0000/0/instock/iva-22 lacks the quantity. Its range, 20 to 21, spans the
    // prices of the variations. A variation's position, 1 to 3, is also the suffix of its slug, as
    // in maglia-2-2, and its terms are those of the whole product, not just its own size and
    // colour.
    const QStringList attesi = {
        u"1|product|Cappello|cappello|Di lana|0|-|simple|Maglieria|-|-|A1/9.9000/9.9000/1/3/instock/iva-10|"
        "_backorders=no "_qs + inviati + u"_download_expiry=-1 _download_limit=-1 _downloadable=no _edit_last=1 _low_stock_amount=2 _manage_stock=yes "
        "_price=9.9000 _product_version=6.2.1 _regular_price=12.5000 "_qs + sconto + u"_sku=A1 "_qs +
            u"_sold_individually=no _stock=3 _stock_status=instock _tax_class=iva-10 _tax_status=taxable _thumbnail_id="_qs + allegato +
            u" _virtual=no _wc_average_rating=0 _wc_review_count=0 _weight=1.5 total_sales=0|"_qs + immagine + u"Maglia Blu.jpg"_qs,
        u"2|product|Tazza d'autore|tazza-dautore||0|-|simple|-|-|-|T'1/4.0000/4.0000/0/7/instock/iva-0|"
        "_backorders=no _brenvolt_saldi= _download_expiry=-1 _download_limit=-1 _downloadable=no _edit_last=1 _manage_stock=yes _price=4.0000 "
        "_product_version=6.2.1 _regular_price=4.0000 _sku=T'1 "_qs + costanti.arg(u"_stock=7 "_qs, u"iva-0"_qs) + u"total_sales=0|-"_qs,
        u"11|product|Maglia 1|maglia-1||0|-|variable|Maglieria|L,M,S|Blu Notte,Rosso|M1/20.0000/21.0000/0/instock/iva-22|"
        "_backorders=no _download_expiry=-1 _download_limit=-1 _downloadable=no _edit_last=1 _manage_stock=no _price=20.0000 "
        "_price=21.0000 _product_version=6.2.1 _sku=M1 "_qs + costanti.arg(QString(), u"iva-22"_qs) + u"total_sales=0|-"_qs,
        u"11|product_variation|Maglia 1 - Rosso - S|maglia-1-1|Colore: Rosso Taglia: S|1|11|variable|Maglieria|L,M,S|Blu Notte,Rosso|"
        "811/20.0000/20.0000/0/1/instock/parent|"_qs + varianti + u"_price=20.0000 _product_version=6.2.1 _regular_price=20.0000 "
        "_sku=811 "_qs + costanti.arg(u"_stock=1 "_qs, u"parent"_qs) + u"attribute_pa_colore=rosso attribute_pa_taglia=s total_sales=0|-"_qs,
        u"12|product_variation|Maglia 2 - Rosso - M|maglia-2-2|Colore: Rosso Taglia: M|2|11|variable|Maglieria|L,M,S|Blu Notte,Rosso|"
        "812/20.0000/20.0000/0/2/instock/parent|"_qs + varianti + u"_price=20.0000 _product_version=6.2.1 _regular_price=20.0000 "
        "_sku=812 "_qs + costanti.arg(u"_stock=2 "_qs, u"parent"_qs) + u"attribute_pa_colore=rosso attribute_pa_taglia=m total_sales=0|-"_qs,
        u"13|product_variation|Maglia 3 - Blu Notte - L|maglia-3-3|Colore: Blu Notte Taglia: L|3|11|variable|Maglieria|L,M,S|"
        "Blu Notte,Rosso|813/21.0000/21.0000/0/4/instock/parent|"_qs + varianti + u"_price=21.0000 _product_version=6.2.1 "
        "_regular_price=21.0000 _sku=813 "_qs + costanti.arg(u"_stock=4 "_qs, u"parent"_qs) +
            u"attribute_pa_colore=blu-notte attribute_pa_taglia=l total_sales=0|-"_qs,
    };
    EXPECT_EQ(unite(catalogo()), unite(attesi));

    // The running promotion and the next one carry their own days; one switched off or ended does not.
    EXPECT_EQ(righe(QStringLiteral("select group_concat(meta_value order by meta_id) from wp_postmeta m join wp_posts p on "
                                   "p.ID = m.post_id where p.Brenvolt_id = 1 and p.post_type = 'product' and meta_key like "
                                   "'\\_sale\\_price\\_dates%'")),
              QStringList{date.join(QLatin1Char(','))});
    // The dates WordPress keeps in UTC are UTC.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where Brenvolt_id > 0 and "
                                   "abs(timestampdiff(minute, post_date_gmt, utc_timestamp())) > 2")),
              QStringList{u"0"_qs});

    // The picture's attachment: its path below the uploads folder and metadata PHP can read.
    const QStringList allegati = righe(QStringLiteral(
        "select a.post_title, a.post_name, a.post_mime_type, a.post_status, f.meta_value, d.meta_value from wp_posts a "
        "join wp_postmeta f on f.post_id = a.ID and f.meta_key = '_wp_attached_file' "
        "join wp_postmeta d on d.post_id = a.ID and d.meta_key = '_wp_attachment_metadata' "
        "where a.post_type = 'attachment' and a.Brenvolt_id = 1"));
    ASSERT_EQ(allegati.size(), 1);
    const QStringList campi = allegati.first().split(QLatin1Char('|'));
    const QString relativo = oggi.toString(u"yyyy/MM/"_qs) + u"Maglia Blu.jpg"_qs;
    EXPECT_EQ(campi.mid(0, 5), (QStringList{u"MagliaBlu"_qs, u"magliablu"_qs, u"image/jpeg"_qs, u"inherit"_qs, relativo}));
    const QVariantMap metadati = Deserializza(campi.value(5)).tutto().toMap();
    EXPECT_EQ(metadati.value(u"file"_qs).toString(), relativo);
    EXPECT_EQ(metadati.value(u"width"_qs).toLongLong(), 800);
    const QVariantMap misure = metadati.value(u"sizes"_qs).toMap();
    EXPECT_EQ(misure.size(), 9);
    EXPECT_EQ(misure.value(u"woocommerce_thumbnail"_qs).toMap().value(u"file"_qs).toString(), u"Maglia Blu-324x324.jpg"_qs);
    // A missing entry would give an invalid QVariant, which differs from false; toBool would have
    // hidden that.
    EXPECT_EQ(misure.value(u"woocommerce_thumbnail"_qs).toMap().value(u"uncropped"_qs), QVariant(false));

    // The shop's admin refuses a SKU twice.
    EXPECT_EQ(righe(QStringLiteral("select count(*) - count(distinct meta_value) from wp_postmeta where meta_key = '_sku'")),
              QStringList{u"0"_qs});

    // Again, the registries too: every row is found and kept, none is added; nothing of an
    // unchanged product is written again.
    const QStringList prima = conteggi();
    // Posts get an old modification date, so that one written again with a current date would
    // stand out after the second transfer.
    ASSERT_TRUE(server.admin(QStringLiteral("update wp_posts set post_modified = '2001-01-01'"), QStringLiteral("wc")));
    // The sum of the row ids is taken beside the count: deleting a row and inserting it again
    // leaves the count as it was but gives a new id and so another sum.
    const QStringList meta = righe(QStringLiteral("select sum(meta_id), count(*) from wp_postmeta"));
    trasferisci(true);
    EXPECT_EQ(unite(conteggi()), unite(prima));
    EXPECT_EQ(unite(catalogo()), unite(attesi));
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where post_modified <> '2001-01-01'")), QStringList{u"0"_qs});
    EXPECT_EQ(righe(QStringLiteral("select sum(meta_id), count(*) from wp_postmeta")), meta);
}

// With sizes and colours switched off, each article is a product by itself. The code M1 can serve
// as a SKU only once: article 11 takes it, and 12 and 13 fall back to their barcodes 812 and 813.
// The second transfer has to give each product the same SKU again and not treat its own as taken.
TEST_F(TrasferimentoWcTest, WithoutSizesAndColoursEachProductHasItsOwnSkuAndItsCategoryCountsIt)
{
    db.conn().exec(QStringLiteral("update Opzioni set GestioneTaglieColori = 0"));
    trasferisci(true);
    // The shop's admin and its look-ups by SKU tell the four articles of code M1 apart.
    const QString sku = u"select p.Brenvolt_id, m.meta_value, l.sku from wp_posts p join wp_postmeta m on m.post_id = p.ID "
                        "and m.meta_key = '_sku' join wp_wc_product_meta_lookup l on l.product_id = p.ID "
                        "where p.post_type = 'product' order by 1"_qs;
    const QStringList attesi = {u"1|A1|A1"_qs, u"2|T'1|T'1"_qs, u"11|M1|M1"_qs, u"12|812|812"_qs, u"13|813|813"_qs};
    EXPECT_EQ(righe(sku), attesi);
    // Maglieria, without a picture, has no attachment and counts its four products.
    EXPECT_EQ(righe(u"select x.count, (select count(*) from wp_posts a where a.post_type = 'attachment' and a.guid = '') "
                    "from wp_terms t join wp_term_taxonomy x on x.term_id = t.term_id and x.taxonomy = 'product_cat' "
                    "where t.Brenvolt_id = 5"_qs),
              QStringList{u"4|0"_qs});
    trasferisci(false);
    EXPECT_EQ(righe(sku), attesi);
}

TEST_F(TrasferimentoWcTest, AnArticleChangedInTheArchiveIsUpdatedInPlaceAndTheShopsOwnTermsStay)
{
    trasferisci(true);
    // The shop adds a tag to the product and takes the terms away from a variation.
    ASSERT_TRUE(server.admin(QStringLiteral(
                                 "insert into wp_terms (term_id, name, slug) values (90, 'saldi', 'saldi');"
                                 "insert into wp_term_taxonomy (term_taxonomy_id, term_id, taxonomy, description) values "
                                 "(190, 90, 'product_tag', '');"
                                 "insert into wp_term_relationships (object_id, term_taxonomy_id) select ID, 190 from wp_posts "
                                 "where Brenvolt_id = 1 and post_type = 'product'"),
                             QStringLiteral("wc")));
    // Counted after the tag is added and before the terms of article 12 are removed, so the
    // transfer has to restore those relations to reach the same number.
    const QStringList prima = conteggi();
    ASSERT_TRUE(server.admin(QStringLiteral(
                                 "delete r from wp_term_relationships r join wp_posts p on p.ID = r.object_id "
                                 "where p.Brenvolt_id = 12"),
                             QStringLiteral("wc")));
    // Turning the promotions off takes back the sales already sent. Two sales with three rows
    // each, price, start and end, make the 6 meta rows fewer expected below; the record itself
    // remains as a row with an empty value.
    db.conn().execScript(QStringLiteral("update prezziar set Giacenza = 9, PrezzoCompleto = 15, Descrizione = 'Cappello nuovo' "
                                        "where Id = 1; update Opzioni set Promozioni = 0"));
    trasferisci(false);
    // In place, nothing added; the promotions off, the two sales this program sent go, and its record
    // says it sent none.
    QStringList attesi = prima;
    attesi[1] = u"wp_postmeta=%1"_qs.arg(prima[1].section(u'=', 1).toInt() - 6);
    EXPECT_EQ(unite(conteggi()), unite(attesi));
    EXPECT_EQ(unite(righe(QStringLiteral("select p.post_title, p.post_name, l.stock_quantity, l.min_price, l.onsale, "
                                   "(select group_concat(meta_value order by meta_key, meta_id) from wp_postmeta where post_id = p.ID "
                                   " and meta_key in ('_stock', '_price', '_sale_price')), "
                                   "(select group_concat(term_taxonomy_id order by term_taxonomy_id) from wp_term_relationships "
                                   " where object_id = p.ID) from wp_posts p join wp_wc_product_meta_lookup l on l.product_id = p.ID "
                                   "where p.Brenvolt_id = 1"))),
              unite(QStringList{u"Cappello nuovo|cappello-nuovo|9|15.0000|0|15.0000,9|2,"_qs +
                          righe(QStringLiteral("select term_taxonomy_id from wp_term_taxonomy where taxonomy = 'product_cat' "
                                               "and Brenvolt_id = 5")).value(0) + u",190"_qs}));
    // Seven relations come back: the product type, the category, three sizes and two colours, the
    // terms that the first test lists for a variation.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_term_relationships r join wp_posts p on p.ID = r.object_id "
                                   "where p.Brenvolt_id = 12")),
              QStringList{u"7"_qs});
}

// Another workstation changes the archive after this one opened its list, just before the transfer:
// the shop gets the articles as they are when it starts, a code's new article a variation of its own.
TEST_F(TrasferimentoWcTest, AnotherWorkstationsChangeJustBeforeTheTransferReachesTheShop)
{
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        db.conn().execScript(QStringLiteral(
            "update prezziar set PrezzoCompleto = 15 where Id = 1;"
            "insert into prezziar (Id, Codice, Barre, Descrizione, categoria_id, categoria, Taglia, Colore, PrezzoCompleto, "
            "AliquotaIva, Iva_Id, Giacenza, DaAggiornareWeb, annullato) values "
            "(15, 'M1', '815', 'Maglia 5', 5, 'Maglieria', 'S', 'Blu Notte', 21, 22, 1, 5, 1, 0)"));
        dialoghi.expectMessage(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Prima di aggiornare gli articoli selezionati si vogliono aggiornare le categorie"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Aggiornamento effettuato con successo, prego proseguire con il trasferimento"));
    });
    EXPECT_TRUE(dialoghi.done());
    // The parent shows NULL because it has no regular price of its own. Article 15 appears under
    // the same parent with its 21, and article 1 has the new 15, not the 12.5 that stood in the
    // archive when the program started.
    EXPECT_EQ(unite(righe(QStringLiteral("select p.Brenvolt_id, p.post_type, ifnull(g.Brenvolt_id, '-'), "
                                         "(select group_concat(meta_value) from wp_postmeta where post_id = p.ID and meta_key = '_regular_price') "
                                         "from wp_posts p left join wp_posts g on g.ID = p.post_parent and p.post_parent > 0 "
                                         "where p.post_type in ('product', 'product_variation') order by p.Brenvolt_id, p.post_type"))),
              unite({u"1|product|-|15.0000"_qs, u"2|product|-|4.0000"_qs, u"11|product|-|NULL"_qs, u"11|product_variation|11|20.0000"_qs,
                     u"12|product_variation|11|20.0000"_qs, u"13|product_variation|11|21.0000"_qs,
                     u"15|product_variation|11|21.0000"_qs}));
}

// A variable product as the shop's product page reads it: the attributes of "_product_attributes",
// each offering the terms the product is related to that a variation names by its slug.
TEST_F(TrasferimentoWcTest, AVariableProductOffersItsVariationsForChoiceByTheTermsTheyName)
{
    // A code in sizes only.
    db.conn().exec(QStringLiteral(
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, PrezzoCompleto, AliquotaIva, Iva_Id, Giacenza, "
        "DaAggiornareWeb, annullato) values (21, 'P1', '821', 'Pantalone 1', 'S', '', 30, 22, 1, 1, 1, 0), "
        "(22, 'P1', '822', 'Pantalone 2', 'M', '', 30, 22, 1, 1, 1, 0), (23, 'P1', '823', 'Pantalone 3', 'L', '', 30, 22, 1, 1, 1, 0)"));
    // The attributes of the product of the article: by taxonomy, "name value position is_visible
    // is_variation is_taxonomy"; every post holds one row of them at most.
    auto attributi = [this](int articolo) {
        // The qualification is needed: the new variable has the name of the method and already
        // hides it in its own initialiser.
        const QStringList righe = this->righe(QStringLiteral(
            "select m.meta_value from wp_postmeta m join wp_posts p on p.ID = m.post_id where p.post_type = 'product' "
            "and p.Brenvolt_id = %1 and m.meta_key = '_product_attributes'").arg(articolo));
        EXPECT_EQ(righe.size(), 1) << articolo;
        const QVariant v = Deserializza(righe.value(0)).tutto();
        EXPECT_TRUE(v.isValid()) << qPrintable(righe.value(0));
        QStringList voci;
        const QVariantMap m = v.toMap();
        // The map runs in the order of its keys, so pa_colore comes before pa_taglia whatever the
        // order in the stored text; the shop's own order is in the position field. Exactly six
        // fields are required, and a missing one shows as a question mark.
        for (auto i = m.cbegin(); i != m.cend(); ++i) {
            const QVariantMap a = i->toMap();
            QStringList campi = {i.key() + QLatin1Char(':')};
            for (const char* k : {"name", "value", "position", "is_visible", "is_variation", "is_taxonomy"})
                campi << (a.contains(QLatin1String(k)) ? a.value(QLatin1String(k)).toString() : u"?"_qs);
            EXPECT_EQ(a.size(), 6) << qPrintable(i.key());
            voci << campi.join(QLatin1Char(' '));
        }
        return voci;
    };
    // The product's terms of the attribute taxonomies, as "taxonomy:slug".
    auto termini = [this](int articolo) {
        return unite(righe(QStringLiteral(
            "select group_concat(concat(x.taxonomy, ':', t.slug) order by x.taxonomy, t.slug) from wp_term_relationships r "
            "join wp_term_taxonomy x on x.term_taxonomy_id = r.term_taxonomy_id join wp_terms t on t.term_id = x.term_id "
            "join wp_posts p on p.ID = r.object_id where p.post_type = 'product' and p.Brenvolt_id = %1 and x.taxonomy like 'pa\\_%%'")
                               .arg(articolo)));
    };
    // The two blanks in a row stand for an empty value field. The place left open is the position,
    // 0 for the first attribute and 1 for the second, so sizes move from 0 to 1 when the product
    // also has colours.
    const QString colore = u"pa_colore: pa_colore  %1 1 1 1"_qs, taglia = u"pa_taglia: pa_taglia  %1 1 1 1"_qs;

    trasferisci(true);
    EXPECT_EQ(unite(attributi(11)), unite(QStringList{colore.arg(0), taglia.arg(1)}));
    EXPECT_EQ(termini(11), "pa_colore:blu-notte,pa_colore:rosso,pa_taglia:l,pa_taglia:m,pa_taglia:s");
    EXPECT_EQ(unite(attributi(21)), unite(QStringList{taglia.arg(0)}));
    EXPECT_EQ(termini(21), "pa_taglia:l,pa_taglia:m,pa_taglia:s");
    // A simple product has none.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_postmeta where meta_key = '_product_attributes'")), QStringList{u"2"_qs});
    // Each variation's value is the slug of a term of its attribute that its product offers.
    const QString offerti = QStringLiteral(
                  "select count(*), sum(exists (select 1 from wp_term_relationships r join wp_term_taxonomy x on "
                  "x.term_taxonomy_id = r.term_taxonomy_id join wp_terms t on t.term_id = x.term_id where r.object_id = v.post_parent "
                  "and x.taxonomy = substring(m.meta_key, 11) and t.slug = m.meta_value)) from wp_postmeta m join wp_posts v on "
                  "v.ID = m.post_id where v.post_type = 'product_variation' and m.meta_key like 'attribute\\_pa\\_%'");
    // attribute_ has ten characters, so the substring from the eleventh is the taxonomy, such as
    // pa_taglia. Nine rows are expected: colour and size for the three M1 variations, size alone
    // for the three of P1. The second number counts those whose slug belongs to a term related to
    // the parent, and must be equal.
    EXPECT_EQ(righe(offerti), QStringList{u"9|9"_qs});

    // The variations change their colours: the products' attributes follow, rewritten in place.
    db.conn().execScript(QStringLiteral("update prezziar set Colore = '' where Codice = 'M1'; "
                                        "update prezziar set Colore = 'Rosso' where Id = 22"));
    // M1 loses its three colour rows and one variation of P1 gains one, so the 9 rows become 7.
    // The registries are not needed again, since Rosso has been in the shop since the first
    // transfer.
    trasferisci(false);
    EXPECT_EQ(unite(attributi(11)), unite(QStringList{taglia.arg(0)}));
    EXPECT_EQ(termini(11), "pa_taglia:l,pa_taglia:m,pa_taglia:s");
    EXPECT_EQ(unite(attributi(21)), unite(QStringList{colore.arg(0), taglia.arg(1)}));
    EXPECT_EQ(termini(21), "pa_colore:rosso,pa_taglia:l,pa_taglia:m,pa_taglia:s");
    // A colour a variation no longer has is no longer asked for.
    EXPECT_EQ(righe(offerti), QStringList{u"7|7"_qs});
}

// An article with a standing discount, alone and as a size; a size in two rows (two barcodes); a row
// without size beside the sized ones; a size withdrawn: the product page finds for each size one
// variation, at the price the archive sells it at, and none for the withdrawn size. An unchanged run
// writes nothing.
TEST_F(TrasferimentoWcTest, EachSizeIsFoundOnceAtItsPriceAndAWithdrawnSizeNoLonger)
{
    // PrezzoCompleto already contains discount and VAT: for SC1, 40.9836 less 20 % is 32.7869, and
    // with 22 % VAT 40.00. The shop has to get this 40 and not take the discount off a second
    // time. Rows 41 and 42 are the same size at two prices, and row 44 shares the code but has no
    // size.
    db.conn().execScript(QStringLiteral(
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, Sconto, PrezzoCompleto, AliquotaIva, Iva_Id, "
        "Giacenza, categoria_id, categoria, DaAggiornareWeb, annullato) values "
        "(40, 'SC1', '840', 'Sciarpa', '', '', 40.9836, 20, 40, 22, 1, 3, 5, 'Maglieria', 1, 0),"
        "(41, 'V1', '841', 'Vestito', 'M', '', 32.7049, 0, 39.9, 22, 1, 2, 5, 'Maglieria', 1, 0),"
        "(42, 'V1', '842', 'Vestito', 'M', '', 36.8033, 0, 44.9, 22, 1, 3, 5, 'Maglieria', 1, 0),"
        "(43, 'V1', '843', 'Vestito', 'L', '', 56.3525, 20, 55, 22, 1, 1, 5, 'Maglieria', 1, 0),"
        "(44, 'V1', '844', 'Vestito senza taglia', '', '', 40.9016, 0, 49.9, 22, 1, 1, 5, 'Maglieria', 1, 0),"
        "(45, 'V1', '845', 'Vestito', 'S', '', 24.5902, 0, 30, 22, 1, 2, 5, 'Maglieria', 1, 0)"));
    // As the product page finds the variation of a size (the first published one whose size is that
    // one or any): its price and stock, "-" for none.
    auto vendita = [this] {
        // An empty size on a variation matches any choice, so the query accepts it beside the slug
        // asked for. A row transferred without its size could thus be sold in place of S, M or L,
        // which is why row 44 has to be refused.
        QStringList out;
        for (const char* taglia : {"s", "m", "l"})
            out << QLatin1String(taglia) + QLatin1Char(':') + righe(QStringLiteral(
                "select ifnull((select concat_ws(' ', pr.meta_value, st.meta_value) from wp_posts v "
                "left join wp_postmeta pr on pr.post_id = v.ID and pr.meta_key = '_price' "
                "left join wp_postmeta st on st.post_id = v.ID and st.meta_key = '_stock' "
                "where v.post_type = 'product_variation' and v.post_status = 'publish' "
                "and v.post_parent = (select post_id from wp_postmeta where meta_key = '_sku' and meta_value = 'V1') "
                "and ifnull((select meta_value from wp_postmeta where post_id = v.ID and meta_key = 'attribute_pa_taglia'), '') in ('', '%1') "
                "order by v.menu_order, v.ID limit 1), '-')").arg(QLatin1String(taglia))).value(0);
        out << righe(QStringLiteral("select concat('SC1:', meta_value) from wp_postmeta where meta_key = '_price' and post_id = "
                                    "(select post_id from wp_postmeta where meta_key = '_sku' and meta_value = 'SC1')"));
        return out;
    };
    // "Aggiorna Articoli" to its closing message, which it returns.
    auto trasferisciLeggendo = [this](bool anagrafiche) {
        // Only a part of the closing message is scripted, since notes about merged or refused rows
        // come with it; the caller looks for them in the returned text. If no message was shown
        // the text is empty, and the contains checks fail.
        ScriptedDialogs dialoghi;
        premiAggiorna(dialoghi, [&] {
            dialoghi.expectMessage(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati"), bv::mbYes);
            dialoghi.expectMessage(QStringLiteral("si vogliono aggiornare le categorie"), anagrafiche ? bv::mbYes : bv::mbNo);
            dialoghi.expectMessage(QStringLiteral("Aggiornamento effettuato"));
        });
        EXPECT_TRUE(dialoghi.done());
        return dialoghi.messages().empty() ? QString() : dialoghi.messages().back().text;
    };
    // Runs one more transfer on unchanged data and requires that no post has a new date, no count
    // differs and no meta row was deleted and inserted again. It is called after the first
    // transfer, after the withdrawal and after the return, because each of these states has to be
    // stable.
    auto senzaScritture = [&] {
        ASSERT_TRUE(server.admin(QStringLiteral("update wp_posts set post_modified = '2001-01-01'"), QStringLiteral("wc")));
        const QStringList prima = conteggi(), meta = righe(QStringLiteral("select sum(meta_id), count(*) from wp_postmeta"));
        trasferisciLeggendo(false);
        EXPECT_EQ(conteggi(), prima);
        EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where post_modified <> '2001-01-01'")), QStringList{u"0"_qs});
        EXPECT_EQ(righe(QStringLiteral("select sum(meta_id), count(*) from wp_postmeta")), meta);
    };

    const QString fine = trasferisciLeggendo(true);
    // Row 41 stands for the size: the variation gets 2 + 3 = 5 pieces and the 39.90 of the first
    // row, and the user is told of the merge.
    EXPECT_TRUE(fine.contains(u"V1 taglia M: 2 righe, nel negozio una sola scelta con la giacenza di tutte (5) e il prezzo della prima (39,90 €)"_qs))
        << qPrintable(fine);
    EXPECT_TRUE(fine.contains(u"Articolo V1 «Vestito senza taglia» (844) non trasferito: è senza taglia"_qs)) << qPrintable(fine);
    EXPECT_EQ(vendita(), (QStringList{u"s:30.0000 2"_qs, u"m:39.9000 5"_qs, u"l:55.0000 1"_qs, u"SC1:40.0000"_qs}));
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts v join wp_postmeta m on m.post_id = v.post_parent and m.meta_key = '_sku' "
                                   "and m.meta_value = 'V1' where v.post_type = 'product_variation'")),
              QStringList{u"3"_qs});
    senzaScritture();

    // S withdrawn: the page finds nothing for it; the other sizes stay as they are. Its variation is
    // disabled, with the sale the shop's owner set on it, and comes back with its row.
    const QString saldoS = u"select count(*) from wp_postmeta m join wp_posts v on v.ID = m.post_id and v.Brenvolt_id = 45 "
                           "where m.meta_key = '_sale_price' and m.meta_value = '25'"_qs;
    // The owner's sale is written straight into the shop and is not in the program's record, so
    // neither the withdrawal nor the return may remove it.
    ASSERT_TRUE(server.admin(u"insert into wp_postmeta (post_id, meta_key, meta_value) select ID, '_sale_price', '25' from wp_posts "
                             "where Brenvolt_id = 45 and post_type = 'product_variation'"_qs,
                             QStringLiteral("wc")));
    db.conn().exec(QStringLiteral("update prezziar set annullato = 1 where Id = 45"));
    EXPECT_TRUE(trasferisciLeggendo(false).contains(u"Varianti tolte dalla vendita nel negozio"_qs));
    EXPECT_EQ(vendita(), (QStringList{u"s:-"_qs, u"m:39.9000 5"_qs, u"l:55.0000 1"_qs, u"SC1:40.0000"_qs}));
    // The variation is made private and not deleted. The page query asks for published ones and
    // finds nothing for S, while the post keeps its meta rows until the archive's row returns.
    EXPECT_EQ(righe(QStringLiteral("select post_status from wp_posts where Brenvolt_id = 45")), QStringList{u"private"_qs});
    EXPECT_EQ(righe(saldoS), QStringList{u"1"_qs});
    senzaScritture();
    db.conn().exec(QStringLiteral("update prezziar set annullato = 0 where Id = 45"));
    trasferisciLeggendo(false);
    EXPECT_EQ(righe(QStringLiteral("select post_status from wp_posts where Brenvolt_id = 45")), QStringList{u"publish"_qs});
    EXPECT_EQ(righe(saldoS), QStringList{u"1"_qs});
    EXPECT_NE(vendita().value(0), u"s:-"_qs);
    senzaScritture();
}

// A size in two rows (2 pieces at 39,90 and 3 at 44,90): the zero-stock button leaves it on sale
// while one of its rows has stock, and takes it off once none has. A promotion without an end is
// not sold, and named.
TEST_F(TrasferimentoWcTest, TheZeroStockButtonTakesOffASizeOnlyWhenNoneOfItsRowsHasStock)
{
    // Rows 41 and 42 become one variation with 2 + 3 pieces, marked with 41, so the shop has no
    // post for 42. Row 43 has a promotion at 45 whose end is null; the expected price of 55 shows
    // that it was not sent.
    db.conn().execScript(QStringLiteral(
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, Prezzo, PrezzoCompleto, AliquotaIva, Iva_Id, "
        "Giacenza, categoria_id, categoria, DaAggiornareWeb, annullato) values "
        "(41, 'V1', '841', 'Vestito', 'M', '', 32.7049, 39.9, 22, 1, 2, 5, 'Maglieria', 1, 0),"
        "(42, 'V1', '842', 'Vestito', 'M', '', 36.8033, 44.9, 22, 1, 3, 5, 'Maglieria', 1, 0),"
        "(43, 'V1', '843', 'Vestito', 'L', '', 45.082, 55, 22, 1, 1, 5, 'Maglieria', 1, 0);"
        "insert into Promozioni (Articolo_ID, DataInizio, DataFine, Attivo, PrezzoCompleto) values (43, '2020-01-01 00:00:00', null, 1, 45)"));
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("si vogliono aggiornare le categorie"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Aggiornamento effettuato"));
    });
    ASSERT_TRUE(dialoghi.done());
    const QString fine = dialoghi.messages().back().text;
    EXPECT_TRUE(fine.contains(u"V1 taglia M: 2 righe, nel negozio una sola scelta con la giacenza di tutte (5) e il prezzo della prima (39,90 €)"_qs))
        << qPrintable(fine);
    EXPECT_TRUE(fine.contains(u"Promozione di V1 «Vestito» taglia L non inviata: non ha una data di fine"_qs)) << qPrintable(fine);
    // Each size's variation as the product page and the cart sell it: price, stock, status.
    const QString vendita = QStringLiteral(
        "select v.Brenvolt_id, (select meta_value from wp_postmeta where post_id = v.ID and meta_key = '_price'), "
        "(select meta_value from wp_postmeta where post_id = v.ID and meta_key = '_stock'), "
        "(select meta_value from wp_postmeta where post_id = v.ID and meta_key = '_stock_status') "
        "from wp_posts v where v.post_type = 'product_variation' and v.post_parent = "
        "(select post_id from wp_postmeta where meta_key = '_sku' and meta_value = 'V1') order by 1");
    EXPECT_EQ(righe(vendita), (QStringList{u"41|39.9000|5|instock"_qs, u"43|55.0000|1|instock"_qs}));

    // The first row of M and the row of L sold out.
    const auto disattiva = [&] {
        // Presses the zero-stock button in a transfer window opened anew, with a script of its own
        // for each call. No articles are transferred in between, so what changes in the shop comes
        // from the button alone.
        ScriptedDialogs d;
        d.expectModal([&](QDialog&) {
            QTest::mouseClick(Form2->BitBtn2, Qt::LeftButton);
            return 0;
        });
        d.expectMessage(QStringLiteral("Records con giacenza a zero disattivati con successo !"));
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
        EXPECT_TRUE(d.done());
    };
    // M now has 0 + 3 pieces in the archive. Its variation stays on sale because row 42 still has
    // some, and its _stock keeps the 5 of the transfer, since the button does not recount it. L
    // has a single row and goes to 0.
    db.conn().exec(QStringLiteral("update prezziar set Giacenza = 0 where Id in (41, 43)"));
    disattiva();
    EXPECT_EQ(righe(vendita), (QStringList{u"41|39.9000|5|instock"_qs, u"43|55.0000|0|outofstock"_qs}));
    // Its other row sold out too: M goes, and the product with it.
    db.conn().exec(QStringLiteral("update prezziar set Giacenza = 0 where Id = 42"));
    disattiva();
    EXPECT_EQ(righe(vendita), (QStringList{u"41|39.9000|0|outofstock"_qs, u"43|55.0000|0|outofstock"_qs}));
    EXPECT_EQ(righe(QStringLiteral("select meta_value from wp_postmeta where meta_key = '_stock_status' and post_id = "
                                   "(select post_id from wp_postmeta where meta_key = '_sku' and meta_value = 'V1')")),
              QStringList{u"outofstock"_qs});
}

// A shop of earlier transfers, where the code's first article was the variable product itself:
// that product becomes the parent, the article gets its own variation beside its siblings.
TEST_F(TrasferimentoWcTest, AFirstArticleThatWasTheProductGetsAVariationOfItsOwn)
{
    // The older state is made from a new one: a normal transfer, then variation 11 is deleted
    // together with its meta, term and lookup rows in one statement. The left joins let the delete
    // work also where a row of one kind is missing. What remains is parent 11 with variations 12
    // and 13.
    trasferisci(true);
    const QString padre = righe(QStringLiteral("select ID from wp_posts where post_type = 'product' and Brenvolt_id = 11")).value(0);
    ASSERT_TRUE(server.admin(QStringLiteral("delete p, m, r, l from wp_posts p left join wp_postmeta m on m.post_id = p.ID "
                                            "left join wp_term_relationships r on r.object_id = p.ID "
                                            "left join wp_wc_product_meta_lookup l on l.product_id = p.ID "
                                            "where p.post_type = 'product_variation' and p.Brenvolt_id = 11"),
                             QStringLiteral("wc")));
    const QString variazioni = QStringLiteral("select v.Brenvolt_id from wp_posts v where v.post_type = 'product_variation' and "
                                              "v.post_parent = %1 order by v.Brenvolt_id").arg(padre);
    // The query holds the old parent's ID, so the three variations must hang from that very
    // product. The count of products, still three, shows that no second parent was made, and one
    // more run must add nothing.
    trasferisci(false);
    EXPECT_EQ(righe(variazioni), (QStringList{u"11"_qs, u"12"_qs, u"13"_qs}));
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where post_type = 'product'")), QStringList{u"3"_qs});
    const QStringList prima = conteggi();
    trasferisci(false);
    EXPECT_EQ(unite(conteggi()), unite(prima));
    EXPECT_EQ(righe(variazioni), (QStringList{u"11"_qs, u"12"_qs, u"13"_qs}));
}

// What the shop's front office resolves: a page by the slug WordPress makes of its name, a size
// posted to the add-to-cart by the slug WordPress makes of the posted text.
TEST_F(TrasferimentoWcTest, SlugsAreWordPresssOwnUniqueAndASizeIsFoundByItsSanitisedName)
{
    // Article 3 has the name of article 2 under another code, so both want tazza-dautore and the
    // later one gets -2. The size of article 31, Tg. 42, has a dot and a space, neither of which
    // may stay in the slug.
    db.conn().execScript(QStringLiteral(
        "insert into Taglie (id, Descrizione) values (4, 'Tg. 42');"
        "insert into prezziar (Id, Codice, Barre, Descrizione, DescrizioneDettagliata, Immagine, categoria_id, categoria, Taglia, Colore, "
        "PrezzoCompleto, AliquotaIva, Iva_Id, Giacenza, Peso, QuaMinima, DaAggiornareWeb, annullato) values "
        "(3, 'T2', '803', 'Tazza d''autore', '', '', 0, '', '', '', 5, 22, 1, 2, 0, 0, 1, 0),"
        "(31, 'P2', '831', 'Perché no?', '', '', 0, '', 'Tg. 42', 'Rosso', 30, 22, 1, 1, 0, 0, 1, 0),"
        "(32, 'P2', '832', 'Perché no?', '', '', 0, '', 'S', 'Rosso', 30, 22, 1, 1, 0, 0, 1, 0)"));
    trasferisci(true);
    EXPECT_EQ(righe(QStringLiteral("select post_name from wp_posts where post_type = 'product' and Brenvolt_id in (2, 3, 31) "
                                   "order by Brenvolt_id")),
              (QStringList{u"tazza-dautore"_qs, u"tazza-dautore-2"_qs, u"perche-no"_qs}));
    // "Tg. 42" posted by the product page arrives as "tg-42": the term and the variation have it.
    EXPECT_EQ(righe(QStringLiteral("select t.slug from wp_terms t join wp_term_taxonomy x on x.term_id = t.term_id "
                                   "where x.taxonomy = 'pa_taglia' and t.name = 'Tg. 42'")),
              QStringList{u"tg-42"_qs});
    // The variation stores the slug and not the name: the shop compares the posted value with this
    // row, and Tg. 42 as such would not match tg-42.
    EXPECT_EQ(righe(QStringLiteral("select m.meta_value from wp_postmeta m join wp_posts v on v.ID = m.post_id where v.Brenvolt_id = 31 "
                                   "and v.post_type = 'product_variation' and m.meta_key = 'attribute_pa_taglia'")),
              QStringList{u"tg-42"_qs});
}

TEST_F(TrasferimentoWcTest, AShopWithoutTheLookupTablesTakesTheTransferAndALongVariantDescriptionArrives)
{
    senzaTabelleFacoltative();
    // Seven characters and 220 make 227, the length expected for the product's title. The
    // variation adds 12 for its colour and size, three for each separator, five for Rosso and one
    // for S, and reaches 239. Both slugs stop at 200, and the three variations still get distinct
    // ones although they share the description.
    const QString lunga = u"Maglia "_qs + QString(220, QLatin1Char('x'));
    db.conn().exec(QStringLiteral("update prezziar set Descrizione = ? where Codice = 'M1'"), {lunga});
    trasferisci(true);
    // The title whole, the name cut to its column.
    EXPECT_EQ(righe(QStringLiteral("select post_type, char_length(post_title), char_length(post_name) from wp_posts "
                                   "where Brenvolt_id = 11 and post_type like 'product%' order by post_type")),
              (QStringList{u"product|227|200"_qs, u"product_variation|239|200"_qs}));
    EXPECT_EQ(righe(QStringLiteral("select count(*), count(distinct post_name) from wp_posts where post_type = 'product_variation'")),
              QStringList{u"3|3"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_term_taxonomy where taxonomy = 'product_cat' and Brenvolt_id = 5")),
              QStringList{u"1"_qs});
}

TEST_F(TrasferimentoWcTest, AVariationAddedLaterShowsTheShopsCachesOfItsProductAreDropped)
{
    trasferisci(true);
    const QString padre =
        righe(QStringLiteral("select ID from wp_posts where post_type = 'product' and Brenvolt_id = 11")).value(0);
    // Cached entries are planted under the parent's ID, together with one for the whole shop and
    // one unrelated to products. The transfer has to delete the first three and leave
    // _transient_altro, so it may not clear by the common prefix alone. A list of children kept
    // from before would hide the new variation from the page.
    ASSERT_TRUE(server.admin(QStringLiteral("insert into wp_options (option_name, option_value, autoload) values "
                                            "('_transient_wc_product_children_%1', 'a:0:{}', 'no'), "
                                            "('_transient_timeout_wc_var_prices_%1', '1', 'no'), "
                                            "('_transient_wc_products_onsale', 'a:0:{}', 'no'), ('_transient_altro', 'x', 'no')")
                                 .arg(padre),
                             QStringLiteral("wc")));
    db.conn().exec(QStringLiteral(
        "insert into prezziar (Id, Codice, Barre, Descrizione, Taglia, Colore, PrezzoCompleto, AliquotaIva, Iva_Id, Giacenza, "
        "categoria_id, categoria, DaAggiornareWeb, annullato) values (15, 'M1', '815', 'Maglia 5', 'S', 'Blu Notte', 19, 22, 1, 5, "
        "5, 'Maglieria', 1, 0)"));
    trasferisci(false);
    EXPECT_EQ(righe(QStringLiteral("select option_name from wp_options where option_name like '\\_transient\\_%'")),
              QStringList{u"_transient_altro"_qs});
    // Three variations from the first transfer and article 15 make four. The parent then has one
    // _price row for each different price, written in ascending order: 19, 20 and 21.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where post_type = 'product_variation' and post_parent = %1").arg(padre)),
              QStringList{u"4"_qs});
    // The parent's prices follow: the new one is its lowest.
    EXPECT_EQ(righe(QStringLiteral("select group_concat(meta_value order by meta_id) from wp_postmeta where post_id = %1 and "
                                   "meta_key = '_price'").arg(padre)),
              QStringList{u"19.0000,20.0000,21.0000"_qs});
}

TEST_F(TrasferimentoWcTest, AShopAddingVatToGrossPricesIsToldFirstAndEveryRateHasItsClassWithoutSizes)
{
    // Taxes are switched on while the setting for prices entered with tax is still untouched, so
    // the shop would add VAT to prices that already contain it. The warning is answered No, and
    // not a single post may exist afterwards.
    ASSERT_TRUE(server.admin(QStringLiteral("update wp_options set option_value = 'yes' where option_name = 'woocommerce_calc_taxes'"),
                             QStringLiteral("wc")));
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Attenzione: il negozio calcola le imposte su prezzi inseriti al netto dell'IVA"), bv::mbNo);
    });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts")), QStringList{u"0"_qs});

    // Prices with VAT, no sizes and colours: each product's class is one the shop has.
    ASSERT_TRUE(server.admin(QStringLiteral("update wp_options set option_value = 'yes' where option_name = "
                                            "'woocommerce_prices_include_tax'"),
                             QStringLiteral("wc")));
    db.conn().exec(QStringLiteral("update Opzioni set GestioneTaglieColori = 0"));
    trasferisci(true);
    // Five products, 11, 12 and 13 included, have one _tax_class row each; the second number
    // counts those whose slug exists among the shop's classes.
    EXPECT_EQ(righe(QStringLiteral("select count(*), sum(exists (select 1 from wp_wc_tax_rate_classes c where c.slug = m.meta_value)) "
                                   "from wp_postmeta m where m.meta_key = '_tax_class'")),
              QStringList{u"5|5"_qs});
}

TEST_F(TrasferimentoWcTest, ARefusedStatementEndsTheTransferLeavingNothingOfItsArticle)
{
    // The missing column makes the statement for the lookup row fail. Posts, meta rows and
    // relations must be back at their starting counts, so an article has to be written as one
    // unit.
    ASSERT_TRUE(server.admin(QStringLiteral("alter table wp_wc_product_meta_lookup drop column tax_class"), QStringLiteral("wc")));
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Prima di aggiornare"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Query wc_product_meta_lookup 1 per articolo fallita; Errore:Unknown column"));
    });
    EXPECT_TRUE(dialoghi.done());
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts")), QStringList{u"0"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_postmeta")), QStringList{u"0"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_term_relationships where object_id > 10")), QStringList{u"0"_qs});
}

// The shop refuses one product's rows (a plugin's trigger, a lock held too long): the products before it
// are whole in the shop, the refused one and those after it are named and absent.
TEST_F(TrasferimentoWcTest, AProductTheShopRefusesIsNamedWithTheArticlesAfterItAndNothingOfItStays)
{
    // Only the parent product carries the bare code M1 as its SKU; the variations have their
    // barcodes. The trigger therefore stops the transfer in the middle of one product, when the
    // cap is already complete.
    ASSERT_TRUE(server.admin(QStringLiteral("create trigger rifiuta before insert on wp_postmeta for each row "
                                            "if new.meta_key = '_sku' and new.meta_value = 'M1' then "
                                            "signal sqlstate '45000' set message_text = 'rifiutato dal negozio'; end if"),
                             QStringLiteral("wc")));
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Prima di aggiornare"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("rifiutato dal negozio"));
    });
    ASSERT_TRUE(dialoghi.done());
    // The list goes by description: the sweater's parent is refused, the mug comes after it.
    EXPECT_EQ(dialoghi.messages().back().text.toStdString(),
              "Articolo M1 «Maglia 3» non trasferito.\nQuery postmeta per articolo fallita; Errore:rifiutato dal negozio\n"
              "Non trasferiti neanche gli articoli successivi (3): M1 «Maglia 1», M1 «Maglia 2», T'1 «Tazza d'autore».");
    EXPECT_EQ(dialoghi.messages().back().icon, bv::MsgIcon::Error);
    // Attachments are left out because they carry article markers too. The only marker found is 1,
    // so neither the parent nor a variation of M1 stayed.
    EXPECT_EQ(righe(QStringLiteral("select distinct Brenvolt_id from wp_posts where post_type <> 'attachment' order by 1")),
              QStringList{u"1"_qs});
    // The cap whole: its meta rows, its picture, its terms and its lookup row; the category counts it.
    const QString cappello = righe(QStringLiteral("select ID from wp_posts where post_type = 'product'")).value(0);
    // The 29 meta rows are the 25 that the catalogue test lists for the cap and the 4 sale days it
    // leaves out. The 2 relations are the product type and the category, and the category's count
    // of 1 does not include the refused articles.
    EXPECT_EQ(righe(QStringLiteral("select (select count(*) from wp_postmeta where post_id = %1), "
                                   "(select count(*) from wp_posts where post_type = 'attachment' and post_parent = %1), "
                                   "(select count(*) from wp_term_relationships where object_id = %1), "
                                   "(select count(*) from wp_wc_product_meta_lookup), "
                                   "(select count from wp_term_taxonomy where taxonomy = 'product_cat' and Brenvolt_id = 5)")
                        .arg(cappello)),
              QStringList{u"29|1|2|1|1"_qs});
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_postmeta where post_id not in (select ID from wp_posts)")),
              QStringList{u"0"_qs});
}

// A category, a size or a colour made at another workstation just before a transfer whose registries
// are answered No: the article that names it is refused and named with what to do, never published
// out of every category nor as a variation no customer can choose; the articles before it arrive.
struct RegistroMancante {
    const char* nome;
    const char* archivio;  // what the other workstation adds
    qint64 articolo;       // the article refused
    const char* messaggio;
};
// GoogleTest finds this by argument type and prints the name in its messages instead of the bytes
// of the structure.
void PrintTo(const RegistroMancante& caso, std::ostream* os) { *os << caso.nome; }

class RegistroMancanteWcTest : public TrasferimentoWcTest, public ::testing::WithParamInterface<RegistroMancante> {};

TEST_P(RegistroMancanteWcTest, TheArticleIsRefusedAndNamedWithWhatToDo)
{
    const RegistroMancante& caso = GetParam();
    // The first transfer brings the registries as they are now. What the case adds to the archive
    // later is therefore unknown to the shop, and the No in the second transfer keeps it so.
    trasferisci(true);
    const QString termini = QStringLiteral("select group_concat(r.term_taxonomy_id order by r.term_taxonomy_id) from wp_term_relationships r "
                                           "join wp_posts p on p.ID = r.object_id where p.Brenvolt_id = 11 and p.post_type = 'product'");
    const QStringList prima = righe(termini);
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        // The price change of article 1 is added to each case to show that an article before the
        // refused one is transferred. The texts of the cases end without a semicolon, hence the
        // one in front.
        db.conn().execScript(QString::fromUtf8(caso.archivio) + u";update prezziar set PrezzoCompleto = 15 where Id = 1"_qs);
        dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Prima di aggiornare"), bv::mbNo);
        dialoghi.expectMessage(QStringLiteral("non è nel negozio"));
    });
    ASSERT_TRUE(dialoghi.done());
    EXPECT_EQ(dialoghi.messages().back().text.toStdString(), caso.messaggio);
    // No post may carry the refused article's marker, and the terms of the parent must be
    // unchanged as well: a half-finished variation could have widened the choice that its product
    // offers.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where Brenvolt_id = %1").arg(caso.articolo)), QStringList{u"0"_qs});
    // The sweater offers what it offered; the cap, before the refusal, has its new price.
    EXPECT_EQ(righe(termini), prima);
    EXPECT_EQ(righe(QStringLiteral("select m.meta_value from wp_postmeta m join wp_posts p on p.ID = m.post_id "
                                   "where p.Brenvolt_id = 1 and p.post_type = 'product' and m.meta_key = '_regular_price'")),
              QStringList{u"15.0000"_qs});
}

// Zaino comes last in the transfer, so its message lists nothing after it. Maglia 5 is met before
// the others of M1, so its refusal also stops the three older articles of the code and the mug,
// the 4 in the message.
const RegistroMancante kRegistriMancanti[] = {
    {"Categoria",
     "insert into PrezziarCategorie (Id, Descrizione, parent_id, DaAggiornareWeb) values (6, 'Novità', 0, 1);"
     "insert into prezziar (Id, Codice, Barre, Descrizione, categoria_id, categoria, Taglia, Colore, PrezzoCompleto, AliquotaIva, "
     "Iva_Id, Giacenza, DaAggiornareWeb, annullato) values (3, 'N1', '803', 'Zaino', 6, 'Novità', '', '', 9, 22, 1, 2, 1, 0)",
     3,
     "Articolo N1 «Zaino» non trasferito.\nLa categoria «Novità» non è nel negozio: segnarla per il web e aggiornare le anagrafiche "
     "con gli articoli."},
    {"Taglia",
     "insert into Taglie (id, Descrizione) values (4, 'XXL');"
     "insert into prezziar (Id, Codice, Barre, Descrizione, categoria_id, categoria, Taglia, Colore, PrezzoCompleto, AliquotaIva, "
     "Iva_Id, Giacenza, DaAggiornareWeb, annullato) values (15, 'M1', '815', 'Maglia 5', 5, 'Maglieria', 'XXL', 'Rosso', 21, 22, 1, 5, 1, 0)",
     15,
     "Articolo M1 «Maglia 5» non trasferito.\nLa taglia «XXL» non è nel negozio: aggiornare le anagrafiche con gli articoli.\n"
     "Non trasferiti neanche gli articoli successivi (4): M1 «Maglia 1», M1 «Maglia 2», M1 «Maglia 3», T'1 «Tazza d'autore»."},
    {"Colore",
     "insert into Colori (id, Descrizione) values (3, 'Verde');"
     "insert into prezziar (Id, Codice, Barre, Descrizione, categoria_id, categoria, Taglia, Colore, PrezzoCompleto, AliquotaIva, "
     "Iva_Id, Giacenza, DaAggiornareWeb, annullato) values (15, 'M1', '815', 'Maglia 5', 5, 'Maglieria', 'S', 'Verde', 21, 22, 1, 5, 1, 0)",
     15,
     "Articolo M1 «Maglia 5» non trasferito.\nIl colore «Verde» non è nel negozio: aggiornare le anagrafiche con gli articoli.\n"
     "Non trasferiti neanche gli articoli successivi (4): M1 «Maglia 1», M1 «Maglia 2», M1 «Maglia 3», T'1 «Tazza d'autore»."},
};

INSTANTIATE_TEST_SUITE_P(Anagrafiche, RegistroMancanteWcTest, ::testing::ValuesIn(kRegistriMancanti),
                         [](const ::testing::TestParamInfo<RegistroMancante>& i) { return std::string(i.param.nome); });

// "Annulla" during a long transfer: it stops between articles, and the count it gives is what the shop has.
TEST_F(TrasferimentoWcTest, AnnullaStopsBetweenArticlesAndSaysHowManyTheShopHas)
{
    // The recursive query makes 400 articles, numbered 1001 to 1400, each with a code of its own.
    // With sizes off each is a product, and with the five of the fixture that reach the shop a
    // full run would give 405.
    db.conn().execScript(QStringLiteral(
        "update Opzioni set GestioneTaglieColori = 0;"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
        "insert into prezziar (Id, Codice, Descrizione, categoria_id, PrezzoCompleto, AliquotaIva, Iva_Id, Giacenza, DaAggiornareWeb, "
        "annullato) select 1000 + i, 'B' || i, 'Borsa ' || i, 0, 10, 22, 1, 1, 1, 0 from n;"));
    // The receiver ties the connection to this test: when contesto is destroyed the lambda is
    // disconnected and cannot act in a later one.
    QObject contesto;
    // The click comes from inside the progress bar's own signal, when the first step is reported,
    // so it falls within the running transfer and needs no timer.
    QObject::connect(Form2->avanzamento->ProgressBar1, &QProgressBar::valueChanged, &contesto, [](int v) {
        if (v == 1) QTest::mouseClick(Form2->avanzamento->btnAnnulla, Qt::LeftButton);
    });
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] {
        dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Prima di aggiornare"), bv::mbYes);
        dialoghi.expectMessage(QStringLiteral("Trasferimento annullato: "));
    });
    ASSERT_TRUE(dialoghi.done());
    static const QRegularExpression conteggio(QStringLiteral("^Trasferimento annullato: (\\d+) articol[oi] trasferit[oi]\\.$"));
    const QRegularExpressionMatch m = conteggio.match(dialoghi.messages().back().text);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(dialoghi.messages().back().text);
    const int trasferiti = m.captured(1).toInt();
    EXPECT_GT(trasferiti, 0);
    // The exact number is left open, as it depends on how soon the transfer notices the request,
    // but the message and the table must agree on it.
    EXPECT_LT(trasferiti, 405);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts where post_type = 'product'")), QStringList{QString::number(trasferiti)});
    // Each product whole: its meta rows and its lookup row.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from wp_posts p where p.post_type = 'product' and (not exists (select 1 from "
                                   "wp_postmeta m where m.post_id = p.ID and m.meta_key = '_sku') or not exists (select 1 from "
                                   "wp_wc_product_meta_lookup l where l.product_id = p.ID))")),
              QStringList{u"0"_qs});
}

TEST_F(TrasferimentoWcTest, NoAtTheFirstQuestionTouchesNothing)
{
    ScriptedDialogs dialoghi;
    premiAggiorna(dialoghi, [&] { dialoghi.expectMessage(QStringLiteral("Sei sicuro"), bv::mbNo); });
    EXPECT_TRUE(dialoghi.done());
    // The marker columns are looked up in the server's schema: after a No, even the preparation of
    // the tables may not have happened.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from information_schema.columns where table_schema = 'wc' and "
                                   "column_name = 'Brenvolt_id'")),
              QStringList{u"0"_qs});
}

// Another workstation's "Aggiorna Articoli" (a program of its own on the same archive) while this
// one's transfer holds the shop's turn: it waits, writing nothing, and once the turn is let go it
// sends the articles, each product once.
TEST_F(TrasferimentoWcTest, ASecondWorkstationWaitsForTheFirstTransferToEnd)
{
    // This connection plays the first workstation. It is declared before turno, which uses it, and
    // so is destroyed after it; turno sits behind a pointer so that the turn can be let go in the
    // middle of the test.
    ConnessioneMySql prima;
    prima.setPrefissoTabelle(QStringLiteral("wp_"));
    ASSERT_TRUE(prima.apri(impostazioni())) << qPrintable(prima.ultimoErrore());
    auto turno = std::make_unique<TurnoTrasferimento>(prima, QStringLiteral("wc"), "woocommerce");
    QProcess seconda;
    seconda.setProcessChannelMode(QProcess::MergedChannels);
    seconda.start(QStringLiteral(BV_TRASFERISCI_WOOCOMMERCE_HELPER), {db.path(), server.host(), QString::number(server.port()),
                                                                      QStringLiteral("wc"), MariaDbServer::user(), MariaDbServer::password()});
    ASSERT_TRUE(seconda.waitForStarted(60000));
    // Its session asking for the turn, however late a busy machine starts it.
    const auto attende = [&] {
        // The wait is seen from the server's side, as a session whose current statement starts
        // with SELECT GET_LOCK. The query itself starts with SELECT count and so does not find
        // itself.
        return righe(QStringLiteral("SELECT count(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'SELECT GET_LOCK(%'"))
               != QStringList{u"0"_qs};
    };
    bool vista = false;
    // waitForFinished is both the pause between two looks and the check that the second program
    // has not ended early. After the break vista is false, and the assertion prints what that
    // program wrote; the limit keeps the loop finite.
    for (const QDeadlineTimer limite(180000); !(vista = attende()) && !limite.hasExpired();)
        if (seconda.waitForFinished(50)) break;
    ASSERT_TRUE(vista) << seconda.readAll().toStdString();
    EXPECT_FALSE(seconda.waitForFinished(200));
    const QString prodotti = QStringLiteral("SELECT m.meta_value FROM wp_posts p JOIN wp_postmeta m ON m.post_id = p.ID AND m.meta_key = '_sku' "
                                            "WHERE p.post_type = 'product' ORDER BY 1");
    EXPECT_EQ(righe(prodotti), QStringList());
    turno.reset();
    ASSERT_TRUE(seconda.waitForFinished(180000));
    EXPECT_EQ(seconda.exitCode(), 0) << seconda.readAll().toStdString();
    EXPECT_EQ(righe(prodotti), (QStringList{u"A1"_qs, u"M1"_qs, u"T'1"_qs}));
}

// The pictures' server beside the shop: the FTP settings name its uploads folder.
class UploadWcTest : public TrasferimentoWcTest {
protected:
    void SetUp() override
    {
        // The base class has already started the program, so the FTP settings are written to the
        // archive afterwards. Only the uploads folder is made here; the folders for year and month
        // have to come from the upload.
        TrasferimentoWcTest::SetUp();
        ASSERT_TRUE(ftp.running()) << qPrintable(ftp.error());
        QDir(ftp.root()).mkpath(QStringLiteral("wp-content/uploads"));
        db.conn().exec(QStringLiteral("update Opzioni set ftpHost = '127.0.0.1', ftpDirectory = '/wp-content/uploads', "
                                      "ftpUsername = ?, ftpPassword = ?, ftpPorta = ?"),
                       {FtpServer::user(), FtpServer::password(), ftp.port()});
    }
    // Through the wizard to the picture window, where "Upload Immagini" is pressed and answered Yes.
    // `senzaElenco`: the shop lacks the record of the files sent and may not make it, which is said once.
    void carica(bool senzaElenco = false) { EXPECT_TRUE(carica("Trasferimento effettuato con successo !", true, senzaElenco)); }
    // The same, the categories' pictures as `categorie` says, to the message `fine`.
    bool carica(const char* fine, bool categorie, bool senzaElenco = false)
    {
        // Two windows are nested: the forward button of the main window opens the transfer window,
        // whose own forward button opens the picture window. Each inner script is therefore
        // registered inside the outer one, before the click that needs it. The result is returned
        // and not asserted, so that a caller can name another closing message and judge the
        // outcome.
        ScriptedDialogs dialoghi;
        dialoghi.expectModal([&](QDialog&) {
            dialoghi.expectModal([&](QDialog&) {
                frmFtpUpload->FormActivate();
                dialoghi.expectMessage(QStringLiteral("Vuoi effettuare l'Upload delle immagini ?"), bv::mbYes);
                dialoghi.expectMessage(QStringLiteral("Vuoi effettuare l'Upload delle immagini delle Categorie ?"),
                                       categorie ? bv::mbYes : bv::mbNo);
                if (senzaElenco) dialoghi.expectMessage(QStringLiteral("i file di quelle sostituite restano sul server"));
                dialoghi.expectMessage(QString::fromUtf8(fine));
                QTest::mouseClick(frmFtpUpload->BitBtn1, Qt::LeftButton);
                return 0;
            });
            QTest::mouseClick(Form2->spdAvanti, Qt::LeftButton);
            return 0;
        });
        QTest::mouseClick(Form1->spdAvanti, Qt::LeftButton);
        return dialoghi.done();
    }
    // The cap's new picture, in the archive.
    void cambia(const QString& nome)
    {
        QImage foto(20, 20, QImage::Format_RGB32);
        foto.fill(Qt::red);
        ASSERT_TRUE(foto.save(cartella.filePath(nome), "JPG"));
        db.conn().exec(QStringLiteral("update prezziar set Immagine = ?, DaAggiornareWeb = 1 where Id = 1"), {cartella.filePath(nome)});
    }
    // A picture's file and its five copies.
    static QStringList conCopie(const QString& base)
    {
        // The order is the one a listing by name gives: the hyphen sorts before the dot, so the
        // copies precede the picture itself, and the lists of several pictures can be joined in
        // the order of their names.
        QStringList n;
        for (const char* s : {"-100x100", "-300x300", "-324x324", "-416x416", "-768x768", ""}) n << base + QLatin1String(s) + u".jpg"_qs;
        return n;
    }
    QDir mese() const { return QDir(ftp.root() + QStringLiteral("/wp-content/uploads/") + QDate::currentDate().toString(u"yyyy/MM"_qs)); }
    // The program started again, its shop user one with the data rights alone or the full one.
    void soloDati(bool si)
    {
        ASSERT_TRUE(UtenteSoloDati::crea(server, QStringLiteral("wc"))) << qPrintable(server.error());
        // The old program has to go before the new one is made: in a plain assignment the new one
        // would be constructed while the old is still there.
        programma.reset();
        programma = std::make_unique<ProgrammaWc>(db, server, si ? std::pair{UtenteSoloDati::nome(), UtenteSoloDati::password()}
                                                               : std::pair<QString, QString>{});
    }
    FtpServer ftp;
};

TEST_F(UploadWcTest, APictureGoesToTheMonthItsAddressNamesMadeWhenTheServerLacksIt)
{
    // The addresses in the shop are moved to a month whose folder the server lacks. The upload
    // must follow the stored address, not today's date, and create the folders on the way.
    trasferisci(true);
    // Transferred on the 31st, uploaded on the 1st.
    ASSERT_TRUE(server.admin(QStringLiteral("update wp_posts set guid = replace(guid, '%1', '2020/02/') where post_type = 'attachment'")
                                 .arg(QDate::currentDate().toString(u"yyyy/MM/"_qs)),
                             QStringLiteral("wc")));
    carica();
    EXPECT_TRUE(QFile::exists(ftp.root() + QStringLiteral("/wp-content/uploads/2020/02/Maglia Blu.jpg")));
}

TEST_F(UploadWcTest, EachPictureReachesTheFolderItsAddressNamesWithItsCopiesOnce)
{
    trasferisci(true);
    carica();
    const QDir mese(ftp.root() + QStringLiteral("/wp-content/uploads/") + QDate::currentDate().toString(u"yyyy/MM"_qs));
    EXPECT_EQ(mese.entryList(QDir::Files, QDir::Name),
              (QStringList{u"Maglia Blu-100x100.jpg"_qs, u"Maglia Blu-300x300.jpg"_qs, u"Maglia Blu-324x324.jpg"_qs,
                           u"Maglia Blu-416x416.jpg"_qs, u"Maglia Blu-768x768.jpg"_qs, u"Maglia Blu.jpg"_qs}));
    QFile originale(cartella.filePath(QStringLiteral("Maglia Blu.jpg"))), inviata(mese.filePath(QStringLiteral("Maglia Blu.jpg")));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly) && inviata.open(QIODevice::ReadOnly));
    // The picture itself is sent byte for byte, while the copies are made anew: the 324 one is a
    // full square although the photo is 40 by 30.
    EXPECT_EQ(inviata.readAll(), originale.readAll());
    EXPECT_EQ(QImage(mese.filePath(QStringLiteral("Maglia Blu-324x324.jpg")), "JPG").size(), QSize(324, 324));
    inviata.close();

    // A picture whole on the server with every copy is not sent again; one that lost a copy is.
    const QByteArray segno(int(QFileInfo(mese.filePath(QStringLiteral("Maglia Blu.jpg"))).size()), 'x');
    // The mark has exactly as many bytes as the picture but another content. An upload that
    // compares sizes takes it for the finished file and leaves it, and if the picture is sent
    // again the mark disappears; segnata tells the two apart.
    auto segna = [&] {
        QFile f(mese.filePath(QStringLiteral("Maglia Blu.jpg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(segno);
    };
    auto segnata = [&] {
        QFile f(mese.filePath(QStringLiteral("Maglia Blu.jpg")));
        return f.open(QIODevice::ReadOnly) && f.readAll() == segno;
    };
    segna();
    carica();
    EXPECT_TRUE(segnata());
    // One copy is missing, so the whole picture is sent again: the copy returns and the mark is
    // overwritten.
    ASSERT_TRUE(QFile::remove(mese.filePath(QStringLiteral("Maglia Blu-100x100.jpg"))));
    carica();
    EXPECT_TRUE(mese.exists(QStringLiteral("Maglia Blu-100x100.jpg")));
    EXPECT_FALSE(segnata());
}

TEST_F(UploadWcTest, APictureCutShortIsWholeAfterTheNextUpload)
{
    const QString foto = cartella.filePath(QStringLiteral("Maglia Blu.jpg"));
    // The sizes in interi describe the complete result: the picture with the size of the local
    // file, and for each entry of kCopieImmagine the size that such a copy must have. The picture
    // has to come first, because front is handed on as the main file.
    taglio::scriviFotoGrande(foto);
    trasferisci(true);
    const QDir mese = this->mese();
    std::vector<std::pair<QString, qint64>> interi{{mese.filePath(QStringLiteral("Maglia Blu.jpg")), QFileInfo(foto).size()}};
    for (const CopiaImmagine& c : kCopieImmagine)
        interi.push_back({mese.filePath(NomeCopiaImmagine(foto, c.suffisso)), taglio::dimensioneCopia(foto, c.lato, c.lato)});
    QDir().mkpath(mese.path());
    // The callbacks let the shared checks change the FTP port, start an upload without the
    // categories and switch the shop user. The lambdas capture by reference, so negozio may be
    // used only while interi and this fixture exist.
    const taglio::Negozio negozio{foto, interi.front().first, [&] { return interi; },
                             [&](int porta) { db.conn().exec(u"update Opzioni set ftpPorta = ?"_qs, {porta}); },
                             [&](const char* fine, bool senzaElenco) { return carica(fine, false, senzaElenco); },
                             [&](bool si) {
                                 // The record of sent files is dropped before the switch to the
                                 // limited user, who may not make it again; left in place, it
                                 // would still be found by the uploads that are meant to run
                                 // without it.
                                 if (si) ASSERT_TRUE(server.admin(u"DROP TABLE IF EXISTS wp_Brenvolt_file"_qs, u"wc"_qs));
                                 soloDati(si);
                             },
                             db.dir()};
    taglio::provaTagli(ftp, negozio);
    taglio::provaTagliAltrove(ftp, negozio);
    // After the interrupted uploads nothing may be left but the six finished files, so a partial
    // file under another name would fail here.
    EXPECT_EQ(mese.entryList(QDir::Files, QDir::Name), conCopie(u"Maglia Blu"_qs));
}

// A folder that lists nothing to the user where the server tells sizes: a picture the program sent,
// replaced, leaves it with its copies once the new one is there.
TEST_F(UploadWcTest, AReplacedPictureLeavesAFolderThatListsNothing)
{
    trasferisci(true);
    carica();
    cambia(QStringLiteral("Sciarpa.jpg"));
    trasferisci(false);
    // The rule is set after the first upload, so it concerns only the one that replaces the
    // picture. The old files have to be known from the program's own record, since the folder's
    // listing shows nothing.
    ftp.regole({u"elenco vuoto wp-content/uploads"_qs});
    carica();
    ftp.regole({});
    EXPECT_EQ(mese().entryList(QDir::Files, QDir::Name), conCopie(u"Sciarpa"_qs));
}

TEST_F(UploadWcTest, AReplacedPictureLeavesTheServerOnlyWhereThisProgramSentIt)
{
    trasferisci(true);
    carica();
    const QDir mese = this->mese();
    // The shop's own file, under a name the article's picture takes later.
    QFile proprio(mese.filePath(QStringLiteral("Sciarpa.jpg")));
    ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
    proprio.write("del negozio");
    proprio.close();
    // Sent before the transfer, the old picture is still the shop's: it stays.
    cambia(QStringLiteral("Sciarpa.jpg"));
    // The archive names the new picture, but until the transfer the shop's post still has the
    // address of the old one. The upload goes by the shop, so it neither removes Maglia Blu nor
    // sends Sciarpa.
    carica();
    EXPECT_EQ(mese.entryList(QDir::Files, QDir::Name), conCopie(u"Maglia Blu"_qs) + QStringList{u"Sciarpa.jpg"_qs});
    // Now the shop names Sciarpa.jpg, where a file already lies that the program did not send. The
    // upload leaves it, does not send the copies either, and removes the six files of Maglia Blu,
    // which it had sent itself.
    trasferisci(false);
    // Under the new picture's name, it stays too, and the run names the picture it did not send.
    EXPECT_TRUE(carica("Sciarpa.jpg", true));
    EXPECT_EQ(mese.entryList(QDir::Files, QDir::Name), QStringList{u"Sciarpa.jpg"_qs});
    // The shop's file stays when its picture is replaced in turn.
    cambia(QStringLiteral("Berretto.jpg"));
    trasferisci(false);
    carica();
    EXPECT_EQ(mese.entryList(QDir::Files, QDir::Name), conCopie(u"Berretto"_qs) + QStringList{u"Sciarpa.jpg"_qs});
    ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
    EXPECT_EQ(proprio.readAll(), QByteArray("del negozio"));
}

// A shop user with the data rights alone uploads all the same: without the record of the files sent,
// which it may not make, a replaced picture's files stay; with the record there, they go.
TEST_F(UploadWcTest, AShopUserWithDataRightsOnlyUploadsAndRemovesWhatTheRecordHolds)
{
    trasferisci(true);
    soloDati(true);
    carica(true);
    EXPECT_EQ(mese().entryList(QDir::Files, QDir::Name), conCopie(u"Maglia Blu"_qs));
    cambia(QStringLiteral("Sciarpa.jpg"));
    trasferisci(false);
    carica(true);
    EXPECT_EQ(mese().entryList(QDir::Files, QDir::Name), conCopie(u"Maglia Blu"_qs) + conCopie(u"Sciarpa"_qs));
    EXPECT_FALSE(UtenteSoloDati::conElencoFile(server, QStringLiteral("wc")));

    // The record made by the full user: the same data rights remove what it holds.
    soloDati(false);
    // From here the record exists. It holds Berretto, sent by this upload, but not Maglia Blu and
    // Sciarpa, which were sent before it was there.
    cambia(QStringLiteral("Berretto.jpg"));
    trasferisci(false);
    carica();
    soloDati(true);
    cambia(QStringLiteral("Cuffia.jpg"));
    trasferisci(false);
    carica();
    // Cuffia replaced Berretto, whose files the record held, so they are gone. The two older
    // pictures stay, as nothing in the record says that the program sent them.
    EXPECT_EQ(mese().entryList(QDir::Files, QDir::Name), conCopie(u"Cuffia"_qs) + conCopie(u"Maglia Blu"_qs) + conCopie(u"Sciarpa"_qs));
}

}  // namespace
