// One seeded random walk over the row editors of every kind: quantity, unit, total, discount, rate and
// (where the editor shows it) taxable typed or chosen in any order, a barcode read into any field, a
// quantity or a unit emptied, the row saved and opened again between steps, checked after every save
// against a small model of what must hold: the stored row adds up to the cent (quantity, unit,
// taxable, total agree) and so does its document, it keeps the field typed last (a total or a taxable
// typed stays through a rate change, a unit typed takes the lead back), a missing figure is refused
// with its word, and no amount past what a row holds is stored. A failure names the seed and the shortest sequence that still fails.
//
// BRENVOLT_CAMMINO_SEME gives another seed, BRENVOLT_CAMMINO_PASSI more steps per walk,
// BRENVOLT_CAMMINO_GIRI more walks of each kind; BRENVOLT_CAMMINO_TRACCIA replays a failing sequence
// showing the fields after each step.
#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "documents/RigheDocumento.h"
#include "documents/TipiDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "purchases/TfrmDocumentiFornitori.h"
#include "purchases/TfrmModificaOrdiniRighe.h"
#include "purchases/TfrmModificaRigheAcquisto.h"
#include "purchases/TfrmModificaRigheFornitori.h"
#include "sales/TfrmModificaCommesse.h"
#include "sales/TfrmModificaContratti.h"
#include "sales/TfrmModificaDDTRighe.h"
#include "sales/TfrmModificaFatture.h"
#include "sales/TfrmModificaNotaCreditoRighe.h"
#include "sales/TfrmModificaOrdiniClientiRighe.h"
#include "sales/TfrmModificaPreventiviRighe.h"
#include "stock/TfrmScaricoDettaglio.h"
#include "support/DataModuleFixture.h"
#include "till/Scontrini.h"
#include "till/TfrmModificaRegCassa.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// With a fixed seed every run draws the same walks. Changing the steps per walk, the value lists,
// the weights or the order of the kinds also changes what the same seed draws.
constexpr quint64 kSemeFisso = 153;
constexpr int kPassiFissi = 30;
constexpr int kGiriFissi = 4;  // walks of each kind, each from its own row and options
// Thirteen digits, as an amount about eight million million, so an amount field has to refuse it
// as too large.
const QString kLettura = u"8001234000073"_s;

// One kind of document as the walk needs it. The members are functions, not objects, so that the
// editor and the dataset are looked up when a walk runs and not when the table is built, before
// the data module of the test exists.
struct Genere {
    const char* nome;
    const TipoDocumento& (*tipo)();
    TfrmModificaRigheDocumento& (*editor)();
    bv::Dataset* (*righe)();
    const char* testata;  // the header's insert, its key 1 (nullptr: rows without a header)
};

// Wraps an editor in a lambda without captures, which converts to the plain function pointer of
// Genere; the written return type turns the concrete editor into its base class.
#define EDITOR(f) []() -> TfrmModificaRigheDocumento& { return istanza(f); }

// All walks draw from one random sequence in the order of this table, so a kind added or moved
// changes the walks of those after it. A new kind also needs its tables in svuota, because each
// header is inserted with key 1.
const Genere kGeneri[] = {
    {"fattura", fatturaVendita, EDITOR(frmModificaFatture), [] { return form_DB->Table4; },
     "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 0, 1, '2026-03-02 00:00:00', 1)"},
    {"nota di credito", notaCreditoVendita, EDITOR(frmModificaNotaCreditoRighe), [] { return form_DB->TableNCRighe; },
     "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID) values (1, 0, 1, 1, '2026-03-02 00:00:00', 1)"},
    {"ddt", ddtVendita, EDITOR(frmModificaDDTRighe), [] { return form_DB->TableDDTRighe; },
     "insert into Ddt (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"preventivo", preventivoVendita, EDITOR(frmModificaPreventiviRighe), [] { return form_DB->Table11; },
     "insert into PreventiTestata (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"ordine del cliente", ordineCliente, EDITOR(frmModificaOrdiniClientiRighe),
     [] { return form_DB->TableOrdiniClientiRighe; },
     "insert into OrdiniClientiTestata (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"buono", buonoVendita, EDITOR(frmModificaCommesse), [] { return form_DB->Table14; },
     "insert into TotaliCo (Id, Numero, Data, Cliente_Id) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"contratto", contrattoVendita, EDITOR(frmModificaContratti), [] { return form_DB->TableContrattiRighe; },
     "insert into ContrattiTestata (Id, Numero, Data, Cliente_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"fattura di acquisto", fatturaAcquisto, EDITOR(frmModificaCaricoRighe), [] { return form_DB->TableMovimentiCarico; },
     "insert into fattura (ID, Carico, FattNota, NumeroCarico, ProgressivoCarico, Data, DataRegistrazione, Fornitore_ID)"
     " values (1, 1, 0, 'A1', 1, '2026-03-02 00:00:00', '2026-03-02 00:00:00', 1)"},
    {"nota di credito del fornitore", notaCreditoFornitore, EDITOR(frmModificaNotaCreditoFornitoreRighe),
     [] { return form_DB->TableNotaCreditoRigheFornitori; },
     "insert into fattura (ID, Carico, FattNota, NumeroCarico, ProgressivoCarico, Data, DataRegistrazione, Fornitore_ID)"
     " values (1, 1, 1, 'N1', 1, '2026-03-02 00:00:00', '2026-03-02 00:00:00', 1)"},
    {"ordine al fornitore", ordineFornitore, EDITOR(frmModificaOrdiniRighe), [] { return form_DB->TableOrdiniRighe; },
     "insert into OrdiniTestata (Id, Numero, Data, Fornitore_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"reso", resoFornitore, EDITOR(frmModificaResiRighe), [] { return form_DB->TableResiRighe; },
     "insert into ResiTestata (Id, Numero, Data, Fornitore_ID) values (1, 1, '2026-03-02 00:00:00', 1)"},
    {"scontrino", scontrinoCassa, EDITOR(frmModificaRegCassa), [] { return form_DB->TableCassaRighe; },
     "insert into RegCassaTestata (Id, Numero, Data, Cliente_ID, Fiscale, Storico) values (1, 1, '2026-03-02 10:00:00', 1, 1, 0)"},
    {"scarico al banco", scaricoBanco, EDITOR(frmScaricoDettaglio), [] { return form_DB->TableMovimentiScarico; }, nullptr},
};

