// SPDX-License-Identifier: MIT
// The frame's jobs, done by the window itself: hover highlights, close,
// minimize, the maker's link, Esc from any control and dragging.
#include "shell/main_window.h"

namespace shell {

// Given by the build (the MakerPageAddress and ApplicationId settings).
const char* const MakerPageAddress = ORLIMET_MAKER_PAGE_ADDRESS;
const char* const ApplicationId = ORLIMET_APPLICATION_ID;

void ShowCloseGlyph(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.CloseGlyph->SetVisible(true);
}
void HideCloseGlyph(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.CloseGlyph->SetVisible(false);
}
void ShowMinimizeGlyph(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.MinimizeGlyph->SetVisible(true);
}
void HideMinimizeGlyph(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.MinimizeGlyph->SetVisible(false);
}
void ShowLinkGlyph(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.LinkGlyph->SetVisible(true);
}
void HideLinkGlyph(TMainWindow& window, toolkit::Control&, const toolkit::Event&) {
  window.LinkGlyph->SetVisible(false);
}

void CloseClicked(TMainWindow& window, toolkit::Control&) {
  RequestClose(window);
}

void MinimizeClicked(TMainWindow& window, toolkit::Control&) {
  window.Desktop->Minimize();
}

void LinkClicked(TMainWindow& window, toolkit::Control&) {
  // A click on the minimize area first, so the window leaves the screen before the browser comes up.
  toolkit::Event press;
  press.kind = toolkit::EventKind::MouseDown;
  press.button = toolkit::MouseButton::Left;
  window.Form->Deliver(*window.MinimizeButton, press);
  toolkit::Event release = press;
  release.kind = toolkit::EventKind::MouseUp;
  window.Form->Deliver(*window.MinimizeButton, release);
  window.Desktop->OpenAddress(MakerPageAddress);
}

void DragWindow(TMainWindow& window, toolkit::Control&, const toolkit::Event& event) {
  const toolkit::MouseButton button = event.button;
  toolkit::DesktopServices* desktop = window.Desktop;
  window.Form->Post([desktop, button] { desktop->StartMove(button); });
}

bool WindowMessageFilter(TMainWindow& window, toolkit::Control&, const toolkit::Event& event) {
  if (event.kind == toolkit::EventKind::Character && event.character == 27) RequestClose(window);
  return false;
}

}  // namespace shell
