#include "Modello.h"

#include "Richiesta.h"

#include <ctemplate/template.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorlen {

Dizionario::Dizionario()
    : m_proprio(std::make_unique<ctemplate::TemplateDictionary>("report")), m_d(m_proprio.get())
{
}

Dizionario::Dizionario(ctemplate::TemplateDictionary* figlio) : m_d(figlio) {}

Dizionario::~Dizionario() = default;

void Dizionario::valore(const char* nome, const QString& testo)
{
    const QByteArray b = testo.toUtf8();
    m_d->SetValue(nome, ctemplate::TemplateString(b.constData(), size_t(b.size())));
}

void Dizionario::mostra(const char* sezione)
{
    m_d->ShowSection(sezione);
}

Dizionario& Dizionario::sezione(const char* nome)
{
    m_figli.push_back(std::unique_ptr<Dizionario>(new Dizionario(m_d->AddSectionDictionary(nome))));
    return *m_figli.back();
}

QString cartellaModelli()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("report"));
}

QString trovaModello(const QStringList& nomi)
{
    const QDir cartella(cartellaModelli());
    for (const QString& n : nomi) {
        const QString f = cartella.filePath(n + QStringLiteral(".tpl"));
        if (QFileInfo(f).isFile()) return f;
    }
    // The last is the one shipped with the program.
    throw Errore{QStringLiteral("Manca il modello di stampa %1 nella cartella %2.")
                     .arg(nomi.value(nomi.size() - 1) + QStringLiteral(".tpl"), cartella.path()),
                 8};
}

QString riempi(const QString& modello, Dizionario& d)
{
    std::string out;
    if (!ctemplate::ExpandTemplate(QFile::encodeName(modello).toStdString(), ctemplate::DO_NOT_STRIP, &d.ct(), &out))
        throw Errore{QStringLiteral("Il modello di stampa %1 non è leggibile o non è valido.").arg(modello), 8};
    return QString::fromStdString(out);
}

}  // namespace vorlen