#undef EDITOR

// The rates of the archive: Id, description, rate.
struct Aliquota {
    int id;
    const char* descrizione;
    double iva;
};
// Must agree with the Iva rows that SetUp inserts: the description is what is looked for in the
// drop-down list, the id and the rate are what the stored row is checked against.
const Aliquota kAliquote[] = {{1, "Iva 22", 22}, {2, "Iva 10", 10}, {3, "Iva 4", 4}};
double aliquotaDi(int id)
{
    for (const Aliquota& a : kAliquote)
        if (a.id == id) return a.iva;
    // An unknown id gives 0, which is none of the rates above.
    return 0;
}

// No zero here: verifica divides by the quantity a total or a taxable was typed for.
const double kQuantita[] = {1, 2, 3, 4, 5, 10, 0.5, 2.5};
const double kUnitari[] = {4.5, 8, 10, 12.3456, 0.99, 100, 7.77};
const double kTotali[] = {12.2, 50, 99.99, 7.77, 1000, 15, 33.33};
// Never 100: the expected figures are divided by what the discount leaves.
const double kSconti[] = {0, 5, 10, 25, 50};

enum class Azione { Quantita, Unitario, Totale, Sconto, Aliquota, Lettura, SvuotaQuantita, SvuotaUnitario, Salva, Imponibile };
// Where a reading lands.
enum Campo { CampoQuantita, CampoUnitario, CampoTotale, CampoSconto, CampoAliquota, CampoImponibile, NumeroCampi };

struct Passo {
    Azione azione;
    // For the steps that are refused first this is the value typed afterwards, so that the walk
    // can go on from a complete row. A reading uses it only when the field held nothing before.
    double valore = 0;  // what is typed (after a reading or an emptied field: what is typed then)
    int scelta = 0;     // the rate's index; the field a reading lands in
};

// Where the row starts from: an article with its rate, one without (none on the article: with no
// standard rate its editor asks), or "Articolo non in archivio".
enum class Origine { ArticoloConAliquota, ArticoloSenzaAliquota, RigaLibera };

struct Condizioni {
    Origine origine = Origine::RigaLibera;
    bool standard = false;  // the options' "Aliquota Iva standard" at 22 %
};

std::string testo(const QString& s) { return s.toStdString(); }

// The number as a user types it: the decimal separator of the default locale, no group separators,
// no trailing zeros. So 1000 is typed as four digits, and 15 significant digits are enough to
// carry an unrounded taxable back into its field.
QString numeroScritto(double v)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 15);
}

std::string descrivi(const Passo& p)
{
    // Indexed by Campo, so the words must stay in the order of that enum.
    static const char* const campi[] = {"quantità", "valore unitario", "totale", "sconto", "aliquota", "imponibile"};
    const std::string v = testo(numeroScritto(p.valore));
    switch (p.azione) {
    case Azione::Quantita: return "quantità " + v;
    case Azione::Unitario: return "valore unitario " + v;
    case Azione::Totale: return "totale " + v;
    case Azione::Imponibile: return "imponibile " + v;
    case Azione::Sconto: return "sconto " + v;
    case Azione::Aliquota: return std::string("aliquota ") + kAliquote[p.scelta].descrizione;
    case Azione::Lettura: return std::string("lettura nel campo ") + campi[p.scelta] + " (poi " + v + ")";
    case Azione::SvuotaQuantita: return "quantità svuotata (poi " + v + ")";
    case Azione::SvuotaUnitario: return "valore unitario svuotato (poi " + v + ")";
    case Azione::Salva: return "Indietro e di nuovo Modifica";
    }
    return {};
}

std::string descrivi(const Condizioni& c)
{
    // In the order of Origine, whose value is the index.
    const char* origini[] = {"articolo con aliquota", "articolo senza aliquota", "articolo non in archivio"};
    return std::string(origini[int(c.origine)]) + (c.standard ? ", aliquota standard 22 %" : ", senza aliquota standard");
}

std::string descrivi(const std::vector<Passo>& passi)
{
    std::string s;
    for (size_t i = 0; i < passi.size(); ++i) s += "\n  " + std::to_string(i + 1) + ". " + descrivi(passi[i]);
    return s;
}

// The walk's dialogs: every message recorded and answered OK, the editor shown while the walk acts.
class DialoghiCammino : public bv::DialogService {
public:
    // The service registers itself for as long as it lives, one for each run of a walk. The
    // destructor leaves none registered rather than the previous one, so two must not be alive at
    // once.
    DialoghiCammino() { bv::setDialogService(this); }
    ~DialoghiCammino() override { bv::setDialogService(nullptr); }

    std::vector<QString> messaggi;
    std::vector<QString> inattesi;  // anything else the walk never asks for
    std::function<int(QDialog&)> modale;

