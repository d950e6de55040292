#include "DefaultProfileLink.h"

#include "base/TraceLog.h"

BYTE StopLinkRequest = 0;

void UILinkDefaultProfile()
{
    DbgLogText("============UILinkDefaultProfile===========");
}
