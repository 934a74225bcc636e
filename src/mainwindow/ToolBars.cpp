/*
 * Builds icon button bars from tables of rows and reports each click by the button's key.
 * BuildToolbar and BuildSidebar hand their rows to AddRows, which calls AddToolButton for each in
 * turn. That method puts the widget or separator into the QToolBar and a matching record into
 * entries_, and the two must stay in the same order, since lookups by position or key read only
 * entries_. A click goes out as ButtonClick, leaving the receiver to act on the key.
 */
#include "mainwindow/ToolBars.h"

#include <QAction>
#include <QLayout>
#include <QCoreApplication>
#include <QToolButton>

#include "widgets/Pictures.h"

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
  // A main window's context menu offers this action to hide the bar; making it invisible takes
  // that choice away.
  toggleViewAction()->setVisible(false);
}

void ButtonBar::AddToolButton(int& position, const QString& key, ButtonStyle style,
                              const QString& imageKey, const QString& tooltip, bool enabled) {
  // Positions outside the bar are pulled to its ends. With 3 entries, position 0 gives index 0 and
  // position 9 gives index 3, where there is no entry to go before, so the null action makes Qt
  // append.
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
    // With an empty tooltip the enabled argument is not used and the button keeps Qt's default,
    // enabled. The accessible name matters because an icon-only button has no text for a screen
    // reader.
    if (!tooltip.isEmpty()) {
      // A tooltip only: a status tip would replace the status bar's panels while hovered.
      button->setToolTip(tooltip);
      button->setAccessibleName(tooltip);
      button->setEnabled(enabled);
    }
    // The key is captured by value, so later insertions that shift positions do not change what a
    // click reports.
    connect(button, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
    entry.button = button;
    entry.action = insertWidget(before, button);
    button->setAutoRaise(false);  // raised until the bar is made flat
  }
  // Inserting at the same index as in the toolbar moves later entries up by one position. The
  // caller's position then goes up by one, so consecutive calls add entries in order.
  entries_.insert(entries_.begin() + at, entry);
  ++position;
}

// An empty string means out of range, but separators added by AddRows have an empty key too.
QString ButtonBar::KeyAt(int position) const {
  if (position < 1 || position > Count()) return {};
  return entries_[position - 1].key;
}

QToolButton* ButtonBar::ButtonAt(int position) const {
  if (position < 1 || position > Count()) return nullptr;
  return entries_[position - 1].button;
}

// Separators are passed over, so an empty key cannot match one. Null means that no button has the
// key.
QToolButton* ButtonBar::Button(const QString& key) const {
  for (const Entry& e : entries_)
    if (e.button && e.key == key) return e.button;
  return nullptr;
}

// An unknown key is ignored, so callers may pass keys that this bar lacks.
void ButtonBar::SetEnabled(const QString& key, bool enabled) {
  if (QToolButton* b = Button(key)) b->setEnabled(enabled);
}

// False for an unknown key as well as for a disabled button.
bool ButtonBar::IsEnabled(const QString& key) const {
  QToolButton* b = Button(key);
  return b && b->isEnabled();
}

// Each button's own state is inverted, so a second call undoes the first. The buttons start raised
// because AddToolButton turns auto-raise off after insertion.
void ButtonBar::MakeToolbarFlat() {
  for (const Entry& e : entries_)
    if (e.button) e.button->setAutoRaise(!e.button->autoRaise());
  update();
}

namespace {

// The tooltip holds the untranslated source text; AddRows translates it when the bar is built. The
// context given there must match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds
// nothing.
struct ButtonRow {
  const char* key;  // nullptr: a separator
  const char* image;
  const char* tooltip;
  bool enabled;
};

void AddRows(ButtonBar& bar, std::initializer_list<ButtonRow> rows) {
  // Counting starts at 1 whatever the bar holds, so on a bar that already had entries the rows
  // would go in front of them.
  int position = 1;
  for (const ButtonRow& r : rows) {
    if (!r.key)
      bar.AddToolButton(position, {}, ButtonStyle::Separator, {}, {}, true);
    else
      bar.AddToolButton(position, r.key, ButtonStyle::Button, r.image, QCoreApplication::translate("tess::ButtonBar", r.tooltip), r.enabled);
  }
}

constexpr ButtonRow kSeparator{nullptr, nullptr, nullptr, true};

}  // namespace

