/*
 * Wraps TrackMouseEvent in a zeroed leave-only request, its hover time unused.
 */
#include "MouseTracking.h"

BOOL KvaTrackMouseLeave(HWND window)
{
    TRACKMOUSEEVENT request = {};
    request.cbSize = sizeof request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    return ::TrackMouseEvent(&request);
}
