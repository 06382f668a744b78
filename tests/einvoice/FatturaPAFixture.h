#pragma once
#include "documents/TipiDocumento.h"
#include "support/ModuloDatiFixture.h"

#include <QString>

#include <initializer_list>

// A firm, VAT codes, payment terms, banks and customers of every kind the exchange system tells
// apart; each test adds its document. No form is shown: the writer, its checks and the export are
// rules.
class FatturaPATest : public ModuloDatiTest {
public:
    void SetUp() override;

    bv::Connection& c() { return conn(); }

    // A document with its totals from its rows; rows are (description, quantity, price, discount, VAT code).
    struct Riga {
        QString descrizione;
        double quantita, prezzo, sconto;
        int iva;
        QString codice{};
        int articolo = 0;
    };
    qint64 documento(const TipoDocumento& tipo, int cliente, std::initializer_list<Riga> righe,
                     const QString& progressivo = QStringLiteral("7"));
    // The instalments a case writes take the place of the schedule of the terms.
    void rateProprie(qint64 id, const QString& valori);
    qint64 fattura(int cliente, std::initializer_list<Riga> righe, const QString& progressivo = QStringLiteral("7"))
    {
        return documento(fatturaVendita(), cliente, righe, progressivo);
    }

    // The export as the button runs it, answering the save dialog with the proposed name.
    QString esporta(const TipoDocumento& tipo, qint64 id, const QString& successo);
    // The outside tool's verdict on the written file.
    static void validoPerXmllint(const QString& file);
    int esportato(qint64 id);

    QString cartella;
};
