#include "core/forms/FormLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using bv::layout::Campi;
using bv::layout::Contenuto;

namespace {

QLabel* etichettaDi(const QWidget* form, const QWidget* campo)
{
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy() == campo) return l;
    return nullptr;
}

// A form that sizes its own fields, two captioned columns, every field of the first column capped.
struct FormDimensionato {
    QWidget form;
    QLineEdit* codice = new QLineEdit(&form);
    QLineEdit* numero = new QLineEdit(&form);
    QLineEdit* data = new QLineEdit(&form);
    QLineEdit* valore = new QLineEdit(&form);
    QPushButton* calcola = new QPushButton(QStringLiteral("="), &form);
    QLineEdit* descrizione = new QLineEdit(&form);

    FormDimensionato()
    {
        codice->setMaximumWidth(codice->sizeHint().width() + 40);
        numero->setMaximumWidth(70);
        data->setMaximumWidth(110);
        valore->setMaximumWidth(120);
        auto campi = Campi::dimensionati(new QGridLayout(&form), 2);
        campi.aggiungi(QStringLiteral("Codice"), codice, Contenuto::Codice);
        campi.aggiungi(QStringLiteral("Numero di riga"), numero, Contenuto::Numero);
        campi.aggiungi(QStringLiteral("Data"), data, Contenuto::Data);
        campi.aggiungi(QStringLiteral("Valore"), valore, Contenuto::Importo, {calcola});
        campi.aggiungi(QStringLiteral("Descrizione"), descrizione, Contenuto::Descrizione);
        form.resize(900, 300);
        form.show();
        form.layout()->activate();
    }
};

}  // namespace

TEST(FieldTable, FieldsTheFormSizedKeepTheirWidthBesideTheirCaptions)
{
    FormDimensionato f;
    // The width the form gave, not the field's hint and not one of the table's kinds.
    EXPECT_EQ(f.codice->width(), f.codice->maximumWidth());
    EXPECT_EQ(f.numero->width(), 70);
    EXPECT_EQ(f.valore->width(), 120);
    EXPECT_FALSE(f.codice->property("bvContenuto").isValid());
    // A column of capped fields still takes the form's width: the captions do not push them away.
    for (QLineEdit* campo : {f.codice, f.data}) {
        ASSERT_NE(etichettaDi(&f.form, campo), nullptr);
        EXPECT_LT(campo->x(), f.form.width() / 4);
    }
    // The button stands right after its field; the second column starts past the middle's caption.
    EXPECT_LT(f.calcola->x() - (f.valore->x() + f.valore->width()), 20);
    EXPECT_GT(f.numero->x(), f.form.width() / 2);
}

TEST(FieldTable, AWideFieldOfASizedFormTakesARowOfItsOwn)
{
    FormDimensionato f;
    EXPECT_GT(f.descrizione->y(), f.valore->y());
    EXPECT_EQ(f.descrizione->x(), f.codice->x());
    EXPECT_GT(f.descrizione->x() + f.descrizione->width(), f.numero->x() + f.numero->width());
}

TEST(FieldTable, OneColumnOfCappedFieldsStaysBesideItsCaptions)
{
    QWidget form;
    auto* progressivo = new QLineEdit(&form);
    auto* data = new QLineEdit(&form);
    progressivo->setMaximumWidth(90);
    data->setMaximumWidth(110);
    auto campi = Campi::dimensionati(new QGridLayout(&form), 1);
    campi.aggiungi(QStringLiteral("Progressivo"), progressivo);
    campi.aggiungi(QStringLiteral("Data Registrazione"), data);
    form.resize(700, 200);
    form.show();
    form.layout()->activate();
    for (QLineEdit* campo : {progressivo, data}) {
        const QLabel* l = etichettaDi(&form, campo);
        ASSERT_NE(l, nullptr);
        EXPECT_LT(campo->x(), form.width() / 3);
        EXPECT_LT(l->width(), form.width() / 3);
    }
    EXPECT_EQ(progressivo->width(), 90);
    EXPECT_EQ(data->width(), 110);
}
