#pragma once
#include "core/Ftp.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "shopsync/shell/ConnessioneMySql.h"
#include "shopsync/shell/Immagini.h"
#include "shopsync/shell/Negozio.h"
#include "shopsync/shell/Turno.h"
#include "shopsync/shell/Verifica.h"

#include <functional>

// The frame every shop's operations share: transactions and turns on the shop, the check behind
// each operation, FTP failures, the archive's rows.
namespace shopsync {

class Avanzamento;
struct StatoSincronizzatore;

// A transaction on the shop: rolled back unless confirmed.
class TransazioneMySql {
public:
    explicit TransazioneMySql(ConnessioneMySql& c);
    ~TransazioneMySql();
    TransazioneMySql(const TransazioneMySql&) = delete;
    TransazioneMySql& operator=(const TransazioneMySql&) = delete;
    void conferma();

private:
    ConnessioneMySql& m_c;
    bool m_chiusa = false;
};

// `istruzioni` between START TRANSACTION and COMMIT, in as few round trips as the packet allows: all
// of them or, rolled back, none. Throws ErroreMySql.
void eseguiInUnaTransazione(ConnessioneMySql& c, std::vector<IstruzioneMySql> istruzioni);

// What a run writes, as the message of a run cancelled halfway names it.
enum class TipoEsecuzione { Trasferimento, Upload, Azzeramento };

// A shop's operation as the one long run of the synchroniser: its windows' buttons are off while it
// works (but for the bar's "Annulla"), and a start reached meanwhile starts nothing. A run cancelled
// halfway ends with what it wrote; an error of the shop's database ends it with its message.
void eseguiOperazione(const Operazione& operazione, Avanzamento& avanzamento, TipoEsecuzione tipo);

// "Aggiorna Articoli": the confirmation, the check, the registries question (its answer in
// AggiornaAnagrafiche), the run on the transfer window's progress bar (false: cancelled), the
// closing of the connection and the closing message.
void aggiornaArticoliNegozio(const QString& domandaAnagrafiche, const std::function<bool()>& verifica,
                             const std::function<bool(StatoSincronizzatore&, Avanzamento&)>& trasferisci);

// The start of "Upload Immagini": the shop's check, the question, the picture window's FTP
// connection; false when one of them stops the run.
bool avviaUpload(const std::function<bool()>& verifica);

// An FTP failure, or a picture that cannot be read, ends the command with its reason.
template <typename F>
void conFtp(F f)
{
    try {
        f();
    } catch (const FtpError& e) {
        bv::messaggioErrore(e.message());
    } catch (const ErroreImmagine& e) {
        bv::messaggioErrore(e.messaggio());
    }
}

// Every row of the query as it stands (filter included), leaving it on its first row.
template <typename F>
void perOgniRiga(bv::Dataset& q, F f)
{
    for (q.first(); !q.eof(); q.next()) f(q);
    q.first();
}
inline QString testo(bv::Dataset& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asString(); }
inline double numero(bv::Dataset& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asFloat(); }
inline qint64 intero(bv::Dataset& q, const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asLargeInt(); }

}  // namespace shopsync
