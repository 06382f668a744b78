// The customer and supplier forms are one class each with the kind as data: what one kind has must
// not leak into the other.
#include "core/DataModule.h"
#include "platform/controls/DBControls.h"
#include "platform/Dataset.h"
#include "registries/TFornitori.h"
#include "registries/TfrmClienti.h"
#include "registries/TfrmClientiDett.h"
#include "registries/TfrmFornitDett.h"
#include "support/DataModuleFixture.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One kind of party as data for the test below. The form is held as a function rather than a
// reference because the table is built before main runs, while the form may only be asked for once
// a test is running.
struct Dettaglio {
    const char* nome;
    std::function<DettaglioParte&()> form;
    // A pointer to a member, not to a dataset: it is bound to the fixture's data module with
    // dm.get()->*k.query, so the table can name Table7 or Table9 before any data module exists.
    bv::Dataset* Tform_DB::*query;
    const char* inserisci;  // a row of this kind, its Id read back
    // Controls this kind has, with their columns; controls and columns only the other kind has.
    std::vector<std::pair<const char*, const char*>> propri;
    // Each entry is compared both with object names and with column names, so controls and columns
    // can stand in one list.
    std::vector<const char*> altrui;
    // Addresses of the forms' static hooks. The test assigns through these two pointers, so the
    // pair in a row must be this kind's own hook first and the other kind's second.
    std::function<void(int)>* pagaFatture;
    std::function<void(int)>* pagaAltrui;
};

// The two rows mirror each other: the hook pointers are swapped, and a column that one kind owns
// can be listed as foreign to the other, as ImportatoXml and Sconto are. A control name may occur
// in both with different columns: DBLookupComboBox1 is bound to Citta for customers and to Comune
// for suppliers.
const Dettaglio kDettagli[] = {
    {"clienti", [] () -> DettaglioParte& { return istanza(frmClientiDett); }, &Tform_DB::Table7,
     "insert into Clienti (Cliente, NominativoVisualizzato) values ('Rossi Srl', 'Rossi Srl')",
     {{"DBEdit9", "Iva"}, {"DBEdit8", "Codice"}, {"DBCheckBox4", "PubblicaAmministrazione"}, {"DBEdit15", "Sconto"},
      {"DBLookupComboBox1", "Citta"}},
     {"spdStampa", "ImportatoXml", "ImportaArticoliFatture"},
     &TfrmClientiDett::MostraPagaFatture, &TfrmFornitDett::MostraPagaFatture},
    {"fornitori", [] () -> DettaglioParte& { return istanza(frmFornitDett); }, &Tform_DB::Table9,
     "insert into Fornitor (Fornitore) values ('Verdi Spa')",
     {{"DBEdit10", "Iva"}, {"DBEdit2", "Codice"}, {"DBCheckBox3", "ImportatoXml"}, {"DBEdit24", "SaldoInizioAnno"},
      {"DBLookupComboBox1", "Comune"}},
     {"ColorBox1", "spdCercaPa", "spdPrivacy", "PubblicaAmministrazione", "CodiceUnivocoUfficio", "Sconto", "Margine",
      "StabileOrganizzazione", "RappresentanteFiscale"},
     &TfrmFornitDett::MostraPagaFatture, &TfrmClientiDett::MostraPagaFatture},
};

// Tries the four data-bound control classes in turn. Any other widget gives an empty string, which
// matches no name in the tables, so plain buttons and labels can be passed in too.
QString colonnaDi(const QWidget* w)
{
    if (auto* e = qobject_cast<const bv::DBEdit*>(w)) return e->dataField();
    if (auto* c = qobject_cast<const bv::DBCheckBox*>(w)) return c->dataField();
    if (auto* l = qobject_cast<const bv::DBLookupComboBox*>(w)) return l->dataField();
    if (auto* m = qobject_cast<const bv::DBMemo*>(w)) return m->dataField();
    return {};
}

