/*
 * Makes the named fields of forms and turns typed periods into query conditions. CampiDati binds
 * its controls to the one dataset it was given, while campoFiltro() makes fields bound to nothing,
 * whose text is read back through testoMascherato() and dataCompleta() into condizioniPeriodo().
 */
#include "CampiDati.h"

#include "platform/Connection.h"
#include "platform/controls/DBControls.h"

#include <QLineEdit>

bv::DBEdit* CampiDati::edit(QWidget* padre, const char* nome, const char* colonna, int larghezza) const
{
    auto* e = new bv::DBEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDataSource(m_query, QString::fromLatin1(colonna));
    // Zero or a negative width leaves the control's own limit.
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
    // The choices come from lista, while the chosen key belongs to a column of m_query.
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

// An untouched date mask gives "//", not an empty text.
QString testoMascherato(const QLineEdit* campo) { return campo->text().remove(u'_').trimmed(); }

QDate dataCompleta(const QLineEdit* campo)
{
    const QString t = testoMascherato(campo);
    // "12/03/2024" passes; "12/03/20" is too short, and "31/02/2024" has the length but is no real
    // day.
    return t.size() == 10 ? QDate::fromString(t, QStringLiteral("dd/MM/yyyy")) : QDate();
}

void condizioniPeriodo(const QLineEdit* da, const QLineEdit* a, const QString& colonna, QStringList& condizioni,
                       QVariantList& parametri)
{
    if (const QDate d = dataCompleta(da); d.isValid()) {
        // Condition and parameter are appended together, so the placeholders and values stay in
        // the same order.
        condizioni << colonna + QStringLiteral(" >= ?");
        parametri << bv::dateText(d);
    }
    if (const QDate d = dataCompleta(a); d.isValid()) {
        condizioni << colonna + QStringLiteral(" < ?");
        // With 31/03/2024 typed, the bound is "< 1 April", which keeps a row of 31 March at 18:30.
        parametri << bv::dateText(d.addDays(1));
    }
}
