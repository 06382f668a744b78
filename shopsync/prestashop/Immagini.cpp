#include "shopsync/prestashop/Immagini.h"

#include "core/Ftp.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/Immagini.h"

#include <QStringList>

namespace shopsync::prestashop {

QString estensione(const QString& nome)
{
    const qsizetype i = nome.lastIndexOf(QLatin1Char('.'));
    return i < 0 ? QString() : nome.mid(i + 1);
}

namespace {

void invia(ClienteFtp& ftp, const QString& file, const QString& nome, Avanzamento* avanzamento)
{
    ftp.carica(file, nome);
    if (avanzamento) avanzamento->passo();
}

void inviaConVarianti(ClienteFtp& ftp, qint64 id, const QString& file, bool altaRisoluzione, Avanzamento* avanzamento,
                      bool categoria = false)
{
    invia(ftp, file, QString::number(id) + QLatin1Char('.') + estensione(file), avanzamento);
    const QString copia = FileCopiaImmagine();
    auto varianti = [&](const auto& elenco) {
        for (const Variante& v : elenco)
            // A picture of another format goes without its variants.
            if (RidimensionaImmagine(file, v.lato, v.lato, copia))
                invia(ftp, copia, QString::number(id) + QString::fromLatin1(v.suffisso), avanzamento);
    };
    varianti(kVarianti);
    if (altaRisoluzione) varianti(kVariantiAlta);
    if (!categoria) return;
    const VarianteCategoria elenco[] = {kCategoria, kCategoriaAlta};
    for (int i = 0; i < (altaRisoluzione ? 2 : 1); ++i) {
        const VarianteCategoria& v = elenco[i];
        if (RidimensionaImmagine(file, v.larghezza, v.altezza, copia))
            invia(ftp, copia, QString::number(id) + QString::fromLatin1(v.suffisso), avanzamento);
    }
}

bool eFile(ClienteFtp& ftp, const QString& nome) { return ftp.dimensione(nome).has_value(); }

}  // namespace

void uploadImmagineCartella(ClienteFtp& ftp, const QString& cartella, qint64 id, const QString& file, bool altaRisoluzione,
                            Avanzamento* avanzamento)
{
    ftp.cambiaCartella(cartella);
    const QString remoto = (QString::number(id) + QLatin1Char('.') + estensione(file)).toUpper();
    for (const QString& n : ftp.elencoNomi())
        if (n.toUpper() == remoto && eFile(ftp, n)) return;
    inviaConVarianti(ftp, id, file, altaRisoluzione, avanzamento, cartella == QLatin1String("c"));
}

bool uploadImmagineProdotto(ClienteFtp& ftp, const QString& base, qint64 id, const QString& file, bool altaRisoluzione,
                            Avanzamento* avanzamento)
{
    ftp.cambiaCartella(base);
    bool creata = false;
    for (const QChar cifra : QString::number(id)) {
        try {
            ftp.cambiaCartella(cifra);
        } catch (const FtpError&) {
            try {
                ftp.creaCartella(cifra);
                ftp.cambiaCartella(cifra);
            } catch (const FtpError&) {
                return false;  // the picture waits for a folder the server lets us make
            }
            creata = true;
        }
    }
    if (!creata && ftp.elencoNomi().contains(QString::number(id) + QLatin1Char('.') + estensione(file))) return false;
    inviaConVarianti(ftp, id, file, altaRisoluzione, avanzamento);
    return true;
}

void dirIniziale(ClienteFtp& ftp)
{
    risaliACartella(ftp, {QStringLiteral("IMG")});
}

int cancellaImmaginiCartella(ClienteFtp& ftp, const QString& cartella, qint64 id)
{
    if (cartella == QLatin1String(".") || cartella == QLatin1String("..")) return 0;
    QString trovata;
    for (const QString& n : ftp.elencoNomi())
        if (n.toUpper() == cartella.toUpper() && !eFile(ftp, n)) {
            trovata = n;
            break;
        }
    if (trovata.isEmpty()) return 0;
    ftp.cambiaCartella(trovata);
    const QString numero = QString::number(id);
    int cancellati = 0;
    for (const QString& n : ftp.elencoNomi()) {
        if (!eFile(ftp, n)) continue;
        const QString radice = n.left(n.size() - estensione(n).size() - 1);
        if (id > 0 && radice != numero && !radice.startsWith(numero + QLatin1Char('-'))) continue;
        ftp.elimina(n);
        ++cancellati;
    }
    ftp.cambiaCartella(QStringLiteral(".."));
    return cancellati;
}

int svuotaCartellaImmagine(ClienteFtp& ftp, const QString& base, qint64 id)
{
    ftp.cambiaCartella(base);
    for (const QChar cifra : QString::number(id)) {
        try {
            ftp.cambiaCartella(cifra);
        } catch (const FtpError&) {
            return 0;
        }
    }
    int cancellati = 0;
    for (const QString& n : ftp.elencoNomi())
        if (eFile(ftp, n)) {
            ftp.elimina(n);
            ++cancellati;
        }
    return cancellati;
}

}  // namespace shopsync::prestashop
