#pragma once
#include "core/DataModule.h"
#include "exchange/TfrmEmail.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>

// "Esporta ed invia" pressed twice: the report runner first writes nothing (the dispatcher says so
// and no e-mail opens), then writes `file`, which the e-mail form gets with its subject and recipient.
inline void verificaEsportaEdInvia(ScriptedDialogs& dialogs, const std::function<void()>& premi, const QString& file,
                                   const QString& oggetto, const QString& destinatario)
{
    RecordingLauncher launcher;
    dialogs.expectMessage("non ha scritto il file");
    premi();
    EXPECT_EQ(FileEsportazioneStampa, file);
    EXPECT_FALSE(EsportaStampa);

    launcher.onStartAndWait([&](const RecordingLauncher::Call&) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) ? 0 : 1;
    });
    dialogs.expectModal([&](QDialog& form) {
        auto& email = static_cast<TfrmEmail&>(form);
        EXPECT_EQ(email.txtOggetto->text(), oggetto);
        EXPECT_EQ(email.txtAllegati->count(), 1);
        EXPECT_EQ(email.txtAllegati->item(0)->text(), file);
        EXPECT_EQ(email.txtDestinatario->count(), 1);
        EXPECT_EQ(email.txtDestinatario->item(0)->text(), destinatario);
        return int(QDialog::Rejected);
    });
    premi();
}
