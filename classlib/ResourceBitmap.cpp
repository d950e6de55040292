#include "ResourceBitmap.h"

#include <cstdlib>

namespace {

const int kScreenBitsPerPixel = 32;

// The header of a picture this loader converts itself, or null for one it leaves to LoadBitmap.
const BITMAPINFO* PlainPicture(HMODULE module, LPCSTR name, const BYTE** bits)
{
    HRSRC found = ::FindResourceA(module, name, RT_BITMAP);
    if (!found) return nullptr;
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (!data || size < sizeof(BITMAPINFOHEADER)) return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(data);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size) return nullptr;
    const WORD depth = header.biBitCount;
    if (header.biPlanes != 1 || header.biCompression != BI_RGB ||
        (depth != 4 && depth != 8 && depth != 24 && depth != 32))
        return nullptr;
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biWidth > 0x7FFF || std::abs(header.biHeight) > 0x7FFF)
        return nullptr;
    // A palette for up to 8 bits a pixel (whole unless the header says how many colours it
    // uses); deeper pictures may carry a colour table too, which the pixels follow.
    const DWORD paletteLimit = depth <= 8 ? 1u << depth : 0;
    const DWORD colours = depth <= 8 && !header.biClrUsed ? paletteLimit : header.biClrUsed;
    if ((depth <= 8 && colours > paletteLimit) || colours > 256) return nullptr;
    const DWORD offset = header.biSize + colours * sizeof(RGBQUAD);
    const unsigned long long stride = ((static_cast<unsigned long long>(header.biWidth) * depth + 31) / 32) * 4;
    const unsigned long long rows = static_cast<unsigned long long>(std::abs(header.biHeight));
    if (offset > size || stride * rows > size - offset) return nullptr; // cut short: LoadBitmap decides
    *bits = data + offset;
    return info;
}

} // namespace

BITMAPINFO KvaTopDown32BitInfo(LONG width, LONG height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kScreenBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP KvaLoadResourceBitmap(HMODULE module, LPCSTR name)
{
    const BYTE* bits = nullptr;
    const BITMAPINFO* info = PlainPicture(module, name, &bits);
    if (!info) return ::LoadBitmapA(module, name);
    const int rows = std::abs(info->bmiHeader.biHeight);
    HBITMAP bitmap = ::CreateBitmap(info->bmiHeader.biWidth, rows, 1, kScreenBitsPerPixel, nullptr);
    if (!bitmap) return nullptr;
    // Colours given as RGB values need no device context.
    if (::SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(rows), bits, info, DIB_RGB_COLORS) != rows) {
        ::DeleteObject(bitmap);
        return ::LoadBitmapA(module, name);
    }
    return bitmap;
}

bool KvaIsPlainBitmapResource(HMODULE module, LPCSTR name)
{
    const BYTE* bits = nullptr;
    return PlainPicture(module, name, &bits) != nullptr;
}

HBITMAP KvaLoadResourceBitmapSection(HMODULE module, LPCSTR name)
{
    const BYTE* bits = nullptr;
    const BITMAPINFO* info = PlainPicture(module, name, &bits);
    if (!info || info->bmiHeader.biBitCount != 24) return nullptr;
    const LONG width = info->bmiHeader.biWidth;
    const LONG height = info->bmiHeader.biHeight;
    const int rows = std::abs(height);
    const BITMAPINFO section = KvaTopDown32BitInfo(width, rows); // the first row in memory is the top one
    void* memory = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &section, DIB_RGB_COLORS, &memory, nullptr, 0);
    if (!bitmap || !memory) {
        if (bitmap) ::DeleteObject(bitmap);
        return nullptr;
    }
    const size_t stride = ((static_cast<size_t>(width) * 24 + 31) / 32) * 4;
    auto* pixels = static_cast<DWORD*>(memory);
    for (int y = 0; y < rows; ++y) {
        // A positive height stores the bottom row first. Blue, green, red become 0x00RRGGBB.
        const BYTE* in = bits + stride * static_cast<size_t>(height > 0 ? rows - 1 - y : y);
        DWORD* out = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (LONG x = 0; x < width; ++x, in += 3)
            out[x] = in[0] | (static_cast<DWORD>(in[1]) << 8) | (static_cast<DWORD>(in[2]) << 16);
    }
    return bitmap;
}
