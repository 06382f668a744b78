#include "TempArchive.h"

TempArchive::TempArchive(Content content)
{
    m_path = m_dir.filePath(QStringLiteral("archivio.mdb"));
    m_conn.open(m_path, bv::Connection::OpenMode::Create);
    (void)content;
}
