#pragma once
#include "support/ModuloDatiFixture.h"

// The data module's fixture for the tests of forms: forms made during the test are destroyed with
// it, before the module whose queries they show.
class DataModuleTest : public ModuloDatiTest {
protected:
    ~DataModuleTest() override;
};
