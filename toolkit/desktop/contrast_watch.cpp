// SPDX-License-Identifier: MIT
// The portal first; the theme name only once the portal has no answer, and
// then for good: a portal that answers later (started late by the bus)
// takes over.
#include "toolkit/desktop/contrast_watch.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>

namespace toolkit {

using session_bus::PortalContrast;

namespace {

// Where sd-bus would find the session bus: its address, else the runtime
// folder's socket. Without either, nothing is loaded to learn there is none.
bool SessionBusThere() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat socket {};
  return stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

bool IsAsciiAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool NamesHighContrastTheme(std::string_view themeName) {
  std::string folded;
  for (char c : themeName) {
    if (IsAsciiAlphanumeric(c)) folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded.find("highcontrast") != std::string::npos || folded.find("contrasthigh") != std::string::npos;
}

ContrastWatch::ContrastWatch(ContrastHandler onSetting, ThemeNameWatch watchThemeName)
    : onSetting_(std::move(onSetting)), watchThemeName_(std::move(watchThemeName)) {}

ContrastWatch::~ContrastWatch() {
  portal_.reset();  // before its connection
}

void ContrastWatch::FirstPictureShown() {
  if (started_) return;
  started_ = true;
  if (SessionBusThere()) session_ = session_bus::Connection::OpenSession();
  if (!session_) return PortalSaid(PortalContrast::Unanswered);
  portal_ = std::make_unique<session_bus::SettingsPortal>(
      *session_, [this](PortalContrast contrast) { PortalSaid(contrast); });
}

void ContrastWatch::PortalSaid(PortalContrast contrast) {
  if (contrast != PortalContrast::Unanswered) {
    portalAnswered_ = true;
    return Tell(contrast == PortalContrast::High);
  }
  if (portalAnswered_ || watchingThemeName_ || !watchThemeName_) return;
  watchingThemeName_ = true;
  // The desktop may outlive this watch: its word is heard only while this lives.
  std::weak_ptr<bool> alive = alive_;
  watchThemeName_([this, alive](const std::string& name) {
    if (!alive.expired() && !portalAnswered_) Tell(NamesHighContrastTheme(name));
  });
}

void ContrastWatch::Tell(bool high) {
  if (told_ && high == high_) return;
  told_ = true;
  high_ = high;
  onSetting_(ContrastSetting{high, std::nullopt});
}

void ContrastWatch::Register(DescriptorRegistry& registry) {
  registry.AddChanging([this](DescriptorWaits& waits) { AddWaits(waits); }, [this] { Dispatch(); });
}

void ContrastWatch::AddWaits(DescriptorWaits& waits) {
  if (!session_) return;
  waits.descriptors.push_back({session_->Descriptor(), session_->PollEvents()});
  const int due = session_->TimeoutMilliseconds();
  if (due >= 0 && (waits.timeoutMilliseconds < 0 || due < waits.timeoutMilliseconds))
    waits.timeoutMilliseconds = due;
}

void ContrastWatch::Dispatch() {
  // A broken bus is let go; the window keeps the look it has.
  if (session_ && !session_->Process()) {
    portal_.reset();
    session_.reset();
  }
}

}  // namespace toolkit
