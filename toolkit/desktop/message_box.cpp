// SPDX-License-Identifier: MIT
// The message box: the text's lines on the button face colour, one default
// push button "OK" centred under them, the way the classic desktop lays out
// a box with no icon. Keys anywhere in the box answer it, so it needs no
// focus to be dismissed; the button still shows the focus.
#include "toolkit/desktop/message_box.h"

#include <algorithm>

#include "toolkit/widgets/classic_look.h"
#include "toolkit/widgets/message_box_widgets.h"

namespace toolkit {

namespace {

constexpr int kMargin = 12;  // around the text and under the button
constexpr int kTextToButton = 12;
constexpr Size kButtonSize{75, 23};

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
  auto& button = form_->AddChild<OkButton>(layout_.okButton);  // the default button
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
