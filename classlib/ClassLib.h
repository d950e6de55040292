#pragma once
// Everything of the class library in one include, for the program's code.
#include <windows.h>

#include <commctrl.h>

#include "AfxInit.h"
#include "CDC.h"
#include "CDataExchange.h"
#include "CDialog.h"
#include "CHandle.h"
#include "CRegKey.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWinThread.h"
#include "CWnd.h"
#include "Clock.h"
#include "CommonControls.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "Gdi.h"
#include "Geometry.h"
#include "MessageBox.h"
#include "MessageMap.h"
#include "Sync.h"
