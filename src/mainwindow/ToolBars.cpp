#include "mainwindow/ToolBars.h"

#include <QAction>
#include <QLayout>
#include <QToolButton>

#include "mainwindow/Pictures.h"

namespace tess {

namespace {
constexpr QSize kButtonSize(23, 22);
}  // namespace

ButtonBar::ButtonBar(const QString& objectName, Qt::Orientation orientation, QWidget* parent)
    : QToolBar(parent) {
  setObjectName(objectName);
  setOrientation(orientation);
  setMovable(false);
  setFloatable(false);
  setIconSize(QSize(16, 16));
  // Buttons of the classic 23 x 22 size, packed, so that the whole bar fits the window's
  // design width.
  setContentsMargins(0, 0, 0, 0);
  if (layout()) layout()->setSpacing(0);
  toggleViewAction()->setVisible(false);
}

void ButtonBar::AddToolButton(int& position, const QString& key, ButtonStyle style,
                              const QString& imageKey, const QString& tooltip, bool enabled) {
  const int at = std::clamp(position, 1, Count() + 1) - 1;
  QAction* before = at < Count() ? entries_[at].action : nullptr;
  Entry entry{key, nullptr, nullptr};
  if (style == ButtonStyle::Separator) {
    entry.action = insertSeparator(before);
  } else {
    auto* button = new QToolButton(this);
    button->setObjectName(key);
    button->setIcon(ToolbarImage(imageKey));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(kButtonSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFocusPolicy(Qt::NoFocus);
    // The bar's own menu comes up on its empty part only, not on a button.
    button->setContextMenuPolicy(Qt::PreventContextMenu);
    if (!tooltip.isEmpty()) {
      // A tooltip only: a status tip would replace the status bar's panels while hovered.
      button->setToolTip(tooltip);
      button->setAccessibleName(tooltip);
      button->setEnabled(enabled);
    }
    connect(button, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    entry.button = button;
    entry.action = insertWidget(before, button);
    button->setAutoRaise(false);  // raised until the bar is made flat
  }
  entries_.insert(entries_.begin() + at, entry);
  ++position;
}

QString ButtonBar::KeyAt(int position) const {
  if (position < 1 || position > Count()) return {};
  return entries_[position - 1].key;
}

QToolButton* ButtonBar::ButtonAt(int position) const {
  if (position < 1 || position > Count()) return nullptr;
  return entries_[position - 1].button;
}

QToolButton* ButtonBar::Button(const QString& key) const {
  for (const Entry& e : entries_)
    if (e.button && e.key == key) return e.button;
  return nullptr;
}

void ButtonBar::SetEnabled(const QString& key, bool enabled) {
  if (QToolButton* b = Button(key)) b->setEnabled(enabled);
}

bool ButtonBar::IsEnabled(const QString& key) const {
  QToolButton* b = Button(key);
  return b && b->isEnabled();
}

void ButtonBar::MakeToolbarFlat() {
  for (const Entry& e : entries_)
    if (e.button) e.button->setAutoRaise(!e.button->autoRaise());
  update();
}

namespace {

struct ButtonRow {
  const char* key;  // nullptr: a separator
  const char* image;
  const char* tooltip;
  bool enabled;
};

void AddRows(ButtonBar& bar, std::initializer_list<ButtonRow> rows) {
  int position = 1;
  for (const ButtonRow& r : rows) {
    if (!r.key)
      bar.AddToolButton(position, {}, ButtonStyle::Separator, {}, {}, true);
    else
      bar.AddToolButton(position, r.key, ButtonStyle::Button, r.image, r.tooltip, r.enabled);
  }
}

constexpr ButtonRow kSeparator{nullptr, nullptr, nullptr, true};

}  // namespace

void BuildToolbar(ButtonBar& bar) {
  AddRows(bar, {
      {"New", "New", "Make a new AutoPlace entry with the Window Wizard", true},
      kSeparator,
      {"Refresh", "Refresh", "Refresh", true},
      {"Properties", "Properties", "Properties", false},
      kSeparator,
      {"Undo", "Undo", "Undo", false},
      {"Redo", "Redo", "Redo", false},
      kSeparator,
      {"Minimise", "Min", "Minimise", false},
      {"Maximise", "Max", "Maximise", false},
      {"Close", "Close", "Close", false},
      {"Centre", "Centre", "Centre", false},
      kSeparator,
      {"Top", "Top", "On Top", false},
      {"Bottom", "Bottom", "At Bottom", false},
      kSeparator,
      {"Hide", "Hide", "Hide", false},
      {"Show", "Show", "Show", false},
      kSeparator,
      {"iconLarge", "iconLarge", "Large Icon View", true},
      {"iconSmall", "iconSmall", "Small Icon View", true},
      {"iconList", "iconList", "List View", true},
      {"iconDetails", "iconDetails", "Details View", true},
      kSeparator,
      {"Help", "Help", "Help", true},
      {"Options", "Options", "Options", true},
      kSeparator,
      {"Exit", "Exit", "Exit", true},
  });
  for (int position = 20; position <= 23; ++position) bar.ButtonAt(position)->setCheckable(true);
}

void BuildSidebar(ButtonBar& bar) {
  AddRows(bar, {
      {"Minimise", "Min", "Minimise", true},
      {"Maximise", "Max", "Maximise", true},
      {"Close", "Close", "Close", true},
      {"Centre", "Centre", "Centre", true},
      kSeparator,
      {"Top", "Top", "On Top", true},
      {"Bottom", "Bottom", "At Bottom", true},
      kSeparator,
      {"Hide", "Hide", "Hide", true},
  });
}

}  // namespace tess
