#pragma once
#include <QObject>

class MasterForm;
class QWidget;
struct TipoDocumento;
namespace bv {
class Dataset;
class DBGrid;
}

// The "Allegati" page of a sales editor: the attachments (TableFatturaAllegati) of the header of the
// kind shown in `testata`, added, changed and removed through the attachment editor; on an exported
// document each asks first, as every change of what its file states. The files stay where they are;
// a row records their path.
class PaginaAllegati : public QObject {
    Q_OBJECT
public:
    PaginaAllegati(MasterForm& editor, QWidget* pagina, const TipoDocumento& tipo, bv::Dataset* testata);

    bv::DBGrid* DBGrid13 = nullptr;

public slots:
    void spdInserisciAllegatoClick();
    void spdModificaAllegatoClick();
    void DBGrid13DblClick() { spdModificaAllegatoClick(); }
    void spdEliminaAllegatoClick();
    void DBGrid13TitleClick(const QString& campo);

private:
    const TipoDocumento& m_tipo;
    bv::Dataset* m_testata;
};
