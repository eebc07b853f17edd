/*
 * Starts programs and a private Xvfb server, finds and drives windows on it, and takes and
 * compares pictures of them. Spawn starts long-lived processes from argument lists, while short
 * tools run through a shell with their words passed through Quoted. The XSession constructor
 * learns the display number from the server, and the other methods reach the server through that
 * number alone, each with its own connection or tool run. Window ids go as plain numbers from the
 * two finding methods to Size, Capture and AskToClose. Both classes end and reap their process in
 * the destructor.
 */
#include "hosts/window/XSession.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace cantoplex {
namespace {

// The pointers lead into the strings' own storage, so the words must outlive the result and stay
// unchanged while it is in use. The null at the end is how posix_spawnp knows where argv and envp
// stop.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The current environment with some variables set anew, and those given
// an empty value left out.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (!changes.contains(name)) result.push_back(text);
  }
  // The loop above has left out every variable named in the changes, so none can appear twice:
  // LANG set to "C" replaces the inherited one, LANG set to "" just disappears.
  for (const auto& [name, value] : changes) {
    if (!value.empty()) result.push_back(name + "=" + value);
  }
  return result;
}

// Takes both lists by value because the spawn call wants pointers to writable characters, and
// these copies live until it returns. The arguments must hold at least the program's name, which
// is looked up in PATH when it has no slash. Gives -1 when the program cannot be started.
pid_t Spawn(std::vector<std::string> arguments, std::vector<std::string> environment,
            const posix_spawn_file_actions_t* actions) {
  pid_t pid = -1;
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
  return pid;
}

// Inside single quotes the shell takes every character as it is. A single quote in the word has to
// close the quotes, stand escaped, and open them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

// Takes the scale from the widths alone and then proves it on both sides and on every pixel. The
// width must not be 0, as it is the divisor.
std::optional<RgbImage> UndoWholeScale(const RgbImage& shot, int width, int height) {
  const int scale = shot.width / width;
  // The division rounds down, so the product shows whether it came out even: 650 over 320 gives 2,
  // but 2 * 320 is 640 and the shot is refused. A shot narrower than the picture gives scale 0.
  if (scale < 1 || shot.width != width * scale || shot.height != height * scale) return std::nullopt;
  RgbImage picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* pixel = &shot.rgb[(static_cast<std::size_t>(y) * shot.width + x) * 3];
      std::uint8_t* target = &picture.rgb[(static_cast<std::size_t>(y / scale) * width + x / scale) * 3];
      // Rows and columns are walked upwards, so a block's upper left pixel comes before the rest
      // of its block and sets the colour they are held to. At scale 2 the pixels (4,6), (5,6),
      // (4,7) and (5,7) all lead to (2,3), and (4,6) fills it.
      const bool first = x % scale == 0 && y % scale == 0;
      for (int channel = 0; channel < 3; ++channel) {
        if (first) {
          target[channel] = pixel[channel];
        } else if (target[channel] != pixel[channel]) {
          return std::nullopt;
        }
      }
    }
  }
  return picture;
}

int PixelsDiffering(const RgbImage& a, const RgbImage& b) {
  // Pictures of unlike size have no pixels to pair, so all the pixels of both count: 2x2 against
  // 3x2 gives 10.
  if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
  int differing = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++differing;
  }
  return differing;
}

// The file actions happen in the child in the order they are added. The change of folder comes
// first, so a relative output path is taken from that folder. Descriptor 2 is copied from 1 only
// after 1 is opened, so both outputs share one file position and do not overwrite each other. If
// the start fails, pid_ is -1 and Started() is false.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment, const std::string& folder,
                           const std::string& outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // A program that reads its input meets the end of file at once instead of taking the test
  // runner's input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_ = Spawn(arguments, Environment(environment), &actions);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  // Once WaitForExit has collected the process, the system may give its number to another one, so
  // it must not be signalled any more.
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

// Looks every 20 ms without blocking, since waitpid has no time limit of its own. Even a limit of
// zero gets one look. The status is handed out once: after ended_ is set, a further call gives
// none.
std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!ended_ && pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      // A death by signal is told the way shells do it, so SIGKILL (9) gives 137 and stays apart
      // from small exit codes.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

// Ask while the process has not been collected by WaitForExit, because its /proc entry goes away
// then.
std::chrono::duration<double> ChildProcess::CpuTime() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  // The command's name may itself hold spaces and parentheses, so the count starts from the last
  // closing one. The 2 skips it and the space after it, which makes the first word read field 3.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which is in parentheses.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int index = 3; fields >> field && index <= 15; ++index) {
    if (index == 14 || index == 15) ticks += std::stol(field);  // utime and stime
  }
  // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
  return std::chrono::duration<double>(static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)));
}

// Xvfb inherits the write end of a pipe and is given its number with -displayfd. It then picks a
// free display itself, so sessions running side by side do not fight over one.
XSession::XSession() {
  int ready[2];
  if (pipe(ready) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  // Neither output may hold the test runner's pipes open, should the test
  // end without stopping the server.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  server_ = Spawn(
      {"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"},
      Environment({}), &actions);
  posix_spawn_file_actions_destroy(&actions);
  // Only the server may hold the write end now. With this copy open, a server that died early
  // would not show as the end of the pipe, and the loop below would sit out its whole wait.
  close(ready[1]);
  // The server writes its display number once it accepts clients.
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // The ten seconds count for each byte, not for the whole number. A closed pipe also wakes poll,
  // and the read then gets nothing and ends the loop.
  while (server_ > 0 && poll(&wait, 1, 10000) == 1) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  // Without digits display_ stays -1 and Started() is false, though server_ may still name a
  // process that the destructor has to end.
  if (!number.empty()) display_ = std::stoi(number);
}

