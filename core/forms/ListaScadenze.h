#pragma once
#include "core/forms/ListForm.h"

#include <QVariantList>

#include <functional>
#include <initializer_list>

class QGroupBox;
class QPushButton;

// A list of due dates (instalments, contract deadlines) over its query, with the "Filtri" panel
// under the grid (GroupBox1): the period of the due date, then the list's own fields, two to a
// column, "cerca" (BitBtn2) above "reset" (BitBtn3) after them. Return in a field searches; Escape
// in a date of the period empties it.
class ListaScadenze : public ListForm {
    Q_OBJECT
public:
    using ListForm::ListForm;

    QLineEdit* maskDaScadenza = nullptr;
    QLineEdit* maskAScadenza = nullptr;
    QLineEdit* txtCliente = nullptr;
    QLineEdit* Edit1 = nullptr;  // Mod. Pagamento
    QLineEdit* Edit2 = nullptr;  // Dettagli, Note
    QLineEdit* Edit4 = nullptr;  // N° Docum.
    QPushButton* BitBtn2 = nullptr;  // cerca
    QPushButton* BitBtn3 = nullptr;  // reset

public slots:
    // Filters the list by what the fields say (filtra).
    virtual void BitBtn2Click() = 0;
    // Empties the fields and shows every row.
    void BitBtn3Click();

protected:
    struct Campo {
        const char* etichetta;
        const char* nome;
        int larghezza;
        QLineEdit** membro;  // where the list keeps it
    };
    // The panel with the period and `campi` after it; Escape in a date moves on to `*dopoData`.
    QGroupBox* creaFiltri(std::initializer_list<Campo> campi, QLineEdit** dopoData);
    // The period's texts as typed, without the mask's blanks.
    QString daScadenza() const;
    QString aScadenza() const;
    // Filters by the condition the fields make, or says why they make none and leaves the list as it is.
    template <class Condizione>
    void filtra(const Condizione& c)
    {
        filtra(c.condizione, c.parametri, c.errore);
    }
    // Shows the list modally; the filter goes when it closes.
    int mostra();
    // Overdue rows in red, and the grid's tooltip says so; rows are never added from these lists.
    void segnaScadute(std::function<bool(int riga)> scaduta);

private:
    void filtra(const QString& condizione, const QVariantList& parametri, const QString& errore);
    QList<QLineEdit*> m_campi;
};