    int message(const QString& text, const QString&, bv::MsgIcon, int buttons) override
    {
        messaggi.push_back(text);
        // A box with any buttons other than a lone OK is a question, which no step expects: it is
        // still answered, but the walk reports it as a fault.
        if (buttons != bv::mbOK) inattesi.push_back(u"domanda: "_s + text);
        return buttons & bv::mbOK ? bv::mbOK : bv::mbNo;
    }
    // The comma records the call and then gives the answer of a cancelled dialog; the overrides
    // below do the same.
    std::optional<QString> input(const QString& c, const QString&, const QString&, bool) override { return inatteso(c), std::nullopt; }
    QString openFile(const QString& c, const QString&, const QString&, const QString&) override { return inatteso(c), QString(); }
    QString saveFile(const QString& c, const QString&, const QString&, const QString&, const QString&) override
    {
        return inatteso(c), QString();
    }
    QString folder(const QString& c, const QString&) override { return inatteso(c), QString(); }
    std::optional<QColor> color(const QColor&) override { return inatteso(u"colore"_s), std::nullopt; }
    std::optional<int> choice(const QString& c, const QString&, const QStringList&, int) override
    {
        return inatteso(c), std::nullopt;
    }
    // Stands in for the modal loop: the editor is shown, the walk's function acts on it as the
    // user would, and its return value becomes the dialog's result. No nested event loop runs, so
    // control comes back here when the steps are done.
    int showModal(QDialog& form) override
    {
        if (!modale) return inatteso(form.windowTitle()), int(QDialog::Rejected);
        // The function is taken out before it is called. A second dialog opened while the walk
        // acts therefore lands in the line above as unexpected instead of starting the walk again,
        // and esegui can tell from a function still in place that the editor never opened.
        const auto azione = std::exchange(modale, nullptr);
        form.show();
        QApplication::setActiveWindow(&form);
        const int r = azione(form);
        form.hide();
        form.setResult(r);
        return r;
    }
    bool printer(QPrinter&) override { return inatteso(u"stampante"_s), false; }

private:
    void inatteso(const QString& cosa) { inattesi.push_back(cosa); }
};

// What must hold of the row, as the user set it.
struct Modello {
    // Empty means missing, which is what the editor must refuse on "Indietro"; it is not the same
    // as 0.
    std::optional<double> quantita;
    double sconto = 0;
    std::optional<int> iva;
    // Who leads: the unit typed (or the program's, as the row started), or the total or the taxable
    // typed with the quantity and discount it was typed for; `toccato`: either changed since.
    enum class Guida { Unitario, Totale, Imponibile } guida = Guida::Unitario;
    // Compared with the stored row only while the unit leads. After a total or a taxable is typed
    // the program works the unit out, and this value may be out of date.
    std::optional<double> unitario;
    // The amount typed last, be it a total or a taxable, with the quantity and discount in force
    // at that moment. They are frozen so that later changes can be reckoned in proportion to them.
    double totale = 0, quantitaTotale = 0, scontoTotale = 0;
    bool toccato = false;
};

double cent(double v) { return ArrotondaDueDecimali(v); }

// On only while a failing sequence is replayed, otherwise the shortening runs would print their
// steps too.
bool traccia = false;

