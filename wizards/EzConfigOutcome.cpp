/*
 * Decides on each one-second tick whether the exchange is over, and turns its status code into a
 * line of text.
 */
#include "EzConfigOutcome.h"

#include <cstring>

const char kEzPushButtonSsid[] = "ZINTRAX_EASY_CONFIG";

bool EzProgressTick(EzTickCounters& counters, bool haveResult, const char* currentSsid, bool* timedOut)
{
    bool done = false;
    if (haveResult && std::strcmp(currentSsid ? currentSsid : "", kEzPushButtonSsid) != 0) {
        // Compared before counting: the first tick with a result sees 0, the 21st sees 20 and
        // ends. The count is kept if the adapter returns to the push-button network.
        done = counters.afterTicks >= kEzTicksAfterResult;
        ++counters.afterTicks;
    }
    bool limit = false;
    if (!done) {
        // Evaluated only when the result has not ended the page, so the result wins on a shared
        // tick. The 302nd call sees 301 > 300.
        limit = counters.ticks > kEzTickLimit;
        done = limit;
        ++counters.ticks;
    }
    if (timedOut) *timedOut = limit;
    return done;
}

CString EzStatusText(int status)
{
    static const char* const texts[] = {
        "Successful. Please wait a moment to connect to AP.\n",
        "AutoConfig button of AP is not pressed.\n",
        "No digest.\n",
        "The AP has already been configured in Question-Answer method.\n",
        "The AP has not yet been configured in Question-Answer method.\n",
        "The questions and answers are not matched to those of AP.\n",
        nullptr,
        "Invalid element length.\n",
        "Invalid element value.\n",
        "No mandatory element.\n",
        "AP does not support the request.\n",
        "Time out.\n",
    };
    // Code 6 has a null entry and is treated like a code out of range, giving "Unknown error: 0x6
    // (6)."
    if (status >= 0 && status < static_cast<int>(sizeof texts / sizeof texts[0]) && texts[status]) return texts[status];
    CString text;
    text.Format("Unknown error: 0x%X (%d).\n", static_cast<unsigned>(status), status);
    return text;
}
