#pragma once
#include "TempDb.h"

// A fresh archive in a temporary folder, removed with the object.
class TempArchive : public TempDb {
public:
    // FullSchema: the shipped archive without its starter VAT rates, payment terms, usage states and chart
    // of accounts;
    // Shipped: exactly what the program folder gets.
    enum class Content { Empty, FullSchema, Shipped };
    explicit TempArchive(Content content = Content::Empty);
};
