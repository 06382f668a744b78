// The article form's handlers: checks and probes of the save, copies of the lookups, prices and
// margins, the picture, the bill of materials and the registry buttons.
#include "ArticoliRoutines.h"
#include "TForm3.h"
#include "TfrmCategoriePrezziar.h"
#include "TfrmColoriDett.h"
#include "TfrmMarche.h"
#include "TfrmMarcheDett.h"
#include "TfrmModelli.h"
#include "TfrmModelliDett.h"
#include "TfrmReparti.h"
#include "TfrmRepartiDett.h"
#include "TfrmTaglie.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/PrezziArticolo.h"
#include "core/RecordRoutines.h"
#include "core/forms/TfrmImmagine.h"
#include "platform/controls/DBControls.h"
#include "platform/Connection.h"
#include "platform/Dataset.h"
#include "platform/DbError.h"
#include "platform/DialogService.h"
#include "registries/TFornitori.h"
#include "registries/TfrmColliDett.h"
#include "registries/TfrmFornitDett.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The handlers work on whatever row Table1 stands on, not on a copy, so anything that moves that
// dataset also changes the article they read and write. An Id needed after a cancel or a requery
// has to be taken beforehand.
bv::Dataset& articolo()
{
    return *form_DB->Table1;
}

bv::Connection& archivio()
{
    return form_DB->Connessione;
}

QString campoUnivoco()
{
    return colonnaUnivoca(archivio());
}

void avviso(const QString& testo)
{
    bv::dialogs().message(testo, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
}

// Only a row in Browse is switched to edit. One already being edited or inserted is left alone, so
// repeated calls within a handler do not disturb what is pending.
void inModifica()
{
    if (articolo().state() == bv::Dataset::State::Browse) articolo().edit();
}

// SQL null and empty text both count as missing. The price buttons use this test before they read
// a number through valore, which has no way of saying that nothing was entered.
bool nullo(const char* colonna)
{
    return articolo().fieldByName(QLatin1String(colonna)).isNull() ||
           articolo().fieldByName(QLatin1String(colonna)).asString().isEmpty();
}

double valore(const char* colonna)
{
    return articolo().fieldByName(QLatin1String(colonna)).asFloat();
}

// The row goes into edit before the field is set, so callers need no edit() of their own. Nothing
// is posted here: the value stays pending until the row is saved or cancelled.
void scrivi(const char* colonna, const QVariant& v)
{
    inModifica();
    articolo().fieldByName(QLatin1String(colonna)).setValue(v);
}

// Takes the purchase figures from the row's fields, so controls with text still pending must have
// been asked to hand it over first. The rate is the article's stored one; BitBtn2Click replaces it
// when no purchase VAT is chosen.
AcquistoArticolo acquisto()
{
    AcquistoArticolo a;
    a.valoreUnitario = valore("Fornitore_ValoreUnitario");
    a.sconto1 = valore("Fornitore_Sconto1");
    a.sconto2 = valore("Fornitore_Sconto2");
    a.sconto3 = valore("Fornitore_Sconto3");
    a.sconto4 = valore("Fornitore_Sconto4");
    a.aliquota = valore("Fornitore_AliquotaIva");
    return a;
}

// Opens a registry's form on the row whose description the article carries.
bool apriSu(bv::Dataset* elenco, const QString& colonna, const QVariant& valore, QDialog& scheda)
{
    if (valore.toString().isEmpty()) return false;
    if (!elenco->isActive()) elenco->open();
    // A filter left on the list could hide the row and make locate fail. It is not put back
    // afterwards, so the list stays unfiltered even when nothing is found.
    elenco->setFilter({});
    if (!elenco->locate(colonna, valore, bv::Dataset::LocateCaseInsensitive)) return false;
    // The form receives no key: it finds its row through the list's current position, which is why
    // locate must have succeeded before it is shown.
    bv::dialogs().showModal(scheda);
    return true;
}

// Leaves the list open in either case, with rows read afresh, so a registry entry just added or
// changed can be chosen in the lookups.
void ricarica(bv::Dataset* d)
{
    if (d->isActive()) d->requery();
    else d->open();
}

}  // namespace

