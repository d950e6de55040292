#pragma once
// Which program this code is compiled into. CMake builds every program folder twice: for the
// main edition (KVA4410.exe) and, with KVA_XP_EDITION=1, for the XP edition (KVA-4410.exe).
// A difference of a value or a line is an edition constant or `if constexpr (kXpEdition)` in
// the shared body; a function the XP edition has of its own lives in xp/ under the same name.
#if defined(KVA_XP_EDITION) && KVA_XP_EDITION
constexpr bool kXpEdition = true;
#else
constexpr bool kXpEdition = false;
#endif
