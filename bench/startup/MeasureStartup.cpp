// Times a windowed program as a user feels its start: from launch until the
// window manager has mapped a window with the given title; then closes it as
// the close button does and collects the process's CPU time and peak memory.
// Usage: measure_startup TITLE PROGRAM [LAUNCHER_ARGS...]
// Prints one line: "<ms to mapped> <cpu ms> <peak rss KiB> <peak rss KiB when
// mapped>". CPU time and the first peak are of the process's whole run,
// closing included; the last is the largest peak of any of its processes at
// the moment the window was mapped: what starting took.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string WindowName(Display* display, Window window) {
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

// A managed, viewable client window titled `title`, or 0.
Window FindMapped(Display* display, const std::string& title) {
  const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  Window found = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* windows = reinterpret_cast<Window*>(data);
    for (unsigned long i = 0; i < count && found == 0; ++i) {
      XWindowAttributes attributes;
      if (WindowName(display, windows[i]) == title && XGetWindowAttributes(display, windows[i], &attributes) &&
          attributes.map_state == IsViewable) {
        found = windows[i];
      }
    }
    XFree(data);
  }
  return found;
}

void Close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// The largest peak resident size (VmHWM, KiB) among `root` and the processes
// descended from it that are running now.
long PeakOfProcessTree(pid_t root) {
  std::map<pid_t, pid_t> parents;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) {
      const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
      if (pid <= 0) continue;
      std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
      std::string line;
      std::getline(stat, line);
      const auto close = line.rfind(')');  // the name may hold spaces and parentheses
      if (close == std::string::npos) continue;
      char state = 0;
      int parent = 0;
      if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2) parents[pid] = parent;
    }
    closedir(proc);
  }
  const auto descends = [&parents, root](pid_t pid) {
    for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = parents.count(pid) ? parents[pid] : 0) {
      if (pid == root) return true;
    }
    return false;
  };
  long peak = 0;
  for (const auto& [pid, parent] : parents) {
    if (!descends(pid)) continue;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmHWM:", 0) == 0) peak = std::max(peak, std::atol(line.c_str() + 6));
    }
  }
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 1;
  }
  const std::string title = argv[1];
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::perror("posix_spawn");
    return 1;
  }
  Window window = 0;
  while ((window = FindMapped(display, title)) == 0) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
      std::fprintf(stderr, "%s: no window \"%s\" within 30 s\n", argv[0], title.c_str());
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const double mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const long peakWhenMapped = PeakOfProcessTree(pid);
  Close(display, window);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: the program did not end cleanly (status %d)\n", argv[0], status);
    return 1;
  }
  const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  std::printf("%.1f %.1f %ld %ld\n", mappedMs, cpuMs, usage.ru_maxrss, peakWhenMapped);
  XCloseDisplay(display);
  return 0;
}
