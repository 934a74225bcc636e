// The one place where the desktop's capabilities reach the interface: every menu item and
// button whose command the desktop cannot carry out stays disabled, whatever enables it
// later, and its tooltip says why ("sway has no minimised state").
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "winsys/WindowSystem.h"

class QAction;
class QWidget;

namespace tess {

struct MainMenus;
class ButtonBar;

class CapabilityGate : public QObject {
 public:
  // Binds the items to the capabilities they need; call once the menus and bars exist.
  void Bind(const CapabilitySet& caps, MainMenus& menus, ButtonBar& toolbar, ButtonBar& sidebar);
  // The reason an item is held disabled; empty when it is free.
  QString ReasonFor(const QAction* action) const;
  QString ReasonFor(const QWidget* button) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Gate(QAction* action, Capability needed);
  void Gate(ButtonBar& bar, const QString& key, Capability needed);
  void GateWidget(QWidget* w, const QString& reason);

  CapabilitySet caps_;
  std::vector<std::pair<const QObject*, QString>> held_;  // item, reason
};

}  // namespace tess
