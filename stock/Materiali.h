#pragma once
#include <QStringList>
#include <QVariant>

namespace bv { class Connection; }

// The articles whose bill of materials names the material, by name (withdrawn ones too): a
// material they use cannot be deleted, or their rows would point at nothing.
QStringList ArticoliConMateriale(bv::Connection& c, const QVariant& materialeId);