class Cammino : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Article 1 has a rate for sale and for purchase, article 2 has neither, and their prices
        // differ between sale and purchase. The ids are the ones esegui, kAliquote and the headers
        // of kGeneri count on.
        conn().execScript(
            "insert into Iva (ID, Descrizione, Iva) values (1, 'Iva 22', 22), (2, 'Iva 10', 10), (3, 'Iva 4', 4);"
            "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti) values (1, 'Rossi', 'Rossi Mario');"
            "insert into Fornitor (Id, Fornitore) values (1, 'Viti Srl');"
            "insert into prezziar (Id, Codice, Descrizione, Barre, Giacenza, Prezzo, AliquotaIva, Iva_Id, annullato,"
            " Fornitore_ValoreUnitario, Fornitore_AliquotaIva, Fornitore_Iva_id) values"
            " (1, 'V1', 'Viti', '800123', 100, 8.5, 22, 1, 0, 5.25, 22, 1),"
            " (2, 'S2', 'Senza aliquota', '800222', 100, 8, null, null, 0, 5, null, null);"
            "update opzioni set Scarico_Cliente_id = 1;");
        // The data module's queries were open before these rows existed, so they have to be read
        // again.
        riapriQuery(*dm);
    }

    // Runs the walk on a fresh row of the kind; the first fault found, if any.
    std::optional<std::string> esegui(const Genere& g, const Condizioni& c, const std::vector<Passo>& passi)
    {
        DialoghiCammino dialoghi;
        std::optional<std::string> errore;
        // Only the first fault is kept, since those that follow are often its consequences.
        const auto guasto = [&](const std::string& s) {
            if (!errore) errore = s;
        };
        const TipoDocumento& tipo = g.tipo();
        // Each run starts from empty document tables and draws nothing at random, so the same
        // steps can be run again and again while a failing sequence is being shortened.
        svuota();
        // Id and rate are set together or cleared together. With both null nothing can supply the
        // rate that article 2 lacks, and the row starts without one.
        conn().exec("update opzioni set AliquotaIva = ?, Iva_Id = ?",
                    {c.standard ? QVariant(22) : QVariant(), c.standard ? QVariant(1) : QVariant()});
        if (g.testata) conn().exec(QString::fromLatin1(g.testata));
        riapriQuery(*dm);
        const qint64 documento = g.testata ? 1 : 0;
        const qint64 idx = c.origine == Origine::RigaLibera
                               ? AggiungiRigaLibera(conn(), tipo, documento)
                               : AggiungiRigaArticolo(conn(), tipo, documento, c.origine == Origine::ArticoloConAliquota ? 1 : 2);
        if (idx <= 0) return "la riga non è stata aggiunta";
        // The model starts from the row as the program stored it, so the article's own price and
        // rate count as given and only what is typed later changes them.
        Modello m = daRiga(g, idx);

        size_t i = 0;
        bool prima = true;
        // Each turn opens the editor once and runs steps until one stores the row; the next turn
        // opens the same row again and goes on from step i. The first turn happens even with no
        // steps, which the shortening can arrive at, so that opening and storing alone are tried
        // too.
        while (!errore && (prima || i < passi.size())) {
            bool salvata = false;
            // The function refers to the locals of this turn, so it has to run inside the apri
            // call below and not later.
            dialoghi.modale = [&](QDialog& d) {
                auto& e = static_cast<TfrmModificaRigheDocumento&>(d);
                // An article read without a rate: the editor waits on the rate.
                if (prima && c.origine != Origine::RigaLibera && !m.iva && e.focusWidget() != e.DBLookupComboBox1)
                    guasto("l'editor di una riga senza aliquota non si apre su \"Aliquota Iva\"");
                // The step that saves still advances i before the loop ends, so i is then the
                // number of steps done and the next turn begins with the one after it.
                for (; i < passi.size() && !errore && !salvata; ++i) {
                    const size_t visti = dialoghi.messaggi.size();
                    QStringList attesi;
                    // The step acts on the editor, updates the model and lists the messages it
                    // should raise; what it returns is the model's opinion on whether the row was
                    // stored, compared with the editor a few lines below.
                    salvata = fai(e, passi[i], m, attesi);
                    if (traccia)
                        std::cout << "[ traccia  ] " << descrivi(passi[i]) << ": quantità " << testo(e.DBEdit2->text())
                                  << ", unitario " << testo(e.DBEdit6->text()) << ", sconto " << testo(e.DBEdit5->text())
                                  << ", totale " << testo(e.DBEdit4->text())
                                  << (campo(e, CampoImponibile) ? ", imponibile " + testo(campo(e, CampoImponibile)->text()) : std::string())
                                  << ", "
                                  << testo(e.DBLookupComboBox1->currentText()) << (salvata ? ", salvata" : "") << std::endl;
                    // Only the messages raised by this step. They must be as many as expected and
                    // in the same order, each containing the expected text, so a message too many
                    // is a fault just like one missing.
                    const std::vector<QString> nuovi(dialoghi.messaggi.begin() + qsizetype(visti), dialoghi.messaggi.end());
                    bool uguali = nuovi.size() == size_t(attesi.size());
                    for (size_t k = 0; uguali && k < nuovi.size(); ++k) uguali = nuovi[k].contains(attesi[qsizetype(k)]);
                    if (!uguali) {
                        std::string visto;
                        for (const QString& n : nuovi) visto += " «" + testo(n) + "»";
                        guasto("al passo " + std::to_string(i + 1) + " (" + descrivi(passi[i]) + ") attesi " +
                               testo(attesi.join(u" | "_s)) + ", mostrati" + (visto.empty() ? " nessuno" : visto));
                    }
                    if (!dialoghi.inattesi.empty()) guasto("inatteso: " + testo(dialoghi.inattesi.front()));
                    // The two must be opposites: a stored row closes the editor, a refused or
                    // unfinished one leaves it open. Equal values mean that either it stayed open
                    // after a save or it closed without one.
                    if (!errore && salvata == e.isVisible())
                        guasto("al passo " + std::to_string(i + 1) + " l'editor " + (salvata ? "resta aperto" : "si è chiuso"));
                }
                // The walk ended with the row still being edited: it is stored as it is, if it may be.
                if (!salvata && e.isVisible()) {
                    // Happens when the last "Indietro" was refused, or when the shortening removed
                    // it. One more save is tried, and if the model allows it the row is checked
                    // like any other.
                    if (!errore && i >= passi.size()) {
                        const size_t visti = dialoghi.messaggi.size();
                        QStringList attesi;
                        salvata = fai(e, {Azione::Salva}, m, attesi);
                        if (dialoghi.messaggi.size() - visti != size_t(attesi.size()))
                            guasto("all'uscita finale attesi " + testo(attesi.join(u" | "_s)));
                    }
                    if (e.isVisible()) {
                        // The row could not be stored or a fault was found. The flag goes back to
                        // the value apri gives to a row already stored before "Indietro" is
                        // pressed once more; messages raised here are not checked, and showModal
                        // hides the editor in any case.
                        e.RecordModificato = 0;
                        QTest::mouseClick(e.speedButton(u"spdIndietro"_s), Qt::LeftButton);
                    }
                }
                return int(QDialog::Accepted);
            };
            apri(g, idx, prima);
            // The function is still in place, so showModal never took it: the row was not found in
            // the dataset or the editor did not come up.
            if (dialoghi.modale) return "l'editor non si è aperto";
            prima = false;
            // The check reads the database after every save, not just at the end, so a fault is
            // tied to the step that stored it.
            if (salvata && !errore) {
                if (const std::string s = verifica(g, idx, m); !s.empty()) guasto("dopo il passo " + std::to_string(i) + ": " + s);
            }
            // Nothing was stored, so there is no new row to open again.
            if (!salvata) break;
        }
        return errore;
    }

