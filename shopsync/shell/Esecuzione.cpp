#include "shopsync/shell/Esecuzione.h"

#include "platform/controls/LongRun.h"
#include "shopsync/shell/Archivio.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/DataModule.h"
#include "shopsync/shell/Stato.h"
#include "shopsync/shell/TForm1.h"
#include "shopsync/shell/TForm2.h"
#include "shopsync/shell/TfrmFtpUpload.h"

#include <QProgressBar>

#include <memory>

namespace shopsync {

TransazioneMySql::TransazioneMySql(ConnessioneMySql& c) : m_c(c)
{
    m_c.esegui(QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:"));
}

TransazioneMySql::~TransazioneMySql()
{
    if (!m_chiusa) m_c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
}

void TransazioneMySql::conferma()
{
    m_c.esegui(QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:"));
    m_chiusa = true;
}

void eseguiInUnaTransazione(ConnessioneMySql& c, std::vector<IstruzioneMySql> istruzioni)
{
    istruzioni.insert(istruzioni.begin(),
                      {QStringLiteral("START TRANSACTION"), {}, QStringLiteral("Apertura della transazione fallita; Errore:")});
    istruzioni.push_back({QStringLiteral("COMMIT"), {}, QStringLiteral("Conferma della transazione fallita; Errore:")});
    try {
        c.eseguiInsieme(istruzioni);
    } catch (...) {
        c.eseguiSenzaEsito(QStringLiteral("ROLLBACK"));
        throw;
    }
}

namespace {

QString quanti(int n, const char* uno, const char* molti)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uno : molti);
}

// Counts that a run moves, read before and after it.
struct Scritti {
    int inviati = 0, eliminati = 0;
    static Scritti ora()
    {
        return frmFtpUpload ? Scritti{frmFtpUpload->fileInviati(), frmFtpUpload->fileEliminati()} : Scritti{};
    }
};

// `forse`: the products of a batch whose COMMIT was on its way when the run was stopped.
QString messaggioAnnullato(TipoEsecuzione tipo, const Avanzamento& avanzamento, const Scritti& prima, size_t forse)
{
    const Scritti dopo = Scritti::ora();
    switch (tipo) {
    case TipoEsecuzione::Trasferimento: {
        // A transfer steps the bar once an article is in the shop.
        const QString trasferiti = quanti(avanzamento.ProgressBar1->value(), "articolo trasferito", "articoli trasferiti");
        if (forse == 0) return QStringLiteral("Trasferimento annullato: %1.").arg(trasferiti);
        if (forse == 1)
            return QStringLiteral("Trasferimento annullato: %1; un altro prodotto, che il negozio stava registrando, può essere "
                                  "già nel negozio: il prossimo aggiornamento lo completa.")
                .arg(trasferiti);
        return QStringLiteral("Trasferimento annullato: %1; altri %2 prodotti, che il negozio stava registrando, possono essere "
                              "già nel negozio: il prossimo aggiornamento li completa.")
            .arg(trasferiti)
            .arg(forse);
    }
    case TipoEsecuzione::Upload:
        return QStringLiteral("Upload annullato: %1.").arg(quanti(dopo.inviati - prima.inviati, "file inviato", "file inviati"));
    case TipoEsecuzione::Azzeramento:
        return QStringLiteral("Azzeramento annullato: %1.")
            .arg(quanti(dopo.eliminati - prima.eliminati, "file cancellato", "file cancellati"));
    }
    return {};
}

}  // namespace

void eseguiOperazione(const Operazione& operazione, Avanzamento& avanzamento, TipoEsecuzione tipo)
{
    const std::unique_ptr<bv::LongRun> run = bv::LongRun::start({Form1, Form2, frmFtpUpload}, &avanzamento);
    if (!run) return;
    avanzamento.nuovaEsecuzione();
    // "Annulla" goes off however the run ends; the bar keeps its place after an error.
    const std::unique_ptr<Avanzamento, void (*)(Avanzamento*)> fine(&avanzamento, [](Avanzamento* a) { a->termina(); });
    // A statement or an FTP command waiting on the shop keeps the windows answering, and "Annulla"
    // reaches it; so does a wait for the transfer's turn, on this bar.
    ConnessioneMySql& connessione = Stato().ConnessioneMySql;
    connessione.setMentreAttende([&avanzamento] { return avanzamento.inAttesa(); });
    if (frmFtpUpload) frmFtpUpload->setMentreAttende([&avanzamento] { return avanzamento.inAttesa(); });
    Avanzamento::setInCorso(&avanzamento);
    const std::unique_ptr<ConnessioneMySql, void (*)(ConnessioneMySql*)> senzaAttesa(&connessione, [](ConnessioneMySql* c) {
        c->setMentreAttende({});
        if (frmFtpUpload) frmFtpUpload->setMentreAttende({});
        Avanzamento::setInCorso(nullptr);
    });
    const Scritti prima = Scritti::ora();
    bool annullata = false;
    size_t forse = 0;
    try {
        operazione();
    } catch (const AnnullataIncerta& e) {
        annullata = true;
        forse = e.prodotti;
    } catch (const bv::RunCancelled&) {
        // At a step, or in a statement the shop did not answer in time.
        annullata = true;
    } catch (const FtpAnnullato&) {
        annullata = true;
    } catch (const ErroreMySql& e) {
        mostraErroreMySql(e);
        return;
    }
    // A transfer stops itself between articles and returns; the other runs stop at their next step.
    if (annullata || avanzamento.interrotto()) bv::messaggioAvviso(messaggioAnnullato(tipo, avanzamento, prima, forse));
}

void aggiornaArticoliNegozio(const QString& domandaAnagrafiche, const std::function<bool()>& verifica,
                             const std::function<bool(StatoSincronizzatore&, Avanzamento&)>& trasferisci)
{
    if (!bv::domanda(QStringLiteral("Sei sicuro di voler aggiornare gli articoli selezionati con quelli presenti sul web ?")))
        return;
    if (!verifica()) return;
    StatoSincronizzatore& s = Stato();
    s.AggiornaAnagrafiche = bv::domanda(domandaAnagrafiche) ? 1 : 0;
    Avanzamento& avanzamento = *Form2->avanzamento;
    s.AvvisiTrasferimento.clear();
    if (!trasferisci(s, avanzamento)) return;
    s.ConnessioneMySql.chiudi();
    avanzamento.ProgressBar1->setValue(0);
    // Nothing left out or sent otherwise than the archive has it: only then is it "con successo".
    if (s.AvvisiTrasferimento.isEmpty())
        bv::messaggioAvviso(
            QStringLiteral("Aggiornamento effettuato con successo, prego proseguire con il trasferimento delle immagini"));
    else
        bv::messaggioAvviso(QStringLiteral("Aggiornamento effettuato, prego proseguire con il trasferimento delle immagini.\n\nAttenzione:\n") +
                            s.AvvisiTrasferimento.join(u'\n'));
}

bool avviaUpload(const std::function<bool()>& verifica)
{
    if (!verifica()) return false;
    if (!bv::domanda(QStringLiteral("Vuoi effettuare l'Upload delle immagini ?"))) return false;
    frmFtpUpload->SpeedButton1Click();
    return frmFtpUpload->ErroreFtp != 1;
}

}  // namespace shopsync
