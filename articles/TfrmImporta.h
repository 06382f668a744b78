#pragma once
#include "core/forms/BaseForm.h"

#include <QDragEnterEvent>
#include <QHash>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace bv {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

// Imports articles from a delimited text file. One button per importable column: the visible
// buttons, left to right, are the layout of a line; a button may hold a fixed value instead.
class TfrmImporta : public BaseForm {
    Q_OBJECT
public:
    explicit TfrmImporta(QWidget* parent = nullptr);

    // The column button of a keyword (its object name), and the check box that shows it.
    QPushButton* pulsante(const QString& parola) const { return m_pulsanti.value(parola); }
    QCheckBox* casella(const QString& parola) const { return m_caselle.value(parola); }
    // The layout text: the keywords of the visible buttons in left-to-right order, each with "|".
    QString layout() const { return m_layout; }
    // Whether a column button holds a fixed value (its caption).
    bool fisso(const QString& parola) const;

    bv::DBEdit* txtCarattereDivisorio = nullptr;
    bv::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    bv::DBCheckBox* chkAggiornaSoltanto = nullptr;
    QLineEdit* txtPrecodice = nullptr;
    QLineEdit* txtScrivi = nullptr;
    QMenu* PopupMenu1 = nullptr;

public slots:
    void SpeedButton13Click();  // Importa
    void SpeedButton1Click();   // re-layout
    void FormActivate();
    // A column button dropped with its left edge at x (in the row of buttons).
    void FormDragDrop(const QString& parola, int x);
    // Dragging over the form: only column buttons are taken.
    void FormDragOver(QDragMoveEvent* e);
    void CodiceContextPopup(const QString& parola);
    void ImpostaValoreFisso1Click();
    void AnnullaValoreFisso1Click();
    void txtScriviExit();
    // Tab in the separator field: the tab character becomes the separator.
    void FormKeyUp();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override { FormDragOver(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { FormDragOver(e); }
    void dropEvent(QDropEvent* e) override;

private:
    // The settings, the file's columns to pick, and the row of column buttons in the file's order.
    QGroupBox* creaImpostazioni();
    QGroupBox* creaScelta();
    void creaRigaColonne();
    void caselle(const QString& parola, bool spunta);
    QWidget* m_riga = nullptr;  // the row the column buttons stand in
    QHash<QString, QPushButton*> m_pulsanti;
    QHash<QString, QCheckBox*> m_caselle;
    QList<QPushButton*> m_ordine;  // the component order
    QString m_layout;
    QString m_bersaglio;
    bool m_ripristino = false;
    bool m_ripristinato = false;
    QPoint m_premuto;
};

extern TfrmImporta* frmImporta;

// The main window's "Importa".
void apriImporta();
