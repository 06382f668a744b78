#include "shopsync/magento/Immagini.h"

#include "core/Ftp.h"
#include "shopsync/magento/Anagrafiche.h"
#include "shopsync/shell/Avanzamento.h"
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

bool cancellaImmagineArticolo(ClienteFtp& ftp, const QString& nome)
{
    const QString n = nomeRemoto(nome);
    if (n.isEmpty()) return true;
    int entrate = 0;
    for (const QString& lettera : cartelleLettera(n)) {
        if (!prova(ftp, lettera)) break;
        ++entrate;
    }
    bool tolta = true;
    // Asked by name: a folder the user may not read lists nothing.
    if (entrate == cartelleLettera(n).size()) {
        CartellaRemota cartella(ftp);
        try {
            togliSePresente(cartella, n);
        } catch (const FtpError&) {
            tolta = false;
        }
    }
    for (int i = 0; i < entrate; ++i) ftp.cambiaCartella(QStringLiteral(".."));
    return tolta;
}

void cancellaImmaginiCategorie(ClienteFtp& ftp, const QStringList& nomi, Avanzamento* avanzamento)
{
    CartellaRemota cartella(ftp);
    for (const QString& n : nomi) {
        if (const QString remoto = cartella.trova(n); !remoto.isEmpty() && eFileRemoto(ftp, remoto)) togliSePresente(cartella, remoto);
        if (avanzamento) avanzamento->passo();
    }
}

namespace {

// The paths of `noti` inside the sub-folder `nome`, relative to it.
QStringList dentro(const QStringList& noti, const QString& nome)
{
    QStringList out;
    for (const QString& p : noti)
        if (p.section(QLatin1Char('/'), 0, 0) == nome && p.contains(QLatin1Char('/'))) out << p.section(QLatin1Char('/'), 1);
    return out;
}

bool togliCartella(ClienteFtp& ftp, const QString& nome, const QStringList& noti);

// The current folder emptied as svuotaCartella() says.
bool svuota(ClienteFtp& ftp, const QStringList& noti, bool file, bool cartelle)
{
    bool intera = true;
    QStringList elencati = ftp.elencoNomi();
    elencati.removeAll(QStringLiteral("."));
    elencati.removeAll(QStringLiteral(".."));
    for (const QString& n : std::as_const(elencati)) {
        if (eFileRemoto(ftp, n)) {
            if (file) ftp.elimina(n);
        } else if (cartelle && !togliCartella(ftp, n, dentro(noti, n))) {
            intera = false;
        }
    }
    if (!elencati.isEmpty()) return intera;
    // Nothing listed: a folder the user may not read lists empty. The names the shop's rows hold
    // are asked for; one there says the listing hides what the folder holds.
    CartellaRemota cartella(ftp);
    QStringList sottocartelle;
    for (const QString& p : noti) {
        if (!p.contains(QLatin1Char('/'))) {
            if (file && togliSePresente(cartella, p)) intera = false;
        } else if (const QString c = p.section(QLatin1Char('/'), 0, 0); !c.isEmpty() && !sottocartelle.contains(c)) {
            sottocartelle << c;
        }
    }
    if (cartelle)
        for (const QString& c : std::as_const(sottocartelle))
            if (prova(ftp, c)) {
                ftp.cambiaCartella(QStringLiteral(".."));
                intera = false;
                togliCartella(ftp, c, dentro(noti, c));
            }
    return intera;
}

bool togliCartella(ClienteFtp& ftp, const QString& nome, const QStringList& noti)
{
    ftp.cambiaCartella(nome);
    const bool intera = svuota(ftp, noti, true, true);
    ftp.cambiaCartella(QStringLiteral(".."));
    try {
        ftp.rimuoviCartella(nome);
    } catch (const FtpError&) {
        // It holds what it does not list.
        return false;
    }
    return intera;
}

}  // namespace

bool svuotaCartella(ClienteFtp& ftp, const QStringList& noti, bool file, bool cartelle)
{
    return svuota(ftp, noti, file, cartelle);
}

}  // namespace shopsync::magento
