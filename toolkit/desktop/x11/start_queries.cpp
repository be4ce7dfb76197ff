// SPDX-License-Identifier: MIT
// xcb answers each request through its cookie, so every request goes out
// before the first answer is awaited. The server handles them in order, so
// RandR's monitors may be asked for in the same batch as its version: a
// server older than 1.5 answers that one with an error, which comes back
// through the cookie, not to Xlib's error handler. The first round trip is
// short: the two extensions and one atom, all answered in the server's first
// batch of the client's requests.
#include "toolkit/desktop/x11/start_queries.h"

#include <X11/Xlib-xcb.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace toolkit::x11 {

namespace {

// xcb's replies and errors are malloc'ed.
struct FreeWithFree {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Answer = std::unique_ptr<T, FreeWithFree>;

template <typename T>
Answer<T> Take(T* reply) {
  return Answer<T>(reply);
}

// XScreenResourceString's own limit, in 32-bit units.
constexpr std::uint32_t kResourceStringUnits = 100000000;

std::optional<Rect> PrimaryOfMonitors(const xcb_randr_get_monitors_reply_t& reply) {
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = xcb_randr_get_monitors_monitors_iterator(&reply); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
      if (pass == 0 && !it.data->primary) continue;
      const Rect monitor{it.data->x, it.data->y, it.data->width, it.data->height};
      if (!monitor.Empty()) return monitor;
    }
  }
  return std::nullopt;
}

// RandR 1.3 and 1.4: the primary output's CRTC, else the first lit output's;
// each step's requests sent together.
std::optional<Rect> PrimaryOfOutputs(xcb_connection_t* xcb, xcb_window_t root) {
  const auto resourcesCookie = xcb_randr_get_screen_resources_current(xcb, root);
  const auto primaryCookie = xcb_randr_get_output_primary(xcb, root);
  auto resources = Take(xcb_randr_get_screen_resources_current_reply(xcb, resourcesCookie, nullptr));
  auto primary = Take(xcb_randr_get_output_primary_reply(xcb, primaryCookie, nullptr));
  if (resources == nullptr) return std::nullopt;
  const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
  const int outputCount = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
  const xcb_timestamp_t timestamp = resources->config_timestamp;
  std::vector<xcb_randr_get_output_info_cookie_t> outputCookies;
  for (int i = 0; i < outputCount; ++i)
    outputCookies.push_back(xcb_randr_get_output_info(xcb, outputs[i], timestamp));
  std::vector<xcb_randr_crtc_t> crtcs;
  for (int i = 0; i < outputCount; ++i) {
    auto output = Take(xcb_randr_get_output_info_reply(xcb, outputCookies[i], nullptr));
    crtcs.push_back(output != nullptr ? output->crtc : 0);
  }
  std::vector<xcb_randr_get_crtc_info_cookie_t> crtcCookies;
  for (xcb_randr_crtc_t crtc : crtcs) crtcCookies.push_back(xcb_randr_get_crtc_info(xcb, crtc, timestamp));
  std::vector<Rect> lit(crtcs.size());
  for (std::size_t i = 0; i < crtcs.size(); ++i) {
    auto info = Take(xcb_randr_get_crtc_info_reply(xcb, crtcCookies[i], nullptr));
    if (crtcs[i] != 0 && info != nullptr) lit[i] = {info->x, info->y, info->width, info->height};
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < outputCount; ++i) {
      if (pass == 0 && (primary == nullptr || outputs[i] != primary->output)) continue;
      if (!lit[i].Empty()) return lit[i];
    }
  }
  return std::nullopt;
}

}  // namespace

StartQueries::StartQueries(Display* display, int screen, const char* const* atomNames, int atomCount)
    : display_(display),
      root_(static_cast<std::uint32_t>(RootWindow(display, screen))),
      atomNames_(atomNames),
      atomCount_(atomCount) {
  xcb_connection_t* xcb = XGetXCBConnection(display);
  // First round: the two extensions, and SCREEN_RESOURCES only if some
  // program made it.
  xcb_prefetch_extension_data(xcb, &xcb_randr_id);
  xcb_prefetch_extension_data(xcb, &xcb_shm_id);
  static const char kScreenResources[] = "SCREEN_RESOURCES";
  resourcesAtomRequest_ = xcb_intern_atom(xcb, 1, sizeof kScreenResources - 1, kScreenResources).sequence;
  xcb_flush(xcb);
}

