#include "TfrmModificaRigheDocumento.h"

#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/FormLayout.h"
#include "core/forms/ListForm.h"
#include "documents/RigheDocumento.h"
#include "platform/Connection.h"
#include "platform/controls/DBControls.h"
#include "platform/controls/FieldMechanics.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QScopedValueRollback>
#include <QSqlRecord>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

qint64 centesimi(double v) { return qRound64(ArrotondaDueDecimali(v) * 100); }

QString euro(double v) { return QLocale().toString(v, 'f', 2); }

// What was paid at the till or the counter, its VAT taken off.
double pagatoSenzaIva(double totale, double aliquota) { return aliquota > 0 ? totale * 100 / (100 + aliquota) : totale; }

// The price of one piece before the discounts that gives `totale` at this quantity, the rate left
// aside: none where nothing can be worked back (no quantity, a discount of 100 % or more).
std::optional<double> prezzoPerPezzo(double totale, double quantita, const std::array<double, 4>& sconti)
{
    if (quantita == 0) return std::nullopt;
    double p = totale;
    for (const double d : sconti) {
        if (d >= 100) return std::nullopt;
        if (d > 0) p = p * 100 / (100 - d);
    }
    return p / quantita;
}

// The same price, however it was worked out again.
bool stessoPrezzo(std::optional<double> a, double b)
{
    return a && std::abs(*a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

}  // namespace

TfrmModificaRigheDocumento::TfrmModificaRigheDocumento(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent,
                                                       SenzaCampi)
    : RowEditor(parent), m_tipo(tipo), m_righe(righe)
{
    setWindowTitle(QString::fromUtf8(tipo.editor.titolo));
    setHelpContext(tipo.editor.help);
    setQuery(righe, QString::fromLatin1(tipo.righe.chiave));
    // "Annulla" withdraws the row through the document's own delete.
    QToolButton* annulla = speedButton(u"spdAnnulla"_s);
    disconnect(annulla, &QToolButton::clicked, this, nullptr);
    connect(annulla, &QToolButton::clicked, this, &TfrmModificaRigheDocumento::spdAnnullaClick);
    // What the user typed, never what a fill put there, decides which of unit and total leads.
    connect(bv::FieldMechanics::install(this), &bv::FieldMechanics::edited, this, [this](QWidget* campo) {
        if (bv::FieldMechanics::formOf(campo) == this) campoDigitato(campo);
    });
}

bv::layout::Campi TfrmModificaRigheDocumento::campiEditor(int colonne)
{
    auto* griglia = new QGridLayout;
    body()->addLayout(griglia);
    body()->addStretch();
    return bv::layout::Campi::dimensionati(griglia, colonne);
}

bv::layout::Campi TfrmModificaRigheDocumento::campiDalCodice()
{
    using bv::layout::Contenuto;
    auto posto = campiEditor();
    posto.aggiungi(u"Codice"_s, DBEdit8, Contenuto::Codice);
    posto.aCapo();
    posto.aggiungi(u"Descrizione"_s, m_descrizione,
                   qobject_cast<bv::DBMemo*>(m_descrizione) ? Contenuto::Note : Contenuto::Descrizione);
    posto.aggiungi(u"Quantità"_s, DBEdit2, Contenuto::Importo);
    return posto;
}

QPushButton* TfrmModificaRigheDocumento::pulsanteCalcolo(const char* nome, const QString& suggerimento)
{
    auto* b = new QPushButton(u"="_s, this);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(suggerimento);
    b->setMaximumWidth(32);
    return b;
}

QToolButton* TfrmModificaRigheDocumento::pulsanteConto()
{
    SpeedButton14 = new QToolButton(this);
    SpeedButton14->setObjectName(u"SpeedButton14"_s);
    SpeedButton14->setText(u"..."_s);
    SpeedButton14->setToolTip(u"Cerca il tipo di Conto"_s);
    SpeedButton14->setEnabled(bool(ScegliConto));
    connect(SpeedButton14, &QToolButton::clicked, this, &TfrmModificaRigheDocumento::SpeedButton14Click);
    return SpeedButton14;
}

QList<QWidget*> TfrmModificaRigheDocumento::altriSconti(const QList<bv::DBEdit*>& sconti)
{
    QList<QWidget*> accanto;
    for (bv::DBEdit* e : sconti) accanto << new QLabel(u"+"_s, this) << e;
    return accanto;
}

TfrmModificaRigheDocumento::TfrmModificaRigheDocumento(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent)
    : TfrmModificaRigheDocumento(tipo, righe, parent, SenzaCampi{})
{
    // A one-line description leaves the editor a third shorter.
    const bool memo = tipo.editor.campi & CampiRiga::DescrizioneMemo;
    resize(760, memo ? 560 : 400);
    setMinimumSize(640, memo ? 480 : 360);

    using bv::layout::Contenuto;
    // Each caption leads to its field: a member that leaves a field out hides its caption with it.
    auto posto = campiEditor();
    const CampiDati campi(righe);
    const auto lookup = [&](const char* nome, const char* campo, bv::Dataset* lista, const char* chiave, const char* mostra) {
        auto* l = new bv::DBLookupComboBox(this);
        l->setObjectName(QLatin1String(nome));
        l->setListSource(lista, QLatin1String(chiave), QLatin1String(mostra));
        l->setDataSource(righe, QLatin1String(campo));
        l->setMaximumWidth(260);
        return l;
    };

    const auto mostra = [&tipo](quint8 campo) { return (tipo.editor.campi & campo) != 0; };
    DBEdit8 = campi.edit(this, "DBEdit8", "Codice", 160);
    DBEdit7 = campi.edit(this, "DBEdit7", "NumeroRiga", 70);
    posto.aggiungi(u"Codice"_s, DBEdit8, Contenuto::Codice);
    posto.aggiungi(u"Numero di riga"_s, DBEdit7, Contenuto::Numero);
    if (mostra(CampiRiga::DescrizioneMemo)) {
        DBMemo1 = new bv::DBMemo(this);
        DBMemo1->setObjectName(u"DBMemo1"_s);
        DBMemo1->setDataSource(righe, u"Descrizione"_s);
        DBMemo1->setMinimumHeight(80);
        m_descrizione = DBMemo1;
    } else {
        DBEdit1 = campi.edit(this, "DBEdit1", "Descrizione", 0);
        m_descrizione = DBEdit1;
    }
    posto.aggiungi(u"Descrizione"_s, m_descrizione, DBMemo1 ? Contenuto::Note : Contenuto::Descrizione);
    DBEdit2 = campi.edit(this, "DBEdit2", "Um", 110);
    DBEdit6 = campi.edit(this, "DBEdit6", "ValoreUnitario", 120);
    DBEdit6->installEventFilter(this);
    posto.aggiungi(u"Quantità"_s, DBEdit2, Contenuto::Importo);
    BitBtn1 = pulsanteCalcolo("BitBtn1", u"Calcola il Valore Unitario"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaRigheDocumento::BitBtn1Click);
    posto.aggiungi(u"Valore Unitario"_s, DBEdit6, Contenuto::Importo, {BitBtn1});
    DBEdit5 = campi.edit(this, "DBEdit5", "Sconto", 80);
    m_campiSconto = {DBEdit5};
    DBLookupComboBox1 = lookup("DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione");
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmModificaRigheDocumento::DBLookupComboBox1Click);
    posto.aggiungi(u"Sconto"_s, DBEdit5, Contenuto::Importo);
    posto.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1, Contenuto::Testo);
    DBEdit4 = campi.edit(this, "DBEdit4", tipo.righe.colonnaTotale, 120);
    posto.aggiungi(QString::fromUtf8(tipo.editor.etichettaTotale), DBEdit4, Contenuto::Importo);
    if (mostra(CampiRiga::Reparto)) {
        DBLookupComboBox5 = lookup("DBLookupComboBox5", "Reparto", form_DB->TableReparti, "Descrizione", "Descrizione");
        posto.aggiungi(u"Reparto"_s, DBLookupComboBox5, Contenuto::Testo);
    }
    posto.aCapo();
    if (mostra(CampiRiga::Conto)) {
        DBLookupComboBox10 =
            lookup("DBLookupComboBox10", "ContabilitaConti_ID", form_DB->TableContabilitaCercaConti, "Id", "Conto");
        posto.aggiungi(u"Contabilità Conto"_s, DBLookupComboBox10, Contenuto::Testo, {pulsanteConto()});
    }
    if (mostra(CampiRiga::Provvigione)) {
        DBEdit1 = campi.edit(this, "DBEdit1", "PercentualeProvvigione", 80);
        posto.aggiungi(u"% Provvigione"_s, DBEdit1, Contenuto::Importo);
    }
    posto.aCapo();
    DBEdit9 = campi.edit(this, "DBEdit9", "DataInizioPeriodo", 110);
    DBEdit10 = campi.edit(this, "DBEdit10", "DataFinePeriodo", 110);
    posto.aggiungi(u"Data Inizio"_s, DBEdit9, Contenuto::Data);
    posto.aggiungi(u"Data Fine"_s, DBEdit10, Contenuto::Data);
    DBEdit11 = campi.edit(this, "DBEdit11", "RiferimentoAmministrazione", 0);
    posto.aggiungi(u"Rif. Amministraz."_s, DBEdit11, Contenuto::Descrizione);
    if (mostra(CampiRiga::Note)) {
        DBEdit3 = campi.edit(this, "DBEdit3", "Note", 0);
        posto.aggiungi(u"Note"_s, DBEdit3, Contenuto::Descrizione);
    }
}

