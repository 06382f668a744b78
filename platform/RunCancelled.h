#pragma once

namespace bv {

// "Annulla" stopped a run at one of its steps, or a wait on a line: what was done before it stays done.
struct RunCancelled {};

}  // namespace bv
