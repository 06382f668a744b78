/*
 * Turns a stored receipt into the command text that a cash register's driver program reads, and
 * hands it over through a file. LeggiRichiesta and OpzioniRegistratore::leggi load the receipt and
 * the settings, TestoRichiesta builds the text, DriverRegistratore picks the program, and
 * InviaRichiesta writes the file and starts that program. The setting modello chooses both format
 * and program, so the two choices have to agree. Two of the three formats sell by piece price and
 * share the rounding check of aPezzi; the XML one sends row totals.
 */
#include "RichiestaRegistratore.h"

#include "core/Arithmetic.h"
#include "core/TextFiles.h"
#include "platform/Connection.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The shortest decimal text, with the comma of the Italian workstation.
QString generale(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}
// A null value gives the text in nullo, blank unless the caller names another, while a stored 0 is
// written as "0".
QString generale(const QVariant& v, const QString& nullo = {})
{
    return v.isNull() ? nullo : generale(v.toDouble());
}

// Xon-Xoff prices: hundredths written without separator (12.5 "1250", 2 "200", 0.99 "099").
QString centesimi(double v)
{
    // The padding counts on at most two decimals; a third digit would stay in the text and make
    // the price ten times too large.
    QString t = generale(v);
    const qsizetype virgola = t.indexOf(u',');
    if (virgola < 0) return t + u"00"_s;
    const qsizetype decimali = t.size() - virgola - 1;
    t.remove(virgola, 1);
    return decimali == 1 ? t + u'0' : t;
}

QString punto(double v)
{
    return QString::number(v, 'g', 15);
}

// The price of one piece: the row's total over its quantity, in cents; a total of 0 is 0. A
// negative total travels as it is, so the printed receipt adds up to the stored one.
double prezzoUnitario(const RigaRichiesta& r)
{
    const double totale = r.prezzoCompleto.toDouble(), um = r.um.toDouble();
    if (totale == 0 || um == 0) return 0;
    return ArrotondaDueDecimali(totale / um);
}

// Whether the printer's quantity × piece price gives the row's total. A total that is no whole
// number of cents per piece (the rounding key leaves 32.50 on three pieces) goes at quantity 1 for
// the whole total, the quantity in the text, so the printed receipt totals the stored one.
bool aPezzi(const RigaRichiesta& r)
{
    // 32.50 on three pieces gives 10.83 each, 32.49 in all: a cent off, so false. The half-cent
    // tolerance only absorbs floating-point noise.
    return r.um.isNull() || std::abs(prezzoUnitario(r) * r.um.toDouble() - r.prezzoCompleto.toDouble()) < 0.005;
}

QString testoRiga(const RigaRichiesta& r, const OpzioniRegistratore& o)
{
    QString t;
    if (o.codiceDescrizione && !r.codice.isNull()) t = r.codice.toString() + u" - "_s;
    if (!r.descrizione.isNull()) t += r.descrizione.toString();
    return t;
}

double ivaRiga(const RigaRichiesta& r, const OpzioniRegistratore& o)
{
    const double aliquota = r.aliquotaIva.isNull() ? o.aliquotaIva : r.aliquotaIva.toDouble();
    if (aliquota == 0) return 0;
    const double importo = r.prezzoCompleto.toDouble();
    // The row's total includes VAT: 122.00 at 22 % holds 100.00 before tax and 22.00 of VAT.
    return ArrotondaDueDecimali(importo - importo / (1 + aliquota / 100));
}

