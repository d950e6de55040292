#pragma once
// The skin main window's eight backgrounds, loaded ahead. They are the largest pictures of the
// start (some 50 ms here, converted one after another while the window waits for them), and the
// start-up makes the hidden frame, its views and the adapter's start before that window: a
// worker thread loads them meanwhile, and the window takes them when it loads its pictures.
// A background the worker did not make (no worker, the skin library missing, a picture not
// there) the window loads itself, as it would without the worker.
#include <windows.h>

#include <cstddef>

#include "classlib/CString.h"

// The backgrounds, in the order of the main window's table of them.
constexpr std::size_t kMainWindowBackgroundCount = 8;
extern const UINT kMainWindowBackgroundIds[kMainWindowBackgroundCount];

// Starts the worker on the skin library in `folder` (as LoadSkinLibraryFrom takes it). Nothing
// happens while an earlier start is still held (until DropSkinBackgroundPrefetch).
void StartSkinBackgroundPrefetch(const CString& folder);

// The background `id` the worker made, now the caller's to delete; null when there is none
// (then the caller loads it). Waits for the worker first, at most kSkinPrefetchWaitMs of program
// time; a worker still busy then is left to free what it makes, and null is the answer.
constexpr DWORD kSkinPrefetchWaitMs = 10000;
HBITMAP TakePrefetchedSkinBackground(UINT id);
// For tests: what TakePrefetchedSkinBackground would give, left in place.
HBITMAP PeekPrefetchedSkinBackgroundForTests(UINT id);
// For tests, without waiting: no load is held, or its worker has ended. A test that runs program
// time fast waits for this in real time before it needs the backgrounds loaded ahead.
bool SkinBackgroundPrefetchSettledForTests();

// Lets go of the backgrounds nobody took and of the worker's hold on the skin library (when the
// program ends). A worker still busy frees what it makes itself.
void DropSkinBackgroundPrefetch();
