// GIO's headers come first: Qt's keyword macros (signals, slots) clash with their fields.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "app/DesktopEntryIcons.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <map>

#include "widgets/IconFileDecoder.h"
#include "widgets/Pictures.h"

namespace tess {
namespace {

template <typename T>
struct GFree {
  void operator()(T* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<char, GFree<char>>;

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out = real;
  std::free(real);
  return out;
}

// The executable a command line starts: its first word, after "env" and its settings, found in
// $PATH when it has no slash. GLib splits the line by the shell's quoting rules.
std::string ProgramOf(const char* commandLine) {
  if (!commandLine || !*commandLine) return {};
  int argc = 0;
  char** argv = nullptr;
  if (!g_shell_parse_argv(commandLine, &argc, &argv, nullptr)) return {};
  int i = 0;
  if (i < argc && std::string(GString_(g_path_get_basename(argv[i])).get()) == "env")
    for (++i; i < argc && (std::strchr(argv[i], '=') || argv[i][0] == '-');) ++i;
  std::string program;
  if (i < argc) {
    GString_ found(g_find_program_in_path(argv[i]));
    if (found) program = RealPath(found.get());
  }
  g_strfreev(argv);
  return program;
}

// Icon themes: Qt knows the desktop's theme only on a desktop it has a platform theme for;
// elsewhere the theme GTK programs use is the one the user chose.
void ChooseIconTheme() {
  const QString current = QIcon::themeName();
  if (!current.isEmpty() && current != QLatin1String("hicolor")) return;
  for (const char* file : {"gtk-3.0/settings.ini", "gtk-4.0/settings.ini"}) {
    const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, file);
    if (path.isEmpty()) continue;
    GKeyFile* keys = g_key_file_new();
    if (g_key_file_load_from_file(keys, path.toLocal8Bit().constData(), G_KEY_FILE_NONE, nullptr)) {
      GString_ name(g_key_file_get_string(keys, "Settings", "gtk-icon-theme-name", nullptr));
      if (name && *name) {
        QIcon::setThemeName(QString::fromUtf8(name.get()));
        g_key_file_free(keys);
        return;
      }
    }
    g_key_file_free(keys);
  }
}

// The theme folders of the XDG rules (~/.icons, <data dir>/icons), which Qt's platforms without
// a desktop theme (offscreen, a bare X server) leave out; and <data dir>/pixmaps, where older
// programs keep their icons, as the last resort.
void AddIconFolders() {
  const QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  QStringList themes = QIcon::themeSearchPaths(), pixmaps = QIcon::fallbackSearchPaths();
  auto add = [](QStringList& list, const QString& dir) {
    if (!list.contains(dir)) list << dir;
  };
  add(themes, QDir::homePath() + "/.icons");
  for (const QString& dir : dataDirs) {
    add(themes, dir + "/icons");
    add(pixmaps, dir + "/pixmaps");
  }
  QIcon::setThemeSearchPaths(themes);
  QIcon::setFallbackSearchPaths(pixmaps);
}

ArgbImage ThemedIcon(const QString& name, int side) {
  QIcon icon = QIcon::fromTheme(name);
  if (icon.isNull()) return {};
  return FromQImage(icon.pixmap(QSize(side, side)).toImage());
}

}  // namespace

struct DesktopEntryIcons::Index {
  bool built = false;
  std::map<std::string, std::string> iconByProgram;  // real path -> g_icon_to_string

  void Build() {
    built = true;
    ChooseIconTheme();
    AddIconFolders();
    GList* all = g_app_info_get_all();
    // Entries the menu shows win over NoDisplay ones that start the same program.
    for (bool shown : {true, false})
      for (GList* item = all; item; item = item->next) {
        auto* info = G_DESKTOP_APP_INFO(item->data);
        if (g_desktop_app_info_get_nodisplay(info) == shown) continue;
        GIcon* icon = g_app_info_get_icon(G_APP_INFO(info));
        if (!icon) continue;
        GString_ text(g_icon_to_string(icon));
        if (!text) continue;
        GString_ tryExec(g_desktop_app_info_get_string(info, "TryExec"));
        for (const char* command : {g_app_info_get_commandline(G_APP_INFO(info)),
                                    static_cast<const char*>(tryExec.get())}) {
          std::string program = ProgramOf(command);
          if (!program.empty()) iconByProgram.emplace(program, text.get());  // the first wins
        }
      }
    g_list_free_full(all, g_object_unref);
  }

  ArgbImage Draw(const std::string& iconText, int side) const {
    std::unique_ptr<GIcon, GObjectUnref> icon(g_icon_new_for_string(iconText.c_str(), nullptr));
    if (!icon) return {};
    if (G_IS_FILE_ICON(icon.get())) {
      GString_ path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon.get()))));
      return path ? DecodeIconFile(path.get(), side) : ArgbImage{};
    }
    if (!G_IS_THEMED_ICON(icon.get())) return {};
    for (const char* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon.get())); name && *name; ++name) {
      ArgbImage image = ThemedIcon(QString::fromUtf8(*name), side);
      if (!image.Empty()) return image;
    }
    return {};
  }
};

DesktopEntryIcons::DesktopEntryIcons() : index_(std::make_shared<Index>()) {}

ArgbImage DesktopEntryIcons::operator()(const std::string& executablePath, int side) {
  if (!index_->built) index_->Build();
  auto it = index_->iconByProgram.find(RealPath(executablePath));
  return it == index_->iconByProgram.end() ? ArgbImage{} : index_->Draw(it->second, side);
}

}  // namespace tess
