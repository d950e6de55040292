/*
 * Gives the GDI wrappers their handle bookkeeping and the calls that need extra steps. New handles
 * enter a wrapper through Attach and leave through Detach or DeleteObject, which keep the
 * process-wide count in step. FromHandle takes another path: it finds or makes a wrapper in a
 * per-thread map, outside the count, and KvaDeleteTempGdiObjects empties that map without deleting
 * the handles.
 */
#include "Gdi.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>

#include "CDC.h"
#include "CWinApp.h"
#include "DeviceCaps.h"
#include "ThreadState.h"

namespace {

std::atomic<long> g_liveGdiObjects{0};

// Temporary wrappers per thread, by handle and wrapper kind.
std::map<std::pair<HGDIOBJ, KvaGdiWrapperMaker>, std::unique_ptr<CGdiObject>>& TempObjects()
{
    return KvaThisThreadState().tempGdiObjects;
}

template <typename T>
CGdiObject* Make()
{
    return new T;
}

template <typename T>
T* TempWrapper(HGDIOBJ handle)
{
    if (!handle) return nullptr;
    // The maker's address stands for the type in the key, so one handle viewed as CPen and as
    // CGdiObject gets two wrappers, and the cast below matches the type that was built.
    auto key = std::make_pair(handle, &Make<T>);
    auto& temps = TempObjects();
    auto it = temps.find(key);
    if (it == temps.end()) {
        std::unique_ptr<CGdiObject> wrapper(Make<T>());
        // Set directly, not through Attach, so m_counted stays false and the live count is
        // untouched.
        wrapper->m_hObject = handle;
        it = temps.emplace(key, std::move(wrapper)).first;
    }
    return static_cast<T*>(it->second.get());
}

} // namespace

void KvaDeleteTempGdiObjects()
{
    auto& temps = TempObjects();
    for (auto& entry : temps) entry.second->Detach(); // temporaries own nothing
    temps.clear();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return TempWrapper<CGdiObject>(handle); }
CPen* CPen::FromHandle(HPEN pen) { return TempWrapper<CPen>(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return TempWrapper<CBrush>(brush); }
CFont* CFont::FromHandle(HFONT font) { return TempWrapper<CFont>(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return TempWrapper<CBitmap>(bitmap); }
CRgn* CRgn::FromHandle(HRGN region) { return TempWrapper<CRgn>(region); }

long KvaLiveGdiObjects() { return g_liveGdiObjects.load(); }

// A null handle, as from a failed Create call, returns FALSE and leaves the object already held in
// place.
BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    if (!handle) return FALSE;
    DeleteObject();
    m_hObject = handle;
    m_counted = true;
    ++g_liveGdiObjects;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    if (m_counted) --g_liveGdiObjects;
    m_counted = false;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detach runs first, so the wrapper is empty and the count lowered whatever the system call
    // returns.
    BOOL ok = ::DeleteObject(Detach());
    return ok;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}

// A pointSize of 90 at 96 DPI gives 90 * 96 / 720 = 12, so lfHeight is -12; 720 is 72 points per
// inch times ten.
BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc)
{
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(logFont.lfFaceName, faceName ? faceName : "", LF_FACESIZE);
    HDC hdc = dc ? dc->GetSafeHdc() : ::GetDC(nullptr);
    // Tenths of a point to logical units (negative: character height, not cell height).
    logFont.lfHeight = -::MulDiv(pointSize, KvaGetDeviceCaps(hdc, LOGPIXELSY), 720);
    if (!dc) ::ReleaseDC(nullptr, hdc);
    return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEA(id)); }

BOOL CBitmap::LoadBitmap(LPCSTR name) { return Attach(KvaLoadResourceBitmap(AfxGetResourceHandle(), name)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc ? Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height)) : FALSE;
}

// This is the size stored by SetBitmapDimensionEx, not the pixel size, which GetBitmap gives; it
// is 0 by 0 if none was set.
CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return CSize(size);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}
