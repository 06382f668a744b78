#include "ModuloDatiFixture.h"

#include "core/Reopening.h"

ModuloDatiTest::ModuloDatiTest()
{
    NomeComputerLocale = QStringLiteral("PROVA");
    dm = std::make_unique<Tform_DB>(db.conn());
    form_DB = dm.get();
    riapriQuery(*dm);
}

ModuloDatiTest::~ModuloDatiTest()
{
    form_DB = nullptr;
    dm.reset();
    NomeComputerLocale.clear();
}
