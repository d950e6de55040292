// The main edition's test programs start with the language table that the program has once its
// start-up has loaded it (CZxWLanApp::ReadStartupSwitches): the texts of their own folder, where
// the build puts the shipped language files. A test that wants other texts loads them itself.
// The XP edition's test programs start with the table empty, as each of its fixtures expects.
#include <gtest/gtest.h>

#include "skinkit/LanguageTable.h"

namespace {

class LanguageTableLoadedFirst : public ::testing::Environment {
public:
    void SetUp() override { g_LangTable.Load(); }
};

// Registered while the program's globals are built; gtest runs SetUp before the first test,
// when every global (the table too) has been built.
::testing::Environment* const g_loadFirst = ::testing::AddGlobalTestEnvironment(new LanguageTableLoadedFirst);

} // namespace
