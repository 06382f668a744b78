#include "CampiDati.h"

#include "platform/DBControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bv::DBEdit* CampiDati::edit(QWidget* padre, const char* nome, const char* colonna, int larghezza) const
{
    auto* e = new bv::DBEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataSource(m_query, QString::fromLatin1(colonna));
    if (larghezza > 0) e->setMaximumWidth(larghezza);
    return e;
}

bv::DBCheckBox* CampiDati::check(QWidget* padre, const char* nome, const char* colonna, const QString& testo) const
{
    auto* c = new bv::DBCheckBox(testo, padre);
    c->setObjectName(QString::fromLatin1(nome));
    c->setDataSource(m_query, QString::fromLatin1(colonna));
    return c;
}

bv::DBLookupComboBox* CampiDati::lookup(QWidget* padre, const char* nome, const char* colonna, bv::Dataset* lista,
                                           const char* chiave, const char* mostrato, int larghezzaMinima) const
{
    auto* l = new bv::DBLookupComboBox(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setDataSource(m_query, QString::fromLatin1(colonna));
    l->setListSource(lista, QString::fromLatin1(chiave), QString::fromLatin1(mostrato));
    l->setMinimumWidth(larghezzaMinima);
    return l;
}

QLineEdit* campoFiltro(QWidget* padre, const char* nome, int larghezza, const QString& maschera)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(larghezza);
    if (!maschera.isEmpty()) e->setInputMask(maschera);
    return e;
}

QString testoMascherato(const QLineEdit* campo) { return campo->text().remove(u'_').trimmed(); }

void disponiFiltri(QWidget* pannello, QGridLayout* g, std::initializer_list<PostoFiltro> posti)
{
    for (const PostoFiltro& p : posti) {
        g->addWidget(new QLabel(QString::fromUtf8(p.etichetta), pannello), p.riga, p.colonna);
        g->addWidget(p.campo, p.riga, p.colonna + 1);
    }
}

std::pair<QPushButton*, QPushButton*> pulsantiFiltro(QWidget* pannello, QGridLayout* g, int colonna)
{
    auto* cerca = new QPushButton(QStringLiteral("cerca"), pannello);
    cerca->setObjectName(QStringLiteral("BitBtn2"));
    auto* reset = new QPushButton(QStringLiteral("reset"), pannello);
    reset->setObjectName(QStringLiteral("BitBtn3"));
    g->addWidget(cerca, 0, colonna);
    g->addWidget(reset, 1, colonna);
    return {cerca, reset};
}
