// The message box: the text's lines on the button face colour, one default
// push button "OK" centred under them, the way the classic desktop lays out
// a box with no icon. Keys anywhere in the box answer it, so it needs no
// focus to be dismissed; the button still shows the focus.
#include "toolkit/desktop/message_box.h"

#include <algorithm>

#include "toolkit/widgets/classic_look.h"

namespace toolkit {

namespace {

constexpr int kMargin = 12;  // around the text and under the button
constexpr int kTextToButton = 12;
constexpr Size kButtonSize{75, 23};
constexpr int kFocusInset = 4;
const char* const kButtonText = "OK";

class MessageText : public Control {
 public:
  // The control spans the box's width, so a glyph reaching left of the
  // margin is not cut.
  MessageText(const std::vector<std::string>& lines, int lineHeight, int margin)
      : lines_(lines), lineHeight_(lineHeight), margin_(margin) {
    SetTransparent(true);
  }
  void Paint(Canvas& canvas) override {
    canvas.SetFont(classic::FontOf(*this));
    canvas.SetTextColor(system_colors::kWindowText);
    canvas.SetBackgroundMode(BackgroundMode::Transparent);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      int y = static_cast<int>(i) * lineHeight_;
      canvas.DrawText(lines_[i], {margin_, y, Bounds().width - margin_, lineHeight_},
                      kTextNoPrefix | kTextNoClip | kTextSingleLine);
    }
  }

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

  void Paint(Canvas& canvas) override {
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
    Point at{(all.width - textWidth) / 2 + shift, (all.height - font.CellHeight()) / 2 + shift};
    canvas.DrawText(kButtonText, {at.x, at.y, textWidth, font.CellHeight()}, kTextNoPrefix | kTextSingleLine);
    if (HasFocus()) {
      classic::DrawFocusRect(
          canvas, {kFocusInset, kFocusInset, all.width - 2 * kFocusInset, all.height - 2 * kFocusInset});
    }
  }

  void HandleEvent(const Event& event) override {
    Rect local{0, 0, Bounds().width, Bounds().height};
    switch (event.kind) {
      case EventKind::MouseDown:
      case EventKind::DoubleClick:
        if (event.button != MouseButton::Left) return;
        held_ = true;
        SetPressed(true);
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
        if (local.Contains(event.position) && onClick) onClick();
        return;
      default:
        return;
    }
  }

 private:
  void SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Invalidate();
  }
  bool held_ = false;
  bool pressed_ = false;
};

}  // namespace

std::vector<std::string> MessageLines(std::string_view cp1251) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    char c = cp1251[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back() += c;
  }
  return lines;
}

MessageBoxLayout LayOutMessageBox(const std::vector<std::string>& lines, const Font& font) {
  MessageBoxLayout layout;
  layout.lineHeight = font.CellHeight();
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, font.TextWidth(line));
  int textHeight = static_cast<int>(lines.size()) * layout.lineHeight;
  int width = std::max(textWidth, kButtonSize.width) + 2 * kMargin;
  layout.firstLine = {kMargin, kMargin};
  layout.okButton = {(width - kButtonSize.width) / 2, kMargin + textHeight + kTextToButton, kButtonSize.width,
                     kButtonSize.height};
  layout.client = {width, layout.okButton.Bottom() + kMargin};
  return layout;
}

std::shared_ptr<const Font> MessageBoxFont() {
  return OpenFont({"MS Sans Serif", 13, FontWeight::Regular});
}

Point CentredOrigin(Size screen, Size window) {
  return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

MessageBox::MessageBox(std::string_view title, std::string_view text)
    : title_(title), lines_(MessageLines(text)) {
  auto font = MessageBoxFont();
  layout_ = LayOutMessageBox(lines_, *font);
  form_ = std::make_unique<Form>(layout_.client);
  form_->SetCaption(title_);
  form_->SetBackground(system_colors::kButtonFace);
  form_->SetFont(font);
  int textHeight = static_cast<int>(lines_.size()) * layout_.lineHeight;
  auto& textControl = form_->AddChild<MessageText>({0, layout_.firstLine.y, layout_.client.width, textHeight},
                                                   lines_, layout_.lineHeight, layout_.firstLine.x);
  textControl.SetFont(font);
  auto& button = form_->AddChild<OkButton>(layout_.okButton);
  button.SetFont(font);
  Form* form = form_.get();
  button.onClick = [form] { form->PostClose(); };
  form_->messageFilter = [form](Control&, const Event& event) {
    if (event.kind != EventKind::KeyDown) return false;
    if (event.key != Key::Enter && event.key != Key::Escape && event.key != Key::Space) return false;
    form->PostClose();
    return true;
  };
  button.SetFocus();
}

MessageBox::~MessageBox() = default;

}  // namespace toolkit
