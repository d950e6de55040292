#include "CcxCallbackSlot.h"

#include <atomic>

namespace {

// Constant-initialised, so a filler that runs during static initialisation finds it ready.
std::atomic<const CcxCallbackTable*> s_table{nullptr};

} // namespace

const CcxCallbackTable* SetCcxCallbackTableSlot(const CcxCallbackTable* table) { return s_table.exchange(table); }

const CcxCallbackTable* CcxCallbackTableSlot() { return s_table.load(); }
