// SPDX-License-Identifier: MIT
// The sd-bus calls this folder uses, found in libsystemd at run time. The
// library is never linked: it pulls in a handful of compression and crypto
// libraries (half a millisecond and a few hundred kilobytes) that the first
// picture must not wait for, so it is loaded only when something first asks
// for a bus, which the window does after that picture.
#pragma once

#include <systemd/sd-bus.h>

namespace session_bus {

#define ORLIMET_SD_BUS_FUNCTIONS(X)   \
  X(sd_bus_open_user)                 \
  X(sd_bus_new)                       \
  X(sd_bus_set_address)               \
  X(sd_bus_set_bus_client)            \
  X(sd_bus_start)                     \
  X(sd_bus_close_unref)               \
  X(sd_bus_get_fd)                    \
  X(sd_bus_get_events)                \
  X(sd_bus_get_timeout)               \
  X(sd_bus_process)                   \
  X(sd_bus_get_unique_name)           \
  X(sd_bus_is_ready)                  \
  X(sd_bus_call_async)                \
  X(sd_bus_send)                      \
  X(sd_bus_add_fallback)              \
  X(sd_bus_add_match_async)           \
  X(sd_bus_slot_unref)                \
  X(sd_bus_message_new_method_call)   \
  X(sd_bus_message_new_method_return) \
  X(sd_bus_message_new_method_errorf) \
  X(sd_bus_message_new_signal)        \
  X(sd_bus_message_ref)               \
  X(sd_bus_message_unref)             \
  X(sd_bus_message_get_type)          \
  X(sd_bus_message_get_path)          \
  X(sd_bus_message_get_interface)     \
  X(sd_bus_message_get_member)        \
  X(sd_bus_message_get_sender)        \
  X(sd_bus_message_get_signature)     \
  X(sd_bus_message_get_error)         \
  X(sd_bus_message_append_basic)      \
  X(sd_bus_message_open_container)    \
  X(sd_bus_message_close_container)   \
  X(sd_bus_message_read_basic)        \
  X(sd_bus_message_enter_container)   \
  X(sd_bus_message_exit_container)    \
  X(sd_bus_message_peek_type)         \
  X(sd_bus_message_skip)              \
  X(sd_bus_get_n_queued_write)

struct SdBus {
#define ORLIMET_SD_BUS_POINTER(name) decltype(&::name) name = nullptr;
  ORLIMET_SD_BUS_FUNCTIONS(ORLIMET_SD_BUS_POINTER)
#undef ORLIMET_SD_BUS_POINTER
};

// The loaded library's calls, or nullptr when libsystemd.so.0 is missing or
// lacks one of them. Loaded at the first call, kept for the process.
const SdBus* LoadSdBus();

}  // namespace session_bus
