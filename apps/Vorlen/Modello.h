#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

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

// What a page writer needs: the body, the frame's values and the pictures both refer to.
struct Impaginato {
    QString titolo;
    QString corpo;  // HTML
    QString cornice;  // the frame's layout file
    std::shared_ptr<Dizionario> valoriCornice;
    std::map<QString, QImage> immagini;  // "img:name" in the HTML
    bool orizzontale = false;
};

// The pages as a PDF: the frame (header and footer, "Pagina n di m") around every page of the
// body. Throws Errore when the file cannot be written.
void scriviPdf(const Impaginato& p, const QString& file);

}  // namespace vorlen
