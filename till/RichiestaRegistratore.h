#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv { class Connection; }

// The request file "Regi.qzv" handed to the fiscal printer's driver program, in the format of the
// printer model the options name: XML (model 1), Xon-Xoff over a serial port (2) or TCP/IP (4),
// Ditron (any other). Windows-1252 without byte-order mark, "?" for what the code page lacks.
// The receipt is read into plain values first; the texts are built from them alone.

// One row of the receipt, nulls as stored; department numbers resolved while reading (0: none).
struct RigaRichiesta {
    QVariant codice;
    QVariant descrizione;
    QVariant um;
    QVariant prezzoCompleto;
    QVariant aliquotaIva;
    int repartoIva = 0;      // NumeroRepartoFiscale of the row's VAT rate
    int repartoReparti = 0;  // Numero of the department the row names
};

struct RichiestaScontrino {
    bool fiscale = true;  // a null Fiscale counts as fiscal
    QVariant totImponibile;
    QVariant totImposta;
    QVariant totFattura;
    bool conPagamento = false;  // the receipt names a payment method
    QString pagamento;          // its description ("" when not found)
    bool conCliente = false;    // the receipt's customer exists
    QString codiceFiscale;
    QList<RigaRichiesta> righe;  // in the receipt window's order (newest first)
};

struct OpzioniRegistratore {
    int modello = 0;          // RegistratoreCassa_ID
    int lunghezza = 10;       // LunghezzaDescrScontrino
    bool codiceDescrizione = false;
    double aliquotaIva = 0;   // rate of rows without one
    bool repartoDaIva = false;
    int portaSeriale = 0;     // numeroComRegCassa
    QString indirizzo;        // Registratore_Cassa_IP
    int portaRemota = 0;
    int portaLocale = 0;
    static OpzioniRegistratore leggi(bv::Connection& c);
};

// The XML text with its references: double quote, the lower-case accented vowels, &, < and >.
QString CodificaTestoXml(const QString& testo);

// The receipt as the printer model's request, encoded.
RichiestaScontrino LeggiRichiesta(bv::Connection& c, qint64 scontrinoId);
QByteArray TestoRichiesta(const RichiestaScontrino& r, const OpzioniRegistratore& o, const QString& ragioneSociale);
// The drawer request (XML printers only).
QByteArray TestoApriCassetto();

// The driver of the printer model: its file name in the program folder and its arguments.
struct ComandoDriver {
    QString programma;
    QStringList argomenti;
};
ComandoDriver DriverRegistratore(const OpzioniRegistratore& o);
// Address of the printer when the options give none: the usual factory setting on a shop's network.
inline constexpr auto kIndirizzoRegistratore = "192.168.1.100";

// The row that the driver cannot be handed: one with an amount and no quantity (its unit price
// cannot be worked out, and the printer would print a total the receipt does not count). -1: none.
int RigaSenzaQuantita(const RichiestaScontrino& r);

// Writes the request into `cartella` as "Regi.qzv" (whole, or not at all: the driver never reads
// half a file) and starts the driver there with its argument list, never through a shell. False
// with the reason in `errore` when the file could not be written or the driver did not start.
bool InviaRichiesta(const QByteArray& testo, const QString& cartella, const ComandoDriver& driver, QString& errore);
