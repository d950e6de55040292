#pragma once

// Puts the shared state of Globals.h, ViewGlobals.h and WorkerGlobals.h back to the values
// the program starts with, and closes the worker idle events again (non-signalled, as after
// static initialisation). Paths, product texts and the INI and registry names are kept. For
// programs that build and tear down frames and views several times in one process: the test
// programs.
void ResetSharedStateToStart();
