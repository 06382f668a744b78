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
    if (schema::version(c) < schema::currentVersion) schema::upgrade(c);
}

}  // namespace archive
