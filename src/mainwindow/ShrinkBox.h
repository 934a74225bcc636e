// The shrink box frmShrink: a 20 x 20 pixel borderless, topmost box in the screen corner
// that "Shrink" names, standing in for the hidden main window; and its window list frmList,
// popped up by a right press and placed with one corner at the box's centre, opening towards
// the middle of the screen.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;

namespace tess {

class Form1;

inline constexpr int kShrinkBoxTwips = 300;
inline constexpr int kShrinkListWidthTwips = 3765 + 120, kShrinkListHeightTwips = 2010 + 120;

// Where the box goes for a "Shrink" corner (0 bottom left, 1 bottom right, 2 top left, 3 top
// right); empty for any other value (the box is not moved). Pixels.
std::optional<QPoint> ShrinkBoxPlace(int corner, QSize screen, QSize box);
// Where the list goes: one of its corners at the box's centre (any other value: left at
// half the box's width, top unchanged). Pixels.
QPoint ShrinkListPlace(int corner, QRect box, QSize list, QPoint unchanged);

// frmList: the titles of what the main list shows, sorted; a click shows that very window.
class ShrinkList : public QDialog {
  Q_OBJECT

 public:
  explicit ShrinkList(Form1& form);
  // ShowShrinkList's filling: the main list's lines in their order, sorted as a list box.
  void Fill();
  QListWidget* List1 = nullptr;
  // Runs once the list is shown and waiting (tests pick from here).
  void SetOnShown(std::function<void()> f) { onShown_ = std::move(f); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Pick(QListWidgetItem* item);
  Form1& form_;
  std::function<void()> onShown_;
};

class ShrinkBox : public QWidget {
  Q_OBJECT

 public:
  // Connects View "&Shrink" (F8): the main window is hidden and the box shown.
  explicit ShrinkBox(Form1& form);

  // frmShrink's Form_Load: placed by "Shrink", sized, topmost and shown.
  void Load();
  // The box goes and the main window is shown.
  void Unload();
  void Shrink();
  // ShowShrinkList, then the list shown modally over the box.
  void ShowShrinkList();
  ShrinkList& List() { return list_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Form1& form_;
  ShrinkList list_;
};

}  // namespace tess