QString xml(const RichiestaScontrino& r, const OpzioniRegistratore& o)
{
    QStringList l{u"<ECR>"_s};
    const auto comando = [&](const QString& apertura, const QStringList& interno = {}, const QString& chiusura = {}) {
        l << u"\t<CMD>"_s << u"\t\t"_s + apertura;
        for (const QString& s : interno) l << u"\t\t\t"_s + s;
        if (!chiusura.isEmpty()) l << u"\t\t"_s + chiusura;
        l << u"\t</CMD>"_s;
    };
    const auto testo = [&](const RigaRichiesta& riga) {
        // Cut before encoding, so the code written for an accented letter is not split and counts
        // as one character. A length of 0 or less sends no description here, whereas the other two
        // formats then leave the text whole.
        return CodificaTestoXml(o.lunghezza > 0 ? testoRiga(riga, o).left(o.lunghezza) : QString());
    };
    const QString pagamento = CodificaTestoXml(r.pagamento);
    if (r.fiscale) {
        comando(u"<FISCALOPEN/>"_s);
        // AMOUNT is the row's whole total; the quantity appears only in the description, so no
        // piece price is rounded here.
        for (const RigaRichiesta& riga : r.righe)
            comando(u"<SALE>"_s,
                    {u"<AMOUNT>"_s + generale(riga.prezzoCompleto) + u"</AMOUNT>"_s,
                     u"<DESCRIPTION>N "_s + generale(riga.um, u"0"_s) + u": "_s + testo(riga) + u"</DESCRIPTION>"_s,
                     u"<VATVALUE>"_s + generale(ivaRiga(riga, o)) + u"</VATVALUE>"_s},
                    u"</SALE>"_s);
        comando(u"<PAYMENT>"_s,
                {u"<AMOUNT>"_s + generale(r.totFattura, u"0"_s) + u"</AMOUNT>"_s,
                 u"<DESCRIPTION>"_s + pagamento + u"</DESCRIPTION>"_s},
                u"</PAYMENT>"_s);
        comando(u"<FISCALCLOSE/>"_s);
    } else {
        const auto stampa = [&](const QString& messaggio, bool rientro = false) {
            l << u"\t<CMD>"_s << (rientro ? u"\t \t<PRINT>"_s : u"\t\t<PRINT>"_s)
              << u"\t\t\t<MESSAGE>"_s + messaggio + u"</MESSAGE>"_s << u"\t\t\t<ATTRIBUTE>0</ATTRIBUTE>"_s
              << u"\t\t\t<STATION>PAPER</STATION>"_s << u"\t\t</PRINT>"_s << u"\t</CMD>"_s;
        };
        comando(u"<NOFISCALOPEN/>"_s);
        for (const RigaRichiesta& riga : r.righe) {
            stampa(u"N "_s + generale(riga.um, u"0"_s) + u": "_s + testo(riga));
            stampa(generale(riga.prezzoCompleto));
        }
        stampa(u"Tot. Imponib.:"_s + generale(r.totImponibile));
        stampa(u"Tot. Imposta:"_s + generale(r.totImposta), true);
        stampa(u"Tot. Scontrino:"_s + generale(r.totFattura));
        if (r.conPagamento) stampa(u"Mod. Pagam.:"_s + pagamento);
        comando(u"<NOFISCALCLOSE/>"_s);
    }
    l << u"</ECR>"_s;
    return l.join(u"\r\n"_s) + u"\r\n"_s;
}

// Builds one unbroken line. A fiscal row of two pieces, 5.00 in all, in department 1 becomes
// "CAFFE"2*250H1R; a non-fiscal row is its quoted text and an @, with no price.
QString xonXoff(const RichiestaScontrino& r, const OpzioniRegistratore& o, const QString& ragioneSociale)
{
    QString t;
    if (!r.fiscale) t += u"j\""_s + QString(ragioneSociale).remove(u'"') + u"\"@"_s;
    for (const RigaRichiesta& riga : r.righe) {
        const bool pezzi = !r.fiscale || aPezzi(riga);
        // When the row goes at quantity 1, the real quantity leads the text before the cut, so
        // shortening takes from the description first.
        QString testo = (pezzi ? QString() : generale(riga.um) + u" X "_s) + testoRiga(riga, o);
        if (o.lunghezza > 0) testo = testo.left(o.lunghezza);
        // Quotes delimit the text, so one inside it would end it early.
        t += u'"' + testo.toUpper().remove(u'"') + u'"';
        if (!r.fiscale) {
            t += u'@';
            continue;
        }
        if (!riga.um.isNull()) t += (pezzi ? generale(riga.um) : u"1"_s) + u'*';
        const int reparto = o.repartoDaIva ? riga.repartoIva : riga.repartoReparti;
        t += centesimi(pezzi ? prezzoUnitario(riga) : riga.prezzoCompleto.toDouble()) + u'H' + QString::number(reparto) + u'R';
    }
    if (r.conCliente) t += u"\" \"@\"CF "_s + r.codiceFiscale.toUpper() + u"\"@\" \"@"_s;
    return t + (r.fiscale ? u"1T"_s : u"J"_s);
}

