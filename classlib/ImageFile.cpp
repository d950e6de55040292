/*
 * Loads a picture through GDI+ and keeps it only if it decoded, so a null m_bitmap is the one sign
 * of failure that the other methods test. The object must be destroyed before GDI+ is shut down.
 */
#include "ImageFile.h"

#include <gdiplus.h>

#include <memory>
#include <string>

CImageFile::CImageFile(const char* path)
{
    if (!path || !path[0]) return;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (length <= 0) return;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], length);
    Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromFile(wide.c_str());
    // FromFile can return an object that carries only an error status, so a non-null pointer does
    // not yet mean a loaded picture.
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok && bitmap->GetWidth() > 0)
        m_bitmap = bitmap;
    else
        delete bitmap;
}

CImageFile::~CImageFile() { delete m_bitmap; }

int CImageFile::Width() const { return m_bitmap ? static_cast<int>(m_bitmap->GetWidth()) : 0; }

int CImageFile::Height() const { return m_bitmap ? static_cast<int>(m_bitmap->GetHeight()) : 0; }

bool CImageFile::DrawRgb24(HDC dc, int x, int y, int width, int height) const
{
    if (!m_bitmap || !dc) return false;
    std::unique_ptr<Gdiplus::Bitmap> copy(m_bitmap->Clone(0, 0, Width(), Height(), PixelFormat24bppRGB));
    if (!copy || copy->GetLastStatus() != Gdiplus::Ok) return false;
    Gdiplus::Graphics graphics(dc);
    return graphics.DrawImage(copy.get(), x, y, width, height) == Gdiplus::Ok;
}
