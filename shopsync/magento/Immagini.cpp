#include "shopsync/magento/Immagini.h"

#include "core/Ftp.h"
#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"

#include <QFileInfo>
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

bool caricaImmagineArticolo(ClienteFtp& ftp, const QString& percorso, FileCaricati* caricati)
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
    bool invia = creata;
    if (!creata) {
        CartellaRemota cartella(ftp);
        // The shop looks the file up by its exact name: another letter case is another file.
        invia = cartella.trova(nome) != nome || daInviare(cartella, percorso, nome, {}, caricati && caricati->nostro(nome));
    }
    if (invia) {
        if (caricati) caricati->registra(nome);
        ftp.carica(percorso, nome);
    }
    for (int i = 0; i < entrate; ++i) ftp.cambiaCartella(QStringLiteral(".."));
    return invia;
}

int caricaImmaginiCategorie(ClienteFtp& ftp, const QStringList& percorsi)
{
    CartellaRemota cartella(ftp);
    QSet<QString> fatti;
    int inviati = 0;
    for (const QString& percorso : percorsi) {
        const QString nome = nomeRemoto(percorso);
        if (nome.isEmpty() || fatti.contains(nome.toCaseFolded())) continue;
        fatti.insert(nome.toCaseFolded());
        // Not in the record of the files sent: only a missing or empty one goes.
        if (!daInviare(cartella, percorso, nome, {}, false)) continue;
        const QString remoto = cartella.trova(nome).isEmpty() ? nome : cartella.trova(nome);
        ftp.carica(percorso, remoto);
        cartella.inviato(remoto, QFileInfo(percorso).size());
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
        if (eFileRemoto(ftp, n)) ftp.elimina(n);
        else cancellaCartellaRemota(ftp, n);
    }
    ftp.cambiaCartella(QStringLiteral(".."));
    ftp.rimuoviCartella(nome);
}

}  // namespace shopsync::magento
