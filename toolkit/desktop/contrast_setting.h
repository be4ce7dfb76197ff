// SPDX-License-Identifier: MIT
// What the desktop says about contrast: whether the user asked for high
// contrast and, where the desktop has colours of its own for that look (the
// Windows system colours), those colours. Each backend reports it when it
// knows and whenever it changes; the program decides what to draw.
#pragma once

#include <functional>
#include <optional>

#include "toolkit/drawing/geometry.h"

namespace toolkit {

// The colours of a high-contrast look.
struct ContrastColors {
  Color background;     // the window's ground
  Color text;           // its text and glyphs
  Color selection;      // the selected row's fill
  Color selectionText;  // the selected row's text
  Color link;           // a link's text
  friend bool operator==(const ContrastColors& a, const ContrastColors& b) {
    return a.background == b.background && a.text == b.text && a.selection == b.selection &&
           a.selectionText == b.selectionText && a.link == b.link;
  }
  friend bool operator!=(const ContrastColors& a, const ContrastColors& b) { return !(a == b); }
};

struct ContrastSetting {
  bool high = false;
  std::optional<ContrastColors> colors;  // the desktop's own, where it has them
  friend bool operator==(const ContrastSetting& a, const ContrastSetting& b) {
    return a.high == b.high && a.colors == b.colors;
  }
  friend bool operator!=(const ContrastSetting& a, const ContrastSetting& b) { return !(a == b); }
};

// Told the setting once it is known and again at each change, from the run
// loop's thread.
using ContrastHandler = std::function<void(const ContrastSetting&)>;

}  // namespace toolkit