// Writes one command per line; two pieces, 5.00 in all, give QTY=2 and PREZZO=2.5. Only the
// description is used, whatever codiceDescrizione says, and the department is the VAT one.
QString ditron(const RichiestaScontrino& r, const OpzioniRegistratore& o)
{
    QStringList l{u"CLEAR;"_s, u"CHIAVE REG;"_s};
    for (const RigaRichiesta& riga : r.righe) {
        const bool pezzi = aPezzi(riga);
        QString testo = (pezzi ? QString() : punto(riga.um.toDouble()) + u" X "_s) + riga.descrizione.toString();
        // These characters separate or close fields in the command. The quantity in front is
        // written with a point, so 1.5 passes through intact, where a comma would leave 15.
        testo.remove(u'\'').remove(u',').remove(u';');
        if (o.lunghezza > 0) testo = testo.left(o.lunghezza);
        l << u"VEND REP=%1,QTY=%2,PREZZO=%3,DES='%4';"_s.arg(
                 QString::number(riga.repartoIva), pezzi ? punto(riga.um.toDouble()) : u"1"_s,
                 punto(pezzi ? prezzoUnitario(riga) : riga.prezzoCompleto.toDouble()), testo.toUpper());
    }
    if (r.conCliente) l << u"PRMSG RIGA='CF "_s + r.codiceFiscale.toUpper() + u"';"_s;
    l << u"CHIUS T=1;"_s;
    return l.join(u"\r\n"_s) + u"\r\n"_s;
}

}  // namespace

OpzioniRegistratore OpzioniRegistratore::leggi(bv::Connection& c)
{
    // Columns are read by position, so a change to the select must be matched below. Without an
    // options row the struct's defaults stand.
    const QSqlRecord r = c.firstRow(
        u"select ifnull(RegistratoreCassa_ID, 0), ifnull(LunghezzaDescrScontrino, 10), StampaScontrinoCodice_Descrizione,"
        " ifnull(AliquotaIva, 0), StampaScontrinoReparto_DaIVA, ifnull(numeroComRegCassa, 0), ifnull(Registratore_Cassa_IP, ''),"
        " ifnull(Registratore_Cassa_PortaRemota, 0), ifnull(Registratore_Cassa_PortaLocale, 0) from opzioni order by Id limit 1"_s);
    OpzioniRegistratore o;
    if (r.isEmpty()) return o;
    o.modello = r.value(0).toInt();
    o.lunghezza = r.value(1).toInt();
    o.codiceDescrizione = r.value(2).toInt() != 0;
    o.aliquotaIva = r.value(3).toDouble();
    o.repartoDaIva = r.value(4).toInt() != 0;
    o.portaSeriale = r.value(5).toInt();
    o.indirizzo = r.value(6).toString();
    o.portaRemota = r.value(7).toInt();
    o.portaLocale = r.value(8).toInt();
    return o;
}

// Works character by character, so the & of a code just written is not encoded a second time.
QString CodificaTestoXml(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (const QChar ch : testo) {
        switch (ch.unicode()) {
        case u'"': r += u"&#34;"_s; break;
        case u'à': r += u"&#224;"_s; break;
        case u'è': r += u"&#232;"_s; break;
        case u'é': r += u"&#233;"_s; break;
        case u'ì': r += u"&#236;"_s; break;
        case u'ò': r += u"&#242;"_s; break;
        case u'ù': r += u"&#249;"_s; break;
        case u'&': r += u"&amp;"_s; break;
        case u'<': r += u"&lt;"_s; break;
        case u'>': r += u"&gt;"_s; break;
        default: r += ch;
        }
    }
    return r;
}

