// SPDX-License-Identifier: MIT
// Loading FreeType and fontconfig by their sonames, every call looked up at
// once, so a library that lacks one is treated as missing rather than
// failing later in the middle of a drawing.
#include "toolkit/drawing/font_libraries.h"

#include <dlfcn.h>

namespace toolkit {

namespace {

// Fills each pointer from the library; false when any is missing.
template <typename Pointer>
bool Bind(void* library, const char* name, Pointer& pointer) {
  pointer = reinterpret_cast<Pointer>(dlsym(library, name));
  return pointer != nullptr;
}

void* OpenLibrary(const char* soname) {
  return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

const FreeTypeCalls* FreeType() {
  static const FreeTypeCalls* const loaded = []() -> const FreeTypeCalls* {
    void* library = OpenLibrary("libfreetype.so.6");
    if (library == nullptr) return nullptr;
    static FreeTypeCalls calls{};
    const bool complete =
        Bind(library, "FT_Init_FreeType", calls.InitFreeType) && Bind(library, "FT_Done_FreeType", calls.DoneFreeType) &&
        Bind(library, "FT_New_Memory_Face", calls.NewMemoryFace) && Bind(library, "FT_Done_Face", calls.DoneFace) &&
        Bind(library, "FT_Set_Char_Size", calls.SetCharSize) && Bind(library, "FT_Get_Char_Index", calls.GetCharIndex) &&
        Bind(library, "FT_Load_Glyph", calls.LoadGlyph) && Bind(library, "FT_Render_Glyph", calls.RenderGlyph) &&
        Bind(library, "FT_MulFix", calls.MulFix);
    return complete ? &calls : nullptr;
  }();
  return loaded;
}

const FontconfigCalls* Fontconfig() {
  static const FontconfigCalls* const loaded = []() -> const FontconfigCalls* {
    void* library = OpenLibrary("libfontconfig.so.1");
    if (library == nullptr) return nullptr;
    static FontconfigCalls calls{};
    const bool complete =
        Bind(library, "FcInit", calls.Init) && Bind(library, "FcPatternCreate", calls.PatternCreate) &&
        Bind(library, "FcPatternDestroy", calls.PatternDestroy) &&
        Bind(library, "FcPatternAddString", calls.PatternAddString) &&
        Bind(library, "FcPatternAddInteger", calls.PatternAddInteger) &&
        Bind(library, "FcPatternAddBool", calls.PatternAddBool) &&
        Bind(library, "FcPatternGetString", calls.PatternGetString) &&
        Bind(library, "FcPatternGetInteger", calls.PatternGetInteger) &&
        Bind(library, "FcConfigSubstitute", calls.ConfigSubstitute) &&
        Bind(library, "FcDefaultSubstitute", calls.DefaultSubstitute) && Bind(library, "FcFontMatch", calls.FontMatch);
    return complete ? &calls : nullptr;
  }();
  return loaded;
}

}  // namespace toolkit
