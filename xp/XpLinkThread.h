#pragma once
// The XP edition's link thread; its starter and the shared controls are declared in
// station/LinkThread.h.

// Link threads alive now: more than one only while a thread that a newer request replaced
// finishes the link it had begun.
int LiveLinkThreadCount();
