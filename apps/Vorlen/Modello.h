#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPrinter;
namespace ctemplate { class TemplateDictionary; }

namespace vorlen {

// The values a layout template is filled with: named values and repeated sections.
class Dizionario {
public:
    Dizionario();
    ~Dizionario();
    Dizionario(const Dizionario&) = delete;
    Dizionario& operator=(const Dizionario&) = delete;

    void valore(const char* nome, const QString& testo);
    // Shows a section once, with the values of this dictionary.
    void mostra(const char* sezione);
    // A new repetition of a section; owned by this dictionary.
    Dizionario& sezione(const char* nome);

    ctemplate::TemplateDictionary& ct() { return *m_d; }

private:
    explicit Dizionario(ctemplate::TemplateDictionary* figlio);
    std::unique_ptr<ctemplate::TemplateDictionary> m_proprio;
    ctemplate::TemplateDictionary* m_d;
    std::vector<std::unique_ptr<Dizionario>> m_figli;
};

// The program folder's report/ folder, where the layouts are.
QString cartellaModelli();
// The first of the named layouts that exists in report/ (name without ".tpl"); throws Errore
// naming the last, the shipped one, when none does.
QString trovaModello(const QStringList& nomi);
// The layout filled with the values; throws Errore when it cannot be read or is not valid.
QString riempi(const QString& modello, Dizionario& d);

// A run of a long list's rows, laid out on its own so that no layout grows with the whole list.
// Its first table holds the headings, then `prova` rows that give every run the same column
// widths (never drawn), then its own `righe` rows.
struct Pezzo {
    QString html;
    int tabella = 0;  // the list's table it belongs to
    int prova = 0;
    int righe = 0;
    bool primo = true, ultimo = true;  // of its table: what precedes and follows the table shows once
};

// What a page writer needs: the body, the frame's values and the pictures both refer to.
struct Impaginato {
    QString titolo;
    QString corpo;  // HTML
    std::vector<Pezzo> pezzi;  // a list's body in runs of rows, when it has them
    // The body of a list in runs, whole: built only when its runs cannot be laid out.
    std::function<QString()> corpoIntero;
    QString cornice;  // the frame's layout file
    std::shared_ptr<Dizionario> valoriCornice;
    std::map<QString, QImage> immagini;  // "img:name" in the HTML
    bool orizzontale = false;
    // A word longer than its column is cut at the column's edge; otherwise lines break between
    // words only and a column too narrow for a word widens.
    bool spezzaParole = false;
};

// Told of each page laid out (`pagine` 0 while their number is unknown) and then of each page
// written; it may throw Errore to stop the run.
using Avanzamento = std::function<void(int pagina, int pagine)>;

// The pages as a PDF: the frame (header and footer, "Pagina n di m") around every page of the
// body. The file is replaced only once complete. Throws Errore when it cannot be written.
void scriviPdf(const Impaginato& p, const QString& file, const Avanzamento& avanzamento = {});

// The same pages on a printer, which has its print settings; the job is named `nome`. Throws
// Errore when the printer fails.
void stampa(const Impaginato& p, QPrinter& stampante, const QString& nome, const Avanzamento& avanzamento = {});

// The progress the main program reads on the runner's standard output; once the runner is asked
// to end (SIGTERM) it stops the run with kStampaAnnullata.
Avanzamento avanzamentoStampa();

}  // namespace vorlen
