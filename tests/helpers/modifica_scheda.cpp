// Edits one record again and again as another workstation's form does: modifica_scheda <archive>
// articolo|cliente <id> <0|1> <rounds> <start file>. Waits for the start file, then each round
// re-reads the record, types one field and saves: the article's unit value (0) or discount (1),
// with the final price the form works out; the customer's town (0) or post code (1). Prints, per
// save, the values the form held (the article's unit value, discount and final price; the
// customer's town and post code), tab-separated; a refusal prints nothing. Exit code 3 when a
// refusal is not another workstation's change told in Italian, or loses what was typed.
#include "Postazione.h"
#include "core/PrezziArticolo.h"
#include "platform/Dataset.h"

#include <QFileInfo>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    return comePostazione(argc, argv, 7, [&](bv::Connection& c) {
        const bool articolo = QByteArray(argv[2]) == "articolo";
        const qint64 id = QByteArray(argv[3]).toLongLong();
        const int ruolo = QByteArray(argv[4]).toInt();
        const int giri = QByteArray(argv[5]).toInt();
        const QString via = QString::fromLocal8Bit(argv[6]);
        // The forms' own queries.
        bv::Dataset scheda(c, articolo ? QStringLiteral("Table1") : QStringLiteral("Table7"));
        scheda.setSql(articolo ? QStringLiteral("select * from prezziar order by Descrizione")
                               : QStringLiteral("select * from Clienti order by NominativoVisualizzato"));
        scheda.open();
        const QStringList colonne = articolo ? QStringList{"Prezzo", "Sconto", "PrezzoCompleto"} : QStringList{"Citta", "Cap"};
        const QString digitata = colonne.at(ruolo);
        while (!QFileInfo::exists(via)) QThread::msleep(1);
        for (int giro = 1; giro <= giri; ++giro) {
            scheda.requery(id);
            if (!scheda.locate(QStringLiteral("Id"), id)) return 1;
            scheda.edit();
            QVariant valore;
            if (articolo) valore = ruolo == 0 ? 10.0 + giro : double(giro % 90 + 1);
            else valore = ruolo == 0 ? QStringLiteral("Napoli %1").arg(giro) : QStringLiteral("%1").arg(10000 + giro);
            scheda.fieldByName(digitata).setValue(valore);
            if (articolo) CalcoloPrezzoIvato(scheda);
            QThread::usleep(300);  // the user reads the form before saving
            QStringList tenuti;
            for (const QString& col : colonne) tenuti << scheda.fieldByName(col).asString();
            try {
                scheda.post();
            } catch (const bv::DbError& e) {
                if (!e.message().contains(QStringLiteral("modificato da un'altra postazione")) ||
                    scheda.state() != bv::Dataset::State::Edit || scheda.fieldByName(digitata).value() != valore) {
                    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                    return 3;
                }
                scheda.cancel();
                continue;
            }
            std::printf("%s\n", qPrintable(tenuti.join(QLatin1Char('\t'))));
        }
        return 0;
    });
}
