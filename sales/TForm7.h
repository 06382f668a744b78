#pragma once
#include "documents/FileEsportato.h"
#include "EditorDocumentoVendita.h"

class QPushButton;
struct MembroImportazione;

// The sales invoice editor: the current row of Table3 over six pages; the imports are its own.
class TForm7 : public EditorDocumentoVendita {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    // Forms of other subsystems the imports open; a button whose form is not there stays disabled.
    // Each gets the invoice's customer and returns the chosen key, or an invalid value.
    static inline std::function<QVariant(qint64 cliente)> sceltaScadenzaContratto;  // ContrattiRighe.IDX
    static inline std::function<QVariant(qint64 cliente)> sceltaScontrino;          // fiscal receipt Id
    // Shows the order editor on a new order (modal).
    static inline std::function<void(qint64 ordine)> apriOrdineCliente;

    // Testata
    bv::DBLookupComboBox* DBSerie = nullptr;
    bv::DBEdit* DBEdit2 = nullptr;  // Num
    bv::DBEdit* DBEdit1 = nullptr;  // Data
    bv::DBLookupComboBox* DBLookupComboBox2 = nullptr;  // customer
    bv::DBEdit* TotImp = nullptr;
    bv::DBEdit* TotImposta = nullptr;
    bv::DBEdit* TotFattura = nullptr;
    bv::DBEdit* DBEdit7 = nullptr;          // IdMarcaBollo
    bv::DBEdit* DBEdit8 = nullptr;          // ImportoMarcaBollo
    bv::DBEdit* DBEdit9 = nullptr;          // RitenutaAcconto
    bv::DBEdit* DBEdit13 = nullptr;
    bv::DBEdit* DBEdit12 = nullptr;
    // Righe
    bv::DBGrid* DBGrid2 = nullptr;
    QLineEdit* Edit2 = nullptr;  // barcode
    QToolButton* spdContrattiDett = nullptr;
    // Importazioni: a drop-down of the customer's documents not yet invoiced, the links, "Elimina Riga"
    bv::DBLookupComboBox* DBLookupComboBox3 = nullptr;  // transport documents
    bv::DBGrid* DBGrid1 = nullptr;
    QPushButton* Button5 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;  // quotes
    bv::DBGrid* DBGrid5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox5 = nullptr;  // vouchers
    bv::DBGrid* DBGrid4 = nullptr;
    QPushButton* Button10 = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox17 = nullptr;  // customer orders
    bv::DBGrid* DBGrid7 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QToolButton* SpeedButton17 = nullptr;  // new order
    bv::DBLookupComboBox* DBLookupComboBox12 = nullptr;  // receipts
    bv::DBGrid* DBGrid6 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QToolButton* SpeedButton19 = nullptr;  // receipt search
    QPushButton* Button7 = nullptr;        // counter unloadings
    // Accompagnatoria
    bv::DBEdit* DBEdit5 = nullptr;  // Colli
    bv::DBEdit* DBEdit4 = nullptr;  // DataTrasporto
    // Altro
    bv::DBEdit* DBEdit6 = nullptr;  // Causale
    bv::DBEdit* DBEdit3 = nullptr;  // Note
    bv::DBCheckBox* DBCheckBox5 = nullptr;
    bv::DBCheckBox* chkConaiAssolto = nullptr;
    bv::DBCheckBox* DBCheckBox1 = nullptr;
    bv::DBCheckBox* DBCheckBox6 = nullptr;

public slots:
    void DBLookupComboBox2Click();
    // Terms with more instalments than the schedule holds: nothing was generated.
    static void avvisaTroppeRate();
    void SpeedButton1Click();  // Stampa
    void SpeedButton3Click();  // totals
    void ControllaDataNumeroFattura();
    void PageControl1Change(int pagina);
    void DBLookupComboBox3Click();
    void DBLookupComboBox1Click();
    void DBLookupComboBox5Click();
    void DBLookupComboBox17Click();
    void DBLookupComboBox12Click();
    void Button5Click();
    void BitBtn1Click();
    void Button10Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton17Click();
    void SpeedButton19Click();
    void Button7Click();
    void spdContrattiDettClick();
    void Edit2KeyPress();  // Enter in the barcode field

protected:
    QList<Controllo> controlli() override;
    void adattamenti() override;
    void uscitaCampo(QWidget* campo) override;
    void clienteScelto() override { DBLookupComboBox2Click(); }

private:
    void creaTestata();
    void creaRighe();
    void creaAltro();
    // The imports page and the rows page's "Contratti" (TForm7Importazioni.cpp).
    void creaPaginaImportazioni(QWidget* pagina);
    QToolButton* creaBottoneContratti(QWidget* pagina);
    void importa(const MembroImportazione& m, bv::DBLookupComboBox* scelta, const QString& messaggio);
    void rimuovi(const MembroImportazione& m, bool richiedeFattura);
    Consenso preparaImportazione();
    void dopoImportazione();
};

extern TForm7* Form7;
