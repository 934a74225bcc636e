/*
 * Disables the menu items and buttons whose command needs a capability the desktop lacks, and
 * holds them so against later enabling. Bind copies the capability set and sends each item to a
 * Gate overload, which leaves it alone when the capability is there and otherwise records it with
 * its reason in held_. A held action is guarded through its own changed signal, a held button
 * through the event filter, which looks it up in held_.
 */
#include "mainwindow/CapabilityGate.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "mainwindow/Menus.h"
#include "mainwindow/ToolBars.h"
#include "operations/WindowCommands.h"

namespace tess {

namespace {

// The desktop's reasons in the user's language.
QString Shown(const std::string& reason) {
  return QCoreApplication::translate("tess::Capabilities", reason.c_str());
}

// The buttons of both bars and the capability each command needs.
struct ButtonNeed {
  const char* key;
  Capability needed;
};
constexpr ButtonNeed kButtonNeeds[] = {
    {"Minimise", Capability::Minimise}, {"Maximise", Capability::Maximise},
    {"Close", Capability::Close},       {"Centre", Capability::MoveSize},
    {"Top", Capability::OnTop},         {"Bottom", Capability::Bottom},
    {"Hide", Capability::HideShow},     {"Show", Capability::HideShow},
};

}  // namespace

void CapabilityGate::Bind(const CapabilitySet& caps, MainMenus& m, ButtonBar& toolbar,
                          ButtonBar& sidebar) {
  caps_ = caps;
  auto& a = m.mnuWindowActions;
  const std::pair<QAction*, Capability> items[] = {
      {a[kCmdOnTop], Capability::OnTop},       {a[kCmdAtBottom], Capability::Bottom},
      {a[kCmdSetFocus], Capability::Focus},    {a[kCmdRestore], Capability::HideShow},
      {a[kCmdHide], Capability::HideShow},     {a[kCmdCentre], Capability::MoveSize},
      {a[kCmdMinimise], Capability::Minimise}, {a[kCmdMaximise], Capability::Maximise},
      {a[kCmdClose], Capability::Close},         {m.mnuEditCopyClass, Capability::ClassName},
      {m.mnuEditCopyPath, Capability::ProgramPath},
      {m.mnuToolsMinimiseAll, Capability::Minimise}, {m.mnuToolsHideAll, Capability::HideShow},
      {m.mnuTrayMA, Capability::Minimise},      {m.mnuTrayHA, Capability::HideShow},
      {m.mnuToolsStart, Capability::StartMenu}, {m.mnuToolsScreensaver, Capability::ScreenSaver},
      {m.mnuToolsHideTaskbar, Capability::Docks},   {m.mnuToolsHideDesktop, Capability::DesktopWindow},
  };
  for (const auto& [action, needed] : items)
    if (action) Gate(action, needed);
  // A QMenu does not show its actions' tooltips unless asked, so without this the reasons set by
  // Gate would not appear there.
  for (QMenu* menu : {m.mnuWindowAction, m.mnuEdit, m.mnuWindows, m.mnuToolsMisc, m.mnuTray})
    if (menu) menu->setToolTipsVisible(true);
  for (const ButtonNeed& b : kButtonNeeds) Gate(toolbar, b.key, b.needed);
  // Every point-and-act button takes the pointer first, then does its command.
  for (int pos = 1; pos <= sidebar.Count(); ++pos) {
    QToolButton* button = sidebar.ButtonAt(pos);
    if (!button) continue;
    // Without point-and-act the whole side bar is held for that reason, and the continue keeps a
    // button from getting a second entry in held_ for its own command.
    if (!caps_.Has(Capability::PointAndAct)) {
      GateWidget(button, Shown(caps_.Reason(Capability::PointAndAct)));
      continue;
    }
    const QString key = sidebar.KeyAt(pos);
    for (const ButtonNeed& b : kButtonNeeds)
      if (key == b.key && !caps_.Has(b.needed))
        GateWidget(button, Shown(caps_.Reason(b.needed)));
  }
}

void CapabilityGate::Gate(QAction* action, Capability needed) {
  if (caps_.Has(needed)) return;
  const QString reason = Shown(caps_.Reason(needed));
  held_.emplace_back(action, reason);
  action->setToolTip(reason);
  action->setStatusTip(reason);
  action->setEnabled(false);
  // Disabling the action emits changed again from inside this handler; the isEnabled test ends it
  // there, so the handler does not recurse for ever.
  connect(action, &QAction::changed, this, [action] {
    if (action->isEnabled()) action->setEnabled(false);
  });
}

void CapabilityGate::Gate(ButtonBar& bar, const QString& key, Capability needed) {
  if (caps_.Has(needed)) return;
  if (QToolButton* button = bar.Button(key))
    GateWidget(button, Shown(caps_.Reason(needed)));
}

void CapabilityGate::GateWidget(QWidget* w, const QString& reason) {
  // The entry must be in held_ before the widget can be enabled again, because the filter restores
  // the disabled state only for widgets that have a reason there.
  held_.emplace_back(w, reason);
  w->setToolTip(reason);
  w->setEnabled(false);
  w->installEventFilter(this);
}

bool CapabilityGate::eventFilter(QObject* watched, QEvent* event) {
  // Qt sends this event after the state has changed, so isEnabled tells the new state. The
  // setEnabled(false) sends a second event, which passes through because the widget is then
  // disabled.
  if (event->type() == QEvent::EnabledChange) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->isEnabled() && !ReasonFor(w).isEmpty()) w->setEnabled(false);
  }
  return QObject::eventFilter(watched, event);
}

QString CapabilityGate::ReasonFor(const QAction* action) const {
  // Only addresses are compared and the first match answers, so the stored pointers are not
  // followed here.
  auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& e) { return e.first == action; });
  return it == held_.end() ? QString() : it->second;
}

QString CapabilityGate::ReasonFor(const QWidget* button) const {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& e) { return e.first == button; });
  return it == held_.end() ? QString() : it->second;
}

}  // namespace tess
