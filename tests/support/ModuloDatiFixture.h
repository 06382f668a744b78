#pragma once
#include "support/TempArchive.h"

#include "core/DataModule.h"

#include <gtest/gtest.h>

#include <memory>

// A test on a fresh full archive with the data module open on it, as after the start-up's
// reopening (computer "PROVA"), for the rules' tests: no form is shown.
class ModuloDatiTest : public ::testing::Test {
protected:
    ModuloDatiTest();
    ~ModuloDatiTest() override;
    bv::Connection& conn() { return db.conn(); }

    TempArchive db{TempArchive::Content::FullSchema};
    std::unique_ptr<Tform_DB> dm;
};
