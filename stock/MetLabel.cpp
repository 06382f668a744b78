// The label program's interchange file.
#include "Etichette.h"

#include "core/TextFiles.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFileInfo>

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// A field as the label program reads it: dividers and line breaks inside it become blanks.
QString campo(const QString& testo, const QString& divisore)
{
    QString t = testo;
    t.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    if (!divisore.isEmpty()) t.replace(divisore, QString(divisore.size(), u' '));
    return t;
}

// The shortest general form of the number, at most 15 significant digits, decimal comma.
QString numeroGenerale(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

}  // namespace

QByteArray TestoMetLabel(bv::Connection& c, const QList<qint64>& righe, const QString& divisore)
{
    const auto linea = [&divisore](const QStringList& campi) {
        QString l;
        for (const QString& f : campi) l += campo(f, divisore) + divisore;
        return l + u"\r\n"_s;
    };
    QString testo = linea({u"codice"_s, u"descrizione"_s, u"codicebarre"_s, u"prezzo"_s, u"quantita"_s});
    for (qint64 riga : righe) {
        const QSqlRecord r = c.firstRow(u"select Codice, Descrizione, Barre, Prezzo, Um from TempoEtichette where Id = ?"_s, {riga});
        testo += linea({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                        numeroGenerale(r.value(3).toDouble()), QString::number(NumeroEtichette(r.value(4)))});
    }
    return bv::encodeWindows1252(testo);
}

QString StampaMetLabel(bv::Connection& c, const QList<qint64>& righe)
{
    const QSqlRecord o = c.firstRow(u"select MeteorProgramma, MeteorFileTesto, MeteorCarattereDivisorio from opzioni"
                                    " order by Id limit 1"_s);
    const QString programma = o.value(0).toString(), file = o.value(1).toString();
    const QString verifica = u"\nPrego verificarne l'esatta posizione tramite le opzioni le programma Brenvolt (sezione Stampa)."_s;
    if (programma.isEmpty() || !QFileInfo(programma).isFile())
        return u"Attenzione il programma MetLabel non esiste nella posizione :"_s + programma + verifica;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return u"Attenzione il file di testo di interscambio non esiste nella posizione :"_s + file + verifica;
    const QByteArray testo = TestoMetLabel(c, righe, o.value(2).toString());
    // The label program may read the file at any time: it never meets a half-written one.
    if (QString motivo; !ScriviFileIntero(file, testo, motivo))
        throw bv::FileError(u"Impossibile scrivere il file di interscambio %1: %2"_s.arg(file, motivo));
    // The layout's path is one argument whatever it holds: no shell splits it.
    bv::launcher().start(programma, {QDir(bv::programFolder()).filePath(u"label_Brenvolt.mld"_s)}, true);
    return {};
}