// The entries are listed in the order the checks are meant to run. The two settings are read once,
// while the list is built, and captured by value because the conditions are called after this
// method has returned. Code and barcode are required only when they are the firm's unique column;
// markup and purchase value only when the price update option is on. For stock the limit itself
// passes: 9999999 is accepted, 10000000 is stopped.
QList<DetailForm::Controllo> TForm3::controlli()
{
    const QString titolo = u"Messaggio di errore"_s;
    const QString univoco = campoUnivoco();
    const bool aggiornaPrezzi = opzioneBool(opz::AggiornaPrezzi_FatturaAcquisto);
    return {
        {DBLookupComboBox2, [this] { return vuoto(DBLookupComboBox2); }, u"Attenzione manca l'IVA"_s, titolo},
        {DBEdit6, [this] { return vuoto(DBEdit6); }, u"Attenzione manca il Prezzo Ivato"_s, titolo},
        {DBEdit3, [this] { return vuoto(DBEdit3); }, u"Attenzione manca il Valore Unitario"_s, titolo},
        {DBEdit1, [this, univoco] { return univoco.compare(u"Codice"_s, Qt::CaseInsensitive) == 0 && vuoto(DBEdit1); },
         u"Attenzione manca il Codice"_s, titolo},
        {DBEdit5, [this, univoco] { return univoco.compare(u"Barre"_s, Qt::CaseInsensitive) == 0 && vuoto(DBEdit5); },
         u"Attenzione manca il Codice barre"_s, titolo},
        {DBEdit4, [] { return valore("Giacenza") > 9999999; },
         u"Attenzione la Giacenza è esageratamente alta, prego verificare!!"_s, titolo},
        {DBEdit2, [this] { return vuoto(DBEdit2); }, u"Attenzione manca la Descrizione"_s, titolo},
        {DBEdit18, [this, aggiornaPrezzi] { return aggiornaPrezzi && vuoto(DBEdit18); },
         u"Attenzione manca la Percentuale di ricarico"_s, titolo},
        {DBEdit13, [this, aggiornaPrezzi] { return aggiornaPrezzi && vuoto(DBEdit13); },
         u"Attenzione manca il valore unitario di acquisto"_s, titolo},
    };
}

namespace {

// The article's value of the firm's unique column as the card holds it, with its size and colour.
ValoreUnivoco valoreScheda(const RegolaUnivoca& regola, const QString& valore)
{
    const auto testo = [](const char* c) { return articolo().fieldByName(QLatin1String(c)).asString(); };
    return valoreUnivoco(regola, valore, testo("Taglia"), testo("Colore"));
}

ValoreUnivoco valoreScheda(const RegolaUnivoca& regola)
{
    // The unique column is a setting, so it may not be among the fields of the query. It is looked
    // up by index first, and an absent column gives an empty value instead of a failed field
    // access.
    const bool presente = articolo().fieldIndex(regola.colonna) >= 0;
    return valoreScheda(regola, presente ? articolo().fieldByName(regola.colonna).asString() : QString());
}

}  // namespace

