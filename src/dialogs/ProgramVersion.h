// The program's name and version as its windows show them.
#pragma once

#include <QString>

namespace tess {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 60;
inline constexpr int kVersionRevision = 0;
inline constexpr const char* kProductTitle = "Tessellon95";
inline constexpr const char* kReleaseDate = "14 March 1998";

inline QString VersionText() {
  return QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

}  // namespace tess
