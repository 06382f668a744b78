#pragma once
#include <QString>

#include <optional>

namespace bv {

// This computer's name as the per-workstation rows carry it: a NetBIOS-like name (the host name
// before its first dot, upper-cased, at most 15 characters), "SenzaNome" when empty.
QString normalizeComputerName(const QString& host);
QString computerName();
// Stands for the host name lookup in tests; std::nullopt restores the real one.
void setComputerNameForTesting(std::optional<QString> host);

}  // namespace bv
