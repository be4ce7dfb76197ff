// SPDX-License-Identifier: MIT
// Fonts asked for by face, cell height and weight, and the Windows-1251 text
// they draw: every byte is drawn as its Unicode character.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

enum class FontWeight { Regular, Bold };

struct FontRequest {
  std::string face = "MS Sans Serif";
  int cellHeight = 14;  // pixels, internal leading included
  FontWeight weight = FontWeight::Regular;
};

// An opened face at one size; glyphs are rendered once and cached.
class Font {
 public:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int CellHeight() const;        // the row height of a list, the line height of text
  int Ascent() const;            // baseline below the top of the cell
  int AverageCharWidth() const;  // a quarter of it is one horizontal dialog unit
  // Width of the text in pixels, no prefix handling, no tabs.
  int TextWidth(std::string_view cp1251) const;

  const Impl& Internals() const { return *impl_; }  // for the canvas

 private:
  std::unique_ptr<Impl> impl_;
};

// The font for the request; fonts are opened once and shared. When the face is
// missing, fontconfig's best plain sans-serif face at the same cell height.
// Never null: with no font at all on the system, a built-in fallback.
std::shared_ptr<const Font> OpenFont(const FontRequest& request);

}  // namespace toolkit
