// SPDX-License-Identifier: MIT
// The recording fake of the desktop: every call becomes a line of text (the
// format is in desktop_services.h) and the last values are kept for tests.
#include <string>

#include "toolkit/desktop/desktop_services.h"
#include "toolkit/desktop/run_loop.h"

namespace toolkit {

namespace {

std::string SizeText(Size size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// A None button, and a value outside the enumeration, falls through to the name after the switch.
const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "Left";
    case MouseButton::Right:
      return "Right";
    case MouseButton::Middle:
      return "Middle";
    case MouseButton::None:
      break;
  }
  return "None";
}

// The scripted batches as a desktop's events.
class ScriptedEvents : public EventSource {
 public:
  ScriptedEvents(RecordingDesktop& desktop, Form& form) : desktop_(desktop), form_(form) {}

  // The front batch stays queued when its inputs run out; Wait removes it. An empty batch
  // therefore gives one turn of the loop with no input.
  NextEvent HandleNext() override {
    if (desktop_.inputBatches.empty()) return NextEvent::SessionEnded;
    auto& batch = desktop_.inputBatches.front();
    if (next_ == batch.size()) return NextEvent::NoneWaiting;
    const auto& input = batch[next_++];
    form_.Receive([&] { input(form_); });
    return NextEvent::Handled;
  }
  // RunForm presents before it asks for events, so a run with no batches still records one
  // Present.
  void Present(Form& form) override { desktop_.Present(form.ScreenPicture()); }
  // Nothing else happens before a timer that is due: its time comes.
  bool Wait(DescriptorRegistry&, std::optional<std::uint32_t> timeoutMs) override {
    // RunForm waits only after NoneWaiting, which takes a batch at the front, so there is one to
    // pop.
    desktop_.inputBatches.pop_front();
    next_ = 0;
    // With nowMs at 1000 and a timeout of 400 the clock reads 1400 at once, without sleeping; with
    // no timer set it stands still.
    if (timeoutMs) desktop_.nowMs += *timeoutMs;
    // False after the last batch ends the run before RunForm hears timers again. A script that
    // wants a timer to fire after its final input adds another batch, which may be empty.
    return !desktop_.inputBatches.empty();
  }
  std::uint32_t NowMs() override { return desktop_.nowMs; }
  void CursorChanged(CursorShape shape) override { desktop_.SetCursor(shape); }

 private:
  RecordingDesktop& desktop_;
  Form& form_;
  std::size_t next_ = 0;
};

}  // namespace

Size RecordingDesktop::ScreenSize() {
  return screenSize;
}

// An outer of 300 by 200 at 10,20 records "CreateMainWindow 10,20 300x200". The caption is kept
// only in its field.
bool RecordingDesktop::CreateMainWindow(std::string_view caption, Rect outer) {
  calls.push_back("CreateMainWindow " + std::to_string(outer.x) + "," + std::to_string(outer.y) + " " +
                  SizeText({outer.width, outer.height}));
  windowCaption = std::string(caption);
  windowBounds = outer;
  windowCreated = true;
  return true;
}

void RecordingDesktop::SetIcon(const Picture& picture) {
  calls.push_back("SetIcon " + SizeText(picture.Dimensions()));
  icon = picture;
}

void RecordingDesktop::Show() {
  calls.push_back("Show");
  windowShown = true;
  minimized = false;
}

// windowShown stays set; Show clears the minimized flag again.
void RecordingDesktop::Minimize() {
  calls.push_back("Minimize");
  minimized = true;
}

void RecordingDesktop::StartMove(MouseButton button) {
  calls.push_back(std::string("StartMove ") + ButtonName(button));
}

void RecordingDesktop::OpenAddress(const std::string& address) {
  calls.push_back("OpenAddress " + address);
}

void RecordingDesktop::ShowMessageBox(std::string_view title, std::string_view text) {
  calls.push_back("MessageBox");
  messageBoxTitle = std::string(title);
  messageBoxText = std::string(text);
}

// Any shape but Hand is recorded as Arrow, while the field keeps the exact shape.
void RecordingDesktop::SetCursor(CursorShape shape) {
  calls.push_back(shape == CursorShape::Hand ? "SetCursor Hand" : "SetCursor Arrow");
  cursor = shape;
}

void RecordingDesktop::Present(const Picture& picture) {
  calls.push_back("Present " + SizeText(picture.Dimensions()));
  lastPresented = picture;
  ++presentCount;
}

// How the run ended is not recorded. Batches are taken from the desktop itself, so those left
// after a close stay queued.
void RecordingDesktop::Run(Form& form) {
  calls.push_back("Run");
  ScriptedEvents events(*this, form);
  RunForm(form, events);
}

}  // namespace toolkit
