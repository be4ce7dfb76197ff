// SPDX-License-Identifier: MIT
// One start of a program on an X display, timed from exec to its first
// complete picture on screen:
//   first_picture [-s SETTLE_MS] [-t TIMEOUT_S] [-m MAPS_OUT] -- COMMAND [ARGS...]
// prints "first_picture_ms=... hwm_kib=... pss_kib=... libraries=...".
//
// The DAMAGE object sits on the root window, made before the exec, so no
// drawing of the program can slip past it (a damage object made on the
// program's window once it appears could be late). At each batch of damage to
// the program's first mapped top-level window its picture is read and
// fingerprinted, with the libraries mapped at that moment and the proportional
// set size then (Pss: shared pages count for the share of each process that
// maps them, so a system library costs what it costs). When the picture
// has held still for the settle time, the first picture is the earliest one
// equal to the settled one: a background the server paints at map time, or
// a half-drawn window, does not count. Peak RSS is VmHWM at the end. The
// program is then ended with SIGTERM (SIGKILL after two seconds).
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { kMaxPictures = 256, kMaxLibraries = 128 };

struct Picture {
  double ms;  // since the exec
  uint64_t fingerprint;
  int libraryCount;
  char* libraries;  // newline-separated paths, owned
  long pssKib;
};

static struct Picture pictures[kMaxPictures];
static int pictureCount;

static double NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static uint64_t Fingerprint(const XImage* image) {
  uint64_t hash = 1469598103934665603ull;
  const int rowBytes = image->width * image->bits_per_pixel / 8;
  for (int y = 0; y < image->height; ++y) {
    const unsigned char* row = (const unsigned char*)image->data + (size_t)y * image->bytes_per_line;
    for (int x = 0; x < rowBytes; ++x) hash = (hash ^ row[x]) * 1099511628211ull;
  }
  return hash;
}

// The distinct shared objects in the process's mappings, one path a line.
static char* MappedLibraries(pid_t pid, int* count) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
  FILE* maps = fopen(path, "r");
  *count = 0;
  size_t size = 0;
  char* list = NULL;
  FILE* out = open_memstream(&list, &size);
  if (maps == NULL || out == NULL) {
    if (maps) fclose(maps);
    if (out) fclose(out);
    return list;
  }
  char seen[kMaxLibraries][256];
  char line[1024];
  while (fgets(line, sizeof line, maps)) {
    char* file = strchr(line, '/');
    if (file == NULL) continue;
    file[strcspn(file, "\n")] = '\0';
    const char* name = strrchr(file, '/');
    if (strstr(name, ".so") == NULL) continue;
    int known = 0;
    for (int i = 0; i < *count && !known; ++i) known = strcmp(seen[i], file) == 0;
    if (known || *count == kMaxLibraries) continue;
    snprintf(seen[*count], sizeof seen[0], "%s", file);
    ++*count;
    fprintf(out, "%s\n", file);
  }
  fclose(maps);
  fclose(out);
  return list;
}

static long ProportionalSetKib(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
  FILE* rollup = fopen(path, "r");
  long kib = -1;
  while (rollup && fgets(line, sizeof line, rollup)) {
    if (strncmp(line, "Pss:", 4) == 0) kib = strtol(line + 4, NULL, 10);
  }
  if (rollup) fclose(rollup);
  return kib;
}

static long PeakRssKib(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* status = fopen(path, "r");
  long kib = -1;
  while (status && fgets(line, sizeof line, status)) {
    if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
  }
  if (status) fclose(status);
  return kib;
}

