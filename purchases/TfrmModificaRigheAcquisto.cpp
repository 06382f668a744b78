#include "TfrmModificaRigheAcquisto.h"

#include "core/Arithmetic.h"
#include "core/DataModule.h"
#include "core/RecordRoutines.h"
#include "core/forms/CampiDati.h"
#include "core/forms/ListForm.h"
#include "documents/RigheDocumento.h"
#include "documents/TfrmModificaRigheDocumento.h"
#include "platform/Connection.h"
#include "platform/DBControls.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

TfrmModificaRigheAcquisto::TfrmModificaRigheAcquisto(const TipoDocumento& tipo, bv::Dataset* righe, QWidget* parent)
    : RowEditor(parent), m_tipo(tipo), m_righe(righe)
{
    setObjectName(fattura() ? u"frmModificaCaricoRighe"_s : u"frmModificaNotaCreditoFornitoreRighe"_s);
    setWindowTitle(QString::fromUtf8(tipo.editor.titolo));
    setHelpContext(tipo.editor.help);
    setQuery(righe, QString::fromLatin1(tipo.righe.chiave));
    resize(780, fattura() ? 470 : 540);
    setMinimumSize(680, 420);

    auto* griglia = new QGridLayout;
    body()->addLayout(griglia);
    body()->addStretch();
    int r = 0;
    const auto etichetta = [&](const QString& testo, QWidget* w, int col = 0, int span = 1) {
        griglia->addWidget(new QLabel(testo, this), r, col);
        griglia->addWidget(w, r, col + 1, 1, span);
    };
    const auto riquadro = [&](const QString& testo, QLayout* l, int col = 0, int span = 1) {
        griglia->addWidget(new QLabel(testo, this), r, col);
        griglia->addLayout(l, r, col + 1, 1, span);
    };
    const CampiDati campi(righe);
    const auto edit = [&](const char* nome, const char* campo, int larghezza) {
        return campi.edit(this, nome, campo, larghezza);
    };
    const auto pulsante = [this](const char* nome, const char* suggerimento) {
        auto* b = new QPushButton(u"="_s, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setMaximumWidth(32);
        return b;
    };

    DBEdit8 = edit("DBEdit8", "Codice", 180);
    DBEdit7 = edit("DBEdit7", "NumeroRiga", 70);
    etichetta(u"Codice"_s, DBEdit8);
    etichetta(u"Numero riga"_s, DBEdit7, 2);
    ++r;
    if (fattura()) {
        Descrizione = edit("DBEdit12", "Descrizione", 0);
    } else {
        auto* memo = new bv::DBMemo(this);
        memo->setObjectName(u"DBMemo1"_s);
        memo->setDataSource(righe, u"Descrizione"_s);
        memo->setMinimumHeight(70);
        Descrizione = memo;
    }
    etichetta(u"Descrizione"_s, Descrizione, 0, 3);
    ++r;
    if (!fattura()) {
        DBEdit3 = edit("DBEdit3", "Note", 0);
        etichetta(u"Note"_s, DBEdit3, 0, 3);
        ++r;
    }
    DBEdit2 = edit("DBEdit2", "Um", 110);
    etichetta(u"Quantità"_s, DBEdit2);
    DBEdit6 = edit("DBEdit6", "ValoreUnitario", 120);
    BitBtn2 = pulsante("BitBtn2", "Calcola il Valore Unitario");
    auto* unitario = new QHBoxLayout;
    unitario->addWidget(DBEdit6);
    unitario->addStretch();
    riquadro(u"Valore Unitario"_s, unitario, 2);
    ++r;
    auto* sconti = new QHBoxLayout;
    DBEdit5 = edit("DBEdit5", "Sconto", 70);
    DBEdit9 = edit("DBEdit9", "Sconto2", 70);
    DBEdit10 = edit("DBEdit10", "Sconto3", 70);
    DBEdit11 = edit("DBEdit11", "Sconto4", 70);
    sconti->addWidget(DBEdit5);
    for (bv::DBEdit* e : {DBEdit9, DBEdit10, DBEdit11}) {
        sconti->addWidget(new QLabel(u"+"_s, this));
        sconti->addWidget(e);
    }
    sconti->addStretch();
    riquadro(u"Sconto"_s, sconti, 0, 3);
    ++r;
    DBLookupComboBox1 = campi.lookup(this, "DBLookupComboBox1", "Iva_ID", form_DB->TableIva, "Id", "Descrizione", 200);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this,
            &TfrmModificaRigheAcquisto::DBLookupComboBox1Click);
    etichetta(u"Aliquota Iva"_s, DBLookupComboBox1);
    ++r;
    DBEdit4 = edit("DBEdit4", m_tipo.righe.colonnaTotale, 120);
    BitBtn1 = pulsante("BitBtn1", fattura() ? "Calcola il Valore Unitario e l'Imponibile" : "Calcola il Valore Unitario");
    auto* totale = new QHBoxLayout;
    totale->addWidget(DBEdit4);
    totale->addWidget(BitBtn1);
    totale->addStretch();
    riquadro(u"Valore Totale"_s, totale);
    DBEdit1 = edit("DBEdit1", "TotaleImponibile", 120);
    auto* imponibile = new QHBoxLayout;
    imponibile->addWidget(DBEdit1);
    imponibile->addWidget(BitBtn2);
    imponibile->addStretch();
    riquadro(fattura() ? u"Totale Imponibile"_s : u"Imponibile"_s, imponibile, 2);
    ++r;
    DBLookupComboBox10 = campi.lookup(this, "DBLookupComboBox10", "ContabilitaConti_ID", form_DB->TableContabilitaCercaConti,
                                      "Id", "Conto", 200);
    SpeedButton14 = new QToolButton(this);
    SpeedButton14->setObjectName(u"SpeedButton14"_s);
    SpeedButton14->setText(u"..."_s);
    SpeedButton14->setToolTip(u"Cerca il tipo di Conto"_s);
    // The account list comes with the accounting; until then there is nothing to pick from.
    SpeedButton14->setEnabled(false);
    connect(SpeedButton14, &QToolButton::clicked, this, &TfrmModificaRigheAcquisto::SpeedButton14Click);
    auto* conto = new QHBoxLayout;
    conto->addWidget(DBLookupComboBox10);
    conto->addWidget(SpeedButton14);
    conto->addStretch();
    riquadro(u"Contabilità conto"_s, conto, 0, 3);
    ++r;
    if (fattura()) {
        DBLookupComboBox5 =
            campi.lookup(this, "DBLookupComboBox5", "Reparto", form_DB->TableReparti, "Descrizione", "Descrizione", 200);
        etichetta(u"Reparto"_s, DBLookupComboBox5);
        DBCheckBox1 = campi.check(this, "DBCheckBox1", "Omaggio", u"Omaggio"_s);
        griglia->addWidget(DBCheckBox1, r, 3);
        ++r;
    }
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmModificaRigheAcquisto::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmModificaRigheAcquisto::BitBtn2Click);
    // "Annulla" withdraws the row through the document's own delete.
    QToolButton* annulla = speedButton(u"spdAnnulla"_s);
    disconnect(annulla, &QToolButton::clicked, this, nullptr);
    connect(annulla, &QToolButton::clicked, this, &TfrmModificaRigheAcquisto::spdAnnullaClick);
}