RichiestaScontrino LeggiRichiesta(bv::Connection& c, qint64 scontrinoId)
{
    RichiestaScontrino r;
    const QSqlRecord t = c.firstRow(
        u"select t.Fiscale, t.TotImponibile, t.TotImposta, t.TotFattura, ifnull(t.Pagamento_ID, 0) > 0, ifnull(p.Descrizione, ''),"
        " k.Id is not null, ifnull(k.CodFiscale, '') from RegCassaTestata t"
        " left join ModPagamento p on p.Id = t.Pagamento_ID"
        " left join Clienti k on k.Id = t.Cliente_ID and t.Cliente_ID > 0 where t.Id = ?"_s,
        {scontrinoId});
    if (t.isEmpty()) return r;
    // Fiscal unless the receipt says 0; a null counts as fiscal.
    r.fiscale = t.isNull(0) || t.value(0).toInt() != 0;
    r.totImponibile = t.value(1);
    r.totImposta = t.value(2);
    r.totFattura = t.value(3);
    r.conPagamento = t.value(4).toInt() != 0;
    r.pagamento = t.value(5).toString();
    // True only when the customer's row was found, not merely when an Id is stored.
    r.conCliente = t.value(6).toInt() != 0;
    r.codiceFiscale = t.value(7).toString();
    // The column order matches the fields of RigaRichiesta, which is filled by position. A row
    // without a VAT Id gets 0 for both departments, even if its department name exists. Rows come
    // highest number first.
    QSqlQuery q = c.select(
        u"select r.Codice, r.Descrizione, r.Um, r.PrezzoCompleto, r.AliquotaIva,"
        " iif(ifnull(r.Iva_ID, 0) < 1, 0, ifnull((select NumeroRepartoFiscale from Iva where Id = r.Iva_ID), 0)),"
        " iif(ifnull(r.Iva_ID, 0) < 1, 0, ifnull((select Numero from Reparti where Descrizione = r.Reparto limit 1), 0))"
        // A row still without its price (a quick row left or never finished) charges nothing on
        // the receipt: the printer gets none of it.
        " from RegCassaRighe r where r.Testata_ID = ? and r.PrezzoCompleto is not null"
        " order by r.NumeroRiga desc, r.Id desc"_s,
        {scontrinoId});
    while (q.next())
        r.righe.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5).toInt(), q.value(6).toInt()});
    return r;
}

QByteArray TestoRichiesta(const RichiestaScontrino& r, const OpzioniRegistratore& o, const QString& ragioneSociale)
{
    // Models 2 and 4 take the same text and differ in the driver started; a model not named here
    // falls to ditron(). DriverRegistratore branches on the same numbers and must change with this
    // switch.
    switch (o.modello) {
    case 1: return bv::encodeWindows1252(xml(r, o));
    case 2:
    case 4: return bv::encodeWindows1252(xonXoff(r, o, ragioneSociale));
    default: return bv::encodeWindows1252(ditron(r, o));
    }
}

QByteArray TestoApriCassetto()
{
    return "<ECR>\r\n\t<CMD>\r\n\t\t<OPENDRAWER>\r\n\t\t\t<DRAWER>1</DRAWER>\r\n\t\t</OPENDRAWER>\r\n\t</CMD>\r\n</ECR>\r\n";
}

ComandoDriver DriverRegistratore(const OpzioniRegistratore& o)
{
    // Port settings below 1 count as not set, here and for the two network ports, and fall back to
    // a default.
    const QString porta = QString::number(o.portaSeriale < 1 ? 1 : o.portaSeriale);
    switch (o.modello) {
    case 1: return {u"Quiravel.exe"_s, {}};
    case 2: return {u"Pendrel.exe"_s, {porta}};
    case 4:
        return {u"Pendrel_TCP.exe"_s,
                {o.indirizzo.isEmpty() ? QString::fromLatin1(kIndirizzoRegistratore) : o.indirizzo,
                 QString::number(o.portaRemota < 1 ? 9100 : o.portaRemota),
                 QString::number(o.portaLocale < 1 ? 1001 : o.portaLocale)}};
    default: return {u"Malvost.exe"_s, {porta}};
    }
}

// Finds the first row that has a price but a null or zero quantity, for which prezzoUnitario would
// return 0. Gives its index, or -1 if there is none; a row with neither price nor quantity passes.
int RigaSenzaQuantita(const RichiestaScontrino& r)
{
    for (int i = 0; i < r.righe.size(); ++i) {
        const RigaRichiesta& riga = r.righe.at(i);
        if (riga.prezzoCompleto.toDouble() != 0 && riga.um.toDouble() == 0) return i;
    }
    return -1;
}

// The file has to be in place before the driver starts, so a failed write starts nothing. True
// means that the program was started, not that the receipt was printed; errore is set only on
// false.
bool InviaRichiesta(const QByteArray& testo, const QString& cartella, const ComandoDriver& driver, QString& errore)
{
    if (QString motivo; !ScriviFileIntero(QDir(cartella).filePath(u"Regi.qzv"_s), testo, motivo)) {
        errore = u"Impossibile scrivere il file per il registratore di cassa in %1: %2"_s.arg(cartella, motivo);
        return false;
    }
    const QString programma = bv::resolveProgram(driver.programma);
    if (programma.isEmpty() || !bv::launcher().start(programma, driver.argomenti, true)) {
        errore = u"Impossibile avviare il programma del registratore di cassa %1"_s.arg(driver.programma);
        return false;
    }
    return true;
}
