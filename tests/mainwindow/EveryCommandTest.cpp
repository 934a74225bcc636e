// Every action the user can press, built as the program builds the window (the automation,
// the tray and the shrink box attached, a session, a help file): each menu item (the Tray menu and the
// window's own keys included), each toolbar and sidebar button is pressed on a fresh window
// over the fake desktop, and one that is enabled must change something: a call on the
// desktop, a dialog or message, the session, the settings files, or what the window shows.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <sstream>

#include "RecordingPrompts.h"
#include "dialogs/DialogFixture.h"
#include "mainwindow/ShrinkBox.h"
#include "mainwindow/TrayIcon.h"
#include "winsys/fake/FakeSessionControl.h"

namespace tess::test {
namespace {

// Where an action lives, so that the same one is found again in a fresh window.
struct ActionRef {
  enum Kind { MenuItem, FormAction, Toolbar, SideBar } kind;
  std::string menu;  // object name of the menu (MenuItem)
  int index = 0;     // position among the menu's actions, or the button's position
  std::string name;  // for messages
};

std::vector<QMenu*> AllMenus(Form1& form) {
  MainMenus& m = form.menus();
  std::vector<QMenu*> menus = {m.mnuFile, m.mnuEdit,  m.mnuView, m.mnuWindows,
                               m.mnuWindowAction, m.mnuHelp, m.mnuTray};
  for (std::size_t i = 0; i < menus.size(); ++i)
    for (QAction* a : menus[i]->actions())
      if (a->menu()) menus.push_back(a->menu());
  return menus;
}

QMenu* MenuNamed(Form1& form, const std::string& name) {
  for (QMenu* m : AllMenus(form))
    if (m->objectName().toStdString() == name) return m;
  return nullptr;
}

// The states an action is tried in, until it is enabled in one: a line selected; a command
// done (Undo has something to undo); that command undone by the toolbar (Redo); the
// InVisible list with a hidden window selected.
enum class Setting { Selected, AfterACommand, AfterAnUndo, InvisibleList };

class TrialWindow : public DialogFixture {
 public:
  explicit TrialWindow(Setting setting = Setting::Selected) {
    form.SetPrompts(&prompts);
    form.SetSessionControl(&session);
    form.SetUnloadHandler([this] {
      ++unloads;
      return false;  // answered Cancel: the window stays for the check
    });
    helpFile = dir.File("Tessellon95.hlp");
    WriteFile(helpFile, "<html><body>help</body></html>");
    form.SetHelpFile(helpFile);
    desktop.SetScreen(1024, 768);
    FakeWindowSpec desk;
    desk.type = FakeWindowType::Desktop;
    desk.rect = Rect::FromSize(0, 0, 1024, 768);
    desk.frame = {};
    desktop.SetDesktopWindow(desktop.AddWindow(desk));
    desktop.AddDock(Rect::FromSize(0, 740, 1024, 28), Strut{0, 0, 0, 28});
    Open("Alpha", "AlphaClass");
    Open("Bravo", "BravoClass");
    Open("Charlie", "CharlieClass", /*mapped=*/false);
    Load(true);
    tray = std::make_unique<TrayIcon>(form, settings, [] {});
    form.SetTrayHandler([this] { return tray->AddTrayIcon(); });
    shrink = std::make_unique<ShrinkBox>(form);
    // The user's own selection: the first line ("Alpha") by the keyboard.
    if (setting == Setting::InvisibleList) form.mnuViewInvisible_Click();
    QTest::keyClick(form.lvMain->CurrentItemView(), Qt::Key_Home);
    if (setting == Setting::AfterACommand || setting == Setting::AfterAnUndo)
      form.mnuWindowActions_Click(kCmdMinimise);
    if (setting == Setting::AfterAnUndo) form.Toolbar1_ButtonClick("Undo");
    // Any dialog that comes up modal is seen and closed again.
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      dialogs << w->metaObject()->className();
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      else w->close();
    });
    closer.start();
  }
  ~TrialWindow() {
    shrink.reset();
    tray.reset();
  }

