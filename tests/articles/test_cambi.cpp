/*
 * Exercises the bulk changes of VAT rate and unit value: a test writes articles straight into the
 * archive, narrows the shown list with a filter, drives a form through its click handlers and
 * reads the columns back. Expected messages are queued before the click that raises them. Refused
 * or failed runs are checked by comparing a text snapshot of the articles before and after.
 * Table-driven tests reuse the code T1, so each pass deletes its article before the next inserts
 * it.
 */
#include "ArticoliFixture.h"

#include "articles/ImportaArticoli.h"
#include "articles/TfrmCambiaAliquotaIva.h"
#include "articles/TfrmCambiaValoreUnitario.h"
#include "articles/TfrmCambiaValoreUnitarioFornitori.h"
#include "core/DataModule.h"
#include "platform/controls/DBControls.h"

#include <QLineEdit>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Num = std::optional<double>;

// An empty Num becomes a null QVariant, which is bound as SQL NULL, so a case can tell a missing
// price from a price of 0.
QVariant v(Num n)
{
    return n ? QVariant(*n) : QVariant();
}

class Cambi : public ArticoliTest {
protected:
    // One article with the given prices; the article list shows it alone.
    qint64 articolo(const QVariantMap& colonne)
    {
        conn().exec(u"insert into prezziar (Codice, Descrizione) values ('T1', 'Prova')"_s);
        const qint64 id = conn().lastInsertId();
        for (auto it = colonne.begin(); it != colonne.end(); ++it)
            conn().exec(u"update prezziar set %1 = ? where Id = ?"_s.arg(it.key()), {it.value(), id});
        // The bulk forms act on the articles this filter leaves in the list, so the other articles
        // serve as untouched controls.
        form_DB->Table1->setFilter(u"Codice = 'T1'"_s);
        return id;
    }
    QVariant valore(qint64 id, const char* colonna)
    {
        return conn().scalar(u"select %1 from prezziar where Id = ?"_s.arg(QLatin1String(colonna)), {id});
    }
    // Every article as a text, to tell whether anything changed.
    QString istantanea()
    {
        QString out;
        // The loop below reads exactly these twelve columns and ends the row at index 11, so both
        // numbers must follow the list. A column left out, such as PercentualeRicarico, can change
        // without the snapshot showing it.
        const auto colonne = u"Id, Codice, Prezzo, PrezzoCompleto, AliquotaIva, Iva_Id, Fornitore_ValoreUnitario, "
                             "PrezzoFornitore, Fornitore_AliquotaIva, Fornitore_Iva_id, Giacenza, DataInserimento"_s;
        QSqlQuery q(conn().db());
        q.exec(u"select "_s + colonne + u" from prezziar order by Id"_s);
        while (q.next())
            for (int i = 0; i < 12; ++i) out += q.value(i).toString() + (i == 11 ? u'\n' : u'|');
        return out;
    }
    qint64 iva(double aliquota, const QString& descrizione)
    {
        conn().exec(u"insert into Iva (Descrizione, Iva) values (?, ?)"_s, {descrizione, aliquota});
        // The row is added by plain SQL, so the table is read again to let the form's lookup find
        // the new rate by its key.
        form_DB->TableIva->requery();
        return conn().lastInsertId();
    }
    // Makes the archive refuse any change of the article with this code.
    void rifiuta(const QString& codice)
    {
        // The code is pasted in because SQLite accepts no bound parameters in a trigger body.
        // raise(abort) undoes just the failing update and leaves an open transaction open, so
        // articles changed earlier in the run go back only if the run itself is rolled back.
        conn().exec(u"create temp trigger rifiuta before update on prezziar when old.Codice = '%1' "
                    "begin select raise(abort, 'riga rifiutata'); end"_s.arg(codice));
    }
    void cambiaIva(qint64 ivaId, const QString& messaggio)
    {
        auto& f = istanza(frmCambiaAliquotaIva);
        f.DBLookupComboBox2->setKeyValue(ivaId);
        dialogs.expectMessage(messaggio);
        f.SpeedButton2Click();
    }
};

struct CasoIva {
    Num prezzo, sconto, valoreFornitore, sconto1, sconto2;
    double aliquota;
    double prezzoCompleto, prezzoFornitore;
};

