#pragma once
#include "core/Options.h"
#include "core/forms/DetailForm.h"

#include <QSize>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace bv {
class DBCheckBox;
class DBEdit;
class DBImage;
class DBLookupComboBox;
}

// The program's options: the one row of opzioni (TableOpzioni) and a few columns of the company
// row (Table12), edited in place; "Indietro" saves both after the checks.
class TfrmOpzioni : public DetailForm {
    Q_OBJECT
public:
    explicit TfrmOpzioni(QWidget* parent = nullptr);

    static constexpr int HelpContext = 16000;

    // Captions of the main window's tabs, in their order; the start-tab list is filled from them
    // at the first activation.
    QStringList SchedeFinestraPrincipale;

    // Forms of other subsystems this form opens; each subsystem sets its own. A button whose
    // form is not there stays disabled.
    static inline std::function<void()> MostraClienteDettaglio;   // customer detail, first page, on Table7's row
    static inline std::function<void()> InserisciCliente;         // the customer list's insert command
    static inline std::function<void()> MostraSerieFatturazione;  // the billing-series editor
    static inline std::function<QVariant()> ScegliConto;          // the account picker: the chosen Id or null

    // The size a scanned picture takes in an area: as large as fits, proportions kept.
    static QSize adattaAllArea(QSize immagine, QSize area);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // Generale
    QWidget* TabSheet8 = nullptr;  // Logo
    QWidget* TabSheet5 = nullptr;  // Contabilità
    QWidget* TabSheet2 = nullptr;  // Stampa
    QWidget* tabEmail = nullptr;
    QWidget* TabSheet7 = nullptr;  // Fattura Elettronica
    QWidget* TabSheet3 = nullptr;  // Regist. Cassa
    QWidget* TabSheet6 = nullptr;  // E-Commerce
    QWidget* TabSheet4 = nullptr;  // Altro

    // Unbound choice lists, carried by item index.
    QComboBox* ComboBox1 = nullptr;
    QComboBox* cmbSmtpCriptaggioTipo = nullptr;
    QComboBox* cmbAzioneImportazioneVCard = nullptr;

    // Set only when the user types a new one: the column keeps a salted hash, never the text.
    QLineEdit* PasswordAmministratore = nullptr;

    // Controls the checks and commands work on, named after their columns.
    bv::DBEdit* Spese_di_Trasporto = nullptr;
    bv::DBEdit* Spese_di_Incasso = nullptr;
    bv::DBEdit* LunghezzaDescrScontrino = nullptr;
    bv::DBCheckBox* SmtpAutenticazioneServer = nullptr;
    bv::DBEdit* SmtpUserName = nullptr;
    bv::DBEdit* SmtpPassword = nullptr;
    bv::DBEdit* ftpPassword = nullptr;
    bv::DBEdit* PasswordDbOnline = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox21 = nullptr;  // Aliquota Iva standard
    bv::DBLookupComboBox* DBLookupComboBox18 = nullptr;  // Formato di esportazione
    bv::DBImage* DBImage1 = nullptr;

    // This form's name for the framework's refused-save flag.
    quint8& SalvataggioRifiutato = SalvataggioFallito;

public slots:
    void FormActivate();
    void spdIndietroClick() override;
    void DBLookupComboBox21Click();
    void DBLookupComboBox18Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton20Click();
    void SpeedButton9Click();
    void SpeedButton19Click();
    void SpeedButton21Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void Button3Click();
    void Button1Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void btnModificaLogoClick();

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void showEvent(QShowEvent* e) override;

private:
    // Tabs (TfrmOpzioniTabs.cpp; the logo commands are in TfrmOpzioniLogo.cpp).
    void creaGenerale(QWidget* tab);
    void creaLogo(QWidget* tab);
    void creaContabilita(QWidget* tab);
    void creaStampa(QWidget* tab);
    void creaEmail(QWidget* tab);
    void creaFatturaElettronica(QWidget* tab);
    void creaCassa(QWidget* tab);
    void creaEcommerce(QWidget* tab);
    void creaAltro(QWidget* tab);

    // Controls bound to the options row, or to the company row; named after their columns.
    bv::DBEdit* edit(const QString& column, bool company = false);
    bv::DBCheckBox* check(const QString& caption, const QString& column, bool company = false);
    bv::DBLookupComboBox* lookup(const QString& column, const QString& listQuery, const QString& listKey,
                                 const QString& listShown, bool company = false);
    QToolButton* pulsante(const QString& objectName, const QString& hint, void (TfrmOpzioni::*handler)());
    QPushButton* bottone(const QString& objectName, const QString& caption, void (TfrmOpzioni::*handler)());

    // A check whose field lies on a tab: when it fails, that tab comes forward first.
    void scegliCartella(Opzione o);
    void apriCartella(OpzTesto o);
    void scegliFile(Opzione o, const QString& filter, const QString& dir);
    // Puts the options row in editing and writes the column (posted when the form is left).
    void scriviOpzione(Opzione o, const QVariant& value);

    bool m_schedeCaricate = false;
};

extern TfrmOpzioni* frmOpzioni;
