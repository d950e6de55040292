#pragma once
#include <windows.h>

namespace Gdiplus {
class Bitmap;
}

// A picture file (icon, bitmap, PNG, ...) read and drawn through GDI+. The program starts
// GDI+ itself (GdiplusStartup); without it nothing loads. Drawing goes through a 24-bit RGB
// copy of the whole picture, so transparent parts come out in the copy's background.
class CImageFile {
public:
    explicit CImageFile(const char* path);
    ~CImageFile();
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;

    bool IsLoaded() const { return m_bitmap != nullptr; }
    int Width() const;
    int Height() const;

    // Draws the copy into (x, y) with the given size on `dc`; false when nothing was drawn.
    bool DrawRgb24(HDC dc, int x, int y, int width, int height) const;

private:
    Gdiplus::Bitmap* m_bitmap = nullptr;
};
