// SPDX-License-Identifier: MIT
// The message box's text and OK button: behaviour changes state, painting
// only reads it.
#include "toolkit/widgets/message_box_widgets.h"

#include "toolkit/controls/form.h"
#include "toolkit/widgets/classic_look.h"

namespace toolkit {

namespace {

// Draws the message lines and the button, and turns a left press and release into a call of
// onClick. The button keeps two states: held_ lasts from press to release, while pressed_ follows
// whether the pointer is over the button during that time and picks the look Paint draws.
// SetPressed is the one place that changes pressed_, and it asks for the repaint.
constexpr int kFocusInset = 4;
const char* const kButtonText = "OK";

}  // namespace

MessageText::MessageText(const std::vector<std::string>& lines, int lineHeight, int margin)
    : lines_(lines), lineHeight_(lineHeight), margin_(margin) {
  SetTransparent(true);
}

void MessageText::Paint(Canvas& canvas) {
  canvas.SetFont(classic::FontOf(*this));
  canvas.SetTextColor(system_colors::kWindowText);
  canvas.SetBackgroundMode(BackgroundMode::Transparent);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    int y = static_cast<int>(i) * lineHeight_;
    canvas.DrawText(lines_[i], {margin_, y, Bounds().width - margin_, lineHeight_},
                    kTextNoPrefix | kTextNoClip | kTextSingleLine);
  }
}

void OkButton::Paint(Canvas& canvas) {
  Rect all{0, 0, Bounds().width, Bounds().height};
  classic::DrawFrame(canvas, all, system_colors::kButtonDarkShadow);
  const int shift =
      classic::DrawButtonFace(canvas, {1, 1, all.width - 2, all.height - 2},
                              pressed_ ? classic::ButtonLook::Pressed : classic::ButtonLook::Raised);
  canvas.SetFont(classic::FontOf(*this));
  canvas.SetTextColor(system_colors::kWindowText);
  canvas.SetBackgroundMode(BackgroundMode::Transparent);
  const Font& font = *classic::FontOf(*this);
  int textWidth = font.TextWidth(kButtonText);
  // Centred, then moved both ways by what DrawButtonFace answered for the current look: a text 17
  // wide in a button of 75 starts at 29 plus the shift. The focus rectangle below does not move.
  Point at{(all.width - textWidth) / 2 + shift, (all.height - font.CellHeight()) / 2 + shift};
  canvas.DrawText(kButtonText, {at.x, at.y, textWidth, font.CellHeight()}, kTextNoPrefix | kTextSingleLine);
  if (HasFocus()) {
    classic::DrawFocusRect(
        canvas, {kFocusInset, kFocusInset, all.width - 2 * kFocusInset, all.height - 2 * kFocusInset});
  }
}

void OkButton::HandleEvent(const Event& event) {
  Rect local{0, 0, Bounds().width, Bounds().height};
  switch (event.kind) {
    case EventKind::MouseDown:
    case EventKind::DoubleClick:
      if (event.button != MouseButton::Left) return;
      held_ = true;
      SetPressed(true);
      // With the mouse captured, moves and the release still arrive from outside the button;
      // otherwise held_ could stay set after a release elsewhere.
      OwnerForm()->CaptureMouse(*this);
      return;
    case EventKind::PointerMove:
      if (held_) SetPressed(local.Contains(event.position));
      return;
    case EventKind::MouseUp:
      if (event.button != MouseButton::Left || !held_) return;
      held_ = false;
      OwnerForm()->ReleaseMouse();
      SetPressed(false);
      // Called last, once the capture and both states are reset, and no member is used after it. A
      // release outside ends the press without a click.
      if (local.Contains(event.position) && onClick) onClick();
      return;
    default:
      return;
  }
}

void OkButton::SetPressed(bool pressed) {
  // Pointer moves during a press come here repeatedly; only crossing the edge repaints.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Invalidate();
}

}  // namespace toolkit
