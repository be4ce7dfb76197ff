// SPDX-License-Identifier: MIT
// The message box's two widgets: its text, line under line, and its
// default push button "OK" in the classic look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/control.h"

namespace toolkit {

// Windows-1251 lines, each lineHeight high, from margin on the left. The
// control spans the box's width, so a glyph reaching left of the margin is
// not cut. It keeps a reference to the lines.
class MessageText : public Control {
 public:
  MessageText(const std::vector<std::string>& lines, int lineHeight, int margin);
  void Paint(Canvas& canvas) override;

 private:
  const std::vector<std::string>& lines_;
  int lineHeight_;
  int margin_;
};

// The default push button: a black frame round the raised edge, the dotted
// focus rectangle inside; pressed, a flat shadow frame and the text moved by
// one pixel. A left press and a release on it click it.
class OkButton : public Control {
 public:
  std::function<void()> onClick;
  bool TakesFocus() const override { return true; }
  void FocusChanged(FocusChange) override { Invalidate(); }
  void Paint(Canvas& canvas) override;
  void HandleEvent(const Event& event) override;

 private:
  void SetPressed(bool pressed);
  bool held_ = false;
  bool pressed_ = false;
};

}  // namespace toolkit
