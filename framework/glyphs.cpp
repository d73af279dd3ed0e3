/*
 * Draws small built-in pictures as icons of any size. CreateGlyphIcon fills a 32-bit top-down DIB
 * section with a key colour and lets Draw paint the chosen glyph on a 16-unit grid through Canvas.
 * It then rewrites every pixel: key pixels become fully transparent and are set in a monochrome
 * AND mask, and the rest become opaque, or grey for the greyed look. Finally the colour bitmap and
 * the mask are combined into one icon.
 */
#include "framework/glyphs.h"

#include <cstdint>
#include <vector>

namespace framework {
namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);  // background, made transparent afterwards

// Drawing in a 16 x 16 grid scaled to the icon's size.
class Canvas {
public:
    Canvas(HDC dc, int size) : dc_(dc), size_(size) {}
    // Converts grid units to pixels, rounded by MulDiv: at size 24, 5 units become MulDiv(5, 24,
    // 16) = 8 pixels.
    int S(int units) const { return MulDiv(units, size_, 16); }
    void Rect(int l, int t, int r, int b, COLORREF fill, COLORREF line) {
        UniqueBrush brush(CreateSolidBrush(fill));
        UniquePen pen(CreatePen(PS_SOLID, Width(), line));
        // The selections are declared after the brush and pen, so they are destroyed before the
        // objects they selected.
        ScopedSelectObject b1(dc_, brush.Get()), p1(dc_, pen.Get());
        Rectangle(dc_, S(l), S(t), S(r), S(b));
    }
    void Ellipse(int l, int t, int r, int b, COLORREF fill, COLORREF line, int width) {
        UniqueBrush brush(CreateSolidBrush(fill));
        // A scaled width of 0 falls back to a one-pixel pen; for example, 1 unit at size 6 gives
        // MulDiv(1, 6, 16) = 0.
        UniquePen pen(CreatePen(PS_SOLID, S(width) > 0 ? S(width) : 1, line));
        ScopedSelectObject b1(dc_, brush.Get()), p1(dc_, pen.Get());
        ::Ellipse(dc_, S(l), S(t), S(r), S(b));
    }
    void Line(std::initializer_list<POINT> points, COLORREF color, int width) {
        UniquePen pen(CreatePen(PS_SOLID, S(width) > 0 ? S(width) : 1, color));
        ScopedSelectObject p1(dc_, pen.Get());
        std::vector<POINT> scaled;
        for (POINT p : points) scaled.push_back(POINT{S(p.x), S(p.y)});
        Polyline(dc_, scaled.data(), static_cast<int>(scaled.size()));
    }
    void Polygon(std::initializer_list<POINT> points, COLORREF fill, COLORREF line) {
        UniqueBrush brush(CreateSolidBrush(fill));
        UniquePen pen(CreatePen(PS_SOLID, Width(), line));
        ScopedSelectObject b1(dc_, brush.Get()), p1(dc_, pen.Get());
        std::vector<POINT> scaled;
        for (POINT p : points) scaled.push_back(POINT{S(p.x), S(p.y)});
        ::Polygon(dc_, scaled.data(), static_cast<int>(scaled.size()));
    }
private:
    // The outline width of rectangles and polygons is 2 pixels from size 32 up and 1 pixel below
    // that; it is not scaled.
    int Width() const { return size_ >= 32 ? 2 : 1; }
    HDC dc_;
    int size_;
};

