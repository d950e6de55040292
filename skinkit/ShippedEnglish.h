#pragma once
// The English language file as it ships (Languages\Lang0409.ini), built into the program: the
// texts a language file lacks when the English file in the program folder lacks them too (a
// file cut short, emptied or missing), so that every window always reads.

#include "base/IniSectionReader.h"

// A reader over the built-in copy, with the answers the profile functions give for the file.
IniSectionReader ShippedEnglishReader();
