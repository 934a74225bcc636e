// The two button bars of the main window: Toolbar1 along the top and the point-and-act bar
// SideBar down the left. Buttons are addressed by key or by 1-based position (separators
// take a position too), as the view-mode buttons and the point-and-act cursors need.
#pragma once

#include <QString>
#include <QToolBar>
#include <vector>

class QAction;
class QToolButton;

namespace tess {

enum class ButtonStyle { Button, Separator };

class ButtonBar : public QToolBar {
  Q_OBJECT

 public:
  ButtonBar(const QString& objectName, Qt::Orientation orientation, QWidget* parent = nullptr);

  // Inserts one entry at `position` (1-based) and advances it by one. The tooltip, the
  // description and the enabled state are set only when the tooltip is not empty.
  void AddToolButton(int& position, const QString& key, ButtonStyle style,
                     const QString& imageKey, const QString& tooltip, bool enabled);

  int Count() const { return static_cast<int>(entries_.size()); }
  QString KeyAt(int position) const;
  QToolButton* ButtonAt(int position) const;  // nullptr for a separator or out of range
  QToolButton* Button(const QString& key) const;  // the first button with that key
  void SetEnabled(const QString& key, bool enabled);
  bool IsEnabled(const QString& key) const;

  // Flips every button between flat (raised only under the pointer) and raised.
  void MakeToolbarFlat();

 signals:
  void ButtonClick(const QString& key);

 private:
  struct Entry {
    QString key;
    QToolButton* button = nullptr;  // nullptr for a separator
    QAction* action = nullptr;      // the toolbar's action for the entry
  };
  std::vector<Entry> entries_;
};

void BuildToolbar(ButtonBar& bar);
void BuildSidebar(ButtonBar& bar);
inline void MakeToolbarFlat(ButtonBar& bar) { bar.MakeToolbarFlat(); }

}  // namespace tess