private:
    void svuota()
    {
        // The headers are inserted with key 1 and their totals are compared with a single row, so
        // nothing may be left from the run before. Customers, supplier, rates and articles stay;
        // only the stock, which the documents may move, goes back to 100.
        conn().execScript(
            u"delete from fattura; delete from fattdett; delete from NotaCreditoRighe; delete from Ddt; delete from DDTRighe;"
            " delete from PreventiTestata; delete from PreventiRighe; delete from OrdiniClientiTestata;"
            " delete from OrdiniClientiRighe; delete from TotaliCo; delete from Conti; delete from ContrattiTestata;"
            " delete from ContrattiRighe; delete from Movimenti; delete from NotaCreditoCaricoRighe; delete from OrdiniTestata;"
            " delete from OrdiniRighe; delete from ResiTestata; delete from ResiRighe; delete from RegCassaTestata;"
            " delete from RegCassaRighe; update prezziar set Giacenza = 100;"_s);
    }

    QSqlRecord leggiRiga(const Genere& g, qint64 idx)
    {
        const TipoDocumento& t = g.tipo();
        // Callers read the columns by position: 0 quantity, 1 unit, 2 taxable, 3 total, 4 rate, 5
        // rate id, 6 discount. The names of the total and of the key depend on the kind. The row
        // comes from the database and not from the editor's dataset, so it shows what was really
        // stored.
        return conn().firstRow(u"select Um, ValoreUnitario, TotaleImponibile, %1, AliquotaIva, Iva_ID, Sconto from %2 where %3 = ?"_s.arg(
                                   QLatin1String(t.righe.colonnaTotale), QLatin1String(t.righe.tabella), QLatin1String(t.righe.chiave)),
                               {idx});
    }

    Modello daRiga(const Genere& g, qint64 idx)
    {
        const QSqlRecord r = leggiRiga(g, idx);
        Modello m;
        if (!r.isNull(0)) m.quantita = r.value(0).toDouble();
        if (!r.isNull(1)) m.unitario = r.value(1).toDouble();
        // A rate counts as chosen only when the row has both the figure and a valid id.
        if (!r.isNull(4) && r.value(5).toInt() > 0) m.iva = r.value(5).toInt();
        m.sconto = r.value(6).toDouble();
        return m;
    }

    // The row on screen as "Modifica" opens it (the first time as the row just added, which "Indietro" stores).
    void apri(const Genere& g, qint64 idx, bool nuova)
    {
        const TipoDocumento& tipo = g.tipo();
        bv::Dataset* righe = g.righe();
        righe->close();
        // Kinds with a header take the rows of document 1, the only one there is; the counter has
        // no header, and its rows are those with Scarico set.
        righe->setSql(tipo.righe.colonnaTestata
                          ? u"select * from %1 where %2 = 1"_s.arg(QLatin1String(tipo.righe.tabella),
                                                                  QLatin1String(tipo.righe.colonnaTestata))
                          : u"select * from %1 where Scarico <> 0"_s.arg(QLatin1String(tipo.righe.tabella)));
        righe->open();
        // Returning without opening anything is noticed in esegui, which finds its function still
        // waiting.
        if (!righe->locate(QLatin1String(tipo.righe.chiave), idx)) return;
        TfrmModificaRigheDocumento& e = g.editor();
        // Set before the editor opens, because it tells a row just added from one opened again for
        // changes.
        e.RecordModificato = nuova ? 1 : 0;
        if (nuova) e.apriNuovo();
        else e.apri();
    }

    // The field, or none where the editor does not let it be typed (the taxable).
    static bv::DBEdit* campo(TfrmModificaRigheDocumento& e, int c)
    {
        switch (c) {
        case CampoQuantita: return e.DBEdit2;
        case CampoUnitario: return e.DBEdit6;
        case CampoTotale: return e.DBEdit4;
        case CampoSconto: return e.DBEdit5;
        case CampoImponibile:
            // Looked for by the column it edits, not by name, and only if visible. An editor that
            // hides the taxable gives nullptr and the step is skipped, as a user could not do it
            // either; it also means that the editor must already be shown.
            for (bv::DBEdit* f : e.findChildren<bv::DBEdit*>())
                if (f->dataField().compare(u"TotaleImponibile"_s, Qt::CaseInsensitive) == 0 && f->isVisible()) return f;
            return nullptr;
        }
        return nullptr;
    }

    static QString didascalia(QWidget& e, const QWidget* campo)
    {
        // The caption is the label tied to the field as its buddy, needed because the refusal of a
        // reading quotes it.
        for (const QLabel* l : e.findChildren<QLabel*>())
            if (l->buddy() == campo) return l->text();
        return {};
    }

    // Types over what the field shows, then Enter; false when no key changed what it shows (one
    // character typed over itself, or an empty field emptied): a key that changes nothing on screen
    // changes nothing.
    static bool digita(QLineEdit* e, const QString& testo)
    {
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        // Worked out before the keys are sent. Typing 5 over 5 leaves the text as it was and
        // counts as nothing typed; typing 10 over 10 counts, because the first key replaces the
        // selected text and the field passes through 1.
        const bool cambia = testo.isEmpty() ? !e->text().isEmpty() : testo.size() > 1 || e->text() != testo;
        e->selectAll();
        if (testo.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, testo);
        // Enter leaves the field as a user does, and the events are processed so that what the
        // editor puts off has run before anything is read.
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        return cambia;
    }

    static bool scegli(QComboBox* lista, const QString& voce)
    {
        const int riga = lista->findText(voce);
        if (riga < 0) return false;
        lista->setFocus();
        lista->showPopup();
        QAbstractItemView* elenco = lista->view();
        // A real click on the entry takes the user's path through the list, including the signal
        // for a choice, which setting the index from code would not send.
        QTest::mouseClick(elenco->viewport(), Qt::LeftButton, {},
                          elenco->visualRect(elenco->model()->index(riga, lista->modelColumn())).center());
        return lista->currentIndex() == riga;
    }

    // What typing `v` into field `c` means for the model.
    static void digitato(Modello& m, int c, double v)
    {
        switch (c) {
        case CampoQuantita:
            m.quantita = v;
            // Remembered even while the unit leads, where it has no effect: typing a total or a
            // taxable clears it.
            m.toccato = true;
            break;
        case CampoUnitario:
            m.unitario = v;
            m.guida = Modello::Guida::Unitario;
            break;
        case CampoTotale:
        case CampoImponibile:
            m.guida = c == CampoTotale ? Modello::Guida::Totale : Modello::Guida::Imponibile;
            m.totale = v;
            // Total 50 typed with quantity 2 is kept as 50 for 2 pieces; if the quantity then
            // becomes 4, verifica expects 100.
            m.quantitaTotale = m.quantita.value_or(0);
            m.scontoTotale = m.sconto;
            m.toccato = false;
            break;
        case CampoSconto:
            m.sconto = v;
            m.toccato = true;
            break;
        }
    }

    // At most one message, the first figure missing in this order, which is the order the editor
    // must check them in. A missing unit is refused only while the unit leads, since a typed total
    // or taxable provides it.
    static QStringList rifiuti(const Modello& m)
    {
        if (!m.quantita) return {u"Attenzione manca la quantità"_s};
        if (!m.unitario && m.guida == Modello::Guida::Unitario) return {u"Attenzione manca il Valore Unitario"_s};
        if (!m.iva) return {u"Attenzione manca l'Aliquota Iva"_s};
        return {};
    }

    // Does the step as a user does; true when it stored the row and left the editor.
    bool fai(TfrmModificaRigheDocumento& e, const Passo& p, Modello& m, QStringList& attesi)
    {
        QApplication::setActiveWindow(&e);
        // The refusal is foreseen from the model before the click. With none foreseen the row is
        // taken as stored, and esegui finds out from the editor whether that is true.
        const auto indietro = [&] {
            attesi << rifiuti(m);
            QTest::mouseClick(e.speedButton(u"spdIndietro"_s), Qt::LeftButton);
            return attesi.isEmpty();
        };
        switch (p.azione) {
        case Azione::Quantita:
        case Azione::Unitario:
        case Azione::Totale:
        case Azione::Imponibile:
        case Azione::Sconto: {
            const int c = p.azione == Azione::Quantita     ? CampoQuantita
                          : p.azione == Azione::Unitario   ? CampoUnitario
                          : p.azione == Azione::Totale     ? CampoTotale
                          : p.azione == Azione::Imponibile ? CampoImponibile
                                                           : CampoSconto;
            bv::DBEdit* f = campo(e, c);
            // The model changes only when the field exists and the typing changed something on
            // screen; a step that cannot be done leaves both sides alone.
            if (f && digita(f, numeroScritto(p.valore))) digitato(m, c, p.valore);
            return false;
        }
        case Azione::Aliquota:
            // No message contains this text, so a choice that did not take is reported as a fault
            // of this step.
            if (!scegli(e.DBLookupComboBox1, QString::fromLatin1(kAliquote[p.scelta].descrizione))) attesi << u"(la scelta)"_s;
            m.iva = kAliquote[p.scelta].id;
            return false;
        case Azione::Lettura: {
            if (p.scelta == CampoAliquota) {
                // Digits choose no rate, and Enter moves on only where a rate is already chosen.
                e.DBLookupComboBox1->setFocus();
                QTest::keyClicks(e.DBLookupComboBox1, kLettura);
                QTest::keyClick(e.DBLookupComboBox1, Qt::Key_Return);
                QCoreApplication::processEvents();
                return false;
            }
            bv::DBEdit* f = campo(e, p.scelta);
            if (!f) return false;
            // Taken from the dataset before the reading overwrites what the field shows.
            const QVariant prima = e.query()->fieldByName(f->dataField()).value();
            attesi << u"Attenzione \"%1\" deve essere inferiore a %2 (digitato: %3)"_s.arg(didascalia(e, f), TestoImportoMassimo(), kLettura);
            digita(f, kLettura);
            // Refused: the reading stays to be put right, and the user types over it what was there.
            const double v = prima.isNull() ? p.valore : prima.toDouble();
            digita(f, numeroScritto(v));
            // Typing the old value back is still typing. A reading in the total makes the total
            // lead even if the unit led before, and one in the quantity or the discount marks the
            // leading amount as touched.
            digitato(m, p.scelta, v);
            return false;
        }
        case Azione::SvuotaQuantita:
        case Azione::SvuotaUnitario: {
            const int c = p.azione == Azione::SvuotaQuantita ? CampoQuantita : CampoUnitario;
            // A field already empty changes nothing, and the model stays as it was.
            if (digita(campo(e, c), QString())) {
                if (c == CampoQuantita) m.quantita.reset();
                else {
                    m.unitario.reset();
                    m.guida = Modello::Guida::Unitario;
                }
            }
            // With the figure gone "Indietro" must be refused with its word and the editor must
            // stay open; the value is then typed so that the walk goes on with a complete row.
            if (indietro()) return true;
            if (digita(campo(e, c), numeroScritto(p.valore))) digitato(m, c, p.valore);
            return false;
        }
        case Azione::Salva:
            return indietro();
        }
        return false;
    }

    // The row as stored, against the model; empty when it holds.
    std::string verifica(const Genere& g, qint64 idx, const Modello& m)
    {
        const TipoDocumento& tipo = g.tipo();
        const QSqlRecord r = leggiRiga(g, idx);
        if (r.isEmpty()) return "la riga non c'è più";
        std::ostringstream d;
        d.precision(10);
        const double um = r.value(0).toDouble(), unitario = r.value(1).toDouble(), imponibile = r.value(2).toDouble();
        const double totale = r.value(3).toDouble(), aliquota = r.value(4).toDouble(), sconto = r.value(6).toDouble();
        d << "riga: quantità " << um << ", unitario " << unitario << ", imponibile " << imponibile << ", totale " << totale
          << ", aliquota " << aliquota << ", sconto " << sconto << " — ";
        // Quantity, unit, taxable and total: none of them may be past the limit, whatever was
        // typed or worked out.
        for (int i = 0; i < 4; ++i)
            if (!ImportoAmmesso(r.value(i).toDouble())) return d.str() + "un importo oltre il massimo";
        if (!m.quantita || std::abs(um - *m.quantita) > 1e-9) return d.str() + "la quantità non è quella digitata";
        if (std::abs(sconto - m.sconto) > 1e-9) return d.str() + "lo sconto non è quello digitato";
        if (!m.iva || r.value(5).toInt() != *m.iva || aliquota != aliquotaDi(*m.iva)) return d.str() + "l'aliquota non è quella scelta";
        // What one unit of price becomes after discount and VAT: with 10 % off and 22 % VAT, 0.9 x
        // 1.22 = 1.098.
        const double f = (1 - sconto / 100) * (1 + aliquota / 100);
        const bool pagato = tipo.editor.totaleDaUnPezzo;
        // Adds up: at the till and the counter a piece's price rounded times the quantity, and the
        // taxable what was paid without its VAT; elsewhere the row's price rounded once, its
        // taxable unrounded.
        if (pagato) {
            // The tolerance adds half a cent of rounding for each piece, half a cent on the total
            // and half of the unit's fourth decimal carried through. Ten pieces at 0.99 with 22 %
            // cost 1.2078 each, rounded to 1.21, so 12.10 against an exact 12.078: the 0.022 of
            // difference is within the 0.0557 allowed.
            if (std::abs(totale - um * unitario * f) > 0.005 * um + 0.0051 + 0.00005 * um * f) return d.str() + "il totale non torna";
            if (std::abs(imponibile - totale / (1 + aliquota / 100)) > 0.005) return d.str() + "l'imponibile non è il pagato senza l'Iva";
        } else {
            if (std::abs(imponibile - um * unitario * (1 - sconto / 100)) > 0.0051) return d.str() + "l'imponibile non torna";
            // Three pieces at 12.3456 with 22 % give a taxable of 37.0368 and 45.184896 before
            // rounding, stored as 45.18.
            if (std::abs(totale - um * unitario * f) > 0.0051) return d.str() + "il totale non torna";
        }
        // Keeps the field typed last.
        if (m.guida == Modello::Guida::Imponibile) {
            // The unit is the taxable's, worked back to four decimals at the quantity and discount it
            // was typed for; the taxable stays to the cent until either changes.
            const double atteso = m.totale / (m.quantitaTotale * (1 - m.scontoTotale / 100));
            if (std::abs(unitario - atteso) > 0.00005 + 1e-9)
                return d.str() + "il valore unitario non è quello dell'imponibile digitato " + testo(numeroScritto(m.totale));
            if (!m.toccato && UnitaDecimali(imponibile, 2) != UnitaDecimali(m.totale, 2))
                return d.str() + "l'imponibile digitato " + testo(numeroScritto(m.totale)) + " non è rimasto";
        } else if (m.guida == Modello::Guida::Totale) {
            // A total follows in proportion: 99.99 typed for 3 pieces becomes 66.66 for 2, and
            // 59.99 if a 10 % discount is then given where there was none. A change of rate does
            // not enter here, because the typed total already includes the VAT.
            const double atteso = m.totale * (um / m.quantitaTotale) * ((100 - sconto) / (100 - m.scontoTotale));
            if (!m.toccato && UnitaDecimali(totale, 2) != UnitaDecimali(m.totale, 2))
                return d.str() + "il totale digitato " + testo(numeroScritto(m.totale)) + " non è rimasto";
            // Where a piece's price is rounded first, half a cent for each piece is added to the
            // tolerance.
            if (m.toccato && std::abs(totale - atteso) > (pagato ? 0.005 * um + 0.0051 : 0.0051))
                return d.str() + "il totale non segue il prezzo digitato " + testo(numeroScritto(m.totale)) + " per " +
                       testo(numeroScritto(m.quantitaTotale));
        } else if (!m.unitario || std::abs(unitario - *m.unitario) > 1e-9) {
            return d.str() + "il valore unitario non è quello digitato";
        }
        // The document's totals are its row's.
        if (g.testata) {
            const QSqlRecord t = conn().firstRow(u"select %1, %2 from %3 where Id = 1"_s.arg(
                QLatin1String(tipo.totali.colonnaImponibile), QLatin1String(tipo.totali.colonna),
                QLatin1String(tipo.testata.tabella)));
            // The document has this row only, so its totals must be the row's own: the taxable
            // rounded to the cent, the total within a cent.
            if (std::abs(t.value(1).toDouble() - totale) > 0.0101 || std::abs(t.value(0).toDouble() - cent(imponibile)) > 0.0051)
                return d.str() + "la testata (" + testo(numeroScritto(t.value(0).toDouble())) + ", " +
                       testo(numeroScritto(t.value(1).toDouble())) + ") non è la sua riga";
        }
        return {};
    }
};

