#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace bv { class Connection; }

// The archive's tables and their versions. tables.sql always holds the whole current schema
// (a new archive is built from it); an archive made by an older build is brought up to date by
// the additive steps upgrade-NNN.sql, step N taking version N-1 to N. A schema change therefore
// goes into tables.sql and into a new step file, with currentVersion raised to that step.
namespace schema {

constexpr int currentVersion = 28;

// One additive step: the script that brings version `version - 1` to `version`.
struct Step {
    int version;
    QString sql;
};

// Creates every table and index of the current version in an empty archive, in one transaction,
// and records the version.
void create(bv::Connection& c);

// Version recorded in the archive (0 when none: an archive with no version table).
int version(bv::Connection& c);

// Applies the missing additive steps (ALTER TABLE ADD COLUMN, CREATE TABLE/INDEX IF NOT EXISTS)
// in one transaction; keeps every row. An empty file gets the whole schema; tables without a version are another
// program's and are refused.
void upgrade(bv::Connection& c);

// Makes the named indexes of the current schema that the archive lacks (an outside tool dropped
// them), as tables.sql writes them, in one transaction; those it has are left alone, with no write.
// For what names an index in its statements (`indexed by`), which fail without it.
void assicuraIndici(bv::Connection& c, const QStringList& nomi);

// The same with the steps given (tests). Steps at or below the archive's version are skipped;
// the others must follow one another from it. On any failure nothing is changed.
void upgrade(bv::Connection& c, std::vector<Step> steps);

}  // namespace schema