TEST_F(Cambi, AliquotaRicalcolaIDuePrezziIvati)
{
    // The net price loses its discounts one after the other, gains VAT and is rounded to cents. In
    // the second row 100 less 10% is 90, plus 10% gives 99.00; 50 less 10% is 45, less 5% is
    // 42.75, plus 10% is 47.025, stored as 47.03.
    const CasoIva casi[] = {
        {100, 10, {}, {}, {}, 22, 109.80, 0},
        {100, 10, 50, 10, 5, 10, 99.00, 47.03},
        {9.99, 10, {}, {}, {}, 0, 8.99, 0},
        {{}, {}, 12.5, {}, {}, 4, 0, 13.00},
    };
    for (const CasoIva& c : casi) {
        SCOPED_TRACE(c.aliquota);
        const qint64 id = articolo({{u"Prezzo"_s, v(c.prezzo)}, {u"Sconto"_s, v(c.sconto)},
                                    {u"Fornitore_ValoreUnitario"_s, v(c.valoreFornitore)},
                                    {u"Fornitore_Sconto1"_s, v(c.sconto1)}, {u"Fornitore_Sconto2"_s, v(c.sconto2)},
                                    {u"PercentualeRicarico"_s, 30}});
        const qint64 ivaId = iva(c.aliquota, u"Aliquota %1"_s.arg(c.aliquota));
        cambiaIva(ivaId, u"L'aliquota Iva è stata cambiata con successo"_s);
        EXPECT_DOUBLE_EQ(valore(id, "PrezzoCompleto").toDouble(), c.prezzoCompleto);
        EXPECT_DOUBLE_EQ(valore(id, "PrezzoFornitore").toDouble(), c.prezzoFornitore);
        for (const char* col : {"AliquotaIva", "Fornitore_AliquotaIva"}) EXPECT_EQ(valore(id, col).toDouble(), c.aliquota);
        for (const char* col : {"Iva_Id", "Fornitore_Iva_id"}) EXPECT_EQ(valore(id, col).toLongLong(), ivaId);
        EXPECT_EQ(valore(id, "Prezzo").toDouble(), c.prezzo.value_or(0));
        // The markup is set but must start no recalculation here: Prezzo and the markup stay as
        // they were.
        EXPECT_EQ(valore(id, "PercentualeRicarico").toDouble(), 30);
        conn().exec(u"delete from prezziar where Id = ?"_s, {id});
    }
    // The articles the list did not show keep their rate.
    EXPECT_EQ(conn().scalar(u"select count(*) from prezziar where AliquotaIva is not null"_s).toInt(), 0);
}

// The bulk change gives both sides the rate; a purchase rate the program gave from the sale goes on
// following it (here, the next import's rate), one the user chose stays.
TEST_F(Cambi, AliquotaLasciaAllaVenditaLAcquistoCheLaSeguiva)
{
    const qint64 iva22 = iva(22, u"Iva 22"_s), iva10 = iva(10, u"Iva 10"_s), iva4 = iva(4, u"Iva 4"_s);
    // Both articles start at 22 on both sides and differ, apart from their names, only in
    // Fornitore_IvaDaVendita: T1 holds the id of the sale rate there, marking a purchase rate that
    // follows the sale, and T2 holds null.
    conn().exec(u"insert into prezziar (Codice, Descrizione, AliquotaIva, Iva_Id, Fornitore_AliquotaIva, Fornitore_Iva_id,"
                " Fornitore_IvaDaVendita) values ('T1', 'Segue', 22, ?, 22, ?, ?), ('T2', 'Scelta', 22, ?, 22, ?, null)"_s,
                {iva22, iva22, iva22, iva22, iva22});
    form_DB->Table1->setFilter(u"Codice in ('T1', 'T2')"_s);
    cambiaIva(iva10, u"L'aliquota Iva è stata cambiata con successo"_s);
    const auto acquisto = [&](const char* codice) {
        return conn().scalar(u"select Fornitore_Iva_id from prezziar where Codice = ?"_s, {QString::fromLatin1(codice)}).toLongLong();
    };
    EXPECT_EQ(acquisto("T1"), iva10);
    EXPECT_EQ(acquisto("T2"), iva10);
    conn().exec(u"update ditta set PrezziarCampoUnico = 'Codice'"_s);
    ImpostazioniImport imp;
    imp.layout = u"Codice|AliquotaIva|"_s;
    ImportaArticoli(conn(), imp, {u"T1|4"_s, u"T2|4"_s});
    // The import brings rate 4 to both lines. T1's purchase side goes from 10 to 4, so its link to
    // the sale outlived the bulk change, while T2 keeps the 10 that the bulk change gave it.
    EXPECT_EQ(acquisto("T1"), iva4);
    EXPECT_EQ(acquisto("T2"), iva10);
}

TEST_F(Cambi, AliquotaSenzaSceltaAvvisa)
{
    const QString prima = istantanea();
    auto& f = istanza(frmCambiaAliquotaIva);
    f.DBLookupComboBox2->setKeyValue(QVariant());
    dialogs.expectMessage(u"Inserisci l'Aliquota Iva da cambiare"_s);
    f.SpeedButton2Click();
    EXPECT_EQ(istantanea(), prima);
}