double TfrmModificaRigheDocumento::numero(const char* campo, double vuoto) const
{
    const bv::Field f = m_righe->fieldByName(QLatin1String(campo));
    return f.isNull() ? vuoto : f.asFloat();
}

std::array<double, 4> TfrmModificaRigheDocumento::sconti() const
{
    static const char* const colonne[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};
    std::array<double, 4> s{};
    for (int i = 0; i < m_tipo.editor.sconti; ++i) s[i] = numero(colonne[i]);
    return s;
}

void TfrmModificaRigheDocumento::CalcoloClick()
{
    if (m_tipo.righe.senzaPrezzi) return;
    // A taxable typed gives the unit first: whatever is worked out next (a rate chosen) keeps it.
    if (m_prezzoDigitato == Prezzo::Imponibile && !unitarioDallImponibile(false)) return;
    prendiTotaleDigitato();
    const bool aliquota = !DBLookupComboBox1->currentText().isEmpty();
    const QString colonnaTotale = QLatin1String(m_tipo.righe.colonnaTotale);
    // The price with VAT leads: the total is its quantity's, and the rate comes off it. Without a
    // rate the total shown is that price's, which the rate chosen then keeps.
    if (m_ivato) {
        if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
        if (aliquota) {
            importiDallIvato();
        } else {
            const double totale = totaleRiga(*m_ivato, numero("Um"), 0);
            if (!importiAmmessi(0, totale)) return;
            m_righe->fieldByName(colonnaTotale).setValue(totale);
            totaleImpostato();
        }
        RecordModificato = 1;
        return;
    }
    // Without the rate the save asks for, no total is known: the one shown would not be stored.
    if (!aliquota) {
        if (aliquotaRichiesta() && !m_righe->fieldByName(colonnaTotale).isNull()) {
            if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
            m_righe->fieldByName(colonnaTotale).clear();
            totaleImpostato();
            RecordModificato = 1;
        }
        return;
    }
    if (DBEdit6->text().isEmpty()) return;
    const auto [s1, s2, s3, s4] = sconti();
    const double unitario = numero("ValoreUnitario");
    // At the rate as stored, as the save will: a 4.5 % rate shown at 4 % would change on saving.
    const double totale = totaleRiga(unitario, numero("Um", m_tipo.editor.quantitaVuotaRicalcolo));
    const double imponibile = m_tipo.editor.totaleDaUnPezzo ? pagatoSenzaIva(totale, numero("AliquotaIva"))
                                                            : CalcolaImponibileRiga(0, s1, s2, s3, s4, unitario, numero("Um"));
    // The quantity or price just typed stays on screen to be put right; the amounts it would give are not shown.
    if (!importiAmmessi(imponibile, totale)) return;
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    if (m_tipo.editor.imponibileNelCalcolo) m_righe->fieldByName(u"TotaleImponibile"_s).setValue(imponibile);
    m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale)).setValue(totale);
    totaleImpostato();
    if (m_prezzoDigitato == Prezzo::Unitario) m_prezzoDigitato = Prezzo::Nessuno;
    RecordModificato = 1;
}

