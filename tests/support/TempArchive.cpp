#include "TempArchive.h"

#include "core/Archive.h"

TempArchive::TempArchive(Content content)
{
    m_path = m_dir.filePath(QStringLiteral("archivio.mdb"));
    m_conn.open(m_path, bv::Connection::OpenMode::Create);
    if (content == Content::Empty) return;
    archive::createNew(m_conn);
    if (content == Content::Shipped) return;
    // Tests write the rates, terms and usage states they reason about, under keys of their choosing.
    m_conn.execScript(QStringLiteral("delete from Iva; delete from ModPagamento; delete from StatoUso;"
                                     " delete from sqlite_sequence where name in ('Iva', 'ModPagamento', 'StatoUso');"));
}
