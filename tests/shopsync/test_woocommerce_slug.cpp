#include "shopsync/woocommerce/SlugWp.h"

#include <gtest/gtest.h>

using namespace shopsync::woocommerce;

namespace {

// Names as the archive has them and the slug WordPress saves for each (its title sanitising with
// the Italian site's accent table): the only form the shop's pages and add-to-cart resolve.
TEST(SlugWp, NamesBecomeTheSlugsWordPressSaves)
{
    const struct {
        const char16_t* nome;
        const char* slug;
    } casi[] = {
        {u"Maglia Blu Notte", "maglia-blu-notte"},
        {u"Tazza d'autore", "tazza-dautore"},
        {u"Tg. 42", "tg-42"},
        {u"Perché no?", "perche-no"},
        {u"  --Caffè  & latte--  ", "caffe-latte"},
        {u"Señor Müller Straße", "senor-muller-strase"},
        {u"Œuvre Æther Ørsted", "oeuvre-aether-orsted"},
        {u"Prezzo 10€ £", "prezzo-10e"},
        {u"Tè “verde” – 100% bio", "te-verde-100-bio"},
        {u"Art. 5/B", "art-5-b"},
        {u"<b>Borsa</b> 3×4", "borsa-3x4"},
        {u"Ţară Ș", "tara-s"},
        {u"Καφές", "%ce%ba%ce%b1%cf%86%ce%ad%cf%82"},
        {u"Tazza 😀 rossa", "tazza-%f0%9f%98%80-rossa"},
        {u"e\u0301 composta", "e-composta"},
        {u"''", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(slugWordPress(QString::fromUtf16(c.nome)).toStdString(), c.slug) << QString::fromUtf16(c.nome).toStdString();

    // At most 200 characters, an encoded letter never split.
    EXPECT_EQ(slugWordPress(QString(250, QLatin1Char('x'))), QString(200, QLatin1Char('x')));
    EXPECT_EQ(slugWordPress(QString(100, QChar(0x03BA))).size(), 198);
}

TEST(SlugWp, AClashTakesTheFirstFreeSuffixWithinTheColumn)
{
    EXPECT_EQ(slugUnico(u"tazza"_qs, {}), u"tazza"_qs);
    EXPECT_EQ(slugUnico(u"tazza"_qs, {u"tazza"_qs, u"tazza-2"_qs}), u"tazza-3"_qs);
    EXPECT_EQ(slugUnico(QString(), {}, u"xl"_qs), u"xl"_qs);
    const QString lungo(200, QLatin1Char('a'));
    EXPECT_EQ(slugUnico(lungo, {lungo}), QString(198, QLatin1Char('a')) + u"-2"_qs);
    // An encoded letter is cut whole.
    const QString greco = slugWordPress(QString(100, QChar(0x03BA)));
    const QString altro = slugUnico(greco, {greco});
    EXPECT_LE(altro.size(), 200);
    EXPECT_TRUE(altro.endsWith(u"%ba-2"_qs)) << altro.toStdString();
}

}  // namespace