// acquisto picks the form, aumenta the button and percentuale the box that receives valore. Only
// the columns named in dopo are checked, and a null there demands that the column be null.
struct CasoValore {
    const char* nome;
    bool acquisto, aumenta, percentuale;
    double valore;
    QVariantMap prima;
    QVariantMap dopo;
};

TEST_F(Cambi, ValoreUnitarioEPrezziCheNeDipendono)
{
    // With a markup, changing one side recomputes the other. Sale 100 plus 22 is 122; divided by
    // 1.22 it gives a purchase value of 100, which less 50% and plus 10% VAT makes PrezzoFornitore
    // 55. From the purchase side, 90 plus 10 is 100, less 10% is 90; the markup applies to that
    // discounted 90, so Prezzo is 135. Without a markup the other side stays put, and an article
    // without a value is left alone.
    const CasoValore casi[] = {
        {"aumenta 10 %", false, true, true, 10, {{u"Prezzo"_s, 9.99}}, {{u"Prezzo"_s, 10.99}, {u"PrezzoCompleto"_s, 10.99}}},
        {"diminuisci 10 %", false, false, true, 10, {{u"Prezzo"_s, 12.50}, {u"AliquotaIva"_s, 20}},
         {{u"Prezzo"_s, 11.25}, {u"PrezzoCompleto"_s, 13.50}}},
        {"vendita con ricarico", false, true, false, 22,
         {{u"Prezzo"_s, 100}, {u"PercentualeRicarico"_s, 22}, {u"Fornitore_AliquotaIva"_s, 10},
          {u"Fornitore_Sconto1"_s, 50}},
         {{u"Prezzo"_s, 122}, {u"Fornitore_ValoreUnitario"_s, 100}, {u"PrezzoFornitore"_s, 55}}},
        {"vendita con ricarico, aliquota d'acquisto decimale", false, true, false, 22,
         {{u"Prezzo"_s, 100}, {u"PercentualeRicarico"_s, 22}, {u"Fornitore_AliquotaIva"_s, 7.3}},
         {{u"Prezzo"_s, 122}, {u"Fornitore_ValoreUnitario"_s, 100}, {u"PrezzoFornitore"_s, 107.30}}},
        {"acquisto con ricarico", true, true, false, 10,
         {{u"Fornitore_ValoreUnitario"_s, 90}, {u"Fornitore_Sconto1"_s, 10}, {u"PercentualeRicarico"_s, 50},
          {u"AliquotaIva"_s, 22}, {u"Sconto"_s, 0}},
         {{u"Fornitore_ValoreUnitario"_s, 100}, {u"PrezzoFornitore"_s, 90}, {u"Prezzo"_s, 135},
          {u"PrezzoCompleto"_s, 164.70}}},
        {"senza ricarico un lato solo", true, false, true, 50,
         {{u"Fornitore_ValoreUnitario"_s, 10}, {u"Prezzo"_s, 30}, {u"PrezzoCompleto"_s, 36.6}},
         {{u"Fornitore_ValoreUnitario"_s, 5}, {u"PrezzoFornitore"_s, 5}, {u"Prezzo"_s, 30}, {u"PrezzoCompleto"_s, 36.6}}},
        {"sotto zero", false, false, false, 8, {{u"Prezzo"_s, 5}, {u"AliquotaIva"_s, 22}},
         {{u"Prezzo"_s, -3}, {u"PrezzoCompleto"_s, -3.66}}},
        {"senza valore intatto", false, true, true, 10, {{u"PrezzoCompleto"_s, 7}, {u"PercentualeRicarico"_s, 20}},
         {{u"Prezzo"_s, QVariant()}, {u"PrezzoCompleto"_s, 7}, {u"Fornitore_ValoreUnitario"_s, QVariant()}}},
    };
    for (const CasoValore& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = articolo(c.prima);
        FormCambioValore& f = c.acquisto ? static_cast<FormCambioValore&>(istanza(frmCambiaValoreUnitarioFornitori))
                                         : istanza(frmCambiaValoreUnitario);
        // Both boxes are emptied so that no figure from an earlier case counts; on the supplier
        // form a leftover percentage would win over a fixed amount.
        f.txtPercentuale->clear();
        f.txtFisso->clear();
        (c.percentuale ? f.txtPercentuale : f.txtFisso)->setText(QLocale().toString(c.valore));
        dialogs.expectMessage(c.aumenta ? u"è stato aumentato con successo"_s : u"è stato diminuito con successo"_s);
        c.aumenta ? f.SpeedButton1Click() : f.SpeedButton2Click();
        for (auto it = c.dopo.begin(); it != c.dopo.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QVariant got = valore(id, it.key().toLatin1().constData());
            if (it.value().isNull()) EXPECT_TRUE(got.isNull());
            else EXPECT_NEAR(got.toDouble(), it.value().toDouble(), 1e-9);
        }
        conn().exec(u"delete from prezziar where Id = ?"_s, {id});
    }
}

