#pragma once
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Settings of a shared picture dialog; the dialog itself is shown by the dialog service.
struct PictureDialog {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString Title;
    QString DefaultExt;
    QString Filter;
    bool ofHideReadOnly = false;
    bool ofFileMustExist = false;

    // The chosen file, "" when cancelled.
    QString execute(const QString& dir = {}, const QString& fileName = {}) const;
};

// The data module: owner of the archive connection and of the long-lived queries every form
// reads and writes through. Never shown; lives from start-up to exit.
class Tform_DB : public QObject {
    Q_OBJECT
    // Declared first: Connessione may refer to it.
    std::unique_ptr<bv::Connection> m_ownConnection;

public:
    // Owns its connection; the start-up opens it.
    explicit Tform_DB(QObject* parent = nullptr);
    // Works on a connection owned elsewhere (tests, tools).
    explicit Tform_DB(bv::Connection& connection, QObject* parent = nullptr);
    ~Tform_DB() override;

    bv::Connection& Connessione;

#define BV_QUERY(name, source, table, sql) bv::Dataset* name = nullptr;
#include "DataModuleQueries.inc"
#undef BV_QUERY

    PictureDialog OpenPictureDialog;
    PictureDialog SavePictureDialog;
    // Scratch text shared by the forms (the update script, the article import).
    QStringList Memo1;
    // Data change of SourceColori: the colours form sets it to show the current colour.
    std::function<void()> SourceColoriDataChange;

    // Lookups by name (case-insensitive, as components are found); nullptr when unknown.
    bv::Dataset* query(const QString& name) const;
    bv::Dataset* source(const QString& sourceName) const;
    // Every query, in the order of their definitions.
    const QList<bv::Dataset*>& queries() const { return m_queries; }

    // Display text of a memo column in a grid: its first 400 characters.
    static QString ConvertiMemo(const QString& text);

    // The print dispatcher ("Crea Testo"): writes this computer's print request and starts the
    // report runner. Defined with the print requests of the main program (not a slot, so the
    // module links without them). False when nothing was requested or an export's runner failed
    // (the user has been told): the exported file is then not there to be used.
    bool Button2Click();

public slots:
    void FormCreate();
    void cmdFiltriClick();

private:
    Tform_DB(std::unique_ptr<bv::Connection> owned, QObject* parent);
    void createQueries();

    QList<bv::Dataset*> m_queries;
    QHash<QString, bv::Dataset*> m_byName;    // lower-case name
    QHash<QString, bv::Dataset*> m_bySource;  // lower-case data source name
};

extern Tform_DB* form_DB;

// Shared texts and flags declared with the data module; each starts empty (false, 0).
extern QString NomeComputerLocale;
extern QString UnitaProgramma;
extern QString PercorsoArchivio;
extern QString FileHelp;
extern QString RagioneSocialeDitta;
extern QString FiltroBaseArticoli;
extern QString FiltroArticoliScelti;
extern QString FileImmagineVisualizzata;
extern QString QueryStampa;
extern QString ParametroStampa;
extern QString FileEsportazioneStampa;
extern int CodiceStampa;
extern bool EsportaStampa;
extern bool ModalitaArchivioArticoli;
// While set, list and row deletes ask nothing: a detail form cancelling a new record deletes through its list.
extern bool EliminaSenzaConferma;
