#pragma once
#include "DettaglioParte.h"

#include <functional>

class QToolButton;
class QPushButton;
namespace bv {
class ColorBox;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}

// One customer, the current row of Table7, on two pages: the registry data and the
// electronic-invoice data. Keeps the two display names, carries a new name into the documents and
// a change of the public-administration flag into the invoices not yet sent.
class TfrmClientiDett : public DettaglioParte {
    Q_OBJECT
public:
    explicit TfrmClientiDett(QWidget* parent = nullptr);

    // Set by typing in the name, surname, first name, fiscal code or birth date; used by the save.
    quint8 NominativoModificato = 0;

    // Forms of other subsystems this form opens; a button whose form is not there is disabled.
    static inline std::function<void(int id)> MostraPagaFatture;  // cumulative payment of this party
    static inline std::function<void()> CercaPubblicaAmministrazione;    // office finder

    bv::DBCheckBox* DBCheckBox1 = nullptr;  // Annullato
    bv::DBCheckBox* DBCheckBox2 = nullptr;  // PrivacyFirmata
    bv::DBLookupComboBox* DBLookupComboBox4 = nullptr;  // Categoria_ID
    bv::DBEdit* DBEdit1 = nullptr;   // Cliente
    bv::DBEdit* DBEdit32 = nullptr;  // Cognome
    bv::DBEdit* DBEdit33 = nullptr;  // Nome
    bv::DBEdit* DBEdit34 = nullptr;  // Titolo
    bv::DBEdit* DBEdit35 = nullptr;  // CodEORI
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;  // IdPaese
    bv::DBEdit* DBEdit9 = nullptr;   // Iva
    bv::DBEdit* DBEdit11 = nullptr;  // CodFiscale
    bv::ColorBox* ColorBox1 = nullptr;
    bv::DBEdit* DBEdit15 = nullptr;  // Sconto
    bv::DBEdit* DBEdit18 = nullptr;  // Margine
    bv::DBEdit* DBEdit28 = nullptr;  // DataNascita
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // LuogoNascita
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // Pagamento_ID
    bv::DBMemo* DBMemo2 = nullptr;   // DestinazioneMerce
    QPushButton* btnAssegnoFornitori = nullptr;

    bv::DBCheckBox* DBCheckBox4 = nullptr;  // PubblicaAmministrazione
    bv::DBEdit* DBEdit14 = nullptr;  // CodiceUnivocoUfficio
    bv::DBEdit* DBEdit8 = nullptr;   // Codice
    bv::DBCheckBox* DBCheckBox5 = nullptr;  // StabileOrganizzazione
    bv::DBEdit* DBEdit24 = nullptr;  // StabileOrganizzazione_Indirizzo
    bv::DBEdit* DBEdit26 = nullptr;  // StabileOrganizzazione_CAP
    bv::DBLookupComboBox* DBLookupComboBox9 = nullptr;   // StabileOrganizzazione_Comune
    bv::DBLookupComboBox* DBLookupComboBox10 = nullptr;  // StabileOrganizzazione_Provincia
    bv::DBLookupComboBox* DBLookupComboBox8 = nullptr;   // StabileOrganizzazione_Nazione
    bv::DBCheckBox* DBCheckBox6 = nullptr;  // RappresentanteFiscale
    bv::DBEdit* DBEdit31 = nullptr;  // RappresentanteFiscale_IdCodice
    bv::DBLookupComboBox* DBLookupComboBox11 = nullptr;  // RappresentanteFiscale_Nazione
    bv::DBEdit* DBEdit27 = nullptr;  // RappresentanteFiscale_Denominazione
    bv::DBEdit* DBEdit29 = nullptr;  // RappresentanteFiscale_Cognome
    bv::DBEdit* DBEdit30 = nullptr;  // RappresentanteFiscale_Nome
    bv::DBLookupComboBox* DBLookupComboBox6 = nullptr;  // Sede_Nazione
    bv::DBEdit* DBEdit2 = nullptr;   // Via
    bv::DBEdit* DBEdit12 = nullptr;  // Numero
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // Citta
    bv::DBEdit* DBEdit3 = nullptr;   // Cap
    bv::DBEdit* DBEdit5 = nullptr;   // Provincia

public slots:
    void DBEdit9Exit();
    void DBEdit11Exit();
    // The recipient codes, warned as the VAT number is: the exchange system's 7 characters (Codice
    // sdi) and 6 (a public administration's office code).
    void DBEdit8Exit();
    void DBEdit14Exit();
    void PageControl1Change(int pagina);
    void spdTrovaClick();
    void spdCercaPaClick();
    void spdPrivacyClick();
    void SpeedButton2Click();  // new category
    void SpeedButton4Click();  // open the category
    void SpeedButton3Click();  // open the office's town
    void SpeedButton6Click();  // open the birthplace
    void SpeedButton5Click();  // new town

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;
    void showEvent(QShowEvent* e) override;

private:
    void sceltaLuogoNascita(const QVariant& nome);
    void sceltaCategoria(const QVariant& id);
    void sceltaComuneStabile(const QVariant& nome);
    void apriComune(const QString& nome);
    void svuota(std::initializer_list<const char*> colonne);
    int m_paginaCliccata = -1;
};

extern TfrmClientiDett* frmClientiDett;