class PartiTipi : public DataModuleTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(PartiTipi, EachDetailFormHasItsOwnFieldsAndItsOwnPaymentCommand)
{
    for (const Dettaglio& k : kDettagli) {
        SCOPED_TRACE(k.nome);
        conn().exec(QString::fromLatin1(k.inserisci));
        // Read straight after the insert, since any later insert on the connection would replace
        // it.
        const QVariant id = conn().lastInsertId();
        // The row was added by plain SQL, so the dataset is queried again before it is asked to
        // locate it. The located row is the party whose Id the payment button must hand over
        // below.
        bv::Dataset* q = dm.get()->*k.query;
        q->requery();
        ASSERT_TRUE(q->locate("Id", id));
        DettaglioParte& form = k.form();
        for (const auto& [nome, colonna] : k.propri) {
            auto* w = form.findChild<QWidget*>(QLatin1String(nome));
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_EQ(colonnaDi(w), QLatin1String(colonna)) << nome;
        }
        // findChildren descends into nested panels and tabs, so a foreign control is found however
        // deep it sits.
        for (const QWidget* w : form.findChildren<QWidget*>())
            for (const char* altro : k.altrui)
                EXPECT_TRUE(w->objectName() != QLatin1String(altro) && colonnaDi(w) != QLatin1String(altro)) << altro;

        // "Paga fatture" answers to this kind's hook alone, with this party's Id.
        auto* paga = form.findChild<QPushButton*>(QStringLiteral("btnAssegnoFornitori"));
        ASSERT_NE(paga, nullptr);
        // The foreign hook stores the negated Id and the own hook the plain one. For Id 1 the
        // result is 1 when the right hook ran, -1 when the wrong one did and 0 when neither did.
        int chiesto = 0;
        *k.pagaAltrui = [&](int i) { chiesto = -i; };
        // Only the foreign hook is set at this point, so an enabled button would mean that the
        // form looks at the wrong kind.
        form.show();
        EXPECT_FALSE(paga->isEnabled());
        // The own hook is installed while the form is hidden, and the button is looked at again
        // after the next show.
        form.hide();
        *k.pagaFatture = [&](int i) { chiesto = i; };
        form.show();
        ASSERT_TRUE(paga->isEnabled());
        QTest::mouseClick(paga, Qt::LeftButton);
        EXPECT_EQ(chiesto, id.toInt());
        // The hooks are static and outlive this pass, while their lambdas refer to its local
        // chiesto, so both are emptied before the next kind is tried.
        form.hide();
        *k.pagaFatture = nullptr;
        *k.pagaAltrui = nullptr;
    }
    EXPECT_TRUE(dialogs.done());
}

// A search by name and by category, typed as a user does, on each list's own columns.
struct Lista {
    const char* nome;
    std::function<ListaParti&()> form;
    const char* categoria;      // a category of this kind, its Id read back
    // Two placeholders, bound in this order: the name, then the category Id, which may be null.
    const char* parte;          // rows of this kind: a name and its category
};

const Lista kListe[] = {
    {"clienti", [] () -> ListaParti& { return istanza(frmClienti); },
     "insert into ClientiCategoria (Descrizione) values ('Ingrosso')",
     "insert into Clienti (NominativoVisualizzato, Categoria_ID) values (?, ?)"},
    {"fornitori", [] () -> ListaParti& { return istanza(Fornitori); },
     "insert into FornitorCategoria (Descrizione) values ('Ingrosso')",
     "insert into Fornitor (Fornitore, Categoria_ID) values (?, ?)"},
};

TEST_F(PartiTipi, EachListSearchesItsOwnNameAndCategory)
{
    for (const Lista& k : kListe) {
        SCOPED_TRACE(k.nome);
        conn().exec(QString::fromLatin1(k.categoria));
        const QVariant categoria = conn().lastInsertId();
        // The three rows make each condition tell: the text "Bian" fits Bianchi and Bianco, the
        // category fits Bianchi and Neri, and both together fit Bianchi alone.
        conn().exec(QString::fromLatin1(k.parte), {QStringLiteral("Bianchi Srl"), categoria});
        conn().exec(QString::fromLatin1(k.parte), {QStringLiteral("Bianco Spa"), QVariant()});
        conn().exec(QString::fromLatin1(k.parte), {QStringLiteral("Neri Snc"), categoria});
        // The new category must be in both lookup tables before a list is asked to choose it.
        dm->TableCategoriaClienti->requery();
        dm->TableCategorieFornitori->requery();
        ListaParti& lista = k.form();
        lista.query()->requery();
        lista.show();

        auto* nome = lista.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* cerca = lista.findChild<QPushButton*>(QStringLiteral("Filtra"));
        QTest::keyClicks(nome, "Bian");
        QTest::mouseClick(cerca, Qt::LeftButton);
        EXPECT_EQ(lista.query()->recordCount(), 2);

        // The customers' category is a list by key; the suppliers' a list of names, searched by the name.
        if (auto* chiave = lista.findChild<bv::DBLookupComboBox*>(QStringLiteral("DBLookupComboBox1"))) {
            chiave->setKeyValue(categoria);
        } else {
            auto* testo = lista.findChild<QComboBox*>(QStringLiteral("cboCategorie"));
            ASSERT_NE(testo, nullptr);
            testo->setEditText(QStringLiteral("Ingrosso"));
        }
        // The name text still holds "Bian", so this search combines both conditions and leaves one
        // row out of three.
        QTest::mouseClick(cerca, Qt::LeftButton);
        ASSERT_EQ(lista.query()->recordCount(), 1);
        // This button undoes the whole search: all three rows return and the name text is emptied.
        QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
        EXPECT_EQ(lista.query()->recordCount(), 3);
        EXPECT_TRUE(nome->text().isEmpty());
        // Return in a search text searches, as the button does.
        nome->setFocus();
        QTest::keyClicks(nome, "Neri");
        QTest::keyClick(nome, Qt::Key_Return);
        EXPECT_EQ(lista.query()->recordCount(), 1);
        lista.hide();
    }
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