XSession::~XSession() {
  if (server_ <= 0) return;
  // SIGTERM rather than SIGKILL lets the server remove its lock file and socket, and the wait
  // keeps it from staying behind as a zombie.
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

// The timeout keeps a hanging xdotool from hanging the test. Any exit status but 0 gives none, so
// a run cut off after 20 seconds looks like one that failed.
std::optional<std::string> XSession::Xdotool(const std::vector<std::string>& arguments) const {
  std::string command = "DISPLAY=" + Display() + " timeout 20 xdotool";
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

std::optional<unsigned long> XSession::FindWindow(const std::string& title, std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // The anchors make the pattern cover the whole title, so "Menu" does not find "Menu 2".
    if (const auto found = Xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"})) {
      // The output has one id to a line and the conversion stops at the first line's end, so of
      // several matches the first is taken.
      if (!found->empty()) return std::stoul(*found);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

namespace {

// While it lives, an X error (a window that went away between two looks at
// it) fails the call that met it instead of ending the test's process, as
// Xlib's own handler does.
class IgnoredXErrors {
 public:
  // Xlib has one error handler for the whole process, so the former one is kept here and put back
  // at the end of the scope.
  IgnoredXErrors() : previous_(XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; })) {}
  ~IgnoredXErrors() { XSetErrorHandler(previous_); }
  IgnoredXErrors(const IgnoredXErrors&) = delete;
  IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

 private:
  int (*previous_)(::Display*, XErrorEvent*);
};

// The window's title as the bytes its WM_NAME holds.
std::string RawTitle(::Display* display, Window window) {
  const Atom name = XInternAtom(display, "WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  // Any property type is accepted, which is what lets a title in an unknown encoding through. The
  // length counts units of four bytes, so at most 4096 bytes are read.
  if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr) {
    // Format 8 means that the items are bytes. Any other format leaves the title empty, but its
    // data must still be freed.
    if (format == 8) title.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return title;
}

// Looks only at the root's direct children. The caller must hold an IgnoredXErrors, as a child may
// vanish after XQueryTree has listed it; its attributes then cannot be read and it is passed over.
std::optional<unsigned long> TopWindowTitled(::Display* display, const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
  std::optional<unsigned long> found;
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        RawTitle(display, children[i]) == title) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

std::optional<unsigned long> XSession::FindTopWindowTitled(const std::string& title,
                                                           std::chrono::milliseconds limit) const {
  ::Display* display = XOpenDisplay(Display().c_str());
  if (!display) return std::nullopt;
  const IgnoredXErrors ignored;
  std::optional<unsigned long> found;
  const auto until = std::chrono::steady_clock::now() + limit;
  // One connection serves all the looks. The time is checked first, so a limit of zero finds
  // nothing.
  while (!found && std::chrono::steady_clock::now() < until) {
    found = TopWindowTitled(display, title);
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // Closing still waits for outstanding errors, and the handler set above is in place until after
  // it.
  XCloseDisplay(display);
  return found;
}

std::optional<std::pair<int, int>> XSession::Size(unsigned long window) const {
  const auto geometry = Xdotool({"getwindowgeometry", std::to_string(window)});
  if (!geometry) return std::nullopt;
  const auto at = geometry->find("Geometry: ");
  int width = 0;
  int height = 0;
  // Both numbers must be read: "Geometry: 640x400" gives 640 and 400, and anything less gives
  // none.
  if (at == std::string::npos || std::sscanf(geometry->c_str() + at, "Geometry: %dx%d", &width, &height) != 2) {
    return std::nullopt;
  }
  return std::pair{width, height};
}

bool XSession::SetLayout(const std::string& layout) const {
  const std::string command = "setxkbmap -display " + Display() + " " + Quoted(layout) + " 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

std::optional<RgbImage> XSession::Capture(unsigned long window) const {
  ::Display* display = XOpenDisplay(Display().c_str());
  if (!display) return std::nullopt;
  std::optional<RgbImage> result;
  const IgnoredXErrors ignored;
  XWindowAttributes attributes{};
  // The size has to be known first, because XGetImage refuses an area reaching outside the window.
  // A refusal comes back as a null image and so as no picture.
  if (XGetWindowAttributes(display, window, &attributes)) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
      RgbImage shot{attributes.width, attributes.height, {}};
      shot.rgb.reserve(static_cast<std::size_t>(shot.width) * shot.height * 3);
      for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
          const unsigned long pixel = XGetPixel(image, x, y);
          // The shifts fit the colour masks of the 24-bit screen the constructor asks for:
          // 0x336699 becomes 0x33, 0x66, 0x99.
          shot.rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
          shot.rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
          shot.rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
        }
      }
      XDestroyImage(image);
      result = std::move(shot);
    }
  }
  XCloseDisplay(display);
  return result;
}

bool XSession::AskToClose(unsigned long window) const {
  ::Display* display = XOpenDisplay(Display().c_str());
  if (!display) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the message goes to the client that created the window. The result tells
  // only that the event could be sent, not that the window closes.
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  // Closing the connection also flushes it; until then the event may still wait in Xlib's buffer.
  XCloseDisplay(display);
  return sent;
}

}  // namespace cantoplex
