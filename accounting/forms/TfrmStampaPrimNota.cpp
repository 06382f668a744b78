/*
 * Offers the cash book prints from a menu of buttons, some of which print at once while others
 * open a window that asks for a month or a period first. Those windows check their fields, put the
 * values into a freshly emptied CampiStampa and call richiediStampa() with the code of the print.
 * Two classes cover four windows: a constructor flag chooses between all banks and one bank, or
 * between customers and suppliers, and later also the checks and the print code.
 */
#include "TfrmStampaPrimNota.h"

#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "documents/PrimaNota.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"
#include "platform/controls/FieldMechanics.h"
#include "reports/PrintDispatcher.h"
#include "reports/PrintTab.h"

#include <QGridLayout>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <tuple>

using namespace Qt::StringLiterals;

TfrmStampaPrimNota* frmStampaPrimNota = nullptr;
TfrmPrimaNotaStampaMese* frmPrimaNotaStampaMese = nullptr;
TfrmPrimaNotaStampaBanca* frmPrimaNotaStampaBanca = nullptr;
TfrmStampaPrimaNotaSituazioneClienti* frmStampaPrimaNotaSituazioneClienti = nullptr;
TfrmStampaPrimaNotaSituazioneFornitori* frmStampaPrimaNotaSituazioneFornitori = nullptr;

namespace {

const QString kAvviso = u"Messaggio di avviso!!"_s;

// Always returns false, so a check can show its message and fail in one return statement. The
// focus is set after the message, to leave the user in the field that needs correcting.
bool rifiuta(QWidget* campo, const QString& messaggio)
{
    bv::dialogs().message(messaggio, kAvviso, bv::MsgIcon::Warning, bv::mbOK);
    campo->setFocus(Qt::OtherFocusReason);
    return false;
}

// Both a null key and 0 count as no choice. A key that cannot be read as a number also converts to
// 0 and is treated the same way.
bool vuota(const bv::DBLookupComboBox* l) { return l->keyValue().isNull() || l->keyValue().toLongLong() == 0; }

// The column named by chiave supplies keyValue(), which the checks and prints use, while mostrato
// is the column the user reads. The parent widget owns the box.
bv::DBLookupComboBox* casella(QWidget* padre, const char* nome, bv::Dataset* lista, const char* chiave, const char* mostrato)
{
    auto* l = new bv::DBLookupComboBox(padre);
    l->setObjectName(QLatin1String(nome));
    l->setListSource(lista, QLatin1String(chiave), QLatin1String(mostrato));
    l->setMinimumWidth(240);
    return l;
}

// A button in the fields' column, under what the form holds so far.
QPushButton* bottone(BaseForm* form, bv::layout::Campi& posto, const char* nome, const QString& testo)
{
    auto* b = new QPushButton(testo, form);
    b->setObjectName(QLatin1String(nome));
    // Inside a dialog, Enter can press an auto-default button; with this off, Enter in a field
    // does not start a calculation or a print.
    b->setAutoDefault(false);
    // rowCount() is one past the last row, so each button lands below everything added before it.
    // An empty Qt grid already reports one row, so the menu's first button goes to row 1.
    posto.in({posto.griglia()->rowCount(), 1}, b);
    return b;
}

void indietro(BaseForm* form)
{
    QObject::connect(form->addSpeedButton(u"spdIndietro"_s, u"Indietro"_s), &QToolButton::clicked, form,
                     &BaseForm::spdIndietroClick);
}

}  // namespace

// DBLookupComboBox4 is created only when perBanca is true and stays out of the monthly variant, so
// any code that touches it must test m_perBanca first.
StampaPrimaNotaMese::StampaPrimaNotaMese(bool perBanca, QWidget* parent) : BaseForm(parent), m_perBanca(perBanca)
{
    setObjectName(perBanca ? u"frmPrimaNotaStampaBanca"_s : u"frmPrimaNotaStampaMese"_s);
    setWindowTitle(perBanca ? u"Prima nota Stampa per Banca"_s : u"Stampa Prima Nota per mese"_s);
    indietro(this);
    auto* g = new QGridLayout;
    body()->addLayout(g);
    body()->addStretch();
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    DBLookupComboBox2 = casella(this, "DBLookupComboBox2", form_DB->TableMesi, "numero", "Mese");
    posto.aggiungi(u"Mese"_s, DBLookupComboBox2);
    if (perBanca) {
        DBLookupComboBox4 = casella(this, "DBLookupComboBox4", form_DB->Table5, "ID", "Banca");
        posto.aggiungi(u"Banca"_s, DBLookupComboBox4);
    }
    txtAnno = campoFiltro(this, "txtAnno", 70);
    txtAnno->setMaxLength(4);
    posto.aggiungi(u"Anno"_s, txtAnno);
    txtSaldoIniziale = campoFiltro(this, "txtSaldoIniziale", 140);
    posto.aggiungi(u"Saldo Iniziale"_s, txtSaldoIniziale);
    connect(bottone(this, posto, "Calcola", u"Calcola"_s), &QPushButton::clicked, this, &StampaPrimaNotaMese::CalcolaClick);
    connect(bottone(this, posto, "SpeedButton6", perBanca ? u"per Mese e per Banca"_s : u"Mese per Mese"_s),
            &QPushButton::clicked, this, &StampaPrimaNotaMese::SpeedButton6Click);
}

