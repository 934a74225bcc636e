// Where the X backend reports X errors that are not the normal "window is gone" kind:
// the error's code and a description naming the error and the request.
#pragma once

#include <functional>
#include <string>

namespace tess::x11 {
using XErrorSink = std::function<void(long code, const std::string& description)>;
}  // namespace tess::x11
