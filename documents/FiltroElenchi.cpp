/*
 * Turns filter fields into the text of an SQL condition and a parallel list of values: each field
 * that counts adds one "?" and one value in the same step, so both lists keep the same order.
 */
#include "FiltroElenchi.h"

#include "core/TextHelpers.h"
#include "platform/Connection.h"

#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

// Column names go into the SQL as they stand, only the typed values are bound. When no field
// counts, the condition is empty, with no error.
CondizioneFiltro CondizioneCampi(const QList<CampoFiltro>& campi)
{
    CondizioneFiltro esito;
    QStringList cond;
    for (const CampoFiltro& f : campi) {
        const QString colonna = QString::fromLatin1(f.colonna);
        switch (f.tipo) {
        case CampoFiltro::Tipo::DallaData:
        case CampoFiltro::Tipo::AllaData: {
            const QString t = f.testo.trimmed();
            if (t.size() != 10) break;  // only partly typed
            const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
            // Ten characters that name no day, such as 31/02/2024, are an error, not a field to
            // skip.
            if (!d.isValid()) {
                esito.errore = u"Attenzione la data %1 non è valida"_s.arg(t);
                break;
            }
            // The whole of the last day, whatever time a date carries.
            const bool da = f.tipo == CampoFiltro::Tipo::DallaData;
            cond << colonna + (da ? u" >= ?"_s : u" < ?"_s);
            // Up to 31/12/2024 binds 01/01/2025, matched with "<".
            esito.parametri << bv::dateText(da ? d : d.addDays(1));
            break;
        }
        case CampoFiltro::Tipo::Testo:
            if (f.testo.isEmpty() || f.testo == u"*"_s) break;
            cond << colonna + u" like ? escape '\\'"_s;
            esito.parametri << ModelloLike(f.testo) + u'%';
            break;
        case CampoFiltro::Tipo::Numero: {
            if (f.testo.isEmpty() || f.testo == u"*"_s) break;
            bool ok = false;
            const qint64 n = f.testo.trimmed().toLongLong(&ok);
            // The condition added below with 0 never gets out: the error discards everything at
            // the end.
            if (!ok) esito.errore = u"Attenzione il numero %1 non è valido"_s.arg(f.testo);
            cond << colonna + u" = ?"_s;
            esito.parametri << n;
            break;
        }
        }
    }
    // With several bad fields, the last one's message remains.
    if (!esito.errore.isEmpty()) return CondizioneFiltro{{}, {}, esito.errore};
    esito.condizione = cond.join(u" and "_s);
    return esito;
}
