#include "platform/controls/LongRun.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A window with two starting buttons, one already off, the bar's "Annulla" inside a panel, and a
// dialog it owns.
struct Finestra {
    Finestra()
    {
        auto* l = new QVBoxLayout(&w);
        for (QPushButton* b : {avvia, altro, spento}) l->addWidget(b);
        spento->setEnabled(false);
        auto* pl = new QVBoxLayout(barra);
        pl->addWidget(annulla);
        l->addWidget(barra);
    }
    QWidget w;
    QPushButton* avvia = new QPushButton(QStringLiteral("Avvia"), &w);
    QPushButton* altro = new QPushButton(QStringLiteral("Altro"), &w);
    QPushButton* spento = new QPushButton(QStringLiteral("Spento"), &w);
    QWidget* barra = new QWidget(&w);
    QPushButton* annulla = new QPushButton(QStringLiteral("Annulla"), barra);
    QDialog dialogo{&w};
    QPushButton* delDialogo = new QPushButton(QStringLiteral("OK"), &dialogo);
};

TEST(LongRun, BlocksTheStartsOfItsWindowsUntilItEndsHoweverItEnds)
{
    Finestra f;
    {
        const std::unique_ptr<bv::LongRun> run = bv::LongRun::start({&f.w}, f.barra);
        ASSERT_TRUE(run);
        EXPECT_TRUE(bv::LongRun::busy());
        EXPECT_FALSE(f.avvia->isEnabled());
        EXPECT_FALSE(f.altro->isEnabled());
        EXPECT_TRUE(f.annulla->isEnabled());
        EXPECT_TRUE(f.delDialogo->isEnabled());
        // A start reached meanwhile gets nothing, and blocks nothing more.
        EXPECT_FALSE(bv::LongRun::start({&f.dialogo}));
        EXPECT_TRUE(f.delDialogo->isEnabled());
    }
    EXPECT_FALSE(bv::LongRun::busy());
    EXPECT_TRUE(f.avvia->isEnabled());
    EXPECT_TRUE(f.altro->isEnabled());
    EXPECT_FALSE(f.spento->isEnabled());

    // A run that ends by an error gives its buttons back too.
    EXPECT_THROW(
        {
            const auto run = bv::LongRun::start({&f.w});
            EXPECT_FALSE(f.annulla->isEnabled());
            throw std::runtime_error("errore");
        },
        std::runtime_error);
    EXPECT_FALSE(bv::LongRun::busy());
    EXPECT_TRUE(f.avvia->isEnabled());
    EXPECT_TRUE(f.annulla->isEnabled());
    EXPECT_FALSE(f.spento->isEnabled());
}

}  // namespace
