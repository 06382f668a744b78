/*
 * Builds the price fields of a row editor and keeps unit value, VAT rate and final price in step.
 * aggiungiPrezzi() creates the widgets that the calculations and controlliPrezzi() dereference, so
 * a derived class has to call it before any of them can run. Choosing a VAT record copies its rate
 * into the row's own AliquotaIva, and both calculations read that copy, not the lookup table.
 * Leaving the unit value or the VAT list recomputes the final price, while the opposite direction
 * waits for the "=" button.
 */
#include "RigaPrezzo.h"

#include "core/DataModule.h"
#include "core/PrezziArticolo.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "platform/controls/FieldMechanics.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

RigaPrezzo::RigaPrezzo(bv::Dataset* righe, bool totaleSubito, QWidget* parent)
    : RowEditor(parent), m_righe(righe), m_totaleSubito(totaleSubito), m_campi(bv::layout::Campi::elenco(body()))
{
    setQuery(righe, u"Id"_s);
}

bv::DBEdit* RigaPrezzo::data(const char* nome, const char* colonna, const QString& etichetta)
{
    auto* e = new bv::DBEdit(this);
    e->setObjectName(QLatin1String(nome));
    e->setDataSource(m_righe, QLatin1String(colonna));
    e->setMaximumWidth(110);
    m_campi.aggiungi(etichetta, e);
    return e;
}

void RigaPrezzo::aggiungiPrezzi()
{
    auto importo = [this](const char* nome, const char* colonna) {
        auto* e = new bv::DBEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(m_righe, QLatin1String(colonna));
        e->setMaximumWidth(110);
        e->setAlignment(Qt::AlignRight);
        // DecimalComma is added to the mechanics the edit already has; setting it alone would drop
        // the others.
        bv::FieldMechanics::setMechanics(e, bv::FieldMechanics::mechanics(e) | bv::FieldMechanics::DecimalComma);
        return e;
    };
    DBEdit3 = importo("DBEdit3", "Prezzo");
    m_campi.aggiungi(u"Valore Unitario"_s, DBEdit3);
    DBLookupComboBox1 = new bv::DBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setListSource(form_DB->TableIva, u"Id"_s, u"Descrizione"_s);
    DBLookupComboBox1->setDataSource(m_righe, u"Iva_ID"_s);
    DBLookupComboBox1->setMinimumWidth(200);
    m_campi.aggiungi(u"Aliquota Iva"_s, DBLookupComboBox1);
    DBEdit4 = importo("DBEdit4", "PrezzoCompleto");
    BitBtn1 = new QPushButton(u"="_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setToolTip(u"Calcola il Valore Unitario"_s);
    BitBtn1->setMaximumWidth(30);
    // In a dialog a push button is auto-default, so Enter in a field could press it and overwrite
    // the unit value.
    BitBtn1->setAutoDefault(false);
    m_campi.aggiungi(u"Valore Totale"_s, DBEdit4, {BitBtn1});
    Calcolo = new QPushButton(u"calcolo_prezzoIvato"_s, this);
    Calcolo->setObjectName(u"Calcolo"_s);
    Calcolo->hide();
    connect(Calcolo, &QPushButton::clicked, this, &RigaPrezzo::CalcoloClick);
    connect(BitBtn1, &QPushButton::clicked, this, &RigaPrezzo::BitBtn1Click);
    connect(DBLookupComboBox1, &bv::DBLookupComboBox::keyValueChanged, this, [this](const QVariant& k) {
        inModifica();
        bv::Dataset* iva = form_DB->TableIva;
        // A null key and a key the table does not hold both end as a negative row. The rate is
        // then cleared, so no old rate stays beside the new choice.
        const int riga = k.isNull() ? -1 : iva->rowOfKey(k);
        if (riga < 0) m_righe->fieldByName(u"AliquotaIva"_s).clear();
        else m_righe->fieldByName(u"AliquotaIva"_s).setValue(iva->valueAt(riga, iva->fieldIndex(u"Iva"_s)));
        RecordModificato = 1;
        // Without a rate the final price keeps its value, even when immediate totals are on.
        if (m_totaleSubito && riga >= 0) CalcoloClick();
    });
}

QList<DetailForm::Controllo> RigaPrezzo::controlliPrezzi()
{
    const QString titolo = u"Messaggio di avviso"_s;
    return {
        {DBEdit3, [this] { return vuoto(DBEdit3); }, u"Attenzione manca il Valore Unitario"_s, titolo},
        {DBEdit4, [this] { return vuoto(DBEdit4); }, u"Attenzione manca il Prezzo Totale"_s, titolo},
        {DBLookupComboBox1, [this] { return vuoto(DBLookupComboBox1); }, u"Attenzione manca l'Aliquota Iva"_s, titolo},
    };
}

void RigaPrezzo::inModifica()
{
    // A row already in insert or edit is left as it is; a second edit() is asked for only from
    // browse.
    if (m_righe->state() == bv::Dataset::State::Browse) m_righe->edit();
}

void RigaPrezzo::CalcoloClick()
{
    // The typed text is committed first, so that the price read from the row below is the one on
    // screen.
    DBEdit3->commit();
    // With either field blank nothing happens: the row is not put in edit and a final price typed
    // by hand survives.
    if (DBLookupComboBox1->currentText().isEmpty() || DBEdit3->text().isEmpty()) return;
    inModifica();
    const double prezzo = m_righe->fieldByName(u"Prezzo"_s).asFloat();
    const double aliquota = m_righe->fieldByName(u"AliquotaIva"_s).asFloat();
    m_righe->fieldByName(u"PrezzoCompleto"_s).setValue(prezzoCompletoArticolo(prezzo, 0, aliquota));
    RecordModificato = 1;
}

void RigaPrezzo::BitBtn1Click()
{
    DBEdit4->commit();
    inModifica();
    const double completo = m_righe->fieldByName(u"PrezzoCompleto"_s).asFloat();
    const double aliquota = m_righe->fieldByName(u"AliquotaIva"_s).asFloat();
    const double prezzo = m_righe->fieldByName(u"Prezzo"_s).asFloat();
    m_righe->fieldByName(u"Prezzo"_s).setValue(prezzoPerCompleto(prezzo, completo, aliquota, 0));
    RecordModificato = 1;
}

void RigaPrezzo::uscitaCampo(QWidget* w)
{
    // Leaving DBEdit4 computes nothing. A final price typed by hand therefore stands until "=" is
    // pressed, or until the unit value or VAT list is left with both filled, which overwrites it.
    if (w == DBEdit3 || w == DBLookupComboBox1) CalcoloClick();
}
