/*
 * Opens a new database file inside the folder m_dir has made.
 */
#include "TempDb.h"

TempDb::TempDb()
{
    m_path = m_dir.filePath(QStringLiteral("archivio.mdb"));
    m_conn.open(m_path, bv::Connection::OpenMode::Create);
}
