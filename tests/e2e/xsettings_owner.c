// SPDX-License-Identifier: MIT
// A settings daemon's part for the end-to-end cases: owns the screen's
// XSETTINGS selection and keeps Net/ThemeName in its settings property.
//   xsettings_owner < LINES
// Each line read is the theme's new name, written at once; "ready" on
// standard output after each write. Ends at the end of its input.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

// The property as a settings daemon writes it: LSB first, one string setting.
static size_t Settings(unsigned char* out, unsigned serial, const char* theme) {
  static const char name[] = "Net/ThemeName";
  const size_t nameLength = sizeof name - 1, themeLength = strlen(theme);
  size_t at = 0;
  unsigned char head[12] = {0, 0, 0, 0, serial & 0xFF, serial >> 8 & 0xFF, 0, 0, 1, 0, 0, 0};
  memcpy(out, head, sizeof head);
  at = sizeof head;
  out[at++] = 1;  // a string
  out[at++] = 0;
  out[at++] = nameLength & 0xFF;
  out[at++] = nameLength >> 8;
  memcpy(out + at, name, nameLength);
  at += nameLength;
  while (at % 4) out[at++] = 0;
  memset(out + at, 0, 4);  // last change
  at += 4;
  out[at++] = themeLength & 0xFF;
  out[at++] = themeLength >> 8 & 0xFF;
  out[at++] = 0;
  out[at++] = 0;
  memcpy(out + at, theme, themeLength);
  at += themeLength;
  while (at % 4) out[at++] = 0;
  return at;
}

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 1;
  char selectionName[32];
  snprintf(selectionName, sizeof selectionName, "_XSETTINGS_S%d", DefaultScreen(display));
  const Atom selection = XInternAtom(display, selectionName, False);
  const Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
  const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, selection, owner, CurrentTime);
  if (XGetSelectionOwner(display, selection) != owner) return 1;
  char line[256];
  unsigned serial = 0;
  while (fgets(line, sizeof line, stdin) != NULL) {
    line[strcspn(line, "\n")] = 0;
    unsigned char bytes[512];
    const size_t size = Settings(bytes, ++serial, line);
    XChangeProperty(display, owner, property, property, 8, PropModeReplace, bytes, (int)size);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
  }
  XCloseDisplay(display);
  return 0;
}
