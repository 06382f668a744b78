#pragma once
#include "ArticoliRoutines.h"
#include "core/forms/ListForm.h"

struct TipoDocumento;
namespace bv {
class DbError;
}
namespace bv::layout {
class Campi;
}

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The article list: the archive of the main window and the article picker of every document.
class TForm2 : public ListForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *txtModello;
    QGroupBox* fraTotali = nullptr;
    QLabel *TotGiacenza, *TotValoreUnitario, *TotPrezziIvati, *lblFornitore;

    // The buttons only the archive enables.
    void abilitaArchivio(bool on);
    // The search texts as typed.
    RicercaArticoli ricerca() const;

public slots:
    void BitBtn2Click();  // cerca
    void BitBtn3Click();  // reset: empty boxes, the caller's base condition
    void spdTotaliClick();
    void spdInserisciClick() override;
    void spdEliminaClick() override;
    void SelezionaTutti1Click();
    void ContaRecords1Click();
    void FormActivate();
    // Copies and checks of the archive.
    void spdCopiaClick();
    void spdClonaClick();
    void spdAnomalieClick();
    void Corrispondenze1Click();

protected:
    void sceltaConfermata(const QVariantList& ids) override;
    void preparaDettaglio() override;
    void showEvent(QShowEvent* e) override;

private:
    void creaBarra();
    // The search boxes and the totals panel over the list.
    QGroupBox* creaRicerca();
    QGroupBox* creaTotali();
    QLineEdit* casella(bv::layout::Campi& campi, const char* nome, const QString& etichetta);
    QWidget* m_cerca = nullptr;
};

extern TForm2* Form2;

// Program-wide flags of the article picker and its callers.
extern quint8 ArticoloScelto;
extern quint8 SenzaFiltroAnnullati;

// The article picker as every document uses it: the list in picker mode on the base condition,
// the chosen article ids in the list's order (the new article when the user added one); empty
// when the user went back. Leaves ArticoloScelto and FiltroArticoliScelti as the callers read them.
QVariantList scegliArticoli(bool multipla, const QString& base = QStringLiteral("annullato = 0"),
                            bool conAnnullati = false);

// The articles chosen in the picker as rows of a document of `tipo` (AggiungiRigheArticoli), every
// editor's add from the picker. 0, once the user has been told, when the archive refuses them (an
// article deleted at another workstation since it was chosen, named as the picker showed it):
// nothing is added.
qint64 aggiungiArticoliScelti(const TipoDocumento& tipo, qint64 documento, const QList<int>& articoli);
// The refusal of an add as the user reads it: an article deleted since the picker showed it named as
// the picker showed it, else the archive's own message.
QString testoRifiutoAggiunta(const bv::DbError& e);

// The picker of a supplier's document. Under the option CaricoFiltraFornitore and with the
// header's supplier named, only that supplier's articles; withdrawn articles never, only under
// the supplier's filter, or always. With `avviso`, when no article qualifies the user is told
// "Attenzione non ci sono articoli per il Fornitore Selezionato" and no picker opens. The article
// query is left on the articles in use.
struct PickerFornitore {
    enum class Annullati : quint8 { Mai, ColFiltro, Sempre };
    int fornitore = 0;
    Annullati annullati = Annullati::Mai;
    bool avviso = false;
};
QVariantList scegliArticoliFornitore(const PickerFornitore& p);

// The archive use of the main window's "Articoli".
void apriArchivioArticoli();

// A new article from a document: created with its defaults and, in archive mode, opened in the
// article form. Its id.
qint64 nuovoArticolo(bool apriScheda);
// A new article for a code a supplier document did not find: `colonna` (Barre or Codice) takes the
// code, the article takes the document's supplier and is stored, then the user completes it in
// the article form. Its id; 0 when it could not be made.
qint64 nuovoArticoloFornitore(const QString& colonna, const QString& codice, const QVariant& fornitoreId,
                              const QVariant& fornitore);
