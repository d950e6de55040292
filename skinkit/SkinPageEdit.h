#pragma once
#include <type_traits>

#include "base/Edition.h"
#include "skinkit/DpiEdit.h"
#include "skinkit/TransparentEdit.h"

// The edit field of the skin's settings and security pages. The XP edition replays stored
// layouts on high-DPI screens and gives these fields its small fixed font, which it finds by
// their class; the main edition keeps the skin's own edit with its language font.
using CSkinPageEdit = std::conditional_t<kXpEdition, CDpiEdit, CTransparentEdit>;
