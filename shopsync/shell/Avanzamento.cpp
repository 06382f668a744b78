/*
 * Shows how far a long run has got and carries the user's wish to stop back to it. The run calls
 * inizia, then passo after each step, then termina, all on the thread that paints the windows. A
 * click is therefore delivered only while one of these methods processes events, and it does no
 * more than set a flag. The run learns of it by asking, or by the exception that passo throws.
 */
#include "shopsync/shell/Avanzamento.h"

#include "platform/controls/LongRun.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace shopsync {

namespace {
Avanzamento* g_inCorso = nullptr;
}

Avanzamento* Avanzamento::inCorso()
{
    return g_inCorso;
}

void Avanzamento::setInCorso(Avanzamento* a)
{
    g_inCorso = a;
}

Avanzamento::Avanzamento(QWidget* parent) : QWidget(parent)
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* l = new QHBoxLayout;
    colonna->addLayout(l);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    m_conteggio = new QLabel(this);
    m_conteggio->setObjectName(QStringLiteral("lblConteggio"));
    m_conteggio->setMinimumWidth(110);
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setEnabled(false);
    // Return while a run works, its other buttons off, must not stop it.
    btnAnnulla->setAutoDefault(false);
    l->addWidget(ProgressBar1, 1);
    l->addWidget(m_conteggio);
    l->addWidget(btnAnnulla);
    m_motivo = new QLabel(this);
    m_motivo->setObjectName(QStringLiteral("lblAttesa"));
    m_motivo->setWordWrap(true);
    m_motivo->hide();
    colonna->addWidget(m_motivo);
    connect(btnAnnulla, &QPushButton::clicked, this, &Avanzamento::btnAnnullaClick);
}

void Avanzamento::nuovaEsecuzione()
{
    m_annullato = false;
    m_chiesto = false;
}

void Avanzamento::inizia(int totale, bool annullabile)
{
    nuovaEsecuzione();
    ProgressBar1->setRange(0, std::max(0, totale));
    // The range alone keeps an old value that still fits it, so the last run's steps would be
    // counted again.
    ProgressBar1->setValue(0);
    btnAnnulla->setEnabled(annullabile);
    aggiorna();
}

int Avanzamento::valore() const
{
    return ProgressBar1->value();
}

void Avanzamento::passo()
{
    if (ProgressBar1->value() < ProgressBar1->maximum()) ProgressBar1->setValue(ProgressBar1->value() + 1);
    aggiorna();
    QApplication::processEvents();  // paints the bar and lets "Annulla" be clicked
    // With 3 steps, a click seen in the second throws (2 < 3), while one seen in the third lets
    // the run finish (3 < 3 is false).
    if (interrotto() && !m_chiesto) throw bv::RunCancelled{};
}

bool Avanzamento::annullato() const
{
    // Asking has a lasting effect: from here until nuovaEsecuzione, passo no longer throws, so the
    // caller must act on the answer itself.
    m_chiesto = true;
    return m_annullato;
}

bool Avanzamento::inAttesa()
{
    QApplication::processEvents();
    return m_annullato;
}

bool Avanzamento::interrotto() const
{
    return m_annullato && ProgressBar1->value() < ProgressBar1->maximum();
}

void Avanzamento::termina()
{
    btnAnnulla->setEnabled(false);
}

void Avanzamento::btnAnnullaClick()
{
    m_annullato = true;
    btnAnnulla->setEnabled(false);
}

void Avanzamento::attende(const QString& motivo)
{
    // Waits must not nest: a second call before fineAttesa would save the state the first one set.
    m_annullaPrima = btnAnnulla->isEnabled();
    m_motivo->setText(motivo);
    m_motivo->show();
    // After a click the button stays off, here and in fineAttesa, as the request is already
    // recorded.
    if (!m_annullato) btnAnnulla->setEnabled(true);
    QApplication::processEvents();
}

void Avanzamento::fineAttesa()
{
    m_motivo->hide();
    m_motivo->clear();
    if (!m_annullato) btnAnnulla->setEnabled(m_annullaPrima);
}

QString Avanzamento::motivoAttesa() const
{
    return m_motivo->text();
}

QString Avanzamento::testo() const
{
    return m_conteggio->text();
}

void Avanzamento::aggiorna()
{
    m_conteggio->setText(QStringLiteral("%1 di %2").arg(ProgressBar1->value()).arg(ProgressBar1->maximum()));
}

}  // namespace shopsync
