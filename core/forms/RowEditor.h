#pragma once
#include "DetailForm.h"

#include <QObject>
#include <functional>

namespace bv { class Dataset; }

// A detail form over a child query whose rows belong to a master record.
class RowEditor : public DetailForm {
    Q_OBJECT
public:
    using DetailForm::DetailForm;
};

// The rows tab of a master form: "Aggiungi", "Modifica" (and a double click) and "Elimina" on the
// child query, opening its row editor.
class RigheMaster : public QObject {
    Q_OBJECT
public:
    // `eredita` copies the master's key and the values a new row inherits into the child row.
    RigheMaster(bv::Dataset* righe, RowEditor* editor, std::function<void(bv::Dataset&)> eredita,
                QObject* parent = nullptr);

    // The question "Elimina" asks.
    void setDomandaElimina(const QString& testo) { m_domanda = testo; }

public slots:
    void aggiungi();
    void modifica();
    void elimina();

private:
    bv::Dataset* m_righe;
    RowEditor* m_editor;
    std::function<void(bv::Dataset&)> m_eredita;
    QString m_domanda = QStringLiteral("Sei sicuro di voler eliminare la riga?");
};
