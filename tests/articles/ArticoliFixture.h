#pragma once
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include "platform/Dataset.h"

#include <QString>
#include <QStringList>

// A data module on a fresh archive with a few articles whose texts carry the characters a search
// must take literally.
class ArticoliTest : public DataModuleTest {
public:
    void SetUp() override;
    qint64 idDi(const QString& codice);
    // Codes of the rows the article query lists, in its order.
    QStringList codiciElencati();
    int righe(const char* tabella);
    void opzione(const char* colonna, const QVariant& v);

    ScriptedDialogs dialogs;
};