std::vector<Passo> passiCasuali(std::mt19937_64& caso, int quanti)
{
    // The plain remainder gives the same picks with every standard library, which the
    // distributions of the standard do not promise; a seed reported by one build can be tried on
    // another.
    const auto tra = [&](size_t n) { return size_t(caso() % n); };
    const auto da = [&](const auto& lista) { return lista[tra(std::size(lista))]; };
    // How often each step comes.
    const std::pair<Azione, int> pesi[] = {{Azione::Quantita, 3},       {Azione::Unitario, 3},       {Azione::Totale, 4},
                                           {Azione::Imponibile, 3},     {Azione::Sconto, 2},         {Azione::Aliquota, 3},
                                           {Azione::Lettura, 4},        {Azione::SvuotaQuantita, 1}, {Azione::SvuotaUnitario, 2},
                                           {Azione::Salva, 3}};
    int somma = 0;
    for (const auto& p : pesi) somma += p.second;
    std::vector<Passo> passi;
    for (int k = 0; k < quanti; ++k) {
        // A draw among the weights, 28 in all. With x = 7 the quantity takes off 3, the unit 3
        // more, and the 1 left is below the 4 of the total, so a total is typed.
        int x = int(tra(size_t(somma)));
        Azione a = Azione::Salva;
        for (const auto& p : pesi) {
            if (x < p.second) {
                a = p.first;
                break;
            }
            x -= p.second;
        }
        Passo p{a};
        switch (a) {
        case Azione::Quantita: p.valore = da(kQuantita); break;
        case Azione::Unitario: p.valore = da(kUnitari); break;
        case Azione::Totale:
        case Azione::Imponibile: p.valore = da(kTotali); break;
        case Azione::Sconto: p.valore = da(kSconti); break;
        case Azione::Aliquota: p.scelta = int(tra(std::size(kAliquote))); break;
        case Azione::Lettura:
            // Covers every field, the rate and the taxable included. For the rate the value drawn
            // below is not used, and where the taxable is hidden the step does nothing.
            p.scelta = int(tra(NumeroCampi));
            p.valore = p.scelta == CampoQuantita                               ? da(kQuantita)
                       : p.scelta == CampoUnitario                               ? da(kUnitari)
                       : p.scelta == CampoTotale || p.scelta == CampoImponibile ? da(kTotali)
                                                                                 : da(kSconti);
            break;
        case Azione::SvuotaQuantita: p.valore = da(kQuantita); break;
        case Azione::SvuotaUnitario: p.valore = da(kUnitari); break;
        case Azione::Salva: break;
        }
        passi.push_back(p);
    }
    // It ends stored: a rate chosen, then "Indietro".
    passi.push_back({Azione::Aliquota, 0, int(tra(std::size(kAliquote)))});
    passi.push_back({Azione::Salva});
    return passi;
}

