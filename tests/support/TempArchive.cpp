#include "TempArchive.h"

#include "core/Archive.h"

TempArchive::TempArchive(Content content)
{
    m_path = m_dir.filePath(QStringLiteral("archivio.mdb"));
    m_conn.open(m_path, bv::Connection::OpenMode::Create);
    if (content == Content::FullSchema) archive::createNew(m_conn);
}
