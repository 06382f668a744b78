#pragma once
#include "DetailForm.h"

#include <functional>

namespace bv {
class Dataset;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

// The company data ("Ditta"): the one row of `ditta`, edited in place through the data module's
// Table12. The row ships with the archive; nothing here inserts or deletes it.
class TfrmDitta : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmDitta(QWidget* parent = nullptr);

    // The form's own reference lists.
    bv::Dataset* TablePA_RegimeFiscale = nullptr;
    bv::Dataset* TablePA_IscrizRea_SocioUnico = nullptr;
    bv::Dataset* TablePA_IscrizRea_StatoLiquidazione = nullptr;

    // What the main window's "Carica ditta" does: opens the reference lists, then shows the form.
    int caricaDitta();

    // The fiscal-representative and intermediary forms belong to the e-invoice subsystem, which
    // gives their opening to the two labels here; until then the labels are disabled.
    void collegaRappresentanteFiscale(std::function<void()> apri);
    void collegaTerzoIntermediario(std::function<void()> apri);
    // What the two labels of a form made later are given (set by the program's wiring at start).
    static inline std::function<void()> MostraRappresentanteFiscale;
    static inline std::function<void()> MostraTerzoIntermediario;
    // Runs once the card is stored, with RagioneSocialeDitta its name: what shows the firm elsewhere
    // (the main window's caption) follows at once. Set by the program's wiring at start.
    static inline std::function<void()> DittaSalvata;

    QPushButton* bitSalva = nullptr;
    bv::DBEdit* DBEdit8 = nullptr;                     // VAT number
    bv::DBEdit* DBEditPasswordDbOnline = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // town of the office
    QPushButton* Button4 = nullptr;                    // "Cancella" of the office
    QLabel* lblSalvato = nullptr;                      // says when "Salva" last stored the data
    QLabel* Label46 = nullptr;                         // "Rappresentante fiscale"
    QLabel* Label33 = nullptr;                         // "Terzo intermediario"
    QTabWidget* PageControl1 = nullptr;

public slots:
    void bitSalvaClick();
    void DBEdit8Exit();
    void DBLookupComboBox1Click();
    void Button4Click();
    void Label46Click();
    void Label33Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void uscitaCampo(QWidget* campo) override;
    void dopoSalvataggio() override;

private:
    void creaIntestazione();
    void creaSchede();
    QWidget* schedaSede();
    QWidget* schedaContatti();
    QWidget* schedaAlbo();
    QWidget* schedaStabileOrganizzazione();
    QWidget* schedaRea();

    // A captioned control of Table12's `campo` at (riga, colonna) of a grid of caption/control pairs.
    bv::DBEdit* testo(QGridLayout* g, int riga, int colonna, const QString& caption, const QString& campo);
    bv::DBCheckBox* scelta(QGridLayout* g, int riga, int colonna, const QString& caption, const QString& campo);
    bv::DBLookupComboBox* elenco(QGridLayout* g, int riga, int colonna, const QString& caption, const QString& campo,
                                 bv::Dataset* lista, const QString& chiave, const QString& mostrato);
    QLabel* etichettaCliccabile(const QString& nome, const QString& caption);

    std::function<void()> m_rappresentanteFiscale;
    std::function<void()> m_terzoIntermediario;
};

extern TfrmDitta* frmDitta;