// Each glyph is a series of shapes drawn in order, so later shapes cover earlier ones.
void Draw(Canvas& c, TGlyph glyph) {
    const COLORREF dark = RGB(48, 48, 64);
    switch (glyph) {
        case TGlyph::Show:  // a magnifying glass over a page
            c.Rect(2, 1, 11, 14, RGB(255, 255, 255), RGB(96, 96, 96));
            c.Ellipse(5, 4, 13, 12, RGB(200, 225, 255), RGB(20, 60, 140), 1);
            c.Line({{11, 11}, {15, 15}}, RGB(20, 60, 140), 2);
            break;
        case TGlyph::Print:  // a printer with a sheet
            c.Rect(4, 1, 12, 7, RGB(255, 255, 255), RGB(96, 96, 96));
            c.Rect(1, 6, 15, 12, RGB(190, 190, 200), dark);
            c.Rect(4, 10, 12, 15, RGB(255, 255, 255), RGB(96, 96, 96));
            c.Rect(12, 7, 14, 9, RGB(60, 170, 60), RGB(60, 170, 60));
            break;
        case TGlyph::Folder:  // an open folder
            c.Polygon({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}, RGB(230, 190, 80), RGB(150, 110, 30));
            c.Polygon({{3, 7}, {15, 7}, {13, 13}, {1, 13}}, RGB(250, 220, 120), RGB(150, 110, 30));
            break;
        case TGlyph::Archive:  // a box with its lid
            c.Rect(2, 6, 14, 14, RGB(205, 160, 100), RGB(120, 80, 40));
            c.Rect(1, 3, 15, 6, RGB(180, 130, 70), RGB(120, 80, 40));
            c.Rect(6, 8, 10, 10, RGB(245, 235, 210), RGB(120, 80, 40));
            break;
        case TGlyph::CheckToggle:  // a checked and an empty box
            c.Rect(1, 1, 9, 9, RGB(255, 255, 255), dark);
            c.Line({{2, 5}, {4, 7}, {8, 2}}, RGB(0, 128, 0), 2);
            c.Rect(7, 7, 15, 15, RGB(255, 255, 255), dark);
            break;
        case TGlyph::None:
            break;
    }
}

}  // namespace

UniqueIcon CreateGlyphIcon(TGlyph glyph, int size, TGlyphLook look) {
    // TGlyph::None or a size of zero or less gives an empty icon.
    if (glyph == TGlyph::None || size <= 0) return UniqueIcon();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    // A negative height makes the DIB top-down, so row y starts at pixel y * size.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    UniqueBitmap color(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Any GDI failure here gives an empty icon.
    if (!dc || !color || !bits) return UniqueIcon();
    {
        ScopedSelectObject select(dc.Get(), color.Get());
        UniqueBrush key(CreateSolidBrush(kKey));
        RECT all{0, 0, size, size};
        FillRect(dc.Get(), &all, key.Get());
        Canvas canvas(dc.Get(), size);
        Draw(canvas, glyph);
        // GdiFlush makes sure the drawing has reached the bits before they are read directly.
        GdiFlush();
    }
    // GDI leaves alpha at 0: the key colour becomes transparent, everything else opaque.
    // The AND mask says the same (1 = transparent), for the places that draw an icon
    // from its mask, such as the system's own disabled look of a button picture.
    const size_t maskStride = static_cast<size_t>((size + 15) / 16 * 2);
    std::vector<uint8_t> maskBits(maskStride * static_cast<size_t>(size), 0);
    auto* pixel = static_cast<uint32_t*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint32_t& p = pixel[y * size + x];
            const uint32_t rgb = p & 0x00FFFFFF;
            // The key's red and blue are both 255, so this test matches it whichever way the DIB
            // orders those two channels.
            if (rgb == 0x00FF00FF) {
                p = 0;
                // Bits run from the high bit down: x = 9 sets 0x40 in byte 1 of its row.
                maskBits[static_cast<size_t>(y) * maskStride + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
                continue;
            }
            if (look == TGlyphLook::Greyed) {
                // Light grey of the pixel's brightness, as disabled pictures look.
                const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
                // The grey is 128 plus half the weighted brightness, so it stays between 128
                // (black) and 255 (white); pure red gives 128 + 76 / 2 = 166.
                const uint32_t grey = 128 + (r * 30 + g * 59 + b * 11) / 100 / 2;
                p = 0xFF000000 | (grey << 16) | (grey << 8) | grey;
            } else {
                p = rgb | 0xFF000000;
            }
        }
    }
    UniqueBitmap mask(CreateBitmap(size, size, 1, 1, maskBits.data()));
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = color.Get();
    icon.hbmMask = mask.Get();
    // CreateIconIndirect copies the bitmaps, so color and mask can be freed when this function
    // returns.
    return UniqueIcon(CreateIconIndirect(&icon));
}

}  // namespace framework
