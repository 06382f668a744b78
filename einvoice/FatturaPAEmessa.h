#pragma once
#include <QByteArray>
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

struct TipoDocumento;
namespace bv { class Connection; }

// The electronic invoice (FatturaPA 1.2) of a sales invoice (TD01, TD24) or credit note (TD04): one
// writer, the kind's differences as parameters. The document is read whole from the archive,
// its amounts formatted once as the file will carry them, checked as the exchange system checks
// it, then written.
namespace fatturapa {

struct Linea {
    int numero = 0;
    QString codice;
    QString barre;  // EAN of the article, when it has one
    QString descrizione;
    std::optional<double> quantita;  // the document's, with its sign; the file states it without (scrivi)
    QDate inizioPeriodo, finePeriodo;
    double prezzoUnitario = 0;
    double sconto = 0;
    double prezzoTotale = 0;  // the row's stored taxable amount
    double imponibileEsatto = 0, impostaEsatta = 0;  // unrounded, as the document's totals add them up
    std::optional<double> pagato;  // what was paid for it, VAT included (a till receipt's row)
    double aliquota = 0;
    QString natura;
    QString codiceIva;  // the VAT code's description, to name it in a refusal
    bool ritenuta = false;
    QString riferimentoAmministrazione;
    qint64 ddt = 0;  // the transport document the line came from
};

struct Riepilogo {
    double aliquota = 0;
    QString natura;
    double arrotondamento = 0;  // taxable amount less the sum of its lines' totals
    double imponibile = 0;
    double imposta = 0;
};

struct Rata {
    QString beneficiario, modalita, istituto, iban;
    QDate scadenza;
    double importo = 0;
    int numero = 0;
    bool pagata = false;  // a payment recorded on it, which the file's instalments must not exceed
};

struct Allegato {
    QString nome, algoritmo, formato, descrizione, percorso;
};

struct DocumentoCollegato {
    QString numero;
    QDate data;
    QString cig, cup, commessa;
    std::vector<int> linee;  // of a transport document: the numbers of the lines it brought
};

struct Documento {
    bool nota = false;
    qint64 id = 0;
    QSqlRecord testata, ditta, cliente;
    std::optional<QSqlRecord> vettore;  // written only when it has a VAT number
    QString aspetto, tipoResa;
    QString numero;  // "12/2024/B"
    std::optional<DocumentoCollegato> fatturaCollegata;
    std::vector<DocumentoCollegato> ordini, ddt;
    std::vector<Linea> linee;
    std::vector<Riepilogo> riepiloghi;
    QString condizioni;
    std::vector<Rata> rate;
    std::vector<Allegato> allegati;
    double ritenuta = 0;  // withholding of the totals
    bool estero = false;  // the customer is outside Italy
    bool scissione = false;  // split payment
    // The stored totals: taxable and VAT, the total with VAT before withholding, the amount to pay.
    double totImponibile = 0, totImposta = 0, totaleDocumento = 0, daPagare = 0;
};

// Why a document cannot be written: the message for the user.
struct Rifiuto {
    QString messaggio;
};

// TD04 for a credit note; TD24 for a deferred invoice (it bills transport documents of earlier
// days), which the exchange system wants told apart from the immediate one (TD01).
QString tipoDocumento(const Documento& doc);

// The customer's name as the user knows it: the card's name for documents, else its name.
QString nomeDelCliente(const Documento& doc);

// Reads the document. Refused when its customer is missing from the archive or a transport
// document it invoices has no date.
std::optional<Rifiuto> leggi(bv::Connection& c, const TipoDocumento& tipo, qint64 id, Documento& doc);

// One summary per rate and nature: the document's own VAT summary (RiepilogaIva) of its lines,
// adding up to its stored taxable amount and VAT.
std::vector<Riepilogo> riepiloga(const std::vector<Linea>& linee, double totImponibile, double totImposta);

// The exchange system's checks on what the file will carry: the recipient code's length, the Italian
// VAT numbers and fiscal codes of the firm and the customer (the card's check), natures and rates, line
// totals, one summary per rate and nature with its sums, withholding on both sides, instalments that
// add up to what is owed.
std::optional<Rifiuto> verifica(const Documento& doc);

// The widths of the file's texts that the archive's can exceed; the forms that fill them keep to them.
inline constexpr int kDenominazione = 80;
inline constexpr int kNome = 60;  // first name and surname
inline constexpr int kIndirizzo = 60;  // street and town
inline constexpr int kDescrizioneRiga = 1000;
inline constexpr int kCodiceArticolo = 35;

// The file's text (UTF-8). Attachments are read from their paths; a missing one is refused. A text
// longer than its field is cut to it, and `tagli` gets a line naming the field and whose it is;
// a text with control characters loses them, and `puliti` gets such a line.
std::optional<Rifiuto> scrivi(const Documento& doc, QByteArray& xml, QStringList* tagli = nullptr,
                              QStringList* puliti = nullptr);

// "IT01234567890_00012.xml"; refused when the progressive does not fit the five characters the
// exchange system allows.
std::optional<Rifiuto> nomeFile(const QSqlRecord& ditta, const QString& progressivo, QString& nome);

// Amounts as the schema takes them: rounded (never cut) to `decimali`, or for prices to the
// fewest decimals from two to eight that carry the value.
QString importo(double v, int decimali = 2);
QString prezzo(double v);

}  // namespace fatturapa
