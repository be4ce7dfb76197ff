// SPDX-License-Identifier: MIT
// The program's own message box in the classic look: its text laid out in
// lines, one "OK" button that holds the focus. It is a form like any other,
// so it composes headless; a desktop backend shows its picture in a small
// top-level window of its own and feeds it input until it is dismissed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/geometry.h"

namespace toolkit {

// The lines of a Windows-1251 text: CR LF ends a line, and so do a lone CR or LF.
std::vector<std::string> MessageLines(std::string_view cp1251);

// Where the box's parts lie in its client area.
struct MessageBoxLayout {
  Size client;
  Point firstLine;  // the top-left of the first text line
  int lineHeight = 0;
  Rect okButton;
};

MessageBoxLayout LayOutMessageBox(const std::vector<std::string>& lines, const Font& font);

// The font the box's text and button use.
std::shared_ptr<const Font> MessageBoxFont();

class MessageBox {
 public:
  // Texts in Windows-1251.
  MessageBox(std::string_view title, std::string_view text);
  ~MessageBox();
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  const std::string& Title() const { return title_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const MessageBoxLayout& Layout() const { return layout_; }
  // Return, Space, Escape, a click on OK, or Dismiss (the window manager's
  // close) end it: the form then reports a close request.
  Form& GetForm() { return *form_; }
  void Dismiss() { form_->PostClose(); }

 private:
  std::string title_;
  std::vector<std::string> lines_;
  MessageBoxLayout layout_;
  std::unique_ptr<Form> form_;
};

}  // namespace toolkit
