// Finding an icon file by name the way desktops do: the current icon theme, the themes it
// inherits, hicolor, then the pixmaps folders. Theme folders are read once, on first use.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tess::x11 {

// $XDG_DATA_HOME first, then $XDG_DATA_DIRS, as the XDG rules order them.
std::vector<std::string> XdgDataDirs();

class IconThemeIndex {
 public:
  // The file of the icon `name` nearest to `size` pixels among the given extensions
  // (without the dot, in order of preference); empty when there is none. An absolute
  // path is taken as it is.
  std::string Find(const std::string& name, int size, const std::vector<std::string>& extensions);

 private:
  enum class Kind { Fixed, Scalable, Threshold };
  struct Dir {
    int size = 0, minSize = 0, maxSize = 0, threshold = 2;
    Kind kind = Kind::Threshold;
    bool Matches(int wanted) const;
    int Distance(int wanted) const;
  };
  struct File {
    std::size_t dir;  // index in Theme::dirs, which is the theme's own order
    std::size_t base;
    std::string extension;
    std::string path;
  };
  struct Theme {
    std::vector<Dir> dirs;
    std::map<std::string, std::vector<File>> files;  // icon name -> files
  };
  void Build();
  Theme ReadTheme(const std::string& name, const std::vector<std::string>& bases) const;
  std::string FindInTheme(const Theme& theme, const std::string& name, int size,
                          const std::vector<std::string>& extensions) const;

  bool built_ = false;
  std::vector<Theme> themes_;
};

}  // namespace tess::x11
