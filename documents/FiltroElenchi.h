#pragma once
#include <QList>
#include <QString>
#include <QVariant>

// The filter panels of the schedule lists (contract deadlines, instalments): each field as typed
// becomes one bound condition on a column of the list's query.
struct CampoFiltro {
    enum class Tipo {
        DallaData,  // column >= the day (dd/mm/yyyy, counts only when complete)
        AllaData,   // column within the day, up to its end
        Testo,      // column starts with the text; "*" alone or empty: no condition
        Numero      // column equals the whole number
    };
    Tipo tipo;
    const char* colonna;
    QString testo;
};

struct CondizioneFiltro {
    QString condizione;
    QVariantList parametri;
    QString errore;  // a date or number that cannot be one: nothing to filter by
};

// The conditions of the fields that count, in their order, joined by " and ".
CondizioneFiltro CondizioneCampi(const QList<CampoFiltro>& campi);