TEST_F(Cambi, CaselleDellaVenditaSiEscludono)
{
    auto& vendita = istanza(frmCambiaValoreUnitario);
    vendita.txtPercentuale->setText(u"5"_s);
    vendita.txtFisso->setText(u"2"_s);
    EXPECT_TRUE(vendita.txtPercentuale->text().isEmpty());
    vendita.txtPercentuale->setText(u"3"_s);
    EXPECT_TRUE(vendita.txtFisso->text().isEmpty());
    // The supplier form keeps both, and the percentage counts.
    auto& acquisto = istanza(frmCambiaValoreUnitarioFornitori);
    acquisto.txtPercentuale->setText(u"10"_s);
    acquisto.txtFisso->setText(u"1000"_s);
    const qint64 id = articolo({{u"Fornitore_ValoreUnitario"_s, 20}});
    dialogs.expectMessage(u"aumentato con successo"_s);
    acquisto.SpeedButton1Click();
    // 20 plus 10% is 22; had the fixed amount counted, the result would be 1020.
    EXPECT_DOUBLE_EQ(valore(id, "Fornitore_ValoreUnitario").toDouble(), 22);
}

TEST_F(Cambi, InputVuotiONonNumericiNonCambianoNulla)
{
    articolo({{u"Prezzo"_s, 10}});
    const QString prima = istantanea();
    auto& f = istanza(frmCambiaValoreUnitario);
    f.txtPercentuale->clear();
    f.txtFisso->clear();
    dialogs.expectMessage(u"Inserisci un valore da diminuire"_s);
    f.SpeedButton2Click();
    f.txtFisso->setText(u"1,5x"_s);
    dialogs.expectMessage(u"non è un valore numerico valido"_s);
    f.SpeedButton1Click();
    EXPECT_EQ(istantanea(), prima);
    // A figure past what a row holds, typed or reached: refused, every article as it was.
    conn().exec(u"update prezziar set Prezzo = 1000 where Codice = 'T1'"_s);
    const QString mille = istantanea();
    f.txtFisso->setText(u"8001234000073"_s);
    dialogs.expectMessage(u"Attenzione \"Valore Fisso\" deve essere inferiore a 1.000.000.000 (digitato: 8001234000073)"_s);
    f.SpeedButton1Click();
    EXPECT_EQ(istantanea(), mille);
    // Filling the percentage also empties the fixed box, so the previous figure is gone. This
    // number is under the limit and passes as typed; the result is what fails: 1000 plus 1,000,000
    // times 1000 is 1,000,001,000.
    f.txtPercentuale->setText(u"100000000"_s);
    dialogs.expectMessage(u"Il prezzo dell'articolo T1 sarebbe di almeno 1.000.000.000: nessun articolo è stato cambiato."_s);
    f.SpeedButton1Click();
    EXPECT_EQ(istantanea(), mille);
}

// The archive refuses the second article of the run: every article stays as it was.
TEST_F(Cambi, UnErroreAMetaLasciaIlCatalogoComEra)
{
    // An empty filter puts the whole catalogue in the list, so the run meets other articles
    // besides the refused one.
    form_DB->Table1->setFilter(QString());
    // With values and a markup on every article, each of the three runs has something to write and
    // so reaches the trigger.
    conn().exec(u"update prezziar set Prezzo = 10, Fornitore_ValoreUnitario = 4, PercentualeRicarico = 25"_s);
    rifiuta(u"V8"_s);
    const QString prima = istantanea();
    cambiaIva(iva(22, u"Iva 22"_s), u"non è stata cambiata"_s);
    EXPECT_EQ(istantanea(), prima);
    for (bool acquisto : {false, true}) {
        FormCambioValore& f = acquisto ? static_cast<FormCambioValore&>(istanza(frmCambiaValoreUnitarioFornitori))
                                       : istanza(frmCambiaValoreUnitario);
        f.txtPercentuale->setText(u"10"_s);
        dialogs.expectMessage(u"non è stato cambiato"_s);
        f.SpeedButton1Click();
        EXPECT_EQ(istantanea(), prima);
    }
}

}  // namespace