quint64 daAmbiente(const char* nome, quint64 altrimenti)
{
    bool ok = false;
    const quint64 v = qEnvironmentVariable(nome).toULongLong(&ok);
    // A variable that is not set, empty or not a whole number gives the default; 0 is a number, so
    // asking for 0 walks runs none.
    return ok ? v : altrimenti;
}

TEST_F(Cammino, EveryRowEditorKeepsItsRowTrueWhateverTheUserTypesInWhateverOrder)
{
    const quint64 seme = daAmbiente("BRENVOLT_CAMMINO_SEME", kSemeFisso);
    const int quanti = int(daAmbiente("BRENVOLT_CAMMINO_PASSI", kPassiFissi));
    const int giri = int(daAmbiente("BRENVOLT_CAMMINO_GIRI", kGiriFissi));
    std::cout << "[ cammino  ] seme " << seme << ", " << giri << " cammini di " << quanti << " passi per tipo" << std::endl;
    QElapsedTimer orologio;
    orologio.start();
    // One generator serves all the walks. More rounds only add walks after the first ones, while
    // more steps shift everything drawn afterwards.
    std::mt19937_64 caso(seme);
    for (int giro = 0; giro < giri; ++giro)
    for (const Genere& g : kGeneri) {
        // The values in braces are evaluated from left to right, so the origin is drawn before the
        // standard rate in every build.
        const Condizioni c{Origine(caso() % 3), caso() % 2 == 0};
        std::vector<Passo> passi = passiCasuali(caso, quanti);
        std::optional<std::string> errore = esegui(g, c, passi);
        if (!errore) continue;
        // The shortest sequence that still fails: steps left out one by one while it does.
        for (bool tolto = true; tolto;) {
            tolto = false;
            for (size_t i = 0; i < passi.size(); ++i) {
                std::vector<Passo> meno = passi;
                meno.erase(meno.begin() + qsizetype(i));
                // Any fault counts, not just the one first found, and the latest text replaces the
                // earlier one so that it matches the steps being reported.
                if (const auto e = esegui(g, c, meno)) {
                    passi = std::move(meno);
                    errore = e;
                    tolto = true;
                    // The next step has moved into this place, so the index has to stay. At 0 it
                    // wraps around, which is defined for an unsigned type, and the loop's
                    // increment brings it back to 0.
                    --i;
                }
            }
        }
        traccia = qEnvironmentVariableIsSet("BRENVOLT_CAMMINO_TRACCIA");
        // Run again just to print the fields; its result is not needed, since the fault is already
        // in hand.
        if (traccia) esegui(g, c, passi);
        traccia = false;
        // Does not stop the test, so the remaining kinds and rounds still run and each failure
        // gets its own report.
        ADD_FAILURE() << "seme " << seme << ", " << g.nome << ", " << descrivi(c) << ": " << *errore
                      << "\nla sequenza più corta che fallisce:" << descrivi(passi);
    }
    std::cout << "[ cammino  ] " << std::size(kGeneri) << " tipi in " << orologio.elapsed() << " ms" << std::endl;
}

}  // namespace
