#pragma once
#include <QList>
#include <QString>

#include <array>

// One contact as address books exchange it: 48 texts, known by their number.
struct Vcard4 {
    enum Campo {
        Cognome, Nome, AltriNomi, Prefisso, Suffisso, Organizzazione, Titolo, Foto,
        TelCasa1, TelCasa2, FaxCasa, TelLavoro1, TelLavoro2, FaxLavoro,
        CellCasa1, CellCasa2, CellLavoro1, CellLavoro2,
        EmailCasa1, EmailCasa2, EmailCasa3, EmailCasa4, EmailLavoro1, EmailLavoro2, EmailLavoro3, EmailLavoro4,
        WebCasa, WebLavoro, ViaCasa, ViaLavoro, Indirizzo5Casa, Indirizzo5Lavoro, LocalitaCasa, LocalitaLavoro,
        NumeroCasa, NumeroLavoro, Indirizzo6Casa, Indirizzo6Lavoro,
        Etichetta, Uid, InizioUid, Note, Ruolo, Revisione, Compleanno, Chiave, Geo, Categorie,
        NumeroCampi
    };
    std::array<QString, NumeroCampi> campi;

    QString& operator[](int i) { return campi.at(size_t(i)); }
    const QString& operator[](int i) const { return campi.at(size_t(i)); }
    bool operator==(const Vcard4&) const = default;
};

// Every ";" becomes ",".
QString SostituisciPuntiEVirgola(const QString& testo);
// Every ";" and "," removed.
QString TogliSeparatoriVCard(const QString& testo);

// One card: "BEGIN:VCARD" to "END:VCARD", CRLF line ends, long lines folded, text escaped.
// Cards are concatenated by the callers into one file.
QString EsportaVCard(Vcard4 scheda);
// The cards of a file, in file order; empty when the file is missing or holds none.
// Throws bv::FileError when the file exists but cannot be read.
QList<Vcard4> ImportaVCard(const QString& nomeFile);

// Shared by the vCard and iCalendar writers.
// A TEXT value: backslash, comma, semicolon and line breaks escaped.
QString TestoProtetto(const QString& testo);
// "name:value" as it goes in the file: folded at 75 octets (never inside a character), CRLF.
QString RigaContenuto(const QString& riga);