// Rows marked false start disabled and stay so until SetEnabled is called with their key. The
// order of rows fixes the positions, separators included.
void BuildToolbar(ButtonBar& bar) {
  AddRows(bar, {
      {"New", "New", QT_TRANSLATE_NOOP("tess::ButtonBar", "Make a new AutoPlace entry with the Window Wizard"), true},
      kSeparator,
      {"Refresh", "Refresh", QT_TRANSLATE_NOOP("tess::ButtonBar", "Refresh"), true},
      {"Properties", "Properties", QT_TRANSLATE_NOOP("tess::ButtonBar", "Properties"), false},
      kSeparator,
      {"Undo", "Undo", QT_TRANSLATE_NOOP("tess::ButtonBar", "Undo"), false},
      {"Redo", "Redo", QT_TRANSLATE_NOOP("tess::ButtonBar", "Redo"), false},
      kSeparator,
      {"Minimise", "Min", QT_TRANSLATE_NOOP("tess::ButtonBar", "Minimise"), false},
      {"Maximise", "Max", QT_TRANSLATE_NOOP("tess::ButtonBar", "Maximise"), false},
      {"Close", "Close", QT_TRANSLATE_NOOP("tess::ButtonBar", "Close"), false},
      {"Centre", "Centre", QT_TRANSLATE_NOOP("tess::ButtonBar", "Centre"), false},
      kSeparator,
      {"Top", "Top", QT_TRANSLATE_NOOP("tess::ButtonBar", "On Top"), false},
      {"Bottom", "Bottom", QT_TRANSLATE_NOOP("tess::ButtonBar", "At Bottom"), false},
      kSeparator,
      {"Hide", "Hide", QT_TRANSLATE_NOOP("tess::ButtonBar", "Hide"), false},
      {"Show", "Show", QT_TRANSLATE_NOOP("tess::ButtonBar", "Show"), false},
      kSeparator,
      {"iconLarge", "iconLarge", QT_TRANSLATE_NOOP("tess::ButtonBar", "Large Icon View"), true},
      {"iconSmall", "iconSmall", QT_TRANSLATE_NOOP("tess::ButtonBar", "Small Icon View"), true},
      {"iconList", "iconList", QT_TRANSLATE_NOOP("tess::ButtonBar", "List View"), true},
      {"iconDetails", "iconDetails", QT_TRANSLATE_NOOP("tess::ButtonBar", "Details View"), true},
      kSeparator,
      {"Help", "Help", QT_TRANSLATE_NOOP("tess::ButtonBar", "Help"), true},
      {"Options", "Options", QT_TRANSLATE_NOOP("tess::ButtonBar", "Options"), true},
      kSeparator,
      {"Exit", "Exit", QT_TRANSLATE_NOOP("tess::ButtonBar", "Exit"), true},
  });
  // Positions 20 to 23 are the four view buttons, iconLarge to iconDetails, counting the
  // separators at 2, 5, 8, 13, 16 and 19. Adding or removing a row above them means changing these
  // bounds: ButtonAt returns null for a separator, and the result is used unchecked.
  for (int position = 20; position <= 23; ++position) bar.ButtonAt(position)->setCheckable(true);
}

// The keys repeat those of the top bar, so a receiver serving both must tell them apart by the
// sending bar. Positions differ: Hide is 9 here and 17 there.
void BuildSidebar(ButtonBar& bar) {
  AddRows(bar, {
      {"Minimise", "Min", QT_TRANSLATE_NOOP("tess::ButtonBar", "Minimise"), true},
      {"Maximise", "Max", QT_TRANSLATE_NOOP("tess::ButtonBar", "Maximise"), true},
      {"Close", "Close", QT_TRANSLATE_NOOP("tess::ButtonBar", "Close"), true},
      {"Centre", "Centre", QT_TRANSLATE_NOOP("tess::ButtonBar", "Centre"), true},
      kSeparator,
      {"Top", "Top", QT_TRANSLATE_NOOP("tess::ButtonBar", "On Top"), true},
      {"Bottom", "Bottom", QT_TRANSLATE_NOOP("tess::ButtonBar", "At Bottom"), true},
      kSeparator,
      {"Hide", "Hide", QT_TRANSLATE_NOOP("tess::ButtonBar", "Hide"), true},
  });
}

}  // namespace tess
