#include "shopsync/prestashop/Immagini.h"

#include "core/Ftp.h"
#include "shopsync/shell/Avanzamento.h"
#include "shopsync/shell/FileCaricati.h"
#include "shopsync/shell/Immagini.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace shopsync::prestashop {

QString estensione(const QString& nome)
{
    const qsizetype i = nome.lastIndexOf(QLatin1Char('.'));
    return i < 0 ? QString() : nome.mid(i + 1);
}

namespace {

// A picture's variants for the folder, by remote name, each with the size it is made in.
struct VarianteDaFare {
    QString nome;
    int larghezza, altezza;
};

std::vector<VarianteDaFare> variantiDi(qint64 id, const QString& file, bool altaRisoluzione, bool categoria)
{
    // A picture of another format goes without its variants.
    if (!RidimensionabileImmagine(file)) return {};
    std::vector<VarianteDaFare> out;
    auto aggiungi = [&](const auto& elenco) {
        for (const Variante& v : elenco) out.push_back({QString::number(id) + QString::fromLatin1(v.suffisso), v.lato, v.lato});
    };
    aggiungi(kVarianti);
    if (altaRisoluzione) aggiungi(kVariantiAlta);
    if (categoria) {
        const VarianteCategoria elenco[] = {kCategoria, kCategoriaAlta};
        for (int i = 0; i < (altaRisoluzione ? 2 : 1); ++i)
            out.push_back({QString::number(id) + QString::fromLatin1(elenco[i].suffisso), elenco[i].larghezza, elenco[i].altezza});
    }
    return out;
}

// The picture as "id.ext" in the current folder (`nuova`: one the run has just made) with its
// variants, unless it is whole there with every variant; the variants go first and the picture
// last, so that a whole picture vouches for them. True when it was sent.
bool inviaConVarianti(ClienteFtp& ftp, qint64 id, const QString& file, bool altaRisoluzione, bool nostra,
                      Avanzamento* avanzamento, bool categoria = false, bool nuova = false, const std::function<void()>& prima = {})
{
    const QString nome = QString::number(id) + QLatin1Char('.') + estensione(file);
    const std::vector<VarianteDaFare> varianti = variantiDi(id, file, altaRisoluzione, categoria);
    QStringList copie;
    for (const VarianteDaFare& v : varianti) copie << v.nome;
    CartellaRemota cartella(ftp, nuova);
    if (!daInviare(cartella, file, nome, copie, nostra)) return false;
    if (prima) prima();
    togliPerRifare(ftp, cartella, nome);
    for (const VarianteDaFare& v : varianti) {
        ftp.carica(CopiaInAttesa(ftp, file, v.larghezza, v.altezza), v.nome);
        if (avanzamento) avanzamento->passo();
    }
    ftp.carica(file, nome);
    if (avanzamento) avanzamento->passo();
    return true;
}

}  // namespace

void uploadImmagineCartella(ClienteFtp& ftp, const QString& cartella, qint64 id, const QString& file, bool altaRisoluzione,
                            Avanzamento* avanzamento)
{
    ftp.cambiaCartella(cartella);
    // No record names these: a picture of another size there is the shop owner's.
    inviaConVarianti(ftp, id, file, altaRisoluzione, false, avanzamento, cartella == QLatin1String("c"));
}

EsitoImmagine uploadImmagineProdotto(ClienteFtp& ftp, const QString& base, qint64 id, const QString& file, bool altaRisoluzione,
                                     FileCaricati* caricati, Avanzamento* avanzamento)
{
    ftp.cambiaCartella(base);
    bool nuova = false;
    for (const QChar cifra : QString::number(id)) {
        try {
            ftp.cambiaCartella(cifra);
        } catch (const FtpError&) {
            try {
                ftp.creaCartella(cifra);
                ftp.cambiaCartella(cifra);
                nuova = true;
            } catch (const FtpError&) {
                return EsitoImmagine::SenzaCartella;  // the picture waits for a folder the server lets us make
            }
        }
    }
    // The shop names the files of an image row by its id alone: those of the program's own row are
    // the program's, whatever the shop's record says (a user with the data rights alone keeps none).
    // Recorded before its first byte goes, for the replaced pictures' removal.
    const bool inviata = inviaConVarianti(ftp, id, file, altaRisoluzione, true, avanzamento, false, nuova, [&] {
        if (caricati) caricati->registra(QStringLiteral("p/%1").arg(id));
    });
    return inviata ? EsitoImmagine::Inviata : EsitoImmagine::Intera;
}

