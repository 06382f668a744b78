#pragma once
#include "BaseForm.h"

#include <QList>
#include <functional>

namespace bv { class Dataset; }
class QTabWidget;
class ListForm;

// A form that edits the current row of a query through data-aware controls: "Annulla" (shown only
// for a row its list has just inserted), a hidden "Salva", "Aiuto" and "Indietro". "Indietro"
// saves an edited row and stays open while one of the member's checks refuses it.
class DetailForm : public BaseForm {
    Q_OBJECT
public:
    explicit DetailForm(QWidget* parent = nullptr);

    void setQuery(bv::Dataset* query, const QString& keyField = QStringLiteral("Id"));
    // Saves re-read the query and stay on the row by its identity (forms that insert themselves).
    void setSalvaConIdentita(bool on) { m_conIdentita = on; }
    bv::Dataset* query() const { return m_query; }
    // The list whose delete handler "Annulla" runs (rows with side effects); without it
    // "Annulla" deletes the row itself.
    void setDeleteThroughList(ListForm* list) { m_list = list; }

    // Shows the form on the current row / on a row just inserted (with "Annulla"). Left by
    // "Indietro", a row just inserted is the user's: the start no longer removes it.
    int apri();
    int apriNuovo();
    // The controls the pages of `pagine` hold, from `daPagina` on.
    static QList<QWidget*> contenutoPagine(const QTabWidget* pagine, int daPagina);
    // Puts the focus on a control, bringing forward the tab pages that hold it.
    void mostraControllo(QWidget* control);

    // What a save came to. Refused: a check, the archive or a second row said no, and what was typed
    // stays on screen to mend and save again. Put back: the user answered "No" to storing it (a sent
    // document's file), so what is stored is shown again and nothing is left to save.
    enum class Esito { Salvato, Rifiutato, Rimesso };

    // The row on screen has changes the user has not saved through the checks (a quiet save leaves it).
    quint8 RecordModificato = 0;
    // The last save stopped at a required check.
    quint8 SalvataggioFallito = 0;
    // The save running is driven by code: the member's checks keep only those no stored row may miss.
    quint8 SalvataggioSilenzioso = 0;

public slots:
    void spdSalvaClick();
    void spdIndietroClick() override;
    void spdAnnullaClick();

protected:
    // One save check: when `fallito` holds, `messaggio` is shown and the focus goes to `controllo`.
    struct Controllo {
        QWidget* controllo;
        std::function<bool()> fallito;
        QString messaggio;
        QString titolo = QStringLiteral("Messaggio di Errore");
    };
    // The member's checks, in the order they run.
    virtual QList<Controllo> controlli() { return {}; }
    // Adjustments applied after the checks pass, before the row is posted; one may refuse the save
    // by raising SalvataggioFallito (a second row saved with this one).
    virtual void adattamenti() {}
    // Runs once the row is stored; a member may report what it finds there (a duplicate) and keep
    // the form open by raising SalvataggioFallito: the row stays stored, so the next "Indietro" closes.
    virtual void dopoSalvataggio() {}
    // A control of the form was left for another of it, after it wrote its value (the old Exit
    // handlers: recalculations, corrections).
    virtual void uscitaCampo(QWidget*) {}
    // Stores the checked row; false when it was refused (the form stays open). A member whose save
    // writes more than the row does it here, in one transaction with the row.
    virtual bool salvaRiga();
    // The save with its outcome: a member that asks the user before storing answers Rimesso on "No".
    virtual Esito salvaConEsito() { return salvaRiga() ? Esito::Salvato : Esito::Rifiutato; }
    // Stores what a choice of the user built, without the checks: what it stored is not what the user
    // has seen checked, so the record stays changed and the user's next save runs every check.
    void salvaInSilenzio();
    // The user's "No" took back what the form was to store: the row is read again as stored, nothing
    // is left to save, and the next "Indietro" leaves. The save runs it on Rimesso; a choice that asked
    // on its own (a customer, terms) runs it on its "No".
    void rimetti();
    // "Indietro" once the record is stored: false keeps the form open, the member having told the
    // user why (what the record holds that the user may want to mend first).
    virtual bool lasciabile() { return true; }
    // Rows hang on a stored row: turning to page `pagina` of `pagine`, from `primaPagina` on, saves an
    // edited row first; a refused save hides `righe` (what the page shows) and gives false.
    bool salvaPrimaDellaPagina(QTabWidget* pagine, int pagina, int primaPagina, const QList<QWidget*>& righe);
    // The user turns away from `lasciata`, a page of the form: the checks of its controls run, and an
    // edited row is stored with what the other pages hold as it is; their checks wait for "Indietro",
    // which still runs them all. False when a check of the page or the archive refused.
    bool salvaPagina(const QWidget* lasciata);
    // After a save refused because another workstation deleted the record: drops the edit, re-reads
    // the query and closes the form; false (nothing done) while the record is there. "Indietro" runs it
    // first, so Escape and the window's close do too.
    bool lasciaRecordScomparso();
    // True when the control shows no text (the test of a required field).
    static bool vuoto(QWidget* control);
    void showEvent(QShowEvent* e) override;

private:
    void collegaControlli();
    // The checks the save runs: all, or those of the page a change of page leaves.
    QList<Controllo> controlliDelSalvataggio();
    bool nelSalvataggio(const QWidget* w) const;
    // The form's record, where its table is one whose new cards are noted.
    bool recordDiSchedaNuova(QString& tabella, qint64& id) const;
    // The user's save is over: a row the program noted as a new card's is the user's now.
    void schedaDellUtente();
    bv::Dataset* m_query = nullptr;
    const QWidget* m_soloPagina = nullptr;
    bool m_nuova = false;
    QString m_keyField = QStringLiteral("Id");
    ListForm* m_list = nullptr;
    bool m_conIdentita = false;
};
