// Program icons from desktop entries on a real desktop, found the way the desktop finds them:
// the entries through GIO, the icons through Qt's icon theme lookup.
// GIO first: Qt's keyword macros clash with its headers.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <memory>
#include <set>

#include "app/DesktopEntryIcons.h"
#include "support/TestSupport.h"
#include "winsys/x11/Icons.h"
#include "winsys/x11/X11Driver.h"
#include "winsys/x11/X11TestSupport.h"

namespace tess::test {
namespace {
namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  WriteFile(path, text);
}

void WritePng(const std::string& path, int side, uint32_t argb) {
  fs::create_directories(fs::path(path).parent_path());
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(argb);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

const char* kBlueSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
    "<rect width='10' height='10' fill='#0000ff'/></svg>";
const char* kRedXpm =
    "/* XPM */\nstatic char *t[] = {\n\"3 3 1 1\",\n\"r c #FF0000\",\n\"rrr\",\n\"rrr\",\n\"rrr\"};\n";
const char* kHicolorIndex =
    "[Icon Theme]\nName=Hicolor\nDirectories=24x24/apps,32x32/apps,32x32@2/apps,64x64/apps,scalable/apps\n\n"
    "[24x24/apps]\nSize=24\nType=Threshold\n\n[32x32/apps]\nSize=32\nType=Threshold\n\n"
    "[32x32@2/apps]\nSize=32\nScale=2\nType=Threshold\n\n[64x64/apps]\nSize=64\nType=Fixed\n\n"
    "[scalable/apps]\nSize=128\nMinSize=1\nMaxSize=256\nType=Scalable\n";

// GLib reads the XDG folders once per process, so every case of this binary shares one set,
// laid out before the first lookup: the user's data, a system folder before the machine's own
// (for xterm's real entry), and a GTK settings file naming the icon theme.
struct SharedXdg {
  TempDir dir;
  ScopedEnv dataHome{"XDG_DATA_HOME", dir.File("home")};
  ScopedEnv dataDirs{"XDG_DATA_DIRS", dir.File("system") + ":/usr/local/share:/usr/share"};
  ScopedEnv config{"XDG_CONFIG_HOME", dir.File("config")};
  SharedXdg() {
    WriteText(dir.File("home/icons/hicolor/index.theme"), kHicolorIndex);
    fs::create_directories(dir.File("home/applications"));
    fs::create_directories(dir.File("system/applications/sub"));
    WriteText(dir.File("config/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name=Tess Theme\n");
    WriteText(dir.File("home/icons/Tess Theme/index.theme"),
              "[Icon Theme]\nInherits=hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    // Icons are drawn as pixmaps. The application lives until the process ends: taking it
    // down among the static destructors crashes Qt's X11 platform.
    static int argc = 1;
    static char arg0[] = "test";
    static char* argv[] = {arg0, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }
};

SharedXdg& Xdg() {
  static SharedXdg xdg;
  return xdg;
}

// Real executables: an entry is matched by the program its Exec starts.
const char* kPrograms[] = {"/bin/true", "/bin/false", "/bin/sleep", "/bin/cat", "/bin/echo",
                           "/bin/ls", "/bin/date", "/bin/uname", "/bin/sync", "/bin/pwd"};

class X11ProgramIcon : public ::testing::Test {
 protected:
  X11ProgramIcon() : xdg(Xdg()) {}
  // A desktop entry in the user's folder for the next program, naming `icon`; returns the program.
  std::string Entry(const std::string& icon, const std::string& extra = "") {
    std::string program = kPrograms[entries++];
    WriteEntry("home", "tess-e" + std::to_string(entries) + ".desktop",
               "[Desktop Entry]\nType=Application\nName=E\nExec=" + program + " %U\nIcon=" + icon + "\n" + extra);
    return program;
  }
  std::string Apps(const std::string& where) { return xdg.dir.File(where + "/applications"); }
  std::string Icons(const std::string& rest) { return xdg.dir.File("home/icons/" + rest); }
  ArgbImage IconOf(const std::string& program) {
    if (!settled) {
      EXPECT_TRUE(WaitUntil([&] { return EntriesSeen() == expected; })) << "GIO never saw the entries";
    }
    settled = true;
    return driver.X().ProgramIcon(program);
  }
  // GIO hears of new and removed entries on a thread of its own, a moment after they are
  // written: a case waits until GIO lists exactly the entries it expects before the first
  // look-up, and its entries are gone from GIO's list before the next case.
  void WriteEntry(const std::string& where, const std::string& file, const std::string& text, bool listed = true) {
    WriteText(Apps(where) + "/" + file, text);
    std::string id = file;
    std::replace(id.begin(), id.end(), '/', '-');
    if (listed) expected.insert(id);
  }
  static uint32_t Centre(const ArgbImage& image) {
    return image.Empty() ? 0 : image.pixels[static_cast<size_t>(image.height / 2) * image.width + image.width / 2];
  }
  static std::set<std::string> EntriesSeen() {
    std::set<std::string> seen;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item; item = item->next) {
      const char* id = g_app_info_get_id(G_APP_INFO(item->data));
      if (id && (std::string(id).rfind("tess", 0) == 0 || std::string(id).rfind("sub-tess", 0) == 0)) seen.insert(id);
    }
    g_list_free_full(all, g_object_unref);
    return seen;
  }
  void SetUp() override { driver.X().SetDesktopIconLookup(DesktopEntryIcons()); }
  // Each case's entries go with it: the next case starts the same programs. The folders stay,
  // as GIO watches them.
  void TearDown() override {
    std::error_code ec;
    for (const std::string& dir : {Apps("home"), Apps("system")})
      for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec))
        if (it->path().extension() == ".desktop") fs::remove(it->path(), ec);
    EXPECT_TRUE(WaitUntil([] { return EntriesSeen().empty(); }));
    EXPECT_TRUE(driver.Errors().empty()) << driver.Errors().front();
  }

  SharedXdg& xdg;
  X11Driver driver;
  int entries = 0;
  bool settled = false;
  std::set<std::string> expected;
};

TEST_F(X11ProgramIcon, EntriesNameSvgXpmAndPngIconsFoundAsDesktopsFindThem) {
  struct Case {
    const char* name;
    std::string program;
    int side;
    uint32_t centre;
  };
  WriteText(Icons("hicolor/scalable/apps/tess-svg.svg"), kBlueSvg);
  WriteText(xdg.dir.File("home/pixmaps/tess-xpm.xpm"), kRedXpm);
  WriteText(xdg.dir.File("elsewhere/abs.xpm"), kRedXpm);
  WritePng(Icons("hicolor/24x24/apps/tess-near.png"), 24, kGreen);
  WritePng(Icons("hicolor/64x64/apps/tess-near.png"), 64, kRed);
  WritePng(Icons("hicolor/32x32@2/apps/tess-scaled.png"), 64, kRed);
  WritePng(Icons("hicolor/64x64/apps/tess-scaled.png"), 64, kGreen);
  WritePng(Icons("Tess Theme/48x48/apps/tess-themed.png"), 48, kGreen);
  WritePng(Icons("hicolor/32x32/apps/tess-themed.png"), 32, kRed);
  WritePng(xdg.dir.File("home/pixmaps/tess-legacy.png"), 20, kGreen);
  Case cases[] = {
      {"scalable SVG drawn at the list's size", Entry("tess-svg"), x11::kWantedIconSide, kBlue},
      {"XPM in pixmaps", Entry("tess-xpm"), 3, kRed},
      {"absolute path", Entry(xdg.dir.File("elsewhere/abs.xpm")), 3, kRed},
      {"nearest size when none fits, never scaled up", Entry("tess-near"), 24, kGreen},
      {"double-scale folders left out, larger icons scaled down", Entry("tess-scaled"), 32, kGreen},
      {"the current theme before hicolor", Entry("tess-themed"), 32, kGreen},
      {"a name given with its extension", Entry("tess-legacy.png"), 20, kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArgbImage icon = IconOf(c.program);
    EXPECT_EQ(icon.width, c.side);
    EXPECT_EQ(icon.height, c.side);
    EXPECT_EQ(Centre(icon), c.centre);
  }
}

TEST_F(X11ProgramIcon, TheUsersOwnEntryOverridesTheSystemsAndHiddenOrFailedEntriesCountForNothing) {
  WritePng(Icons("hicolor/32x32/apps/tess-user.png"), 32, kGreen);
  WritePng(Icons("hicolor/32x32/apps/tess-system.png"), 32, kRed);
  const std::string entry = "[Desktop Entry]\nType=Application\nName=T\nExec=/bin/true\nIcon=";
  WriteEntry("system", "tess-same.desktop", entry + "tess-system\n");
  WriteEntry("home", "tess-same.desktop", entry + "tess-user\n");
  // The user hides a system entry: the program it names has none.
  WriteEntry("system", "tess-hidden.desktop",
            "[Desktop Entry]\nType=Application\nName=H\nExec=/bin/false\nIcon=tess-system\n", false);
  WriteEntry("home", "tess-hidden.desktop", "[Desktop Entry]\nType=Application\nName=H\nHidden=true\n", false);
  // An entry whose TryExec program is missing is not installed.
  WriteEntry("home", "tess-tryexec.desktop",
            "[Desktop Entry]\nType=Application\nName=X\nExec=/bin/sleep 1\nTryExec=/nonexistent/x\nIcon=tess-system\n", false);

  // A quoted program path with arguments, in a sub-folder of a system folder.
  WritePng(Icons("hicolor/32x32/apps/tess-client.png"), 32, kBlue);
  WriteEntry("system", "sub/tess-client.desktop", "[Desktop Entry]\nType=Application\nName=C\nExec=\"" +
                                                           driver.ClientProgramPath() + "\" --flag %U\nIcon=tess-client\n");

  EXPECT_EQ(Centre(IconOf("/bin/true")), kGreen);
  EXPECT_EQ(Centre(IconOf(driver.ClientProgramPath())), kBlue);
  EXPECT_EQ(IconOf("/bin/false").pixels, x11::DefaultProgramIcon().pixels);
  EXPECT_EQ(IconOf("/bin/sleep").pixels, x11::DefaultProgramIcon().pixels);
}

TEST_F(X11ProgramIcon, XtermShowsItsThemedIconAndAProgramWithoutAnEntryTheDefault) {
  if (!fs::exists("/usr/share/applications/debian-xterm.desktop")) GTEST_SKIP() << "xterm's entry is not installed";
  ArgbImage xterm = IconOf("/usr/bin/xterm");
  EXPECT_EQ(xterm.width, x11::kWantedIconSide);
  EXPECT_NE(xterm.pixels, x11::DefaultProgramIcon().pixels);
  // tess-test-client has no entry and its windows show no icon.
  EXPECT_EQ(IconOf(driver.ClientProgramPath()).pixels, x11::DefaultProgramIcon().pixels);
}

TEST_F(X11ProgramIcon, BrokenIconsGiveTheDefaultPicture) {
  WriteText(Icons("hicolor/scalable/apps/tess-broken.svg"), "<svg><rect");
  WriteText(Icons("hicolor/32x32/apps/tess-garbage.png"), "\x89PNG\r\n\x1a\nnot really");
  WriteText(xdg.dir.File("home/pixmaps/tess-claims.xpm"),
            "/* XPM */\nstatic char *t[] = {\n\"1000000 1000000 1 1\",\n\"r c #FF0000\",\n\"r\"};\n");
  const std::string programs[] = {Entry("tess-broken"), Entry("tess-garbage"), Entry("tess-claims"),
                                  Entry("tess-missing"), Entry("/nonexistent/x.svg")};
  for (const auto& program : programs) {
    SCOPED_TRACE(program);
    EXPECT_EQ(IconOf(program).pixels, x11::DefaultProgramIcon().pixels);
  }
}

}  // namespace
}  // namespace tess::test