void dirIniziale(ClienteFtp& ftp)
{
    risaliACartella(ftp, {QStringLiteral("IMG")});
}

namespace {

// The names the files of picture `id` have in its folder: the picture in each format this program
// sends it in (its extension as written, or in capitals), and every variant of product, brand,
// supplier and category pictures.
QStringList nomiDellImmagine(qint64 id)
{
    const QString numero = QString::number(id);
    QStringList out;
    for (const char* e : {"jpg", "jpeg", "png", "bmp", "gif"})
        out << numero + u'.' + QLatin1String(e) << numero + u'.' + QString::fromLatin1(e).toUpper();
    for (const auto* elenco : {&kVarianti, &kVariantiAlta})
        for (const Variante& v : *elenco) out << numero + QLatin1String(v.suffisso);
    for (const VarianteCategoria& v : {kCategoria, kCategoriaAlta}) out << numero + QLatin1String(v.suffisso);
    return out;
}

// Deletes the files of the current folder its listing names that `scelto` takes; in one that lists
// nothing, each of `nomi` that is there. A file found so proves the listing hides what the folder
// holds: the folder goes to `nonLette`.
int togliFile(ClienteFtp& ftp, const std::function<bool(const QString&)>& scelto, const QStringList& nomi, QStringList* nonLette)
{
    CartellaRemota cartella(ftp);
    int tolti = 0;
    if (cartella.senzaElenco()) {
        for (const QString& n : nomi)
            if (togliSePresente(cartella, n)) ++tolti;
        if (tolti > 0 && nonLette) *nonLette << ftp.cartellaCorrente();
        return tolti;
    }
    for (const QString& n : cartella.elencati()) {
        if (!scelto(n) || !eFileRemoto(ftp, n)) continue;
        ftp.elimina(n);
        cartella.tolto(n);
        ++tolti;
    }
    return tolti;
}

}  // namespace

int cancellaImmaginiCartella(ClienteFtp& ftp, const QString& cartella, qint64 id, QStringList* nonLette)
{
    if (cartella == QLatin1String(".") || cartella == QLatin1String("..")) return 0;
    QString trovata;
    for (const QString& n : ftp.elencoNomi())
        if (n.toUpper() == cartella.toUpper() && !eFileRemoto(ftp, n)) {
            trovata = n;
            break;
        }
    // A folder the listing does not show may be there all the same.
    try {
        ftp.cambiaCartella(trovata.isEmpty() ? cartella : trovata);
    } catch (const FtpError&) {
        return 0;
    }
    const QString numero = QString::number(id);
    const int cancellati = togliFile(
        ftp,
        [&](const QString& n) {
            const QString radice = n.left(n.size() - estensione(n).size() - 1);
            return id <= 0 || radice == numero || radice.startsWith(numero + QLatin1Char('-'));
        },
        id > 0 ? nomiDellImmagine(id) : QStringList(), nonLette);
    ftp.cambiaCartella(QStringLiteral(".."));
    return cancellati;
}

int svuotaCartellaImmagine(ClienteFtp& ftp, const QString& base, qint64 id, QStringList* nonLette)
{
    ftp.cambiaCartella(base);
    for (const QChar cifra : QString::number(id)) {
        try {
            ftp.cambiaCartella(cifra);
        } catch (const FtpError&) {
            return 0;
        }
    }
    return togliFile(ftp, [](const QString&) { return true; }, nomiDellImmagine(id), nonLette);
}

}  // namespace shopsync::prestashop
