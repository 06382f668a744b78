#include "VCardParti.h"

#include "core/TextFiles.h"
#include "core/TextHelpers.h"
#include "platform/Connection.h"
#include "platform/DialogService.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>
#include <vector>

namespace {

struct Mappa {
    int slot;
    const char* colonna;
};

struct Descrizione {
    const char* tabella;
    const char* prefisso;       // of our identifiers, 9 characters
    const char* contatto;       // the export query, ending in "where <table>.Id = ?"
    std::vector<Mappa> esporta; // result column -> slot
    std::vector<Mappa> importa; // slot -> column (names and towns handled apart)
    const char* colonnaComune;  // the town's name column ("" when the table keeps only its id)
    const char* categorie;      // category table ("" when none)
    const char* nomeDomanda;    // "Il Cliente :" …
    const char* salto;
};

const Descrizione& descrizione(TipoParte tipo)
{
    static const Descrizione clienti{
        "Clienti", "BrenvoltC",
        "SELECT Clienti.Cliente, Clienti.Cognome, Clienti.Nome, ClientiCategoria.descrizione AS Categoria, "
        "Clienti.Telefono, Clienti.Cellulare, Clienti.EMail, Clienti.Citta, Clienti.Via, Clienti.Numero, Clienti.Cap, "
        "Clienti.Internet, Clienti.Fax, Clienti.Note, Clienti.ID as Ide, Clienti.DestinazioneMerce FROM (Clienti LEFT "
        "JOIN ClientiCategoria ON Clienti.Categoria_ID = ClientiCategoria.Id) where Clienti.Id = ?",
        {{Vcard4::Cognome, "Cognome"}, {Vcard4::Nome, "Nome"}, {Vcard4::Organizzazione, "Cliente"},
         {Vcard4::TelCasa1, "Telefono"}, {Vcard4::FaxCasa, "Fax"}, {Vcard4::CellCasa1, "Cellulare"},
         {Vcard4::EmailCasa1, "EMail"}, {Vcard4::WebCasa, "Internet"}, {Vcard4::ViaCasa, "Via"},
         {Vcard4::Indirizzo6Casa, "Cap"}, {Vcard4::LocalitaCasa, "Citta"}, {Vcard4::NumeroCasa, "Numero"},
         {Vcard4::Etichetta, "DestinazioneMerce"}, {Vcard4::Note, "Note"}, {Vcard4::Categorie, "Categoria"}},
        {{Vcard4::Cognome, "Cognome"}, {Vcard4::Nome, "Nome"}, {Vcard4::TelCasa1, "Telefono"},
         {Vcard4::FaxCasa, "Fax"}, {Vcard4::CellCasa1, "Cellulare"}, {Vcard4::EmailCasa1, "EMail"},
         {Vcard4::WebCasa, "Internet"}, {Vcard4::ViaCasa, "Via"}, {Vcard4::Indirizzo6Casa, "Cap"},
         {Vcard4::Indirizzo5Casa, "Provincia"}, {Vcard4::NumeroCasa, "Numero"},
         {Vcard4::Etichetta, "DestinazioneMerce"}, {Vcard4::Note, "Note"}},
        "Citta", "ClientiCategoria", "Il Cliente :", " e' già presente in archivio: Come si vuole procedere ? Salto il Cliente ?"};
    static const Descrizione fornitori{
        "Fornitor", "BrenvoltF",
        "SELECT Fornitor.Fornitore, FornitorCategoria.descrizione AS Categoria, Fornitor.Telefono, Fornitor.Cellulare, "
        "Fornitor.EMail, Fornitor.Comune, Fornitor.Via, Fornitor.Numero, Fornitor.Cap, Fornitor.Internet, Fornitor.Fax, "
        "Fornitor.Note, Fornitor.ID as Ide FROM (Fornitor LEFT JOIN FornitorCategoria ON Fornitor.Categoria_ID = "
        "FornitorCategoria.Id) where Fornitor.Id = ?",
        {{Vcard4::Cognome, "Fornitore"}, {Vcard4::TelCasa1, "Telefono"}, {Vcard4::FaxCasa, "Fax"},
         {Vcard4::CellCasa1, "Cellulare"}, {Vcard4::EmailCasa1, "EMail"}, {Vcard4::WebCasa, "Internet"},
         {Vcard4::ViaCasa, "Via"}, {Vcard4::Indirizzo6Casa, "Cap"}, {Vcard4::LocalitaCasa, "Comune"},
         {Vcard4::NumeroCasa, "Numero"}, {Vcard4::Note, "Note"}, {Vcard4::Categorie, "Categoria"}},
        {{Vcard4::TelCasa1, "Telefono"}, {Vcard4::FaxCasa, "Fax"}, {Vcard4::CellCasa1, "Cellulare"},
         {Vcard4::EmailCasa1, "EMail"}, {Vcard4::WebCasa, "Internet"}, {Vcard4::ViaCasa, "Via"},
         {Vcard4::Indirizzo6Casa, "Cap"}, {Vcard4::Indirizzo5Casa, "Provincia"}, {Vcard4::NumeroCasa, "Numero"},
         {Vcard4::Note, "Note"}},
        "Comune", "FornitorCategoria", "Il Fornitore :",
        " e' già presente in archivio: Come si vuole procedere ? Salto il Fornitore ?"};
    static const Descrizione personale{
        "Personale", "BrenvoltP",
        "SELECT Personale.Personale, Personale.Tel, Personale.Cell, Personale.Email, Personale.Indirizzo, "
        "Personale.Numero, Personale.Fax, Personale.Note, Personale.Id AS Ide, Comuni.Comune, Comuni.CAP FROM Personale "
        "LEFT JOIN Comuni ON Personale.Comune_Id = Comuni.ID where Personale.Id = ?",
        {{Vcard4::Cognome, "Personale"}, {Vcard4::TelCasa1, "Tel"}, {Vcard4::FaxCasa, "Fax"},
         {Vcard4::CellCasa1, "Cell"}, {Vcard4::EmailCasa1, "Email"}, {Vcard4::ViaCasa, "Indirizzo"},
         {Vcard4::Indirizzo6Casa, "CAP"}, {Vcard4::LocalitaCasa, "Comune"}, {Vcard4::NumeroCasa, "Numero"},
         {Vcard4::Note, "Note"}},
        {{Vcard4::TelCasa1, "Tel"}, {Vcard4::FaxCasa, "Fax"}, {Vcard4::CellCasa1, "Cell"},
         {Vcard4::EmailCasa1, "EMail"}, {Vcard4::ViaCasa, "Indirizzo"}, {Vcard4::NumeroCasa, "Numero"},
         {Vcard4::Indirizzo6Casa, "Cap"}, {Vcard4::Note, "Note"}},
        "", "", "Il Personale :", " e' già presente in archivio: Come si vuole procedere ? Salto il Personale ?"};
    switch (tipo) {
    case TipoParte::Clienti: return clienti;
    case TipoParte::Fornitori: return fornitori;
    default: return personale;
    }
}

// Cards of other address books often carry their numbers and addresses as "work" or without a
// kind; what the home slots lack is taken from the work ones.
Vcard4 conRiserve(Vcard4 v)
{
    const std::pair<int, int> riserve[] = {
        {Vcard4::TelCasa1, Vcard4::TelLavoro1},     {Vcard4::FaxCasa, Vcard4::FaxLavoro},
        {Vcard4::CellCasa1, Vcard4::CellLavoro1},   {Vcard4::EmailCasa1, Vcard4::EmailLavoro1},
        {Vcard4::WebCasa, Vcard4::WebLavoro}};
    for (const auto& [casa, lavoro] : riserve)
        if (v[casa].isEmpty()) v[casa] = v[lavoro];
    if (v[Vcard4::ViaCasa].isEmpty() && v[Vcard4::LocalitaCasa].isEmpty()) {
        v[Vcard4::ViaCasa] = v[Vcard4::ViaLavoro];
        v[Vcard4::NumeroCasa] = v[Vcard4::NumeroLavoro];
        v[Vcard4::LocalitaCasa] = v[Vcard4::LocalitaLavoro];
        v[Vcard4::Indirizzo5Casa] = v[Vcard4::Indirizzo5Lavoro];
        v[Vcard4::Indirizzo6Casa] = v[Vcard4::Indirizzo6Lavoro];
    }
    return v;
}

QString unisci(const QString& a, const QString& b)
{
    return b.isEmpty() ? a : a + QLatin1Char(' ') + b;
}

// The supplier's or staff member's one name column: a supplier is its company when the card names
// one, a staff member the person; either takes the other when that is all the card has.
QString nomeUnico(TipoParte tipo, const Vcard4& v)
{
    const QString persona = v[Vcard4::Cognome].isEmpty() ? QString() : unisci(v[Vcard4::Cognome], v[Vcard4::Nome]);
    const QString& org = v[Vcard4::Organizzazione];
    if (tipo == TipoParte::Fornitori) return org.isEmpty() ? persona : org;
    return persona.isEmpty() ? org : persona;
}

// The row a card stands for: by our own identifier, else by name. 0 when none; -1 when the card
// names nobody it can be matched by (it is inserted).
qint64 rigaCorrispondente(bv::Connection& c, const Descrizione& d, TipoParte tipo, const Vcard4& v)
{
    const QString uid = v[Vcard4::Uid].toLower();
    const QString prefisso = QString::fromLatin1(d.prefisso).toLower();
    if (uid.startsWith(prefisso)) {
        bool ok = false;
        const qint64 id = uid.mid(prefisso.size()).toLongLong(&ok);
        if (ok && id > 0)
            return c.scalar(QStringLiteral("select Id from %1 where Id = ?").arg(QLatin1String(d.tabella)), {id}).toLongLong();
    }
    // Foreign identifiers mean nothing here: the name decides.
    QString sql;
    QVariantList params;
    const QString& s0 = v[Vcard4::Cognome];
    const QString& s1 = v[Vcard4::Nome];
    if (tipo == TipoParte::Clienti) {
        if (!v[Vcard4::Organizzazione].isEmpty()) {
            sql = QStringLiteral("Cliente = ?");
            params << v[Vcard4::Organizzazione];
        } else if (!s0.isEmpty() && !s1.isEmpty()) {
            sql = QStringLiteral("Cognome = ? and Nome = ?");
            params << s0 << s1;
        } else {
            // A surname alone finds only a person known by that surname alone.
            sql = QStringLiteral("Cognome = ? and ifnull(Nome, '') = '' and ifnull(Cliente, '') = ''");
            params << s0;
        }
    } else {
        sql = tipo == TipoParte::Fornitori ? QStringLiteral("Fornitore = ?") : QStringLiteral("Personale = ?");
        params << nomeUnico(tipo, v);
    }
    return c.scalar(QStringLiteral("select Id from %1 where %2 order by Id limit 1").arg(QLatin1String(d.tabella), sql), params)
        .toLongLong();
}

qint64 idCategoria(bv::Connection& c, const QString& tabella, const QString& descrizione)
{
    const QVariant id = c.scalar(QStringLiteral("select ID from %1 where Descrizione = ? order by ID limit 1").arg(tabella),
                                 {descrizione});
    if (id.isValid() && !id.isNull()) return id.toLongLong();
    c.exec(QStringLiteral("insert into %1 (Descrizione) values (?)").arg(tabella), {descrizione});
    return c.lastInsertId();
}

}  // namespace

