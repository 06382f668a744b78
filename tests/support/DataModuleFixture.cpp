#include "DataModuleFixture.h"

#include "core/forms/BaseForm.h"

DataModuleTest::~DataModuleTest()
{
    distruggiIstanze();
}
