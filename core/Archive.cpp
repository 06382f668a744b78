#include "Archive.h"

#include "ReferenceData.h"
#include "Schema.h"
#include "platform/Connection.h"

namespace archive {

void createNew(bv::Connection& c)
{
    schema::create(c);
    referenceData::fill(c);
}

void openExisting(bv::Connection& c, const QString& path)
{
    c.open(path);
    const int v = schema::version(c);
    if (v == 0) createNew(c);  // an empty file: a new archive with its reference rows
    else if (v < schema::currentVersion) schema::upgrade(c);
}

}  // namespace archive
