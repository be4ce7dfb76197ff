// SPDX-License-Identifier: MIT
// What a widget built on the list core needs of its form while a press is
// held on the list: the form's clock, the desktop's key-repeat delay (a held
// scroll-bar arrow waits as long), and the one timer the held press asks
// for. The list box and the drop-down selector's open list share them.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/controls/control.h"

namespace toolkit {

// The time on the control's form's clock; 0 before the control is on a form.
std::uint32_t ListClockNow(const Control& control);

// The delay before a held arrow repeats; the classic one before the control
// is on a form.
std::uint32_t ListRepeatDelayMs(const Control& control);

// The control's timer follows its held press: set for `due`, and killed when
// there is none, so an idle list asks for no wake-up.
void SyncListTimer(Control& control, std::optional<std::uint32_t> due);

}  // namespace toolkit
