// SPDX-License-Identifier: MIT
// FreeType and fontconfig, loaded with dlopen the first time text needs
// them: the glyph atlas draws the program's own text without either, so a
// normal start maps neither library (nor libpng, zlib, brotli and expat
// behind them). Each table is null when its library cannot be loaded; then
// text falls back as it would with no font file.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace toolkit {

struct FreeTypeCalls {
  decltype(&FT_Init_FreeType) InitFreeType;
  decltype(&FT_Done_FreeType) DoneFreeType;
  decltype(&FT_New_Memory_Face) NewMemoryFace;
  decltype(&FT_Done_Face) DoneFace;
  decltype(&FT_Set_Char_Size) SetCharSize;
  decltype(&FT_Get_Char_Index) GetCharIndex;
  decltype(&FT_Load_Glyph) LoadGlyph;
  decltype(&FT_Render_Glyph) RenderGlyph;
  decltype(&FT_MulFix) MulFix;
};

struct FontconfigCalls {
  decltype(&FcInit) Init;
  decltype(&FcPatternCreate) PatternCreate;
  decltype(&FcPatternDestroy) PatternDestroy;
  decltype(&FcPatternAddString) PatternAddString;
  decltype(&FcPatternAddInteger) PatternAddInteger;
  decltype(&FcPatternAddBool) PatternAddBool;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternGetInteger) PatternGetInteger;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcFontMatch) FontMatch;
};

// Loaded once, kept for the life of the process; null when missing.
const FreeTypeCalls* FreeType();
const FontconfigCalls* Fontconfig();

}  // namespace toolkit
