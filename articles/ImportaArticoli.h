#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace bv {
class Connection;
}

// The import of articles from a delimited text file, one article per line, as the user laid the
// columns out. The eleven column keywords, in the order of the import form's buttons.
inline constexpr const char* kColonneImport[] = {"Codice",         "Descrizione", "Prezzo", "Sconto",
                                                 "Reparto",        "PrezzoCompleto", "AliquotaIva", "Barre",
                                                 "Modello",        "PrezzoFornitore", "Quantita"};

struct ImpostazioniImport {
    QString layout = QStringLiteral("Codice|Descrizione|");  // keywords, each followed by "|"
    QChar separatore = u'|';
    QString prefisso;                // before every code read from the file
    QHash<QString, QString> fissi;   // keyword -> the value every line takes, as typed
    qint64 fornitoreId = 0;          // 0: no supplier
    bool soloAggiornamento = false;  // matched articles only, nothing inserted
};

struct EsitoImport {
    int inseriti = 0;
    int aggiornati = 0;
    // The article column lines were matched on ("Codice", "Barre"); "" none.
    QString confronto;
    // Lines left out, each with its number and why ("Riga 3: ...").
    QStringList rifiutate;
};

// What the import did, as the user reads it at its end.
QString TestoEsitoImport(const EsitoImport& e);

// The lines of an import file: Windows-1252 unless it carries a byte-order mark or is valid UTF-8.
// Throws bv::FileError when it cannot be read.
QStringList LeggiFileImport(const QString& percorso);

// True when the firm's unique article column is the barcode and the layout has no barcode column:
// lines could then match nothing and would be inserted again.
bool MancaColonnaBarre(bv::Connection& c, const QString& layout);

// The column an import matches lines to articles on: the firm's unique column, the code while the
// firm has chosen none (a new archive), "" for a column the import cannot match on.
QString ColonnaConfrontoImport(bv::Connection& c);

// Inserts and updates the articles of the lines in one transaction. A line with a value that does
// not convert, or one that matches no article when only updating, is refused and the others go on;
// an archive error throws bv::DbError naming its line, and then nothing is written.
EsitoImport ImportaArticoli(bv::Connection& c, const ImpostazioniImport& imp, const QStringList& righe);