  // Everything an action may change, as one text.
  std::string State() {
    std::ostringstream s;
    s << "calls " << desktop.Calls().size() << " walks " << desktop.Counters().snapshots
      << " saver " << desktop.Counters().screenSaver << " super "
      << desktop.Counters().superKeyTaps << " grabbed " << desktop.Grabbed() << "\n";
    s << "prompts " << prompts.messages.join("|").toStdString() << prompts.runDialogs << " "
      << prompts.saveDialogs << " " << prompts.help.size() << " " << prompts.about.size() << " "
      << prompts.opened.size() << "\n";
    s << "session " << session.calls.size() << " unloads " << unloads << " dialogs "
      << dialogs.join(",").toStdString() << " messages " << messages.size() << "\n";
    for (const char* file : {"user.reg", "TESSELON.INI"}) {
      const std::string path = dir.File(file);
      s << file << " " << (std::filesystem::exists(path) ? ReadFile(path) : "") << "\n";
    }
    s << "form " << form.isVisible() << form.isMinimized() << form.Topmost() << form.ViewMode()
      << form.Toolbar1->isVisible() << form.SideBar->isVisible() << form.StatusBar1->isVisible()
      << " " << form.statusPanel1->text().toStdString() << " mode " << core.ListMode
      << " rows " << core.lvMain.Count() << " sel " << core.lvMain.Selected() << " sort "
      << form.lvMain->SortKey() << form.lvMain->SortOrder() << " point " << form.PointMode()
      << " clip " << clipboard.text << " undo " << form.commands().Undo().code << "\n";
    for (int i = 1; i <= form.PanelCount(); ++i) s << form.Tooltip(i) << ";";
    for (QListView* v : form.lvMain->findChildren<QListView*>())
      s << " flow " << v->flow() << v->isWrapping() << v->movement() << v->viewMode();
    s << "\n";
    for (QMenu* m : AllMenus(form))
      for (QAction* a : m->actions())
        s << a->text().toStdString() << a->isEnabled() << a->isChecked() << a->isVisible() << ",";
    for (ButtonBar* bar : {form.Toolbar1, form.SideBar})
      for (int p = 1; p <= bar->Count(); ++p)
        if (QToolButton* b = bar->ButtonAt(p)) s << b->isEnabled() << b->isChecked();
    s << "\nwindows ";
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip)
        shown << QString("%1/%2").arg(w->metaObject()->className(), w->objectName());
    shown.sort();
    s << shown.join(",").toStdString();
    return s.str();
  }

  // What the user would have in front of them before pressing this action.
  void Prepare(const ActionRef& ref, QAction* item) {
    const QString text = item ? item->text() : QString();
    const bool isView = text == "Lar&ge Icons" || text == "S&mall Icons" || text == "&List" ||
                        text == "&Details" || ref.name.rfind("button icon", 0) == 0 ||
                        text == "Li&ne Up Icons";
    if (isView) form.mnuListViewMode_Click(text == "&Details" || ref.name == "button iconDetails" ? 0 : 3);
    if (text == "Li&ne Up Icons") form.mnuListViewMode_Click(0);
    if (ref.menu == "mnuViewArrangeIcons") form.lvMain->SortBy(text == "by &Path" ? 0 : 3, Qt::AscendingOrder);
    if (ref.menu == "mnuTray") form.hide();  // the tray menu is used while the window is away
  }

  RecordingPrompts prompts;
  FakeSessionControl session;
  std::string helpFile;
  int unloads = 0;
  QStringList dialogs;
  QTimer closer;
  std::unique_ptr<TrayIcon> tray;
  std::unique_ptr<ShrinkBox> shrink;
};

std::vector<ActionRef> Actions() {
  TrialWindow w;
  std::vector<ActionRef> out;
  for (QMenu* m : AllMenus(w.form)) {
    const auto items = m->actions();
    for (int i = 0; i < items.size(); ++i)
      if (!items[i]->isSeparator() && !items[i]->menu())
        out.push_back({ActionRef::MenuItem, m->objectName().toStdString(), i,
                       m->title().toStdString() + " > " + items[i]->text().toStdString()});
  }
  const auto own = w.form.actions();
  for (int i = 0; i < own.size(); ++i)
    out.push_back({ActionRef::FormAction, "", i, "key " + own[i]->objectName().toStdString()});
  for (auto [bar, kind, label] : {std::tuple{w.form.Toolbar1, ActionRef::Toolbar, "button "},
                                  std::tuple{w.form.SideBar, ActionRef::SideBar, "sidebar "}})
    for (int p = 1; p <= bar->Count(); ++p)
      if (bar->ButtonAt(p)) out.push_back({kind, "", p, label + bar->KeyAt(p).toStdString()});
  return out;
}

TEST(EveryCommand, NothingEnabledIsSilent) {
  TestApp();
  std::vector<std::string> silent, disabled;
  const std::vector<ActionRef> actions = Actions();
  ASSERT_GT(actions.size(), 80u);
  for (const ActionRef& ref : actions) {
    bool tried = false;
    for (Setting setting : {Setting::Selected, Setting::AfterACommand, Setting::AfterAnUndo,
                            Setting::InvisibleList}) {
      TrialWindow w(setting);
      QAction* item = nullptr;
      QToolButton* button = nullptr;
      if (ref.kind == ActionRef::MenuItem) item = MenuNamed(w.form, ref.menu)->actions().at(ref.index);
      if (ref.kind == ActionRef::FormAction) item = w.form.actions().at(ref.index);
      if (ref.kind == ActionRef::Toolbar) button = w.form.Toolbar1->ButtonAt(ref.index);
      if (ref.kind == ActionRef::SideBar) button = w.form.SideBar->ButtonAt(ref.index);
      w.Prepare(ref, item);
      const bool enabled = item ? item->isEnabled() && (ref.kind != ActionRef::MenuItem || item->isVisible())
                                : button->isEnabled();
      if (!enabled) continue;
      tried = true;
      const std::string before = w.State();
      if (item) item->trigger();
      else button->click();
      QApplication::processEvents();
      if (w.State() == before) silent.push_back(ref.name);
      break;
    }
    if (!tried) disabled.push_back(ref.name);
  }
  std::string list;
  for (const std::string& s : silent) list += "\n  " + s;
  EXPECT_TRUE(silent.empty()) << "enabled and silent:" << list;
  std::string off;
  for (const std::string& s : disabled) off += "\n  " + s;
  RecordProperty("disabled", off);
  std::printf("%zu actions walked; disabled in every state tried:%s\n", actions.size(), off.c_str());
}

}  // namespace
}  // namespace tess::test
