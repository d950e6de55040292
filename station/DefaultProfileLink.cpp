#include "DefaultProfileLink.h"

#include "TraceLog.h"

BYTE StopLinkRequest = 0;

void UILinkDefaultProfile()
{
    DbgLogText("============UILinkDefaultProfile===========");
}
