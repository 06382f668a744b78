#pragma once

namespace bv { class Connection; }

namespace referenceData {

// Fills the reference tables and inserts the one opzioni and ditta row of a new archive, in one
// transaction (prepared statements, one per table). Throws bv::DbError; the archive is then unchanged.
void fill(bv::Connection& c);

}  // namespace referenceData
