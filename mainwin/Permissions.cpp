#include "mainwin/Permissions.h"

#include "mainwin/Form1Schede.h"
#include "mainwin/TForm1.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Blank as the permissions file is read: only spaces and control characters.
bool vuoto(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 32) return false;
    return true;
}

}  // namespace

EsitoPermessi applicaPermessi(TForm1& form, const QString& fileText)
{
    form.Memo1->setPlainText(fileText);
    const QString permessi = vuoto(fileText) ? QString() : fileText.toUpper();
    if (permessi == QLatin1String("ALL")) return {false};

    for (const SchedaForm1& s : schedeForm1()) {
        if (!s.chiave) continue;
        if (!permessi.contains(QLatin1String(s.chiave))) {
            form.pgcBarra->setTabVisible(form.indiceTab(QString::fromLatin1(s.nome)), false);
            continue;
        }
        for (const GruppoForm1& g : s.gruppi)
            for (const PulsanteForm1& p : g.pulsanti) {
                const QString chiave = p.chiavePermesso();
                if (!chiave.isEmpty() && !permessi.contains(chiave))
                    form.pulsante(QString::fromLatin1(p.nome))->setVisible(false);
            }
    }
    return {permessi.contains(QLatin1String("PASSWORDACCESSO"))};
}
