/*
 * Encodes a file as base64: the whole file is read into memory, encoded in one piece and written
 * to the destination. The dialog is a thin shell around this; its button handler takes the source
 * path from the global FileDaCodificare, so that must be set before the handler runs.
 */
#include "exchange/Base64.h"

#include "core/TextFiles.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>
#include <QTextEdit>
#include <QVBoxLayout>

QString FileDaCodificare;
TfrmCodificheDecodificheFiles* frmCodificheDecodificheFiles = nullptr;

QByteArray CodificaBase64(const QByteArray& dati)
{
    return dati.toBase64();
}

void CodificaFileBase64(const QString& origine, const QString& destinazione)
{
    QFile in(origine);
    if (!in.open(QIODevice::ReadOnly))
        throw bv::FileError(QStringLiteral("Impossibile leggere il file «%1»: %2").arg(origine, in.errorString()));
    // readAll returns whatever it got even when reading breaks off, so only the error state tells
    // a truncated file from a complete or an empty one.
    const QByteArray dati = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw bv::FileError(QStringLiteral("Impossibile leggere il file «%1»: %2").arg(origine, in.errorString()));
    // QSaveFile writes to a temporary file and replaces the destination at commit; after a failure
    // an earlier destination file is still whole.
    QSaveFile out(destinazione);
    if (!out.open(QIODevice::WriteOnly) || out.write(CodificaBase64(dati)) < 0 || !out.commit())
        throw bv::FileError(
            QStringLiteral("Impossibile scrivere il file «%1»: %2").arg(destinazione, out.errorString()));
}

TfrmCodificheDecodificheFiles::TfrmCodificheDecodificheFiles(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCodificheDecodificheFiles"));
    setWindowTitle(QStringLiteral("Codifiche - Decodifiche Files"));
    auto* layout = new QVBoxLayout(this);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    btnCodifica = new QPushButton(QStringLiteral("Codifica"), this);
    btnCodifica->setObjectName(QStringLiteral("btnCodifica"));
    layout->addWidget(RichEdit1);
    layout->addWidget(btnCodifica);
    connect(btnCodifica, &QPushButton::clicked, this, &TfrmCodificheDecodificheFiles::btnCodificaClick);
}

void TfrmCodificheDecodificheFiles::btnCodificaClick()
{
    CodificaFileBase64(FileDaCodificare, QDir(bv::programFolder()).filePath(QStringLiteral("Allegato.qzv")));
    RichEdit1->clear();
}