// The menu calls this before each show, which replaces an earlier year and balance but leaves the
// chosen month and bank alone. The "0" satisfies the balance check, so the print can start without
// pressing Calcola.
void StampaPrimaNotaMese::preparaAnnoCorrente()
{
    txtAnno->setText(QString::number(QDate::currentDate().year()));
    txtSaldoIniziale->setText(u"0"_s);
}

// Stops at the first missing field, in the order month, bank, year, balance. Calcola passes false
// for conSaldo because the balance is what it is about to produce; the print passes true.
bool StampaPrimaNotaMese::controlla(bool conSaldo)
{
    if (vuota(DBLookupComboBox2)) return rifiuta(DBLookupComboBox2, u"Attenzione E' necessario definire il mese..."_s);
    if (m_perBanca && vuota(DBLookupComboBox4))
        return rifiuta(DBLookupComboBox4, u"Attenzione E' necessario definire la Banca..."_s);
    if (txtAnno->text().trimmed().isEmpty()) return rifiuta(txtAnno, u"Attenzione E' necessario definire l'anno..."_s);
    if (conSaldo && txtSaldoIniziale->text().trimmed().isEmpty())
        return rifiuta(txtSaldoIniziale, u"Attenzione E' necessario definire il Saldo Iniziale..."_s);
    return true;
}

// Works out the balance at the start of the chosen month and writes it into the field, where the
// user can still change it before printing. The text uses an Italian decimal comma without
// thousands dots: 12345.6 becomes "12345,60".
void StampaPrimaNotaMese::CalcolaClick()
{
    if (!controlla(false)) return;
    bool ok = false;
    const int anno = txtAnno->text().trimmed().toInt(&ok);
    // Month 3 and "2024" give 1 March 2024. Text that is not a number leaves ok false and the year
    // at 0, which QDate does not accept either.
    const QDate inizio(anno, DBLookupComboBox2->keyValue().toInt(), 1);
    if (!ok || !inizio.isValid()) {
        rifiuta(txtAnno, u"Attenzione l'anno non è valido..."_s);
        return;
    }
    // Without a bank box the value 0 stands for no particular bank; vuota() keeps a real choice
    // from being 0.
    const qint64 banca = m_perBanca ? DBLookupComboBox4->keyValue().toLongLong() : 0;
    const double saldo = SaldoInizialeMese(form_DB->Connessione, inizio, banca);
    // Rounded first: a balance of -0,004 is no money either way, and the print starts from "0,00".
    txtSaldoIniziale->setText(QLocale(QLocale::Italian, QLocale::Italy).toString(ArrotondaDueDecimali(saldo), 'f', 2).remove(u'.'));
}

void StampaPrimaNotaMese::SpeedButton6Click()
{
    if (!controlla(true)) return;
    // Starting from an empty request keeps values of an earlier print out of this one. In the
    // monthly variant the bank therefore stays unset.
    CampiStampa = {};
    CampiStampa.mese = DBLookupComboBox2->keyValue();
    CampiStampa.anno = txtAnno->text().trimmed();
    // The balance is passed as the field's text, whether Calcola wrote it or the user typed it.
    CampiStampa.saldoIniziale = txtSaldoIniziale->text();
    if (m_perBanca) CampiStampa.banca = DBLookupComboBox4->keyValue();
    richiediStampa(m_perBanca ? 87 : 86);
}

// Both variants use the same box name and differ in the list behind it: Table9 for suppliers,
// Table7 for customers. The key column is Id in both, so SpeedButton4Click() reads the choice the
// same way.
StampaSituazionePrimaNota::StampaSituazionePrimaNota(bool fornitori, QWidget* parent)
    : BaseForm(parent), m_fornitori(fornitori)
{
    setObjectName(fornitori ? u"frmStampaPrimaNotaSituazioneFornitori"_s : u"frmStampaPrimaNotaSituazioneClienti"_s);
    setWindowTitle(fornitori ? u"Stampa Prima Nota Situazione Fornitori"_s : u"Stampa Situazione Clienti - Prima Nota"_s);
    connect(addSpeedButton(u"spdHelp"_s, u"Aiuto"_s), &QToolButton::clicked, this, &BaseForm::spdHelpClick);
    indietro(this);
    auto* g = new QGridLayout;
    body()->addLayout(g);
    body()->addStretch();
    DBLookupComboBox2 = fornitori ? casella(this, "DBLookupComboBox2", form_DB->Table9, "Id", "Fornitore")
                                  : casella(this, "DBLookupComboBox2", form_DB->Table7, "Id", "NominativoVisualizzato");
    auto posto = bv::layout::Campi::dimensionati(g, 1);
    posto.aggiungi(fornitori ? u"Fornitore"_s : u"Cliente"_s, DBLookupComboBox2);
    maskDa = campoFiltro(this, "maskDa", 100, u"99/99/9999;_"_s);
    maskA = campoFiltro(this, "maskA", 100, u"99/99/9999;_"_s);
    // Escape empties the date and returns to the party box, giving a quick way back to a request
    // without that date.
    for (QLineEdit* d : {maskDa, maskA})
        bv::FieldMechanics::onEscape(d, [this, d] { d->clear(); DBLookupComboBox2->setFocus(Qt::OtherFocusReason); return true; });
    posto.aggiungi(u"Dalla data"_s, maskDa);
    posto.aggiungi(u"Alla data"_s, maskA);
    connect(bottone(this, posto, "SpeedButton4", fornitori ? u"Situazione Fornitori"_s : u"Situazione Clienti"_s),
            &QPushButton::clicked, this, &StampaSituazionePrimaNota::SpeedButton4Click);
}

