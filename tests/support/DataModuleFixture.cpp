#include "DataModuleFixture.h"

#include "core/Reopening.h"
#include "core/forms/BaseForm.h"

DataModuleTest::DataModuleTest()
{
    NomeComputerLocale = QStringLiteral("PROVA");
    dm = std::make_unique<Tform_DB>(db.conn());
    form_DB = dm.get();
    riapriQuery(*dm);
}

DataModuleTest::~DataModuleTest()
{
    distruggiIstanze();
    form_DB = nullptr;
    dm.reset();
    NomeComputerLocale.clear();
}
