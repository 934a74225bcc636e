// Qt's start on X11 opens a connection of its own, after the program's: when the display goes
// in between (a server ending as the program starts), Qt would abort the process after
// several lines of its own. While a ToolkitStart lives, such an end is one line naming the
// display and status 1 (any other end of Qt's start, such as a platform it cannot load, one
// line of its reason); Qt's other words of the start are passed on once it has started.
// Qt's X11 platform can also fault when the server goes in the middle of its handshake: a
// fault or abort while the program's own connection (serverFd) has seen the server hang up
// ends the same way. Any other fault is left to crash as it would.
#pragma once

#include <string>

namespace tess {

class ToolkitStart {
 public:
  ToolkitStart(std::string display, int serverFd);
  ~ToolkitStart();
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;

  // Ends the process as a display lost during the start ends it.
  [[noreturn]] static void DisplayLost();
};

}  // namespace tess
