// SPDX-License-Identifier: MIT
// The settings live in the _XSETTINGS_SETTINGS property of the window that
// owns the screen's _XSETTINGS_Sn selection; a change of settings is a
// change of that property, a daemon that ends destroys the window.
#include "toolkit/desktop/x11/theme_name_watch.h"

#include <utility>

#include "toolkit/desktop/x11/xsettings.h"

namespace toolkit::x11 {

ThemeNameWatch::ThemeNameWatch(Connection& connection, std::function<void(const std::string&)> onName)
    : connection_(connection), onName_(std::move(onName)) {
  std::string selection = "_XSETTINGS_S" + std::to_string(connection_.ScreenNumber());
  std::string property = "_XSETTINGS_SETTINGS";
  char* names[2] = {selection.data(), property.data()};
  Atom atoms[2] = {};
  if (XInternAtoms(connection_.Dpy(), names, 2, False, atoms)) {
    selection_ = atoms[0];
    property_ = atoms[1];
  }
  Read();
}

void ThemeNameWatch::Read() {
  Display* display = connection_.Dpy();
  std::string name;
  owner_ = selection_ != 0 ? XGetSelectionOwner(display, selection_) : 0;
  if (owner_ != 0) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    connection_.BeginErrorTrap();  // the owner may be gone by now
    XSelectInput(display, owner_, PropertyChangeMask | StructureNotifyMask);
    const int status = XGetWindowProperty(display, owner_, property_, 0, 1L << 16, False, property_, &type,
                                          &format, &count, &after, &data);
    const bool failed = connection_.EndErrorTrap() != 0;
    if (!failed && status == Success && data != nullptr && format == 8) {
      name = XSettingsString(data, count, "Net/ThemeName").value_or("");
    }
    if (data != nullptr) XFree(data);
    if (failed) owner_ = 0;
  }
  onName_(name);
}

bool ThemeNameWatch::Handle(const XEvent& event) {
  if (owner_ == 0 || event.xany.window != owner_) return false;
  if ((event.type == PropertyNotify && event.xproperty.atom == property_) || event.type == DestroyNotify)
    Read();
  return true;
}

}  // namespace toolkit::x11