void TfrmModificaRigheDocumento::totaleImpostato(Origine origine)
{
    m_importiDelTotale = importiOra();
    m_origine = origine;
}

void TfrmModificaRigheDocumento::dimenticaImpostati()
{
    m_importiDelTotale.clear();
    m_origine = Origine::Memorizzati;
    m_prezzoDigitato = Prezzo::Nessuno;
}

QVariantList TfrmModificaRigheDocumento::importiOra()
{
    QVariantList v = ImportiRigaInModifica(m_tipo, *m_righe);
    if (v.isEmpty() || m_tipo.righe.senzaPrezzi) return v;
    return v << m_righe->fieldByName(u"TotaleImponibile"_s).value()
             << m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale)).value();
}

QVariantList TfrmModificaRigheDocumento::importiImpostati()
{
    if (!m_importiDelTotale.isEmpty()) return m_importiDelTotale;
    bv::Connection& c = m_righe->connection();
    const qint64 riga = m_righe->fieldByName(QString::fromLatin1(m_tipo.righe.chiave)).asLargeInt();
    return ImportiRigaMemorizzati(c, m_tipo, riga) + TotaliRigaMemorizzati(c, m_tipo, riga);
}

bool TfrmModificaRigheDocumento::importiCambiati()
{
    const QVariantList base = importiImpostati(), ora = importiOra();
    const qsizetype n = ImportiRigaInModifica(m_tipo, *m_righe).size();
    return base.size() != ora.size() || !ImportiUguali(ora.mid(0, n), base.mid(0, n));
}

void TfrmModificaRigheDocumento::showEvent(QShowEvent* e)
{
    dimenticaImpostati();
    const bool riga = m_righe->isActive() && !m_righe->isEmpty() && m_righe->state() != bv::Dataset::State::Insert;
    if (riga) totaleImpostato(Origine::Memorizzati);
    m_totaleDigitato = false;
    m_ivato = riga ? ivatoMemorizzato() : std::nullopt;
    RowEditor::showEvent(e);
    // An article whose rate is all the row lacks: the cursor waits on the rate, so that the next
    // barcodes scanned are typed into neither the row's code nor an amount.
    if (riga && !m_tipo.righe.senzaPrezzi && aliquotaRichiesta() && m_righe->fieldIndex(u"Articolo_ID"_s) >= 0 &&
        m_righe->fieldByName(u"AliquotaIva"_s).isNull() && m_righe->fieldByName(u"Articolo_ID"_s).asInteger() > 0) {
        DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
        chiediAliquota(true);
    }
}

void TfrmModificaRigheDocumento::hideEvent(QHideEvent* e)
{
    chiediAliquota(false);
    RowEditor::hideEvent(e);
}

void TfrmModificaRigheDocumento::chiediAliquota(bool chiedi)
{
    if (!DBLookupComboBox1 || m_chiedeAliquota == chiedi) return;
    m_chiedeAliquota = chiedi;
    // The arrows still go through the list's rates; Enter and Down no longer leave it.
    using M = bv::FieldMechanics;
    const M::Mechanics via = M::MoveOnEnter | M::MoveOnArrows;
    M::setMechanics(DBLookupComboBox1, chiedi ? M::mechanics(DBLookupComboBox1) & ~via : M::mechanics(DBLookupComboBox1) | via);
    if (chiedi) DBLookupComboBox1->installEventFilter(this);
    else DBLookupComboBox1->removeEventFilter(this);
}

void TfrmModificaRigheDocumento::campoDigitato(QWidget* campo)
{
    if (m_tipo.righe.senzaPrezzi) return;
    if (campo == DBEdit4) {
        m_totaleDigitato = true;
        m_prezzoDigitato = Prezzo::Nessuno;
        return;
    }
    const bool imponibile = campo && campo == campoImponibile();
    if (campo != DBEdit6 && !imponibile) return;
    unitarioImpostato();
    m_prezzoDigitato = imponibile ? Prezzo::Imponibile : Prezzo::Unitario;
}