double TfrmModificaRigheAcquisto::numero(const char* campo, double vuoto) const
{
    const bv::Field f = m_righe->fieldByName(QLatin1String(campo));
    return f.isNull() ? vuoto : f.asFloat();
}

void TfrmModificaRigheAcquisto::CalcoloClick()
{
    if (DBLookupComboBox1->currentText().isEmpty() || DBEdit6->text().isEmpty()) return;
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    const double s1 = numero("Sconto"), s2 = numero("Sconto2"), s3 = numero("Sconto3"), s4 = numero("Sconto4");
    const double unitario = numero("ValoreUnitario");
    m_righe->fieldByName(u"TotaleImponibile"_s).setValue(CalcolaImponibileRiga(0, s1, s2, s3, s4, unitario, numero("Um")));
    m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale))
        .setValue(CalcolaTotaleRiga(1, s1, s2, s3, s4, numero("AliquotaIva"), unitario,
                                    numero("Um", m_tipo.editor.quantitaVuotaRicalcolo)));
    RecordModificato = 1;
}

void TfrmModificaRigheAcquisto::BitBtn1Click()
{
    DBEdit4->commit();
    RecordModificato = 1;
    double aliquota = form_DB->TableOpzioni->fieldByName(u"AliquotaIva"_s).asFloat();
    double quantita = fattura() ? 0 : 1;
    double s[4] = {0, 0, 0, 0};
    const char* sconti[] = {"Sconto", "Sconto2", "Sconto3", "Sconto4"};
    if (fattura()) {
        // The invoice takes what is above 0; the credit note whatever its fields show.
        for (int i = 0; i < 4; ++i) s[i] = std::max(0.0, numero(sconti[i]));
        quantita = std::max(0.0, numero("Um"));
        if (!m_righe->fieldByName(u"AliquotaIva"_s).isNull()) aliquota = numero("AliquotaIva");
    } else {
        const bv::DBEdit* campiSconto[] = {DBEdit5, DBEdit9, DBEdit10, DBEdit11};
        for (int i = 0; i < 4; ++i)
            if (!campiSconto[i]->text().isEmpty()) s[i] = numero(sconti[i]);
        if (!DBEdit2->text().isEmpty()) quantita = numero("Um");
        if (!DBLookupComboBox1->currentText().isEmpty()) aliquota = numero("AliquotaIva");
    }
    const QString colonnaTotale = QLatin1String(m_tipo.righe.colonnaTotale);
    if (m_righe->fieldByName(colonnaTotale).isNull()) {
        bv::dialogs().message(u"Attenzione Inserire il Valore Ivato prima di calcolare il valore unitario"_s,
                              u"Messaggio di avviso"_s, bv::MsgIcon::Warning, bv::mbOK);
        return;
    }
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    const double unitario =
        ScorporaPrezzoUnitario(quantita, numero(m_tipo.righe.colonnaTotale), aliquota, s[3], s[2], s[1], s[0]);
    m_righe->fieldByName(u"ValoreUnitario"_s).setValue(unitario);
    if (fattura())
        m_righe->fieldByName(u"TotaleImponibile"_s).setValue(CalcolaImponibileRiga(0, s[0], s[1], s[2], s[3], unitario, quantita));
}