QString TestoVCardParti(bv::Connection& c, TipoParte tipo, const QVariantList& ids)
{
    const Descrizione& d = descrizione(tipo);
    QSqlQuery q(c.db());
    q.prepare(QLatin1String(d.contatto));
    QString testo;
    for (const QVariant& id : ids) {
        q.bindValue(0, id);
        if (!q.exec() || !q.next()) continue;
        const QSqlRecord r = q.record();
        Vcard4 v;
        for (const Mappa& m : d.esporta) {
            const QVariant valore = q.value(r.indexOf(QLatin1String(m.colonna)));
            if (!valore.isNull()) v[m.slot] = valore.toString();
        }
        const qint64 ide = q.value(r.indexOf(QStringLiteral("Ide"))).toLongLong();
        if (ide > 0) v[Vcard4::Uid] = QLatin1String(d.prefisso) + QString::number(ide);
        testo += EsportaVCard(v);
    }
    return testo;
}

EsitoImportazione ImportaVCardParti(bv::Connection& c, TipoParte tipo, const QList<Vcard4>& schede, int azione,
                                    const std::function<bool(const QString&)>& saltaEsistente)
{
    const Descrizione& d = descrizione(tipo);
    EsitoImportazione esito;
    bv::Connection::Transaction t(c);
    for (const Vcard4& scheda : schede) {
        const Vcard4 v = conRiserve(scheda);
        const QString& s0 = v[Vcard4::Cognome];
        const QString& s1 = v[Vcard4::Nome];
        const QString& org = v[Vcard4::Organizzazione];
        const QString nome = tipo == TipoParte::Clienti ? (org.isEmpty() ? s0 : org) : nomeUnico(tipo, v);
        if (nome.isEmpty()) {
            ++esito.saltati;
            continue;
        }
        const qint64 riga = rigaCorrispondente(c, d, tipo, v);
        if (riga > 0) {
            const QString chi = tipo == TipoParte::Clienti && org.isEmpty() ? unisci(s0, s1) : nome;
            if (azione == 1 || (azione == 0 && saltaEsistente(QString::fromUtf8(d.nomeDomanda) + chi + QString::fromUtf8(d.salto)))) {
                ++esito.saltati;
                continue;
            }
        }
        QStringList colonne;
        QVariantList valori;
        const auto metti = [&](const QString& colonna, const QVariant& valore) {
            colonne << colonna;
            valori << valore;
        };
        for (const Mappa& m : d.importa)
            if (!v[m.slot].isEmpty()) metti(QLatin1String(m.colonna), v[m.slot]);
        if (tipo == TipoParte::Clienti) {
            if (!org.isEmpty()) {
                for (const char* col : {"Cliente", "NominativoDocumenti", "NominativoVisualizzato"}) metti(QLatin1String(col), org);
            } else {
                const QString doc = unisci(s0, s1);
                metti(QStringLiteral("NominativoDocumenti"), doc);
                metti(QStringLiteral("NominativoVisualizzato"),
                      v[Vcard4::Compleanno].isEmpty() ? doc : doc + QStringLiteral(" - ") + v[Vcard4::Compleanno]);
            }
        } else {
            metti(QLatin1String(tipo == TipoParte::Fornitori ? "Fornitore" : "Personale"), nome);
        }
        if (const QString& comune = v[Vcard4::LocalitaCasa]; !comune.isEmpty()) {
            if (*d.colonnaComune) metti(QLatin1String(d.colonnaComune), comune);
            const QVariant idComune =
                c.scalar(QStringLiteral("select ID from Comuni where Comune = ? order by Comune, ID limit 1"), {comune});
            if (idComune.isValid() && !idComune.isNull()) metti(QStringLiteral("Comune_Id"), idComune);
        }
        if (*d.categorie && !v[Vcard4::Categorie].isEmpty())
            metti(QStringLiteral("Categoria_ID"), idCategoria(c, QLatin1String(d.categorie), v[Vcard4::Categorie]));
        if (riga > 0) {
            QStringList assegna;
            for (const QString& col : std::as_const(colonne)) assegna << col + QStringLiteral(" = ?");
            c.exec(QStringLiteral("update %1 set %2 where Id = ?").arg(QLatin1String(d.tabella), assegna.join(QStringLiteral(", "))),
                   valori << riga);
            ++esito.aggiornati;
        } else {
            c.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(QLatin1String(d.tabella), colonne.join(QStringLiteral(", ")),
                            QStringList(colonne.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   valori);
            ++esito.inseriti;
        }
    }
    t.commit();
    return esito;
}

bool EsportaVCardSelezionati(bv::Connection& c, TipoParte tipo, const QVariantList& ids)
{
    if (ids.isEmpty()) {
        bv::messaggioErrore(QStringLiteral("Attenzione devi selezionare i contatti da Esportare"));
        return false;
    }
    const QString testo = TestoVCardParti(c, tipo, ids);
    QString file = bv::dialogs().saveFile(QStringLiteral("Esporta Vcard"), {}, QStringLiteral("Vcard|*.vcf"), {});
    if (file.isEmpty()) return false;
    if (EstensioneFile(file).isEmpty()) file += QStringLiteral(".vcf");
    SalvaFileTesto(file, testo, 0);
    return true;
}

bool ImportaVCardDaFile(bv::Connection& c, TipoParte tipo, int azione)
{
    const QString file = bv::dialogs().openFile(QStringLiteral("Importa Vcard"), {}, QStringLiteral("Vcard|*.vcf"), {});
    if (file.isEmpty()) return false;
    const EsitoImportazione e = ImportaVCardParti(c, tipo, ImportaVCard(file), azione, [](const QString& domanda) {
        return bv::domanda(domanda);
    });
    bv::messaggioAvviso(QStringLiteral("Importazione terminata. Contatti aggiunti: %1, aggiornati: %2, saltati: %3.")
                            .arg(e.inseriti)
                            .arg(e.aggiornati)
                            .arg(e.saltati));
    return true;
}