bv::DBEdit* TfrmModificaRigheDocumento::campoImponibile() const
{
    for (bv::DBEdit* e : findChildren<bv::DBEdit*>())
        if (e->dataField().compare(u"TotaleImponibile"_s, Qt::CaseInsensitive) == 0) return e;
    return nullptr;
}

bool TfrmModificaRigheDocumento::unitarioDallImponibile(bool allaRegistrazione)
{
    bv::DBEdit* campo = campoImponibile();
    // A text its field refused waits, told, to be put right.
    if (campo && (!campo->testoAccettabile() || !campo->commit())) return false;
    const bv::Field imponibile = m_righe->fieldByName(u"TotaleImponibile"_s);
    // Emptied: the unit leads as it stands.
    if (imponibile.isNull()) {
        m_prezzoDigitato = Prezzo::Unitario;
        return true;
    }
    const double um = numero("Um");
    const auto s = sconti();
    // Nothing to work a unit back from yet: the taxable waits, unchanged, for a quantity or a discount
    // it can be had at; the save says which.
    const bool pieno = std::any_of(s.begin(), s.end(), [](double d) { return d >= 100; });
    if (um == 0 || pieno) {
        if (allaRegistrazione)
            bv::dialogs().message(um == 0 ? u"Attenzione manca la quantità per ricavare il Valore Unitario dal Totale Imponibile"_s
                                          : u"Attenzione lo sconto deve essere inferiore al 100% per ricavare il Valore Unitario"
                                            " dal Totale Imponibile"_s,
                                  u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return false;
    }
    const double digitato = imponibile.asFloat();
    const auto [s1, s2, s3, s4] = s;
    const double prezzo = ScorporaPrezzoUnitario(um, digitato, 0, s4, s3, s2, s1);
    const double ottenuto = imponibileRiga(prezzo, um);
    if (centesimi(ottenuto) != centesimi(digitato)) {
        bv::dialogs().message(
            u"Attenzione il Totale Imponibile %1 non si ottiene da un Valore Unitario a quattro decimali con questa quantità"
            " e questo sconto (si otterrebbe %2): correggere il Totale Imponibile, la quantità o lo sconto."_s
                .arg(euro(digitato), euro(ottenuto)),
            u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return false;
    }
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    m_righe->fieldByName(u"ValoreUnitario"_s).setValue(prezzo);
    // The unit worked back leads from now, as one typed: a rate chosen later keeps it and the taxable.
    m_prezzoDigitato = Prezzo::Unitario;
    return true;
}

void TfrmModificaRigheDocumento::unitarioImpostato()
{
    m_totaleDigitato = false;
    m_ivato.reset();
}

bool TfrmModificaRigheDocumento::importiAmmessi(double imponibile, double totale)
{
    // Each number fits, their product may not: the document's totals could not carry it.
    if (ImportoAmmesso(imponibile) && ImportoAmmesso(totale)) return true;
    bv::messaggioErrore(u"L'importo della riga è troppo grande: deve essere inferiore a %1; ridurre la quantità o il prezzo."_s
                            .arg(TestoImportoMassimo()));
    return false;
}

void TfrmModificaRigheDocumento::prendiTotaleDigitato()
{
    // A text its field refused (a scan) is no total: it waits, told, to be put right.
    if (!m_totaleDigitato || !DBEdit4->testoAccettabile()) return;
    m_totaleDigitato = false;
    DBEdit4->commit();
    const bv::Field totale = m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale));
    // A total emptied leaves the unit to lead.
    m_ivato = totale.isNull() ? std::nullopt : prezzoPerPezzo(totale.asFloat(), numero("Um"), sconti());
}

std::optional<double> TfrmModificaRigheDocumento::ivatoMemorizzato()
{
    if (m_tipo.righe.senzaPrezzi) return std::nullopt;
    static const char* const colonne[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};
    QString sconti;
    for (int i = 0; i < m_tipo.editor.sconti; ++i) sconti += u", ifnull(%1, 0)"_s.arg(QLatin1String(colonne[i]));
    const QSqlRecord r = m_righe->connection().firstRow(
        u"select PrezzoIvato, ifnull(Um, 0), %1%2 from %3 where %4 = ?"_s.arg(
            QLatin1String(m_tipo.righe.colonnaTotale), sconti, QLatin1String(m_tipo.righe.tabella),
            QLatin1String(m_tipo.righe.chiave)),
        {m_righe->fieldByName(QLatin1String(m_tipo.righe.chiave)).value()});
    if (r.isEmpty() || r.isNull(0) || r.isNull(2)) return std::nullopt;
    const double ivato = r.value(0).toDouble(), quantita = r.value(1).toDouble(), totale = r.value(2).toDouble();
    std::array<double, 4> s{};
    for (int i = 0; i < m_tipo.editor.sconti; ++i) s[i] = r.value(3 + i).toDouble();
    // Only while the row is still what that price makes: a routine that priced it again since (from
    // the article, for a customer) left it to its unit.
    if (quantita != 0 && !stessoPrezzo(prezzoPerPezzo(totale, quantita, s), ivato) &&
        centesimi(totaleRiga(ivato, quantita, 0)) != centesimi(totale))
        return std::nullopt;
    return ivato;
}

