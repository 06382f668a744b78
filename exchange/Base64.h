#pragma once
#include <QByteArray>
#include <QDialog>
#include <QString>

class QPushButton;
class QTextEdit;

// Path of the file the next "Codifica" encodes; set by the caller before each call.
extern QString FileDaCodificare;

// Standard base64 (A-Z a-z 0-9 + /, "=" padding) as one line.
QByteArray CodificaBase64(const QByteArray& dati);
// Encodes the file into the work file, creating or replacing it. Throws bv::FileError.
void CodificaFileBase64(const QString& origine, const QString& destinazione);

// Never shown: the e-invoice writers call its "Codifica" handler, which encodes FileDaCodificare
// into "Allegato.qzv" in the program folder.
class TfrmCodificheDecodificheFiles : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCodificheDecodificheFiles(QWidget* parent = nullptr);

    QTextEdit* RichEdit1;
    QPushButton* btnCodifica;

public slots:
    void btnCodificaClick();  // throws bv::FileError
};

extern TfrmCodificheDecodificheFiles* frmCodificheDecodificheFiles;
