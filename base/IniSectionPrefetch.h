#pragma once
// Sections of a profile (.ini) file read ahead on a worker thread for a reader that comes later
// on the window thread: the XP edition's frame fills the language table as the last step of its
// creation, right after the message pipe's thread starts, and the window thread's reads of the
// language file were slowest just then. A section read ahead is given once, to the first reader
// that asks for it (IniSectionReader), and only while the file's stamp is the one it was read
// at and older than the settle time (kIniStampSettleTime); otherwise that reader reads the file.
#include <string>
#include <vector>

// Reads the sections of `path` now, on the calling thread, and keeps their lines with the
// file's stamp (a missing file keeps nothing).
void PrefetchIniSections(const char* path, const std::vector<std::string>& sections);

// The lines kept for `section` of `path` (names compared without case), taken out, when the
// file is still as they were read; false otherwise.
bool TakePrefetchedIniSection(const char* path, const char* section, std::vector<std::string>* lines);

// For tests only: the program never drops a read ahead, its one reader takes what was kept.
// Forgets every kept section; base's IniSectionPrefetch tests use it to show that a reader after
// a drop gets the file as it is now, not the lines read before.
void DropPrefetchedIniSections();
