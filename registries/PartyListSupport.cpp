/*
 * Carries out the commands that party lists share: e-mail, vCard, search conditions, picking and
 * inserting. Commands on selected rows start from the keys selected in the grid and look the
 * values up in the list's query. Picking and inserting run the list itself and hand the Id back to
 * the caller, partly through flags the caller passes by reference.
 */
#include "PartyListSupport.h"

#include "VCardParti.h"
#include "core/DataModule.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/forms/ListForm.h"
#include "exchange/TfrmEmail.h"
#include "exchange/TfrmIndirizziEmail.h"
#include "platform/controls/DBGrid.h"
#include "platform/Dataset.h"
#include "platform/DialogService.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

QToolButton* bottonePrima(ListForm& lista, const QString& prima, const QString& nome, const QString& testo,
                          const QString& suggerimento)
{
    QToolBar* barra = lista.toolBar();
    // Stays null when no button has the name prima; insertWidget then puts the new button at the
    // end of the bar.
    QAction* davanti = nullptr;
    for (QAction* a : barra->actions())
        if (QWidget* w = barra->widgetForAction(a); w && w->objectName() == prima) davanti = a;
    auto* b = new QToolButton(barra);
    b->setObjectName(nome);
    b->setText(testo);
    b->setToolTip(suggerimento);
    // A click leaves the keyboard focus where it was, for example in the grid.
    b->setFocusPolicy(Qt::NoFocus);
    barra->insertWidget(davanti, b);
    return b;
}

QStringList valoriSelezionati(bv::Dataset& query, const QVariantList& chiavi, const QString& colonna)
{
    QStringList valori;
    const int col = query.fieldIndex(colonna);
    for (const QVariant& k : chiavi) {
        const int riga = query.rowOfKey(k);
        // A key with no row in the query at present is skipped rather than read at a negative row.
        if (riga < 0) continue;
        const QString v = query.valueAt(riga, col).toString();
        if (!v.isEmpty()) valori << v;
    }
    return valori;
}

namespace {
bool controllaSelezione(bool selezione)
{
    if (!selezione) bv::messaggioErrore(QStringLiteral("Attenzione devi selezionare i contatti da copiare le email"));
    return selezione;
}
}  // namespace

// selezione is separate from the addresses because selected rows may all lack one: the form then
// opens with no recipient instead of the message about selecting.
void inviaEmail(const QStringList& indirizzi, bool selezione)
{
    if (!controllaSelezione(selezione)) return;
    TfrmEmail& email = istanza(frmEmail);
    // addItems appends, so without the clearing any recipients already in the list would stay
    // beside the new ones.
    email.txtDestinatario->clear();
    email.txtAllegati->clear();
    email.txtOggetto->clear();
    email.txtTesto->clear();
    email.txtDestinatario->addItems(indirizzi);
    bv::dialogs().showModal(email);
}

void copiaEmail(const QStringList& indirizzi, bool selezione)
{
    if (!controllaSelezione(selezione)) return;
    TfrmIndirizziEmail& dialogo = istanza(frmIndirizziEmail);
    dialogo.RichEdit1->clear();
    // append starts a new paragraph, so each address stands on its own line, followed by a comma,
    // the last one too.
    for (const QString& i : indirizzi) dialogo.RichEdit1->append(i + QStringLiteral(", "));
    bv::dialogs().showModal(dialogo);
}

void inviaEmailSelezionati(ListForm& lista, const QString& colonnaEmail)
{
    const QVariantList sel = lista.DBGrid1->selectedKeys();
    inviaEmail(valoriSelezionati(*lista.query(), sel, colonnaEmail), !sel.isEmpty());
}

void copiaEmailSelezionati(ListForm& lista, const QString& colonnaEmail)
{
    const QVariantList sel = lista.DBGrid1->selectedKeys();
    copiaEmail(valoriSelezionati(*lista.query(), sel, colonnaEmail), !sel.isEmpty());
}

void esportaVCardSelezionati(ListForm& lista, TipoParte tipo)
{
    EsportaVCardSelezionati(form_DB->Connessione, tipo, lista.DBGrid1->selectedKeys());
}

bool importaVCardInLista(ListForm& lista, TipoParte tipo)
{
    if (!ImportaVCardDaFile(form_DB->Connessione, tipo, opzioneInt(opz::AzioneImportazioneVCard))) return false;
    // The filter goes before the reload, otherwise a search still in force could hide the contacts
    // just imported. When nothing was imported the function has already returned and the search
    // stays.
    lista.query()->setFilter({});
    lista.query()->requery();
    return true;
}

void aggiungiRicerca(QStringList& condizioni, QVariantList& valori, const QString& colonna, const QString& testo)
{
    if (testo.isEmpty() || testo == QLatin1String("*")) return;
    // Both lists grow together, so the values stay in the order of their placeholders. The column
    // enters the SQL as text and must be a name of the program. The "%" is added after ModelloLike
    // so that it acts as the wildcard: "ro" finds values that begin with it.
    condizioni << colonna + QStringLiteral(" like ? escape '\\'");
    valori << ModelloLike(testo) + QLatin1Char('%');
}

QVariant sceltaParte(ListForm& lista, const std::function<void()>& reset, bv::Dataset& tabella, quint8& modalita,
                     quint8& scelto)
{
    // Both flags are set before the list opens, so that a choice left from an earlier call cannot
    // be taken for a new one.
    modalita = 1;
    scelto = 0;
    reset();
    tabella.setFilter(QStringLiteral("Annullato = 0"));
    lista.scegli(false);
    QVariant id;
    // The choice comes back through scelto, not from scegli. The Id is read before the second
    // reset, which may move the current row; locate then returns to it.
    if (scelto) id = tabella.fieldByName(QStringLiteral("Id")).value();
    modalita = 0;
    scelto = 0;
    reset();
    if (id.isValid()) tabella.locate(QStringLiteral("Id"), id);
    return id;
}

QVariant inserimentoParte(const std::function<void()>& inserisci, const std::function<QVariant()>& ultimo,
                          const QString& tabella)
{
    inserisci();
    const QVariant id = ultimo();
    // ultimo gives the Id that was stored, but "Annulla" may have deleted that row since, so the
    // table is asked whether it still exists.
    if (id.isNull() ||
        !form_DB->Connessione.scalar(QStringLiteral("select 1 from \"%1\" where Id = ?").arg(tabella), {id}).isValid())
        return {};
    return id;
}
