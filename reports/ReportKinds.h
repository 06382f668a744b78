#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace bv { class Connection; }

// The report kinds (1 to 101) the print dispatcher turns into a print request: for each, the
// report file, the SQL of its data and sub-reports, the Filtro flag and the parameter. The SQL is
// never run here; the report runner runs it.

// The options a request reads, fresh for every request (an empty option reads as off or 0).
struct OpzioniStampa {
    bool StampanteDefault = false;
    bool DocumentiRigaIvato = false;
    bool PrezzoPreventivo = false;
    bool PrezzoOrdini = false;
    bool EtichettePiccole = false;
    double SaldoInizialePrimaNota = 0;
    int TipoEsportazione = 0;
};
OpzioniStampa leggiOpzioniStampa(bv::Connection& c);

// The fields of the requesting form that the period, account and cash-book kinds read (56, 57,
// 84 to 87). The form fills them just before it calls the dispatcher.
struct CampiModuloStampa {
    QString maskDa, maskA;   // period as shown (dd/mm/yyyy); only the mask's literals when empty
    QVariant parte;          // 84, 85: key of the chosen customer or supplier; null for all
    QVariant mese;           // 86, 87: key of the month list (1 to 12)
    QString anno;            // 86, 87: the typed year
    QString saldoIniziale;   // 86, 87: the typed opening balance
    QVariant banca;          // 87: key of the bank list
};

// Current record of a data-module query: std::nullopt when the query holds no record (or is
// closed), a null value while the record's identifier is still null.
using IdCorrente = std::function<std::optional<QVariant>(const QString& query)>;

struct ContestoStampa {
    QString nomeComputer;
    OpzioniStampa opzioni;
    QString queryStampa;       // the chart kinds' SQL, as the statistics tab built it
    QString parametroStampa;   // the chart kinds' caption
    IdCorrente idCorrente;
    bool modalitaStorico = false;
    QString storicoDa, storicoA;  // the history tab's period (kinds 36 and 91 under ModalitaStorico)
    QDate oggi;
    CampiModuloStampa campi;
};

// What one kind writes into the request row. Names are file names without the folder; an empty
// nomeReport is not written.
struct RichiestaReport {
    bool ferma = false;  // no document to print: nothing is stored, the runner is not started
    QString nomeReport;
    QString nomeReportLandscape;
    std::optional<QString> query;
    std::optional<QString> sottoreport[3];
    bool filtro = false;
    std::optional<QString> parametro;
};

// A kind outside 1 to 101 gives a request with nothing of its own. Throws bv::ConvertError when a
// typed date, year or key the kind needs is not one.
RichiestaReport costruisciReport(int codice, const ContestoStampa& contesto);

// The heading flag: off for the charts but 24 and for the labels.
bool presenzaTestata(int codice);

// A date field with its mask: filled when anything but the mask's literals was typed.
bool campoDataPieno(const QString& testo);