void StampaSituazionePrimaNota::SpeedButton4Click()
{
    // The suppliers' situation needs its period; the customers' prints every date without one.
    if (m_fornitori) {
        // Once slashes and outer spaces are removed, empty text means nothing was typed. A single
        // digit is enough to pass, so this tests presence and not whether the date is valid.
        if (testoMascherato(maskDa).remove(u'/').trimmed().isEmpty()) {
            rifiuta(maskDa, u"Attenzione E' necessario definire la data di inizio..."_s);
            return;
        }
        if (testoMascherato(maskA).remove(u'/').trimmed().isEmpty()) {
            rifiuta(maskA, u"Attenzione E' necessario definire la data di fine..."_s);
            return;
        }
    }
    CampiStampa = {};
    // displayText() keeps the mask's blanks, so an untouched date goes out as "__/__/____" and not
    // as an empty string. Customers can reach this line with such dates, suppliers cannot.
    CampiStampa.maskDa = maskDa->displayText();
    CampiStampa.maskA = maskA->displayText();
    // The party is optional in both variants: with no choice the field keeps the empty value from
    // the reset above.
    if (!vuota(DBLookupComboBox2)) CampiStampa.parte = DBLookupComboBox2->keyValue();
    richiediStampa(m_fornitori ? 85 : 84);
}

TfrmStampaPrimNota::TfrmStampaPrimNota(QWidget* parent) : BaseForm(parent)
{
    setObjectName(u"frmStampaPrimNota"_s);
    setWindowTitle(u"Prima nota"_s);
    indietro(this);
    auto* g = new QGridLayout;
    body()->addLayout(g);
    body()->addStretch();
    using F = TfrmStampaPrimNota;
    // Each row gives a button its object name, caption and slot. The loop below stacks them in
    // this order, so moving a row moves the button, and a new print needs just a row and its slot.
    const std::tuple<const char*, QString, void (F::*)()> voci[] = {
        {"SpeedButton1", u"Prima Nota"_s, &F::SpeedButton1Click},
        {"SpeedButton2", u"per Clienti"_s, &F::SpeedButton2Click},
        {"SpeedButton3", u"per Fornitori"_s, &F::SpeedButton3Click},
        {"SpeedButton4", u"Situazione Clienti"_s, &F::SpeedButton4Click},
        {"SpeedButton5", u"Situaz. Fornitori"_s, &F::SpeedButton5Click},
        {"SpeedButton6", u"Mese per Mese"_s, &F::SpeedButton6Click},
        {"SpeedButton7", u"per Mese e per Banca"_s, &F::SpeedButton7Click},
    };
    auto posto = bv::layout::Campi::aMano(g);
    for (const auto& [nome, testo, click] : voci) {
        QPushButton* b = bottone(this, posto, nome, testo);
        b->setMinimumSize(220, 36);
        connect(b, &QPushButton::clicked, this, click);
    }
}

// This print and the next two ask for nothing and send only their code; the remaining buttons open
// a window first.
void TfrmStampaPrimNota::SpeedButton1Click() { richiediStampa(9); }
void TfrmStampaPrimNota::SpeedButton2Click() { richiediStampa(10); }
void TfrmStampaPrimNota::SpeedButton3Click() { richiediStampa(11); }
// show() returns at once, so the menu stays usable beside the window. No field is preset here,
// unlike the monthly windows.
void TfrmStampaPrimNota::SpeedButton4Click() { istanza(frmStampaPrimaNotaSituazioneClienti).show(); }
void TfrmStampaPrimNota::SpeedButton5Click() { istanza(frmStampaPrimaNotaSituazioneFornitori).show(); }

void TfrmStampaPrimNota::SpeedButton6Click()
{
    TfrmPrimaNotaStampaMese& f = istanza(frmPrimaNotaStampaMese);
    // The year and balance are set before the window is shown, so it appears already filled in.
    f.preparaAnnoCorrente();
    f.show();
}

// Same steps as the monthly print, on the window that also asks for a bank and ends in print 87
// instead of 86.
void TfrmStampaPrimNota::SpeedButton7Click()
{
    TfrmPrimaNotaStampaBanca& f = istanza(frmPrimaNotaStampaBanca);
    f.preparaAnnoCorrente();
    f.show();
}
