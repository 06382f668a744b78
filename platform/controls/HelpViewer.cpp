/*
 * Builds the help window: a row of buttons above a text browser that loads the pages and keeps
 * their history. apri and the contents button both go through setSource, so the previous-page
 * button can undo either step.
 */
#include "platform/controls/HelpViewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace bv {

HelpViewer::HelpViewer(const QUrl& contents) : m_contents(contents)
{
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral("Guida di Brenvolt"));
    // Reading the help never keeps the program running once its main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto pulsante = [&](const char* nome, const QString& testo) {
        auto* b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        return b;
    };
    QPushButton* sommario = pulsante("btnSommario", QStringLiteral("Sommario"));
    QPushButton* precedente = pulsante("btnPrecedente", QStringLiteral("Pagina precedente"));
    barra->addStretch(1);
    QPushButton* chiudi = pulsante("btnChiudi", QStringLiteral("Chiudi"));
    v->addLayout(barra);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("pagina"));
    m_browser->setOpenExternalLinks(true);
    v->addWidget(m_browser, 1);
    // The browser itself says when there is a page to go back to, so no count is kept here.
    connect(m_browser, &QTextBrowser::backwardAvailable, precedente, &QPushButton::setEnabled);
    connect(precedente, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(sommario, &QPushButton::clicked, this, [this] { m_browser->setSource(m_contents); });
    // No WA_DeleteOnClose is set here, so closing hides the window and its history is still there
    // at the next showing.
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 620);
}

void HelpViewer::apri(const QUrl& page)
{
    m_browser->setSource(page);
}

}  // namespace bv