void StartQueries::SendRest() {
  if (restSent_) return;
  restSent_ = true;
  xcb_connection_t* xcb = XGetXCBConnection(display_);
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(xcb, &xcb_randr_id);
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(xcb, &xcb_shm_id);
  auto resourcesAtom = Take(xcb_intern_atom_reply(xcb, {resourcesAtomRequest_}, nullptr));
  if (shm != nullptr && shm->present) sharedMemoryOpcode_ = shm->major_opcode;
  hasRandr_ = randr != nullptr && randr->present;
  if (resourcesAtom != nullptr) resourcesAtom_ = resourcesAtom->atom;

  // The rest, collected later: RandR's version and monitors, the screen's
  // resources, the atoms.
  if (hasRandr_) {
    versionRequest_ = xcb_randr_query_version(xcb, 1, 5).sequence;
    monitorsRequest_ = xcb_randr_get_monitors(xcb, root_, 1).sequence;
  }
  if (resourcesAtom_ != 0) {
    resourcesRequest_ =
        xcb_get_property(xcb, 0, root_, resourcesAtom_, XCB_ATOM_STRING, 0, kResourceStringUnits).sequence;
  }
  for (int i = 0; i < atomCount_; ++i) {
    atomRequests_.push_back(
        xcb_intern_atom(xcb, 0, static_cast<std::uint16_t>(std::strlen(atomNames_[i])), atomNames_[i])
            .sequence);
  }
  xcb_flush(xcb);
}

StartQueries::~StartQueries() {
  if (collected_) return;
  xcb_connection_t* xcb = XGetXCBConnection(display_);
  if (!restSent_) {
    xcb_discard_reply(xcb, resourcesAtomRequest_);
    return;
  }
  for (unsigned int request : atomRequests_) xcb_discard_reply(xcb, request);
  if (hasRandr_) {
    xcb_discard_reply(xcb, versionRequest_);
    xcb_discard_reply(xcb, monitorsRequest_);
  }
  if (resourcesAtom_ != 0) xcb_discard_reply(xcb, resourcesRequest_);
}

StartAnswers StartQueries::Collect() {
  StartAnswers answers;
  if (collected_) return answers;
  SendRest();
  collected_ = true;
  xcb_connection_t* xcb = XGetXCBConnection(display_);
  if (hasRandr_) {
    auto version = Take(xcb_randr_query_version_reply(xcb, {versionRequest_}, nullptr));
    xcb_generic_error_t* refused = nullptr;
    auto monitors = Take(xcb_randr_get_monitors_reply(xcb, {monitorsRequest_}, &refused));
    std::free(refused);
    // The version as one number: 1.5 is 105.
    const int server = version == nullptr ? 0 : version->major_version * 100 + version->minor_version;
    if (server >= 105 && monitors != nullptr) {
      answers.primaryMonitor = PrimaryOfMonitors(*monitors);
    } else if (server >= 103) {
      answers.primaryMonitor = PrimaryOfOutputs(xcb, root_);
    }
  }
  if (resourcesAtom_ != 0) {
    auto property = Take(xcb_get_property_reply(xcb, {resourcesRequest_}, nullptr));
    if (property != nullptr && property->type == XCB_ATOM_STRING && property->format == 8) {
      answers.screenResources.emplace(
          static_cast<const char*>(xcb_get_property_value(property.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    }
  }
  for (unsigned int request : atomRequests_) {
    auto reply = Take(xcb_intern_atom_reply(xcb, {request}, nullptr));
    answers.atoms.push_back(reply != nullptr ? reply->atom : 0);
  }
  return answers;
}

}  // namespace toolkit::x11
