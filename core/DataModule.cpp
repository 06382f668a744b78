#include "DataModule.h"

#include "platform/ComputerName.h"
#include "platform/DialogService.h"

#include <QCoreApplication>

Tform_DB* form_DB = nullptr;

QString NomeComputerLocale;
QString UnitaProgramma;
QString PercorsoArchivio;
QString FileHelp;
QString RagioneSocialeDitta;
QString FiltroBaseArticoli;
QString FiltroArticoliScelti;
QString FileImmagineVisualizzata;
QString QueryStampa;
QString ParametroStampa;
QString FileEsportazioneStampa;
int CodiceStampa = 0;
bool EsportaStampa = false;
bool ModalitaArchivioArticoli = false;
bool EliminaSenzaConferma = false;

QString PictureDialog::execute(const QString& dir, const QString& fileName) const
{
    if (kind == Kind::Open) return bv::dialogs().openFile(Title, dir, Filter, DefaultExt);
    return bv::dialogs().saveFile(Title, dir, Filter, DefaultExt, fileName);
}

Tform_DB::Tform_DB(QObject* parent) : Tform_DB(std::make_unique<bv::Connection>(), parent) {}

Tform_DB::Tform_DB(std::unique_ptr<bv::Connection> owned, QObject* parent)
    : QObject(parent), m_ownConnection(std::move(owned)), Connessione(*m_ownConnection)
{
    createQueries();
}

Tform_DB::Tform_DB(bv::Connection& connection, QObject* parent) : QObject(parent), Connessione(connection)
{
    createQueries();
}

Tform_DB::~Tform_DB()
{
    // The queries go before a connection this module owns.
    qDeleteAll(m_queries);
    m_queries.clear();
}

bv::Dataset* Tform_DB::query(const QString& name) const
{
    return m_byName.value(name.toLower());
}

bv::Dataset* Tform_DB::source(const QString& sourceName) const
{
    return m_bySource.value(sourceName.toLower());
}

QString Tform_DB::ConvertiMemo(const QString& text)
{
    return text.left(400);
}

void Tform_DB::FormCreate()
{
    NomeComputerLocale = bv::computerName();

    const QString filter = QStringLiteral("JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP");
    OpenPictureDialog = PictureDialog{PictureDialog::Kind::Open, QStringLiteral("Carica immagine.."),
                                      QStringLiteral("JPG"), filter, true, true};
    SavePictureDialog = PictureDialog{PictureDialog::Kind::Save, QStringLiteral("Salva Immagine con nome.."),
                                      QStringLiteral("JPG"), filter, false, false};

    UnitaProgramma = QCoreApplication::applicationFilePath().left(3);
}

void Tform_DB::cmdFiltriClick()
{
    // Run right after every query was reopened: one already holding its default filter is left
    // as it is rather than read again.
    const auto filtra = [](bv::Dataset* ds, const QString& filtro) {
        if (ds->filter() != filtro || !ds->filterParams().isEmpty()) ds->setFilter(filtro);
    };
    // Withdrawn master records stay for the documents that name them, hidden from lists and pickers.
    for (bv::Dataset* ds : {Table1, Table7, Table9, TablePersonale}) filtra(ds, QStringLiteral("Annullato = false"));

    for (bv::Dataset* ds : {
             Table2, Table3, Table4, Table5, TableIva, Table11, Table12, Table13, Table15, Table14, Table16,
             TableVettore, TableNotaCredito, TableModPaga, TableNCRighe, TableColli, TableDDTRighe, TableDDTFattura,
             TableFatturaDDTRighe, TableFatturaScadenze, TableMovimentiCarico, TableMovimentiScarico, TableProvince,
             TableRegioni, TableModelli, TableReparti, TableOrdiniTestata, TableOrdiniRighe, TablegiacenzePuntiVendita,
             TableMovimentiCaricoTestata, TableAspetto, TablePorto, TableCategoriaClienti, TableCategorieFornitori,
             TablePersonalizzazioni, TableCassaRighe, TableCassaTestata, TableFatturaContiRighe, TableContiFattura,
             TableAssistenzaDaConsegnare, TableAssistenzaConsegnato, TableSerieFatturazione, TableStatoUso,
             TableColori, TableTaglie, TableNazioni, TableTempoLifo, TableCorrispondenze, TableIndirizzi, TableMarche,
             TableCategoriePrezziar, TableDdtTestataFornitori, TableDdtRigheFornitori, TableFatturaFornitoriDDTRighe,
             TableDDTFatturaFornitore, TableGriglie, TableCercaPrimaNota, TableCercaFattureScadenze,
             TableAssistenzaStatoServizio})
        filtra(ds, QString());
}
