/*
 * Shows one rejection code as four captions with data-bound texts beneath them. The constructor
 * does all the work: it binds the form to the data module's error table and then builds the four
 * pairs with one local helper. The texts follow the current row of that table, so whoever opens
 * the form chooses what it shows by moving the row.
 */
#include "TfrmDettaglioErroriFatturazioneElettronica.h"

#include "core/DataModule.h"
#include "platform/controls/DBControls.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDettaglioErroriFatturazioneElettronica* frmDettaglioErroriFatturazioneElettronica = nullptr;

TfrmDettaglioErroriFatturazioneElettronica::TfrmDettaglioErroriFatturazioneElettronica(QWidget* parent)
    : DetailForm(parent)
{
    setObjectName(QStringLiteral("frmDettaglioErroriFatturazioneElettronica"));
    setWindowTitle(QStringLiteral("Errore Fatturazione Elettronica"));
    setHelpContext(23300);
    bv::Dataset* errori = form_DB->TableErroriScartoFatturazioneElettronica;
    // Nothing here edits the row: "Indietro" only closes.
    setQuery(errori, QStringLiteral("Id"));
    speedButton(QStringLiteral("spdHelp"))->setToolTip(QStringLiteral("Guida in linea del programma"));
    speedButton(QStringLiteral("spdIndietro"))->setToolTip(QStringLiteral("Torna indietro"));

    // `aCapo` both wraps the text and gives it a stretch of 1, so the three long texts share the
    // spare height while the code takes only what it needs. The caption is added just before its
    // text, and the order of the calls below is therefore the order on screen.
    const auto voce = [&](const char* nome, const char* campo, const QString& etichetta, bool aCapo) {
        auto* l = new QLabel(etichetta, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
        auto* t = new bv::DBText(this);
        t->setObjectName(QLatin1String(nome));
        t->setDataSource(errori, QLatin1String(campo));
        t->setWordWrap(aCapo);
        t->setTextInteractionFlags(Qt::TextSelectableByMouse);
        t->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        body()->addWidget(l);
        body()->addWidget(t, aCapo ? 1 : 0);
        return t;
    };
    DBText1 = voce("DBText1", "Codice", QStringLiteral("Codice"), false);
    DBText2 = voce("DBText2", "Titolo", QStringLiteral("Titolo"), true);
    DBText3 = voce("DBText3", "Descrizione", QStringLiteral("Descrizione"), true);
    DBText4 = voce("DBText4", "Suggerimenti", QStringLiteral("Suggerimenti"), true);
    setMinimumSize(560, 420);
}
