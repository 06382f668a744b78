#pragma once

namespace bv {

// Set on a memo while it shows the record's text, which is no edit of the user's.
inline constexpr const char* kMemoLoading = "bvMemoLoading";

}  // namespace bv
