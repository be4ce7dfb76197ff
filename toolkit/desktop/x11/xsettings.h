// SPDX-License-Identifier: MIT
// The desktop's settings on X11 (XSETTINGS: the _XSETTINGS_SETTINGS property
// of the _XSETTINGS_Sn selection's owner, which GNOME, Xfce and others keep),
// read as a pure function of the property's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit::x11 {

// The integer setting of that name (e.g. "Net/DoubleClickTime"), none when
// the property lacks it, holds it as another type or is cut short.
std::optional<std::int32_t> XSettingsInteger(const unsigned char* data, std::size_t size,
                                             std::string_view name);
// The text setting of that name (e.g. "Net/ThemeName"), likewise.
std::optional<std::string> XSettingsString(const unsigned char* data, std::size_t size,
                                           std::string_view name);

}  // namespace toolkit::x11
