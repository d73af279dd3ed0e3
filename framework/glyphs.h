#pragma once
// Small pictures for the buttons, drawn with GDI at the screen's resolution.
#include <windows.h>

#include "framework/win_handles.h"

namespace framework {

enum class TGlyph { None, Show, Print, Folder, Archive, CheckToggle };
// Greyed: every pixel of the picture in a light grey of its brightness (disabled).
enum class TGlyphLook { Normal, Greyed };

// An icon of size x size pixels with a transparent background; empty for None.
UniqueIcon CreateGlyphIcon(TGlyph glyph, int size, TGlyphLook look = TGlyphLook::Normal);

}  // namespace framework
