#pragma once
#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QObject>

namespace shopsync {

// The synchroniser's data module: the archive connection and the queries every step reads. The
// synchroniser writes nothing to the archive but its grid layouts.
class Tform_DB : public QObject {
    Q_OBJECT
public:
    explicit Tform_DB(QObject* parent = nullptr);
    ~Tform_DB() override;

    // Fills NomeComputerLocale.
    void FormCreate();

    bv::Connection Connessione;
    bv::Dataset* Varie;
    bv::Dataset* TableCategorie;
    bv::Dataset* TableFornitori;
    bv::Dataset* TableReparti;
    bv::Dataset* TableMarche;
    bv::Dataset* TablePrezziar;
    bv::Dataset* TableDitta;
    bv::Dataset* TableOpzioni;
    bv::Dataset* TableGriglie;
    bv::Dataset* TableIva;
    bv::Dataset* TablePromozioni;
    bv::Dataset* TableTaglie;
    bv::Dataset* TableColori;

    // Opens the archive at the path (it must exist). Throws bv::DbError.
    void apriArchivio(const QString& percorso);
    // Closes and reopens the queries with their statements, and opens this computer's layouts.
    void riapriQuery();
};

extern Tform_DB* form_DB;

}  // namespace shopsync
