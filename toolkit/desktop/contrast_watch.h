// SPDX-License-Identifier: MIT
// The desktop's contrast setting on Linux, for both backends: nothing before
// the window's first picture is on the screen; then the settings portal,
// asked through the session bus and followed while the window runs; and
// where no portal answers, the theme name the desktop gives (XSETTINGS on
// X11), high contrast when it names a high-contrast theme. Every call is
// asynchronous, served from the run loop: a missing or slow bus costs the
// window nothing but the default look.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "session_bus/connection.h"
#include "session_bus/settings_portal.h"
#include "toolkit/desktop/contrast_setting.h"
#include "toolkit/desktop/descriptor_registry.h"
#include "toolkit/desktop/side_channel.h"

namespace toolkit {

// Whether a theme's name says it is a high-contrast one ("HighContrast",
// "HighContrastInverse", "ContrastHigh", "Adwaita-high-contrast"...): its
// letters and digits, without regard to ASCII case, hold "highcontrast" or
// "contrasthigh".
bool NamesHighContrastTheme(std::string_view themeName);

class ContrastWatch final : public SideChannel {
 public:
  // Starts watching the desktop's theme name; the callback hears it now and
  // at each change. None where the desktop has no such name (Wayland).
  using ThemeNameWatch = std::function<void(std::function<void(const std::string&)> onName)>;

  // onSetting hears the setting once known and at each change (never the
  // same twice running), from the run loop's thread.
  explicit ContrastWatch(ContrastHandler onSetting, ThemeNameWatch watchThemeName = nullptr);
  ~ContrastWatch() override;
  ContrastWatch(const ContrastWatch&) = delete;
  ContrastWatch& operator=(const ContrastWatch&) = delete;

  void FirstPictureShown() override;
  void Register(DescriptorRegistry& registry) override;
  // What the session bus waits for in the next poll, and its handling.
  void AddWaits(DescriptorWaits& waits);
  void Dispatch();

 private:
  void PortalSaid(session_bus::PortalContrast contrast);
  void Tell(bool high);

  ContrastHandler onSetting_;
  ThemeNameWatch watchThemeName_;
  std::unique_ptr<session_bus::Connection> session_;
  std::unique_ptr<session_bus::SettingsPortal> portal_;
  bool started_ = false;
  bool portalAnswered_ = false;
  bool watchingThemeName_ = false;
  bool told_ = false;
  bool high_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace toolkit