static void EndProgram(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

static int IgnoreErrors(Display* display, XErrorEvent* error) {
  (void)display, (void)error;  // the window may be gone by the time it is read
  return 0;
}

int main(int argc, char** argv) {
  double settleMs = 300, timeoutS = 10;
  const char* mapsOut = NULL;
  int option;
  while ((option = getopt(argc, argv, "s:t:m:")) != -1) {
    if (option == 's')
      settleMs = atof(optarg);
    else if (option == 't')
      timeoutS = atof(optarg);
    else if (option == 'm')
      mapsOut = optarg;
    else
      return 2;
  }
  if (optind >= argc) {
    fprintf(stderr,
            "usage: first_picture [-s SETTLE_MS] [-t TIMEOUT_S] [-m MAPS_OUT] -- COMMAND [ARGS...]\n");
    return 2;
  }
  // A display that has just come up may not take connections for a moment.
  Display* display = XOpenDisplay(NULL);
  for (int attempt = 0; display == NULL && attempt < 200; ++attempt) {
    usleep(10000);
    display = XOpenDisplay(NULL);
  }
  int damageEvent, damageError;
  if (display == NULL || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "first_picture: no X display with the DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);

  pid_t pid;
  const double execMs = NowMs();
  if (posix_spawnp(&pid, argv[optind], NULL, NULL, argv + optind, environ) != 0) {
    fprintf(stderr, "first_picture: cannot start %s\n", argv[optind]);
    return 1;
  }

  Window window = None;
  int width = 0, height = 0;
  double lastChangeMs = -1;
  struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    const double now = NowMs();
    if (lastChangeMs >= 0 && now - lastChangeMs >= settleMs) break;
    if (now - execMs > timeoutS * 1e3) break;
    int damaged = 0;
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && window == None && event.xmap.event == root &&
          !event.xmap.override_redirect) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, event.xmap.window, &attributes)) {
          // Not read now: drawing into the window can only follow its map, and
          // its damage event follows the map's. A read of the bare window here
          // would hold this tool up while the program's first picture arrives.
          window = event.xmap.window, width = attributes.width, height = attributes.height;
        }
      } else if (event.type == damageEvent + XDamageNotify) {
        damaged = 1;
      }
    }
    if (damaged && window != None && pictureCount < kMaxPictures) {
      const double seenMs = NowMs();
      // The mappings first: what the program loads once its picture is out
      // (the screen reader's bridge, say) is not counted as on the way to it.
      int libraryCount = 0;
      char* libraries = MappedLibraries(pid, &libraryCount);
      const long pssKib = ProportionalSetKib(pid);
      XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
      struct Picture* picture = &pictures[pictureCount];
      if (image != NULL) {
        picture->ms = seenMs - execMs;
        picture->fingerprint = Fingerprint(image);
        XDestroyImage(image);
      }
      if (image != NULL &&
          (pictureCount == 0 || picture->fingerprint != pictures[pictureCount - 1].fingerprint)) {
        picture->libraries = libraries;
        picture->libraryCount = libraryCount;
        picture->pssKib = pssKib;
        ++pictureCount;
        lastChangeMs = seenMs;
      } else {
        free(libraries);
      }
    }
    const double waitMs = lastChangeMs >= 0 ? settleMs - (NowMs() - lastChangeMs) : 50;
    if (!XPending(display)) poll(&connection, 1, waitMs > 1 ? (int)waitMs : 1);
  }

  const long hwm = PeakRssKib(pid);
  EndProgram(pid);
  if (pictureCount == 0) {
    fprintf(stderr, "first_picture: no picture within %g s\n", timeoutS);
    return 1;
  }
  const struct Picture* settled = &pictures[pictureCount - 1];
  const struct Picture* first = settled;
  for (int i = 0; i < pictureCount; ++i) {
    if (pictures[i].fingerprint == settled->fingerprint) {
      first = &pictures[i];
      break;
    }
  }
  printf("first_picture_ms=%.3f hwm_kib=%ld pss_kib=%ld libraries=%d pictures=%d\n", first->ms, hwm,
         first->pssKib, first->libraryCount, pictureCount);
  if (mapsOut != NULL) {
    FILE* out = fopen(mapsOut, "w");
    if (out) {
      fputs(first->libraries ? first->libraries : "", out);
      fclose(out);
    }
  }
  XCloseDisplay(display);
  return 0;
}
