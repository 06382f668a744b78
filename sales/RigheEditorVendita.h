#pragma once
#include "documents/FileEsportato.h"

#include <QObject>

#include <functional>
#include <utility>

struct TipoDocumento;
class QLineEdit;
class QToolButton;
class QWidget;
class TfrmModificaRigheDocumento;
namespace bv {
class Connection;
class Dataset;
}  // namespace bv

// The rows page of a sales editor (invoice, credit note): every row entry of the engine on the
// document shown in `testata`, the row editor and the delete. What tells the kinds apart is in
// their TipoDocumento; the editor gives its queries and its row editor.
class RigheEditorVendita : public QObject {
    Q_OBJECT
public:
    RigheEditorVendita(QObject* parent, const TipoDocumento& tipo, bv::Dataset* testata, bv::Dataset* righe,
                       bv::Dataset* scadenze, std::function<TfrmModificaRigheDocumento&()> editorRighe);

    // A button of the rows toolbar by its name (spdInserisciDett, spdAvantiDett, spdEliminaDett,
    // SpeedButton18, SpeedButton25, spdArticoloNonArchivio), with its caption and its handler.
    QToolButton* bottone(QWidget* pagina, const char* nome);

    // The rows re-read and put on `riga` (0: where they were), then the header with its totals.
    void righeCambiate(qint64 riga);
    // Rows may be added, changed or removed: the document was never exported, or the user, told that
    // its exported file would no longer match, goes on. The word is held while the rows are written.
    Consenso modificaConsentita() const;

public slots:
    void aggiungiDaScelta();                  // the article picker, several in its order
    void aggiungiPerBarre(QLineEdit* campo);  // Enter in the barcode field
    void aggiungiPerCodice(QLineEdit* campo); // Enter in the code field
    void aggiungiLibera();                    // "Articolo non in archivio"
    void aggiungiSpeseTrasporto();
    void aggiungiSpeseIncasso();
    void elimina();
    void modifica();

private:
    // The row a read text adds, and whether the user declined to choose its article.
    using AggiuntaPerTesto = std::function<std::pair<qint64, bool>(qint64 documento, const QString& testo)>;
    void aggiungiDaCampo(QLineEdit* campo, const AggiuntaPerTesto& aggiungi, const QString& assente);
    bool senzaDocumento() const;
    qint64 documento() const;
    // The row editor on the current row; `annulla` offers to withdraw a row just added.
    void apriEditor(bool nuova, bool annulla);
    void apriRigaNuova(qint64 riga);

    const TipoDocumento& m_tipo;
    bv::Dataset* m_testata;
    bv::Dataset* m_righe;
    bv::Dataset* m_scadenze;
    std::function<TfrmModificaRigheDocumento&()> m_editorRighe;
};