void TfrmModificaRigheAcquisto::BitBtn2Click()
{
    DBEdit1->commit();
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    m_righe->fieldByName(u"ValoreUnitario"_s)
        .setValue(CalcolaPrezzoPrimaDegliSconti(numero("Um"), numero("TotaleImponibile"), numero("Sconto4"),
                                                numero("Sconto3"), numero("Sconto2"), numero("Sconto")));
    CalcoloClick();
    RecordModificato = 1;
}

void TfrmModificaRigheAcquisto::DBLookupComboBox1Click()
{
    RecordModificato = 1;
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    bv::Dataset* iva = form_DB->TableIva;
    const int riga = iva->rowOfKey(DBLookupComboBox1->keyValue());
    // Emptied lookup: the rate goes with its key.
    m_righe->fieldByName(u"AliquotaIva"_s).setValue(riga < 0 ? QVariant() : iva->valueAt(riga, iva->fieldIndex(u"Iva"_s)));
    CalcoloClick();
}

void TfrmModificaRigheAcquisto::SpeedButton14Click()
{
    // The account list is not built yet: the button stays disabled.
}

void TfrmModificaRigheAcquisto::spdAnnullaClick()
{
    if (bv::dialogs().message(u"Sei sicuro di voler annullare l'inserimento ?"_s, u"Messaggio di avviso"_s,
                              bv::MsgIcon::Question, bv::mbYes | bv::mbNo) != bv::mbYes)
        return;
    RecordModificato = 0;
    RitiraRigaNuova(m_righe, m_tipo, eliminaRiga);
    chiudi();
}

QList<DetailForm::Controllo> TfrmModificaRigheAcquisto::controlli()
{
    return {{DBEdit2, [this] { return m_righe->fieldByName(u"Um"_s).isNull(); }, u"Attenzione manca la quantità"_s,
             u"Messaggio di avviso"_s}};
}

bool TfrmModificaRigheAcquisto::salvaRiga()
{
    bv::Connection& c = m_righe->connection();
    const QString chiave = QString::fromLatin1(m_tipo.righe.chiave);
    bv::Connection::Transaction tx(c, bv::Connection::Transaction::Kind::Immediate);
    const qint64 id = m_righe->fieldByName(chiave).asLargeInt();
    const double precedente = QuantitaMemorizzata(c, m_tipo, id, numero("Um"));
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
    const double um = numero("Um"), prezzo = numero("ValoreUnitario");
    const double s1 = numero("Sconto"), s2 = numero("Sconto2"), s3 = numero("Sconto3"), s4 = numero("Sconto4");
    m_righe->fieldByName(u"TotaleImponibile"_s).setValue(CalcolaImponibileRiga(0, s1, s2, s3, s4, prezzo, um));
    m_righe->fieldByName(QLatin1String(m_tipo.righe.colonnaTotale))
        .setValue(CalcolaTotaleRiga(1, s1, s2, s3, s4, numero("AliquotaIva"), prezzo, um));
    if (!SalvaRecord(*m_righe, chiave)) return false;
    // Stock by the change of quantity, the article's supplier prices, the totals: with the row.
    ConcludiModificaRiga(c, m_tipo, id, precedente);
    tx.commit();
    return true;
}

void TfrmModificaRigheAcquisto::dopoSalvataggio()
{
    if (dopoModifica) dopoModifica();
}

void TfrmModificaRigheAcquisto::uscitaCampo(QWidget* campo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit6, DBEdit5, DBEdit9, DBEdit10, DBEdit11, DBLookupComboBox1})
        if (campo == w) return CalcoloClick();
}

TfrmModificaCaricoRighe* frmModificaCaricoRighe = nullptr;
TfrmModificaNotaCreditoFornitoreRighe* frmModificaNotaCreditoFornitoreRighe = nullptr;

TfrmModificaCaricoRighe::TfrmModificaCaricoRighe(QWidget* parent)
    : TfrmModificaRigheAcquisto(fatturaAcquisto(), form_DB->TableMovimentiCarico, parent)
{
}

TfrmModificaNotaCreditoFornitoreRighe::TfrmModificaNotaCreditoFornitoreRighe(QWidget* parent)
    : TfrmModificaRigheAcquisto(notaCreditoFornitore(), form_DB->TableNotaCreditoRigheFornitori, parent)
{
}