bool TForm3::salvaRiga()
{
    // The unique column is looked at and the row stored under one lock, so two workstations
    // cannot both give the same value to two articles.
    const RegolaUnivoca regola = regolaUnivoca(archivio());
    const ValoreUnivoco v = valoreScheda(regola);
    // The Id goes along with the searches so that the article's own stored row can be told from
    // the others.
    const qint64 id = articolo()[u"Id"_s].asLargeInt();
    std::optional<ArticoloPresente> altro;
    // Emptied before each attempt, so a notice prepared by an earlier save cannot appear after
    // this one.
    m_avvisoBarre.clear();
    {
        // The block limits the life of the transaction: it ends before the refusal message below,
        // so the lock is not held while the user reads a dialog. Leaving the block without commit
        // stores nothing.
        bv::Connection::Transaction tx(archivio());
        altro = nuovoDoppione(archivio(), v, id);
        if (!altro) {
            // A barcode other articles carry is stored and told; the one the article already had is
            // no news.
            const QString barre = articolo()[u"Barre"_s].asString();
            // The stored row is compared with the barcode on the card before the save overwrites
            // it. If the table holds 123 for this Id and the card says 123, the count is 1 and
            // nothing is looked up; if the card says 456, the count is 0 and other holders are
            // searched.
            const bool cambiata =
                archivio().scalar(u"select count(*) from prezziar where Id = ? and Barre = ?"_s, {id, barre}).toInt() == 0;
            const auto condivisa = cambiata ? barreCondivisa(archivio(), barre, id) : std::nullopt;
            // The base class does the actual storing, inside this transaction. When it fails the
            // method leaves before the commit, and m_avvisoBarre is still empty.
            if (!DetailForm::salvaRiga()) return false;
            tx.commit();
            // Filled only after the commit, so the notice never speaks of a barcode that was not
            // stored. It is kept for dopoSalvataggio to show, outside the lock.
            if (condivisa) m_avvisoBarre = testoBarreCondivisa(barre, *condivisa);
            return true;
        }
    }
    const QString colonna = colonnaAmmessa(regola.colonna);
    // The user is taken to the control holding the refused value. A unique column other than code
    // and barcode leads to the description.
    QWidget* campo = colonna == u"Codice"_s ? DBEdit1 : colonna == u"Barre"_s ? static_cast<QWidget*>(DBEdit5) : DBEdit2;
    bv::dialogs().message(testoDoppione(v, *altro), u"Messaggio di errore"_s, bv::MsgIcon::Error, bv::mbOK);
    mostraControllo(campo);
    return false;
}

