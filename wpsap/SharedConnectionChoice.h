#pragma once
#include <string>

#include "sim/include/ZxlICS.h"

// Which of the computer's connections the soft AP shares when the page fills its list of
// public connections: the rules in order, each only while nothing is chosen yet.

struct SharedConnectionFacts {
    const IcsConnectionEntry* entries = nullptr;
    int count = 0;
    std::string currentPublic; // the shared connection now, else the library's default
    bool autoSelect = false; // "AUTO select shared network" skips the current-public rule
    std::string fastest; // the fastest adapter's connection name; empty when none answered
    std::string ownConnection; // the connection name of the utility's own adapter
};

struct SharedConnectionChoice {
    int index = -1; // the chosen entry; -1: none
    std::string name; // the name kept as the shared connection; empty with no choice
};

// 1. Unless automatic: the first connected entry whose name contains the current public name.
// 2. The fastest adapter's, then 3. the own adapter's connection: the first entry whose name
//    contains it, when it is connected and real (attributes non-zero); else that rule ends.
// 4. The last of the leading run of connected, real entries.
// Rules 1-3 keep the searched name, rule 4 the entry's own.
SharedConnectionChoice ChooseSharedConnection(const SharedConnectionFacts& facts);