bool TfrmModificaRigheDocumento::importiDallIvato()
{
    const double quantita = numero("Um");
    // Without a quantity there is no unit to work back: the unit stays for the quantity typed next.
    if (quantita == 0) return importiDallaRiga(false);
    bv::Field campo = m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale));
    // The total on screen is that price's at this quantity and these discounts (typed for them, or
    // worked out before): it stays, told when no unit gives it. Any other is worked out from the
    // price, and takes the nearest total a unit of four decimals gives.
    const bool mostrato = !campo.isNull() && stessoPrezzo(prezzoPerPezzo(campo.asFloat(), quantita, sconti()), *m_ivato);
    if (!mostrato) campo.setValue(totaleRiga(*m_ivato, quantita, 0));
    return importiDallaRiga(true, mostrato);
}

double TfrmModificaRigheDocumento::totaleRiga(double unitario, double quantita, std::optional<double> iva) const
{
    const auto [s1, s2, s3, s4] = sconti();
    const double aliquota = iva ? *iva : numero("AliquotaIva");
    if (m_tipo.editor.totaleDaUnPezzo)
        return ArrotondaDueDecimali(CalcolaTotaleRiga(1, s1, s2, s3, s4, aliquota, unitario, 1) * quantita);
    return CalcolaTotaleRiga(1, s1, s2, s3, s4, aliquota, unitario, quantita);
}

double TfrmModificaRigheDocumento::imponibileRiga(double unitario, double quantita) const
{
    const auto [s1, s2, s3, s4] = sconti();
    return CalcolaImponibileRiga(0, s1, s2, s3, s4, unitario, quantita);
}

bool TfrmModificaRigheDocumento::importiDaSalvare()
{
    prendiTotaleDigitato();
    // The unit or the taxable typed last leads, whatever total was typed before it.
    if (m_prezzoDigitato != Prezzo::Nessuno) {
        if (m_prezzoDigitato == Prezzo::Imponibile && !unitarioDallImponibile(true)) return false;
        if (!importiDallaRiga(false)) return false;
        m_prezzoDigitato = Prezzo::Nessuno;
        return true;
    }
    const QVariantList prima = importiImpostati(), ora = importiOra();
    const qsizetype n = ora.size() - 2;
    if (n < 0 || prima.size() != ora.size()) return m_ivato ? importiDallIvato() : importiDallaRiga(false);
    const auto uguale = [&](qsizetype i) { return ImportiUguali({prima.at(i)}, {ora.at(i)}); };
    const bool cambiati = !ImportiUguali(prima.mid(0, n), ora.mid(0, n));
    // The price with VAT leads: whatever changed since the amounts were set (a total typed, a
    // quantity, a discount, the rate) works them out from it.
    if (m_ivato && (cambiati || !uguale(n + 1) || m_origine != Origine::Memorizzati)) return importiDallIvato();
    if (ora.at(n + 1).isNull()) return importiDallaRiga(false);
    // A total typed since the amounts were set leads: the price and the taxable follow it.
    if (!uguale(n + 1)) return importiDallaRiga(true);
    // A taxable typed (where the editor shows it) gives the price, to four decimals so that the
    // taxable stays to the cent.
    if (!uguale(n)) {
        if (!unitarioDallImponibile(true) || !importiDallaRiga(false)) return false;
        m_prezzoDigitato = Prezzo::Nessuno;
        return true;
    }
    if (cambiati || m_origine == Origine::Calcolati) return importiDallaRiga(false);
    if (m_origine == Origine::Ricavati) return importiDallaRiga(true);
    // As stored (only a description or a note changed): price and total stay to the cent; a taxable
    // its row does not make (stored by an earlier version) is mended, but for a row carrying what a
    // counter sale collected, whose taxable is the takings' and may part from its price by a cent.
    const auto colonna = [this](const char* c) { return c ? m_righe->fieldByName(QLatin1String(c)).asInteger() : 0; };
    if (colonna(m_tipo.righe.colonnaScontrino) != 0 || colonna(m_tipo.righe.colonnaPagata) != 0) return true;
    const double um = numero("Um"), prezzo = numero("ValoreUnitario"), totale = numero(m_tipo.righe.colonnaTotale);
    const double aliquota = numero("AliquotaIva");
    const double atteso = m_tipo.editor.totaleDaUnPezzo ? pagatoSenzaIva(totale, aliquota) : imponibileRiga(prezzo, um);
    bv::Field imponibile = m_righe->fieldByName(u"TotaleImponibile"_s);
    if (imponibile.isNull() || centesimi(imponibile.asFloat()) != centesimi(atteso)) imponibile.setValue(atteso);
    return true;
}

bool TfrmModificaRigheDocumento::importiDallaRiga(bool ricavato, bool esatto)
{
    // At the till and the counter the total is what is paid, whoever set it: its taxable is what is
    // left without the VAT, as the takings and the receipt's totals state it.
    const bool pagato = m_tipo.editor.totaleDaUnPezzo;
    const auto [s1, s2, s3, s4] = sconti();
    const double um = numero("Um"), aliquota = numero("AliquotaIva");
    double prezzo = numero("ValoreUnitario"), imponibile = 0, totale = 0;
    if (ricavato) {
        totale = ArrotondaDueDecimali(numero(m_tipo.righe.colonnaTotale));
        prezzo = m_tipo.editor.prezzoNulloScontoPieno && s1 >= 100
                     ? 0.0
                     : ScorporaPrezzoUnitario(um, totale, aliquota, s4, s3, s2, s1);
        // Elsewhere than at the till and the counter the row's taxable is its price times its
        // quantity, which must give the total back to the cent.
        const double ottenuto = totaleRiga(prezzo, um);
        imponibile = pagato ? pagatoSenzaIva(totale, aliquota) : imponibileRiga(prezzo, um);
        if (!esatto && !pagato && prezzo != 0) totale = ottenuto;
        if (totale != 0 && (prezzo == 0 || (!pagato && centesimi(ottenuto) != centesimi(totale)))) {
            bv::dialogs().message(
                um == 0 ? u"Attenzione manca la quantità per ricavare il Valore Unitario dal Valore Totale"_s
                        : u"Attenzione il Valore Totale %1 non si ottiene da un Valore Unitario a quattro decimali"
                          " con questa quantità e questo sconto (si otterrebbe %2): correggere il Valore Totale,"
                          " la quantità o lo sconto."_s.arg(euro(totale), euro(ottenuto)),
                u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
            return false;
        }
    } else {
        totale = totaleRiga(prezzo, um);
        imponibile = pagato ? pagatoSenzaIva(totale, aliquota) : imponibileRiga(prezzo, um);
    }
    if (!importiAmmessi(imponibile, totale)) return false;
    if (ricavato) m_righe->fieldByName(u"ValoreUnitario"_s).setValue(prezzo);
    m_righe->fieldByName(u"TotaleImponibile"_s).setValue(imponibile);
    m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale)).setValue(totale);
    // A save the archive refuses leaves these on screen as set, not as typed.
    totaleImpostato(ricavato ? Origine::Ricavati : Origine::Calcolati);
    return true;
}

