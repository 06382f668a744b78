// Opens every form of the program, one after the other, on a small sample archive and writes a
// picture of the screen for each into a folder: how the forms look on the smallest screen, to be
// looked at before a change lands. Run under a virtual display (scripts/screenshots.sh).
#include "accounting/Corrispettivi.h"
#include "apps/Brenvolt/FormCatalog.h"
#include "core/Archive.h"
#include "core/DataModule.h"
#include "core/Reopening.h"
#include "core/forms/BaseForm.h"
#include "core/forms/TfrmDitta.h"
#include "mainwin/AvvioProgramma.h"
#include "platform/Connection.h"
#include "DialoghiMuti.h"
#include "accounting/forms/TfrmScadenziario.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "purchases/TfrmGrigliaCarico.h"
#include "sales/TfrmGrigliaFatture.h"
#include "sales/TfrmGrigliaNoteCredito.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

namespace {

void attendi(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A few rows so lists and detail forms show something.
void esempi(bv::Connection& c)
{
    const char* righe[] = {
        "insert into Iva (Iva, Descrizione, NumeroRepartoFiscale) values (22, 'Aliquota ordinaria', 1)",
        "insert into Iva (Iva, Descrizione, Pa_Natura_Codice) values (0, 'Esente art. 10', 'N4')",
        "insert into Iva (Iva, Descrizione, NumeroRepartoFiscale) values (10, 'Aliquota ridotta', 2)",
        "insert into TipoColli (Tipo) values ('Scatola'), ('Bancale')",
        "insert into ClientiCategoria (Descrizione) values ('Dettaglio'), ('Ingrosso')",
        "insert into FatturaPorto (Codice, Descrizione) values ('F', 'Franco'), ('A', 'Assegnato')",
        "insert into Clienti (ID, NominativoVisualizzato, NominativoDocumenti, DestinazioneMerce) values"
        " (1, 'Rossi Mario', 'Mario Rossi', 'Via Roma 1, 00100 Roma')",
        "insert into Ddt (Numero, Data, Ora, Cliente_ID, Cliente, DestinazioneMerce, Natura, Quantita, TotImponibile, TotImposta, TotDDT)"
        " values (1, date('now') || ' 00:00:00', '09:05', 1, 'Mario Rossi', 'Via Roma 1, 00100 Roma', 'Merce varia', '3 PZ', 30, 6.6, 36.6)",
        "insert into DDTRighe (DDT_ID, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale)"
        " values (1, 1, 'N', 'A001', 'Articolo di prova', 3, 10, 22, 36.6)",
        "insert into TotaliCo (Numero, Data, TotFattura, Pagato) values (1, date('now') || ' 00:00:00', 12.2, 0),"
        " (2, date('now') || ' 00:00:00', 24.4, 1)",
        "insert into Fornitor (Id, Fornitore, Annullato) values (1, 'Ferramenta Bianchi srl', 0)",
        "insert into ModPagamento (Id, Descrizione, NumeroScadenze, GG1Scadenza, GG2Scadenza) values (90, 'Bonifico 30/60 gg', 2, 30, 60)",
        "insert into fattura (ID, Carico, FattNota, ProgressivoCarico, NumeroCarico, Data, DataRegistrazione, Fornitore_ID, Fornitore,"
        " ModPagamento_Id, TotImponibile, TotImposta, TotFattura) values (900, 1, 0, 1, 'FA/2031', date('now') || ' 00:00:00',"
        " date('now') || ' 00:00:00', 1, 'Ferramenta Bianchi srl', 90, 1325, 291.5, 1616.5),"
        " (901, 1, 1, 1, 'NC/77', date('now') || ' 00:00:00', date('now') || ' 00:00:00', 1, 'Ferramenta Bianchi srl', 90, 10, 2.2, 12.2)",
        "insert into Movimenti (Fattura_ID, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario, Sconto, Sconto2,"
        " AliquotaIva, PrezzoCompleto, TotaleImponibile) values (900, 1, 'N', 'A001', 'Articolo di prova', 10, 12.5, 10, 11.11, 22,"
        " 122, 100), (900, 2, 'N', 'A002', 'Dado esagonale M6', 500, 2.45, null, null, 22, 1494.5, 1225)",
        "insert into FatturaScadenze (Fattura_ID, Numero, Tipo, DataScadenza, Importo, Operazione, ModPagamento_Id) values"
        " (900, 1, 'C', date('now', '+30 days') || ' 00:00:00', 808.25, 'Rata 1 FA/2031', 90),"
        " (900, 2, 'C', date('now', '+60 days') || ' 00:00:00', 808.25, 'Rata 2 FA/2031', 90)",
        // A sales invoice whose totals reach thousands, its instalments, and a credit note on it.
        "insert into fattura (ID, Carico, FattNota, Num, Data, Cliente_ID, Cliente, ModPagamento_Id, TotImponibile, TotImposta,"
        " TotFattura, NCFattIDRif, NCFattNumRif, NCFattDataRif) values"
        " (1000, 0, 0, 1, date('now') || ' 00:00:00', 1, 'Mario Rossi', 90, 2675.5, 588.61, 3264.11, 0, null, null),"
        " (1001, 0, 1, 1, date('now') || ' 00:00:00', 1, 'Mario Rossi', 90, 1499, 329.78, 1828.78, 1000, 1,"
        " date('now') || ' 00:00:00')",
        "insert into fattdett (NumFatt, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario, TotaleImponibile,"
        " ValoreTotale, AliquotaIva) values (1000, 1, 'N', 'TR800', 'Trapano a percussione 800 W', 10, 149.9, 1499, 1828.78, 22),"
        " (1000, 2, 'N', 'PH10', 'Set punte HSS 10 pezzi', 25, 18.5, 462.5, 564.25, 22),"
        " (1000, 3, 'N', 'SM125', 'Smerigliatrice angolare 125 mm', 4, 178.5, 714, 871.08, 22)",
        "insert into NotaCreditoRighe (NotaCredito_ID, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario,"
        " TotaleImponibile, ValoreTotale, AliquotaIva) values (1001, 1, 'N', 'TR800', 'Trapano a percussione 800 W', 10, 149.9,"
        " 1499, 1828.78, 22)",
        "insert into FatturaScadenze (Fattura_ID, Numero, Tipo, DataScadenza, Importo, Operazione, ModPagamento_Id, Cliente_id)"
        " values (1000, 1, 'F', date('now', '+30 days') || ' 00:00:00', 1632.06, '1° Rata Fattura 1', 90, 1),"
        " (1000, 2, 'F', date('now', '+60 days') || ' 00:00:00', 1632.05, '2° Rata Fattura 1', 90, 1),"
        " (1001, 1, 'N', date('now') || ' 00:00:00', 1828.78, '1° Rata Nota di credito 1', 90, 1)",
        "insert into PreventiTestata (Numero, Data, Cliente_ID, Cliente, TotImponibile, TotImposta, TotalePreventivo)"
        " values (1, date('now') || ' 00:00:00', 1, 'Mario Rossi', 30, 6.6, 36.6)",
        "insert into PreventiRighe (Prev_ID, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale)"
        " values (1, 1, 'N', 'A001', 'Articolo di prova', 3, 10, 22, 36.6)",
        "insert into OrdiniClientiTestata (Numero, NumeroInterno, Data, Cliente_ID, Cliente, CodiceCig, TotImponibile, TotImposta,"
        " TotaleOrdine) values (1, 1, date('now') || ' 00:00:00', 1, 'Mario Rossi', 'Z0A1B2C3D4', 30, 6.6, 36.6)",
        "insert into OrdiniClientiRighe (Ordine_ID, NumeroRiga, TipoRiga, Codice, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale)"
        " values (1, 1, 'N', 'A001', 'Articolo di prova', 3, 10, 22, 36.6)",
        "insert into OrdiniTestata (Numero, Data, Fornitore_ID, Fornitore, Note, TotImponibile, TotImposta, TotaleOrdine)"
        " values (1, date('now') || ' 00:00:00', 1, 'Ferramenta Bianchi srl', 'Consegna entro fine mese', 24.38, 5, 29.38)",
        "insert into OrdiniRighe (Ordine_ID, TipoRiga, Codice, Descrizione, Um, ValoreUnitario, Sconto, Sconto2, AliquotaIva,"
        " TotaleImponibile, ValoreTotale) values (1, 'N', 'A001', 'Articolo di prova', 2, 12.5, 10, 5, 22, 21.375, 26.08),"
        " (1, 'N', 'A002', 'Dado esagonale M6', 1, 3, null, null, 10, 3, 3.3)",
        "insert into ContrattiTestata (Numero, Data, Cliente_ID, Cliente, NumeroScadenze, TotaleImponibile, TotaleImposta,"
        " TotaleContratto, TotaleResiduo) values (1, date('now') || ' 00:00:00', 1, 'Mario Rossi', 2, 200, 44, 244, 122)",
        "insert into ContrattiRighe (Testata_ID, NumeroRiga, TipoRiga, Descrizione, Um, ValoreUnitario, AliquotaIva, ValoreTotale,"
        " DataScadenza, Chiuso) values (1, 1, 'A', 'Canone di assistenza, primo semestre', 1, 100, 22, 122,"
        " date('now', '-10 days') || ' 00:00:00', 1), (1, 2, 'A', 'Canone di assistenza, secondo semestre', 1, 100, 22, 122,"
        " date('now', '+170 days') || ' 00:00:00', 0)",
        "insert into Movimenti (Scarico, Storico, Data, TipoRiga, Articolo_ID, Codice, Descrizione, Barre, Um, ValoreUnitario,"
        " Sconto, AliquotaIva, Iva_ID, PrezzoCompleto, Cliente_ID, Personale_ID, NomeComputer, Note) values"
        " (1, 0, date('now', 'localtime') || ' 09:15:00', 'N', 0, 'A001', 'Articolo di prova', '8001234567890', 2, 10, 10, 22, 1,"
        " 21.96, 1, 0, 'PROVA', 'Pagato con carta'),"
        " (1, 0, date('now', 'localtime') || ' 10:40:00', 'A', 0, 'codice', 'Riparazione cinturino', null, 1, 8.2, 0, 22, 1,"
        " 10, 0, 0, 'PROVA', null)",
    };
    for (const char* sql : righe) {
        try {
            c.exec(QString::fromUtf8(sql));
        } catch (const bv::DbError& e) {
            std::fprintf(stderr, "esempio saltato: %s\n", qPrintable(e.message()));
        }
    }
}

const QStringList kPagineRighe{QStringLiteral("TForm7"), QStringLiteral("TfrmNotaCredito"), QStringLiteral("TfrmCarico")};

// A document editor shows the rows and instalments its list loaded for the chosen document: it is
// opened from its list, on its sample document, as a double click there does (the silent dialogs
// return at once from the editor's modal show, the picture is taken after).
void apriDaElenco(ListForm& elenco, qint64 id)
{
    if (!elenco.query()->locate(elenco.keyField(), id))
        std::fprintf(stderr, "  documento %lld assente dal suo elenco\n", static_cast<long long>(id));
    elenco.DBGrid1DblClick();
}

// What the program does before a form shows, for the forms that show nothing opened bare.
const QHash<QString, std::function<void()>> kAperture{
    {QStringLiteral("TForm7"),
     [] {
         TfrmGrigliaFatture& elenco = istanza(frmGrigliaFatture);
         elenco.BitBtn3Click();
         apriDaElenco(elenco, 1000);
     }},
    {QStringLiteral("TfrmNotaCredito"), [] { apriDaElenco(istanza(frmGrigliaNoteCredito), 1001); }},
    {QStringLiteral("TfrmCarico"), [] { apriDaElenco(istanza(frmGrigliaCarico), 900); }},
    {QStringLiteral("TfrmNotaCreditoFornitore"), [] { apriDaElenco(istanza(frmGrigliaNoteCreditoFornitori), 901); }},
    {QStringLiteral("TfrmScadenziario"), [] { istanza(frmScadenziario).apri(ElencoRate::ScadenzeClienti); }},
    // The firm's lists open as the main window's button opens them: long entries must not widen it.
    {QStringLiteral("TfrmDitta"), [] { istanza(frmDitta).caricaDitta(); }},
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: formshots OUTPUT_DIR\n");
        return 2;
    }
    impostaItaliano(app);
    RegistraGuardiaConCorrispettivi();
    const QDir uscita(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(uscita.path());
    DialoghiMuti muti;
    bv::setDialogService(&muti);

    QTemporaryDir cartella;
    bv::Connection c;
    c.open(cartella.filePath(QStringLiteral("archivio.mdb")), bv::Connection::OpenMode::Create);
    archive::createNew(c);
    esempi(c);
    NomeComputerLocale = QStringLiteral("PROVA");
    Tform_DB dati(c);
    form_DB = &dati;
    riapriQuery(dati);

    int errori = 0;
    for (const VoceCatalogo& v : catalogoForm()) {
        std::fprintf(stderr, "%s\n", qPrintable(v.classe));
        if (const auto a = kAperture.constFind(v.classe); a != kAperture.cend()) (*a)();
        QWidget* w = v.crea();
        w->show();
        w->raise();
        w->activateWindow();
        attendi(400);
        // The schedule lists its instalments once "cerca" is pressed.
        if (v.classe == QStringLiteral("TfrmScadenziario")) {
            static_cast<TfrmScadenziario*>(w)->BitBtn2->click();
            attendi(400);
        }
        const QPixmap schermo = w->screen()->grabWindow(0);
        if (!schermo.save(uscita.filePath(v.classe + QStringLiteral(".png")))) ++errori;
        // The documents' rows and instalments are on the page after the header: it is shown too.
        if (kPagineRighe.contains(v.classe)) {
            if (auto* pagine = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) {
                pagine->setCurrentIndex(1);
                attendi(400);
                if (!w->screen()->grabWindow(0).save(uscita.filePath(v.classe + QStringLiteral("_Righe.png")))) ++errori;
            }
        }
        w->hide();
        attendi(50);
    }
    distruggiIstanze();
    form_DB = nullptr;
    bv::setDialogService(nullptr);
    return errori ? 1 : 0;
}
