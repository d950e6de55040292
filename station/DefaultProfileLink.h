#pragma once
#include <windows.h>

// Requests to the link thread. Stand-in: the link thread and its default-profile logic come
// with the link engine; until then a request to link the default profile is only traced.

// Asks a running link thread to end at its next check.
extern BYTE StopLinkRequest;

// Links what the current mode calls for (the soft-AP profile, the default profile or any
// open network).
void UILinkDefaultProfile();