void TfrmModificaRigheDocumento::BitBtn1Click()
{
    static const char* const colonne[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};
    DBEdit4->commit();
    RecordModificato = 1;
    double aliquota = form_DB->TableOpzioni->fieldByName(u"AliquotaIva"_s).asFloat();
    double quantita = 1;
    std::array<double, 4> s{};
    if (m_tipo.editor.prezzoDaValoriPositivi) {
        for (int i = 0; i < m_tipo.editor.sconti; ++i) s[i] = std::max(numero(colonne[i]), 0.0);
        quantita = std::max(numero("Um"), 0.0);
        if (!m_righe->fieldByName(u"AliquotaIva"_s).isNull()) aliquota = numero("AliquotaIva");
    } else {
        for (int i = 0; i < m_tipo.editor.sconti; ++i)
            if (!m_campiSconto[i]->text().isEmpty()) s[i] = numero(colonne[i]);
        if (!DBEdit2->text().isEmpty()) quantita = numero("Um");
        if (!DBLookupComboBox1->currentText().isEmpty()) aliquota = numero("AliquotaIva");
    }
    const char* totale = m_tipo.righe.colonnaTotale;
    if (m_righe->fieldByName(QLatin1String(totale)).isNull()) {
        bv::dialogs().message(u"Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    // Worked back at no rate the price would carry the VAT, which the rate chosen later adds again.
    const bool senzaAliquota = m_tipo.editor.prezzoDaValoriPositivi ? m_righe->fieldByName(u"AliquotaIva"_s).isNull()
                                                                    : DBLookupComboBox1->currentText().isEmpty();
    if (senzaAliquota && form_DB->TableOpzioni->fieldByName(u"AliquotaIva"_s).isNull()) {
        bv::dialogs().message(u"Attenzione manca l'Aliquota Iva: sceglierla prima di calcolare il valore unitario"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (m_tipo.editor.rifiutaScontoPieno && s[0] >= 100) {
        bv::dialogs().message(u"Attenzione lo sconto deve essere inferiore al 100% per calcolare il valore unitario"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    // A discount of 100 % leaves nothing to derive a price from: the price is 0 (where the kind
    // says so; else that discount is left out).
    const double prezzo = m_tipo.editor.prezzoNulloScontoPieno && s[0] >= 100
                              ? 0.0
                              : ScorporaPrezzoUnitario(quantita, numero(totale), aliquota, s[3], s[2], s[1], s[0]);
    m_righe->fieldByName(u"ValoreUnitario"_s).setValue(prezzo);
    if (m_tipo.editor.imponibileDalPrezzo)
        m_righe->fieldByName(u"TotaleImponibile"_s).setValue(CalcolaImponibileRiga(0, s[0], s[1], s[2], s[3], prezzo, quantita));
    // The price is the total's, worked back: the total stays as typed, and leads from now.
    totaleImpostato(Origine::Ricavati);
    m_totaleDigitato = false;
    m_prezzoDigitato = Prezzo::Nessuno;
    m_ivato = prezzoPerPezzo(numero(totale), quantita, s);
}

void TfrmModificaRigheDocumento::scontoSulTotale(bv::DBEdit* sconto)
{
    const QString totale = QString::fromLatin1(m_tipo.righe.colonnaTotale);
    DBEdit4->commit();
    sconto->commit();
    if (m_righe->fieldByName(totale).isNull()) {
        bv::dialogs().message(u"Attenzione Inserire il Valore Ivato prima di calcolare lo sconto"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (m_righe->fieldByName(u"ScontoIvato"_s).isNull()) {
        bv::dialogs().message(u"Attenzione inserire lo sconto"_s, u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    const double finale = numero(m_tipo.righe.colonnaTotale);
    m_righe->fieldByName(totale).setValue(finale - finale * numero("ScontoIvato") / 100);
    BitBtn1Click();
    RecordModificato = 1;
}

void TfrmModificaRigheDocumento::DBEdit6KeyDown(int key)
{
    if (key != Qt::Key_F12 || !m_tipo.editor.ultimoPrezzoCliente) return;
    bv::Connection& c = m_righe->connection();
    const qint64 documento = numero(m_tipo.righe.colonnaTestata);
    const int cliente = c.scalar(u"select Cliente_ID from %1 where ID = ?"_s.arg(QLatin1String(m_tipo.testata.tabella)),
                                 {documento})
                            .toInt();
    UltimoPrezzo u;
    if (!UltimoPrezzoCliente(c, documento, cliente, int(numero("Articolo_ID")), u)) {
        bv::dialogs().message(u"Non sono presenti fatture per questo articolo e per questo Cliente!"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Information, bv::mbOK);
        return;
    }
    bv::dialogs().message(u"Ultima fattura: %1\n Valore Unitario: %2\n Sconto: %3"_s.arg(
                              u.data, QLocale().toString(u.valoreUnitario, 'g', 15), QLocale().toString(u.sconto, 'g', 15)),
                          u"Messaggio di avviso"_s, bv::MsgIcon::Information, bv::mbOK);
}

void TfrmModificaRigheDocumento::DBLookupComboBox1Click()
{
    RecordModificato = 1;
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    bv::Dataset* iva = form_DB->TableIva;
    const int riga = iva->rowOfKey(DBLookupComboBox1->keyValue());
    // Emptied lookup: the rate goes with its key.
    m_righe->fieldByName(u"AliquotaIva"_s)
        .setValue(riga < 0 ? QVariant() : iva->valueAt(riga, iva->fieldIndex(u"Iva"_s)));
    if (riga >= 0) chiediAliquota(false);
    if (importiCambiati()) CalcoloClick();
}

void TfrmModificaRigheDocumento::SpeedButton14Click()
{
    if (!ScegliConto) return;
    const QVariant conto = ScegliConto();
    if (conto.isNull()) return;
    m_righe->edit();
    m_righe->fieldByName(u"ContabilitaConti_ID"_s).setValue(conto);
    RecordModificato = 1;
}

void TfrmModificaRigheDocumento::spdAnnullaClick()
{
    if (bv::dialogs().message(u"Sei sicuro di voler annullare l'inserimento ?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    RecordModificato = 0;
    RitiraRigaNuova(m_righe, m_tipo, eliminaRiga);
    chiudi();
}

void RitiraRigaNuova(bv::Dataset* righe, const TipoDocumento& tipo, const std::function<void()>& eliminaRiga)
{
    if (righe->state() != bv::Dataset::State::Browse) righe->cancel();
    struct Abbassa {
        ~Abbassa() { EliminaSenzaConferma = false; }
    } abbassa;
    EliminaSenzaConferma = true;
    if (eliminaRiga) {
        eliminaRiga();
    } else {
        EliminaRigaDocumento(righe->connection(), tipo, righe->fieldByName(QLatin1String(tipo.righe.chiave)).asLargeInt());
        righe->requery();
    }
}

bool TfrmModificaRigheDocumento::aliquotaRichiesta() const
{
    if (m_tipo.editor.controlli & ControlliRiga::AliquotaNulla) return true;
    // A row without an article (free text, a charge) has no rate but the one chosen here: every kind
    // that prices such rows asks for it, whatever else it leaves open.
    if (m_tipo.righe.senzaPrezzi || !m_righe->isActive() || m_righe->isEmpty()) return false;
    // So does an article row read without one (none on the article, none standard).
    const int articolo = m_righe->fieldIndex(u"Articolo_ID"_s);
    if (articolo >= 0 && m_righe->fieldByName(u"Articolo_ID"_s).asInteger() > 0 &&
        m_righe->fieldByName(u"AliquotaIva"_s).isNull())
        return true;
    const QString tipoRiga = m_righe->fieldByName(u"TipoRiga"_s).asString();
    return tipoRiga == u"A"_s || tipoRiga == u"T"_s || tipoRiga == u"S"_s;
}

QList<DetailForm::Controllo> TfrmModificaRigheDocumento::controlli()
{
    const QString avviso = u"Messaggio di avviso"_s;
    const auto nullo = [this](const char* c) { return [this, c] { return m_righe->fieldByName(QLatin1String(c)).isNull(); }; };
    const auto fuoco = [this](QWidget* w) { return m_tipo.editor.fuocoSuControllo ? w : nullptr; };
    const QString quantita = u"Attenzione manca la quantità"_s;
    // A total typed since stands for the unit: the save works it back.
    prendiTotaleDigitato();
    const auto senzaPrezzo = [this] { return m_righe->fieldByName(u"ValoreUnitario"_s).isNull() && !m_ivato; };
    const struct {
        quint8 controllo;
        Controllo c;
    } tutti[] = {
        {ControlliRiga::QuantitaNulla, {fuoco(DBEdit2), nullo("Um"), quantita, avviso}},
        {ControlliRiga::PrezzoNullo, {fuoco(DBEdit6), senzaPrezzo, u"Attenzione manca il Valore Unitario"_s, avviso}},
        {ControlliRiga::AliquotaNulla,
         {fuoco(DBLookupComboBox1), nullo("AliquotaIva"), u"Attenzione manca l'Aliquota Iva"_s, avviso}},
        {ControlliRiga::QuantitaVuota, {fuoco(DBEdit2), [this] { return vuoto(DBEdit2); }, quantita, avviso}},
        {ControlliRiga::DescrizioneVuota,
         {fuoco(m_descrizione), [this] { return vuoto(m_descrizione); }, QString::fromUtf8(m_tipo.editor.messaggioDescrizione), avviso}},
    };
    // A row that is priced is never stored at 0,00 for a quantity or a unit emptied, in any kind.
    const quint8 importi = m_tipo.righe.senzaPrezzi ? 0 : ControlliRiga::QuantitaNulla | ControlliRiga::PrezzoNullo;
    const quint8 richiesti = m_tipo.editor.controlli | importi | (aliquotaRichiesta() ? ControlliRiga::AliquotaNulla : 0);
    QList<Controllo> scelti;
    // A refused save wrote nothing, so the document's totals stand: they are not recomputed then
    // (the document's refresh would store the row being edited).
    for (const auto& t : tutti)
        if (richiesti & t.controllo) scelti << t.c;
    return scelti;
}

DetailForm::Esito TfrmModificaRigheDocumento::salvaConEsito()
{
    // The amounts first: the question about a sent document's file is asked of what the save stores.
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    if (!m_tipo.righe.senzaPrezzi && !importiDaSalvare()) return Esito::Rifiutato;
    Consenso consenso;
    if (primaDiSalvare) {
        consenso = primaDiSalvare();
        // The user's "No" put the row back as stored; a failed read keeps what was typed.
        if (!consenso) {
            if (m_righe->state() != bv::Dataset::State::Browse) return Esito::Rifiutato;
            dimenticaImpostati();
            m_ivato = ivatoMemorizzato();
            return Esito::Rimesso;
        }
    }
    bv::Connection& c = m_righe->connection();
    const QString chiave = QString::fromLatin1(m_tipo.righe.chiave);
    bv::Connection::Transaction tx(c);
    // What an exported document's file states changes only with the user's word.
    if (RigaCambiaFileEsportato(c, m_tipo, *m_righe) && m_tipo.righe.colonnaTestata)
        RichiediConsensoFileEsportato(c, m_tipo, m_righe->fieldByName(QString::fromLatin1(m_tipo.righe.colonnaTestata)).asLargeInt(),
                                      {.contenuto = true});
    const qint64 idx = m_righe->fieldByName(chiave).asLargeInt();
    const double precedente = QuantitaMemorizzata(c, m_tipo, idx, numero("Um"));
    // What makes the amounts and the amounts themselves, as stored: a total typed alone changes them too.
    const auto memorizzati = [&] { return ImportiRigaMemorizzati(c, m_tipo, idx) + TotaliRigaMemorizzati(c, m_tipo, idx); };
    const QVariantList importiPrima = memorizzati();
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    // A row an invoice billed keeps what it charges: refused, the row shows again as stored, so the
    // form can be left.
    if (const QString rifiuto = RifiutoModificaRigaFatturata(c, m_tipo, *m_righe); !rifiuto.isEmpty()) {
        bv::messaggioErrore(rifiuto);
        dimenticaImpostati();
        m_ivato = ivatoMemorizzato();
        return Esito::Rimesso;
    }
    // Which of the price with VAT and the unit leads, for the next opening.
    if (!m_tipo.righe.senzaPrezzi && m_righe->fieldIndex(u"PrezzoIvato"_s) >= 0) {
        bv::Field guida = m_righe->fieldByName(u"PrezzoIvato"_s);
        const QVariant ora = m_ivato ? QVariant(*m_ivato) : QVariant();
        if (!ImportiUguali({guida.value()}, {ora})) guida.setValue(ora);
    }
    if (!SalvaRecord(*m_righe)) return Esito::Rifiutato;
    // Stock by the change of quantity, the article's supplier prices, the totals: with the row.
    ConcludiModificaRiga(c, m_tipo, idx, precedente, !ImportiUguali(memorizzati(), importiPrima));
    tx.commit();
    return Esito::Salvato;
}

void TfrmModificaRigheDocumento::dopoSalvataggio()
{
    if (dopoModifica) dopoModifica();
}

void TfrmModificaRigheDocumento::uscitaCampo(QWidget* campo)
{
    // A total typed leads from the quantity and discounts it was typed for; a unit or a taxable
    // typed, even as it stood, from now.
    if (campo == DBEdit4) prendiTotaleDigitato();
    if (campo == DBEdit6 && m_prezzoDigitato == Prezzo::Unitario) return CalcoloClick();
    if (campo == campoImponibile() && m_prezzoDigitato == Prezzo::Imponibile) return CalcoloClick();
    // Only a field left changed works the total out again: passing through keeps what was set.
    if ((campo == DBEdit2 || campo == DBEdit6 || campo == DBLookupComboBox1 ||
         std::find(m_campiSconto.begin(), m_campiSconto.end(), campo) != m_campiSconto.end()) &&
        importiCambiati())
        CalcoloClick();
}

bool TfrmModificaRigheDocumento::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBLookupComboBox1 && m_chiedeAliquota && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        // Taken here: a list that only shows would let a dialog press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
        // A reader types digits: they choose no rate by its name.
        if (!k->text().isEmpty() && k->text().at(0).isDigit()) return true;
    }
    if (o == DBEdit6 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12) {
        DBEdit6KeyDown(Qt::Key_F12);
        return true;
    }
    return RowEditor::eventFilter(o, e);
}

// Escape (where no control takes it) and the window's close both end in "Indietro": each marks
// that it is not the button.
void TfrmModificaRigheDocumento::keyPressEvent(QKeyEvent* e)
{
    const QScopedValueRollback uscita(m_uscita, e->key() == Qt::Key_Escape);
    RowEditor::keyPressEvent(e);
}

void TfrmModificaRigheDocumento::reject()
{
    const QScopedValueRollback uscita(m_uscita, true);
    RowEditor::reject();
}

bool TfrmModificaRigheDocumento::ritiroAllUscita()
{
    if (!m_uscita || !isSpeedButtonVisible(u"spdAnnulla"_s)) return false;
    spdAnnullaClick();
    return true;
}

void TfrmModificaRigheDocumento::spdIndietroClick()
{
    if (!ritiroAllUscita()) RowEditor::spdIndietroClick();
}
