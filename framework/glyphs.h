#pragma once
// Small pictures for the buttons, drawn with GDI at the screen's resolution.
#include <windows.h>

#include "framework/win_handles.h"

namespace framework {

enum class TGlyph { None, Show, Print, Folder, Archive, CheckToggle };

// An icon of size x size pixels with a transparent background; empty for None.
UniqueIcon CreateGlyphIcon(TGlyph glyph, int size);

}  // namespace framework
