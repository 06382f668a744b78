#include "shopsync/magento/Immagini.h"

#include "core/Ftp.h"
#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/shell/Immagini.h"

#include <QSet>

namespace shopsync::magento {

namespace {

// The letter folders of a picture name: its first character, and its second for names longer
// than five characters.
QStringList cartelleLettera(const QString& nome)
{
    QStringList c{nome.left(1)};
    if (nome.size() > 5) c << nome.mid(1, 1);
    return c;
}

bool prova(ClienteFtp& ftp, const QString& cartella)
{
    try {
        ftp.cambiaCartella(cartella);
        return true;
    } catch (const FtpError&) {
        return false;
    }
}

}  // namespace

void dirIniziale(ClienteFtp& ftp)
{
    risaliACartella(ftp, {QStringLiteral("PRODUCT"), QStringLiteral("CATEGORY")});
}

bool entraInCartella(ClienteFtp& ftp, const QString& nome, bool crea)
{
    if (prova(ftp, nome)) return true;
    if (!crea) return false;
    ftp.creaCartella(nome);
    ftp.cambiaCartella(nome);
    return true;
}

bool caricaImmagineArticolo(ClienteFtp& ftp, const QString& percorso)
{
    const QString nome = nomeRemoto(percorso);
    if (nome.isEmpty()) return false;
    bool creata = false;
    int entrate = 0;
    for (const QString& lettera : cartelleLettera(nome)) {
        if (prova(ftp, lettera)) {
            ++entrate;
            continue;
        }
        try {
            ftp.creaCartella(lettera);
            ftp.cambiaCartella(lettera);
            creata = true;
            ++entrate;
        } catch (const FtpError&) {
            // A folder that can be neither entered nor made: the picture goes where we stand.
        }
    }
    const bool invia = creata || !ftp.elencoNomi().contains(nome);
    if (invia) ftp.carica(percorso, nome);
    for (int i = 0; i < entrate; ++i) ftp.cambiaCartella(QStringLiteral(".."));
    return invia;
}

int caricaImmaginiCategorie(ClienteFtp& ftp, const QStringList& percorsi)
{
    QSet<QString> presenti;
    for (const QString& n : ftp.elencoNomi()) presenti.insert(n.toCaseFolded());
    int inviati = 0;
    for (const QString& percorso : percorsi) {
        const QString nome = nomeRemoto(percorso);
        if (nome.isEmpty() || presenti.contains(nome.toCaseFolded())) continue;
        ftp.carica(percorso, nome);
        presenti.insert(nome.toCaseFolded());
        ++inviati;
    }
    return inviati;
}

void cancellaImmagineArticolo(ClienteFtp& ftp, const QString& nome)
{
    const QString n = nomeRemoto(nome);
    if (n.isEmpty()) return;
    int entrate = 0;
    for (const QString& lettera : cartelleLettera(n)) {
        if (!prova(ftp, lettera)) break;
        ++entrate;
    }
    if (entrate == cartelleLettera(n).size()) {
        try {
            ftp.elimina(n);
        } catch (const FtpError&) {
            // Already gone.
        }
    }
    for (int i = 0; i < entrate; ++i) ftp.cambiaCartella(QStringLiteral(".."));
}

void cancellaCartellaRemota(ClienteFtp& ftp, const QString& nome)
{
    if (nome == QLatin1String(".") || nome == QLatin1String("..")) return;
    ftp.cambiaCartella(nome);
    for (const QString& n : ftp.elencoNomi()) {
        if (n == QLatin1String(".") || n == QLatin1String("..")) continue;
        if (ftp.dimensione(n)) ftp.elimina(n);
        else cancellaCartellaRemota(ftp, n);
    }
    ftp.cambiaCartella(QStringLiteral(".."));
    ftp.rimuoviCartella(nome);
}

}  // namespace shopsync::magento
