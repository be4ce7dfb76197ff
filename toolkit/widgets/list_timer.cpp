// SPDX-License-Identifier: MIT
// The list widgets' clock, repeat delay and timer, through the form the
// control is on.
#include "toolkit/widgets/list_timer.h"

#include "toolkit/controls/form.h"
#include "toolkit/widgets/list_core.h"

namespace toolkit {

std::uint32_t ListClockNow(const Control& control) {
  const Form* form = control.OwnerForm();
  return form != nullptr ? form->Now() : 0;
}

std::uint32_t ListRepeatDelayMs(const Control& control) {
  const Form* form = control.OwnerForm();
  return form != nullptr ? form->KeyRepeatDelayMs() : ListCore::kRepeatDelayMs;
}

void SyncListTimer(Control& control, std::optional<std::uint32_t> due) {
  Form* form = control.OwnerForm();
  if (form == nullptr) return;
  if (due) {
    form->SetTimer(control, *due);
  } else {
    form->KillTimer(control);
  }
}

}  // namespace toolkit