void TForm3::spdIndietroClick()
{
    // A new article left as it was given is no article: it goes, as "Annulla" would take it. One
    // that has rows on its pages was worked on: the user says whether it goes with them.
    if (RecordModificato == 0 && speedButton(u"spdAnnulla"_s)->isVisibleTo(this)) {
        // Read before cancel(), which may leave the dataset on another row or on none.
        const qint64 id = articolo()[u"Id"_s].asLargeInt();
        // The question is asked only when rows exist, because the second operand is not evaluated
        // otherwise. Any answer but yes hands over to the ordinary way out, and the article is not
        // deleted here.
        if (articoloHaRighe(archivio(), id) &&
            bv::dialogs().message(u"Il nuovo articolo non ha dati propri ma ha righe di materiali, promozioni o listini.\n"
                                  "Vuoi annullarne l'inserimento eliminandolo insieme alle sue righe?"_s,
                                  u"Messaggio di avviso"_s, bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes) {
            DetailForm::spdIndietroClick();
            return;
        }
        // Pending changes are dropped before the delete, so the later requery does not meet a row
        // still being edited.
        if (articolo().state() != bv::Dataset::State::Browse) articolo().cancel();
        try {
            eliminaArticolo(archivio(), id);
        } catch (const bv::DbError& e) {
            // After a failed delete the form stays open on the article; neither the requery nor
            // the closing is reached.
            bv::messaggioErrore(e.message());
            return;
        }
        // The article query is shared, so the deleted row has to leave it before the form closes
        // and other users of the query go on with it.
        articolo().requery();
        chiudi();
        return;
    }
    DetailForm::spdIndietroClick();
}

// Gives the row the values it must not lack when stored: an empty minimum quantity or supplier
// price becomes 0, while an entered one is kept. The withdrawn flag is written from the check box
// each time, so it ends as true or false and not null.
void TForm3::adattamenti()
{
    inModifica();
    if (vuoto(DBEdit19)) scrivi("QuaMinima", 0);
    if (vuoto(DBEdit12)) scrivi("PrezzoFornitore", 0);
    scrivi("annullato", DBCheckBox1->isChecked());
}

void TForm3::dopoSalvataggio()
{
    ricarica(form_DB->TableCorrispondenze);
    avvisoBarreSalvata();
    const ValoreUnivoco v = valoreScheda(regolaUnivoca(archivio()));
    if (v.valore.isEmpty()) return;
    // A second look at the unique column, after the row has been stored. Unlike the test in
    // salvaRiga it refuses nothing: it counts the other articles with the same value and reports
    // the number.
    const int altri = contaDuplicati(archivio(), v, articolo()[u"Id"_s].asLargeInt());
    if (altri == 0) return;
    bv::dialogs().message(u"Attenzione il campo %1 è già presente in altri %2 Record."_s.arg(v.valore).arg(altri),
                          u"Attenzione si è caricato un articolo già presente in archivio"_s, bv::MsgIcon::Warning,
                          bv::mbOK);
    SalvataggioFallito = 1;
}

void TForm3::avvisoBarreSalvata()
{
    if (m_avvisoBarre.isEmpty()) return;
    // The member is emptied before the dialog opens, so the same notice cannot be shown twice, not
    // even if this is reached again while the dialog is up.
    const QString testo = std::exchange(m_avvisoBarre, QString());
    bv::dialogs().message(testo, titoloBarreCondivisa(), bv::MsgIcon::Warning, bv::mbOK);
}

// Speaks only if the column just left is the firm's unique one and holds something. With the
// barcode as unique column, leaving the code says nothing. It warns without blocking; the refusal
// belongs to salvaRiga. The text takes the value as %1 and the count as %2.
void TForm3::sondaUnicita(const QString& colonna, const QString& valore, const QString& testo)
{
    const RegolaUnivoca regola = regolaUnivoca(archivio());
    if (regola.colonna.compare(colonna, Qt::CaseInsensitive) != 0 || valore.isEmpty()) return;
    const int altri = contaDuplicati(archivio(), valoreScheda(regola, valore), articolo()[u"Id"_s].asLargeInt());
    if (altri == 0) return;
    bv::dialogs().message(testo.arg(valore).arg(altri), u"Attenzione si è caricato un articolo già presente in archivio"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
}

void TForm3::DBEdit1Exit()
{
    sondaUnicita(u"Codice"_s, DBEdit1->text(), u"Attenzione il codice %1 è già presente in altri %2 Record."_s);
}

void TForm3::DBEdit5Exit()
{
    sondaUnicita(u"Barre"_s, DBEdit5->text(), u"Attenzione il cocice a barre %1 è già presente in altri %2 Record."_s);
}

// Decides what leaving a control sets off: a uniqueness probe, the sale calculation or the
// purchase one. The VAT-inclusive prices, DBEdit6 and DBEdit12, are absent on purpose of
// direction: working back from them to a unit value is done by BitBtn1Click and BitBtn2Click.
void TForm3::uscitaCampo(QWidget* w)
{
    if (w == DBEdit1) DBEdit1Exit();
    else if (w == DBEdit5) DBEdit5Exit();
    else if (w == DBEdit3 || w == DBEdit7) CalcoloClick();
    else if (w == DBEdit13 || w == DBEdit14 || w == DBEdit15 || w == DBEdit16 || w == DBEdit17 || w == DBLookupComboBox11)
        CalcoloFornitoreClick();
}

void TForm3::collegaCopie()
{
    // A choice in a lookup also writes the copy the article keeps beside the key.
    auto copia = [this](bv::DBLookupComboBox* l, std::function<void(const QVariant&)> azione) {
        // The action is captured by value because the connection outlives this method. The
        // modified flag is set after the action whatever path it took, so an early return inside
        // one, as on a cleared key, still marks the article as changed.
        connect(l, &bv::DBLookupComboBox::keyValueChanged, this, [this, azione](const QVariant& k) {
            azione(k);
            RecordModificato = 1;
        });
    };
    // A null key gives a null copy without querying, so clearing a lookup that uses this directly
    // also clears the text or Id beside it.
    auto da = [](const QString& sql, const QVariant& k) {
        return k.isNull() ? QVariant() : archivio().scalar(sql, {k});
    };
    copia(DBLookupComboBox1, [da](const QVariant& k) { scrivi("Fornitore", da(u"select Fornitore from Fornitor where Id = ?"_s, k)); });
    // The other way round from its neighbours: this list's key is the description, and the copy is
    // the department's Id.
    copia(DBLookupComboBox3, [da](const QVariant& k) { scrivi("Reparto_id", da(u"select Id from Reparti where Descrizione = ?"_s, k)); });
    copia(DBLookupComboBox8, [da](const QVariant& k) { scrivi("marca", da(u"select Descrizione from marche where Id = ?"_s, k)); });
    copia(DBLookupComboBox9, [da](const QVariant& k) {
        scrivi("categoria", da(u"select Descrizione from PrezziarCategorie where Id = ?"_s, k));
    });
    copia(DBLookupComboBox2, [this, da](const QVariant& k) {
        const QVariant aliquota = da(u"select Iva from Iva where Id = ?"_s, k);
        // The rate is written before the calculations, which read it from the row. With the VAT
        // cleared the rate becomes null and the prices stay as they were.
        scrivi("AliquotaIva", aliquota);
        if (k.isNull()) return;
        CalcoloClick();
        // The purchase side buys at the rate chosen for the sale, until one of its own is chosen.
        if (aliquotaAcquistoDallaVendita(articolo())) CalcoloFornitoreClick();
    });
    copia(DBLookupComboBox11, [this, da](const QVariant& k) {
        // The user's choice: the sale rate no longer moves it. Clearing the purchase VAT keeps its
        // rate, as it always did.
        scrivi("Fornitore_IvaDaVendita", QVariant());
        if (k.isNull()) return;
        scrivi("Fornitore_AliquotaIva", da(u"select Iva from Iva where Id = ?"_s, k));
        CalcoloFornitoreClick();
    });
}

// Prices and margins -----------------------------------------------------------------------------

void TForm3::CalcoloClick()
{
    // Sent before the calculation because that works on the fields of the row, while the latest
    // typing may still be only in a control. The other price handlers begin the same way. The
    // article is flagged only when the calculation reports a change.
    Q_EMIT articolo().updateRecord();
    if (CalcoloPrezzoIvato(articolo())) RecordModificato = 1;
}

void TForm3::CalcoloFornitoreClick()
{
    Q_EMIT articolo().updateRecord();
    if (CalcoloPrezzoFornitore(articolo())) RecordModificato = 1;
}

void TForm3::BitBtn1Click()
{
    Q_EMIT articolo().updateRecord();
    // Without a VAT choice, meaning a null, empty, zero or negative key, the general rate from the
    // options is used instead of the row's own.
    const double aliquota = nullo("Iva_Id") || articolo()[u"Iva_Id"_s].asInteger() <= 0 ? opzioneFloat(opz::AliquotaIva)
                                                                                       : valore("AliquotaIva");
    if (nullo("PrezzoCompleto")) {
        avviso(u"Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario"_s);
        return;
    }
    scrivi("Prezzo", prezzoPerCompleto(valore("Prezzo"), valore("PrezzoCompleto"), aliquota, valore("Sconto")));
    RecordModificato = 1;
}

void TForm3::BitBtn2Click()
{
    Q_EMIT articolo().updateRecord();
    RecordModificato = 1;
    AcquistoArticolo a = acquisto();
    // Same rule as on the sale side, applied to the purchase VAT: the option's rate replaces the
    // one acquisto() read from the row.
    if (nullo("Fornitore_Iva_id") || articolo()[u"Fornitore_Iva_id"_s].asInteger() <= 0)
        a.aliquota = opzioneFloat(opz::AliquotaIva);
    if (nullo("PrezzoFornitore")) {
        avviso(u"Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario"_s);
        return;
    }
    scrivi("Fornitore_ValoreUnitario", valoreFornitorePerPrezzo(valore("PrezzoFornitore"), a));
}

void TForm3::Button1Click()
{
    Q_EMIT articolo().updateRecord();
    if (nullo("Fornitore_ValoreUnitario") || nullo("PercentualeRicarico")) {
        avviso(u"Attenzione Inserire il valore unitario di acquisto o la percentuale di ricarico"_s);
        return;
    }
    // The markup is applied to the purchase value net of its discounts. CalcoloClick must come
    // after, since it works out the sale prices from the Prezzo written here.
    scrivi("Prezzo", prezzoDaRicarico(nettoAcquisto(acquisto()), valore("PercentualeRicarico")));
    CalcoloClick();
    RecordModificato = 1;
}

void TForm3::Button2Click()
{
    Q_EMIT articolo().updateRecord();
    if (nullo("Fornitore_ValoreUnitario") || nullo("Prezzo")) {
        avviso(u"Attenzione Inserire il valore unitario di acquisto o il valore unitario di vendita"_s);
        return;
    }
    // The reverse of Button1Click: both prices are given and the markup is found, again against
    // the discounted purchase value.
    scrivi("PercentualeRicarico", ricaricoDaPrezzo(nettoAcquisto(acquisto()), valore("Prezzo")));
    CalcoloFornitoreClick();
    RecordModificato = 1;
}

void TForm3::Button3Click()
{
    Q_EMIT articolo().updateRecord();
    if (nullo("Prezzo") || nullo("PercentualeRicarico")) {
        avviso(u"Attenzione Inserire il valore unitario di vendita o la percentuale di ricarico"_s);
        return;
    }
    scrivi("Fornitore_ValoreUnitario", valoreAcquistoDaRicarico(valore("Prezzo"), valore("PercentualeRicarico")));
    // The purchase value has just been derived from sale price and markup alone, with no discount
    // involved. Discounts left in place would lower the net below that value and the markup would
    // no longer match, so they are zeroed before the recalculation.
    for (const char* s : {"Fornitore_Sconto1", "Fornitore_Sconto2", "Fornitore_Sconto3", "Fornitore_Sconto4"}) scrivi(s, 0);
    CalcoloFornitoreClick();
    RecordModificato = 1;
}

// Picture -----------------------------------------------------------------------------------------

QString TForm3::percorsoImmagine(const QString& immagine, const QString& cartella)
{
    if (cartella.isEmpty()) return immagine;
    // The stored path below its root ("C:\foto\a.jpg" -> "foto/a.jpg"), under the picture folder.
    QString resto = QDir::fromNativeSeparators(QString(immagine).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Drive and leading slashes must go, because QDir::filePath returns an absolute path unchanged
    // and would ignore the folder. With the folder D:/img, "C:\foto\a.jpg" becomes
    // "C:/foto/a.jpg", then "/foto/a.jpg", then "foto/a.jpg", and the result is
    // "D:/img/foto/a.jpg".
    if (resto.size() > 1 && resto.at(1) == QLatin1Char(':')) resto = resto.mid(2);
    while (resto.startsWith(QLatin1Char('/'))) resto.remove(0, 1);
    return QDir(cartella).filePath(resto);
}

void TForm3::btnImmagineClick()
{
    // Cleared first, so that an article without a picture does not keep showing the previous
    // one's.
    Image1->setPicture(QImage());
    const QString immagine = articolo().isEmpty() ? QString() : articolo()[u"Immagine"_s].asString();
    if (immagine.isEmpty() || !QFileInfo::exists(immagine)) return;
    const QString percorso = percorsoImmagine(immagine, opzioneText(opz::CartellaImmagini));
    if (QFileInfo::exists(percorso)) {
        Image1->setPicture(QImageReader(percorso).read());
        return;
    }
    bv::dialogs().message(u"Attenzione"_s, u"L'immagine associata all'articolo o non esiste oppure è stata cancellata"_s,
                          bv::MsgIcon::Warning, bv::mbOK);
}

void TForm3::Image1Click()
{
    const QString immagine = articolo()[u"Immagine"_s].asString();
    if (immagine.isEmpty() || !QFileInfo::exists(immagine)) return;
    // mostraImmagine takes no argument: the path is handed over through this variable, which must
    // be set before the call.
    FileImmagineVisualizzata = immagine;
    istanza(frmImmagine).mostraImmagine();
}

void TForm3::Button4Click()
{
    const QString file = form_DB->OpenPictureDialog.execute();
    // An empty name means no file was chosen, and the article keeps the picture it had.
    if (file.isEmpty()) return;
    Image1->setPicture(QImageReader(file).read());
    scrivi("Immagine", file);
    RecordModificato = 1;
}

// Pages -------------------------------------------------------------------------------------------

void TForm3::PageControl1Change(int pagina)
{
    if (articolo().isEmpty()) return;
    const QVariant id = articolo()[u"Id"_s].value();
    bv::Dataset* righe = nullptr;
    if (pagina == 2) righe = form_DB->TablePromozioni;
    else if (pagina == 3) righe = form_DB->TableListini;
    if (righe) {
        for (bv::Dataset* elenco : {form_DB->TableIva, form_DB->TableCategoriaClienti})
            if (!elenco->isActive()) elenco->open();
        // Set before the first open, so the dataset is not loaded with the rows of other articles.
        // If it is already open, the new filter alone moves it to this article.
        righe->setFilter(u"Articolo_ID = ?"_s, {id});
        if (!righe->isActive()) righe->open();
        return;
    }
    if (pagina != 4) return;
    bv::Dataset* m = form_DB->TableArticoliMateriali;
    // The query text itself changes here, so the dataset is closed, freed of any old filter and
    // reopened with this article's Id.
    m->close();
    m->setFilter({});
    m->setSql(u"select * from PrezziarMateriali where Prezziar_id = ? order by Materiale"_s, {id});
    m->open();
}

void TForm3::SpeedButton24Click()
{
    // Both hooks are checked before the picker appears, so no row is added that could not then be
    // edited.
    if (!ScegliMateriale || !ModificaRigaMateriale) return;
    const QVariant materiale = ScegliMateriale();
    if (materiale.isNull()) return;
    bv::Dataset* m = form_DB->TableArticoliMateriali;
    m->append();
    // The description comes from the current row of TableMateriali, while the Id is the picker's
    // result. The two agree only if the picker leaves that dataset on the chosen material.
    m->fieldByName(u"Materiale"_s).setValue(form_DB->TableMateriali->fieldByName(u"Descrizione"_s).value());
    m->fieldByName(u"Materiale_id"_s).setValue(materiale);
    m->fieldByName(u"Prezziar_id"_s).setValue(articolo()[u"Id"_s].value());
    m->fieldByName(u"Quantita"_s).setValue(0);
    // The row is stored before its dialog opens, so that it already has its Id. If storing fails
    // the appended row is cancelled and no dialog follows.
    if (!SalvaRecordConIdentity(*m, u"Id"_s)) {
        m->cancel();
        return;
    }
    // Left without typing, the row stays as posted, with quantity 0.
    ModificaRigaMateriale(true);
}

void TForm3::SpeedButton25Click()
{
    bv::Dataset* m = form_DB->TableArticoliMateriali;
    if (!m->isActive() || m->isEmpty() || !ModificaRigaMateriale) return;
    ModificaRigaMateriale(false);
}

void TForm3::SpeedButton22Click()
{
    if (NuovoMateriale) NuovoMateriale();
}

void TForm3::SpeedButton21Click()
{
    bv::Dataset* m = form_DB->TableArticoliMateriali;
    if (!m->isActive() || m->isEmpty()) return;
    const QVariant materiale = m->fieldByName(u"Materiale_id"_s).value();
    // Zero is treated like null: the row names no material, and there is nothing to open.
    if (materiale.isNull() || materiale.toLongLong() == 0) return;
    bv::Dataset* materiali = form_DB->TableMateriali;
    if (!materiali->isActive()) materiali->open();
    materiali->setFilter({});
    // ApriMateriale takes no Id and shows the current material, so it is called only once locate
    // has put TableMateriali on the right row.
    if (!materiali->locate(u"Id"_s, materiale) || !ApriMateriale) return;
    ApriMateriale();
}

void TForm3::SpeedButton23Click()
{
    bv::Dataset* m = form_DB->TableArticoliMateriali;
    if (!m->isActive() || m->isEmpty()) return;
    if (bv::dialogs().message(u"Sei sicuro di voler eliminare la riga?"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Question,
                              bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    EliminaRecord(*m, u"ID"_s);
}

void TForm3::DBGrid3TitleClick(const QString& campo)
{
    bv::Dataset* m = form_DB->TableArticoliMateriali;
    // Only the direction of the present sort is looked at, not its column. After "Materiale" ASC,
    // a click on "Quantita" gives "Quantita" DESC, and the next click on either title gives ASC.
    const bool asc = m->sort().right(3) == QLatin1String("ASC");
    m->setSort(u"\"%1\""_s.arg(campo) + (asc ? u" DESC"_s : u" ASC"_s));
}

// Registries of page 0 ----------------------------------------------------------------------------

void TForm3::spdInserisciPiccoloClick()
{
    // The new entry is made through the registry's own insert handler, and the lookup's list is
    // reloaded afterwards so that it can be chosen here.
    istanza(frmModelli).spdInserisciClick();
    ricarica(form_DB->TableModelli);
}

void TForm3::spdModificaPiccoloClick()
{
    apriSu(form_DB->TableModelli, u"Descrizione"_s, articolo()[u"Modello"_s].value(), istanza(frmModelliDett));
    ricarica(form_DB->TableModelli);
}

void TForm3::SpeedButton1Click()
{
    istanza(Fornitori).spdInserisciClick();
    ricarica(form_DB->Table9);
}

void TForm3::SpeedButton2Click()
{
    apriSu(form_DB->Table9, u"Fornitore"_s, articolo()[u"Fornitore"_s].value(), istanza(frmFornitDett));
    ricarica(form_DB->Table9);
}

void TForm3::SpeedButton3Click()
{
    istanza(frmReparti).spdInserisciClick();
    ricarica(form_DB->TableReparti);
}

void TForm3::SpeedButton4Click()
{
    apriSu(form_DB->TableReparti, u"Descrizione"_s, articolo()[u"Reparto"_s].value(), istanza(frmRepartiDett));
    ricarica(form_DB->TableReparti);
}

void TForm3::SpeedButton7Click()
{
    // Button4Click has to run before showModal, which does not return until the form is closed.
    // The list is reloaded only then, when the entry has been dealt with.
    istanza(frmTaglie).Button4Click();
    frmTaglie->showModal();
    ricarica(form_DB->TableTaglie);
}

void TForm3::SpeedButton8Click()
{
    apriSu(form_DB->TableTaglie, u"Descrizione"_s, articolo()[u"Taglia"_s].value(), istanza(frmTaglie));
}

void TForm3::SpeedButton5Click()
{
    istanza(frmColoriDett).Button4Click();
    frmColoriDett->showModal();
    ricarica(form_DB->TableColori);
}

void TForm3::SpeedButton6Click()
{
    apriSu(form_DB->TableColori, u"Descrizione"_s, articolo()[u"Colore"_s].value(), istanza(frmColoriDett));
}

void TForm3::SpeedButton9Click()
{
    apriSu(form_DB->TableColli, u"Tipo"_s, articolo()[u"TipoColli"_s].value(), istanza(frmColliDett));
}

void TForm3::SpeedButton10Click()
{
    istanza(frmMarche).spdInserisciClick();
    ricarica(form_DB->TableMarche);
}

void TForm3::SpeedButton11Click()
{
    apriSu(form_DB->TableMarche, u"Descrizione"_s, articolo()[u"marca"_s].value(), istanza(frmMarcheDett));
    ricarica(form_DB->TableMarche);
}

void TForm3::SpeedButton12Click()
{
    istanza(frmCategoriePrezziar).spdInserisciClick();
    ricarica(form_DB->TableCategoriePrezziar);
}

void TForm3::SpeedButton13Click()
{
    apriSu(form_DB->TableCategoriePrezziar, u"Descrizione"_s, articolo()[u"categoria"_s].value(),
           istanza(frmCategoriePrezziarDett));
    ricarica(form_DB->TableCategoriePrezziar);
}

bool mostraSchedaArticolo(const QVariant& id, bool primaPagina)
{
    // A null or non-numeric Id converts to 0 and is turned away with the negative ones. The search
    // moves the shared query itself, because the form has no Id of its own and shows the row found
    // there.
    if (id.toLongLong() < 1 || !form_DB->Table1->locate(u"Id"_s, id)) return false;
    TForm3& scheda = istanza(Form3);
    // The page is chosen before the form opens. With primaPagina false it stays on the page last
    // used.
    if (primaPagina) scheda.PageControl1->setCurrentIndex(0);
    scheda.apri();
    return true;
}
