// The program's name and version as its windows show them.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "ProgramVersionNumber.h"

namespace tess {

// The numbers come from macros, so each must expand to a constant that fits an int.
inline constexpr int kVersionMajor = TESS_VERSION_MAJOR;
inline constexpr int kVersionMinor = TESS_VERSION_MINOR;
inline constexpr int kVersionRevision = TESS_VERSION_PATCH;
inline constexpr const char* kProductTitle = "Tessellon95";
inline constexpr const char* kReleaseDate = "14 March 1998";

inline QString VersionText() {
  // Looked up at each call, in the language then installed; 1, 2 and 3 give "Version 1.2.3".
  return QCoreApplication::translate("tess::ProgramVersion", "Version %1.%2.%3")
      .arg(kVersionMajor)
      .arg(kVersionMinor)
      .arg(kVersionRevision);
}

}  // namespace tess
