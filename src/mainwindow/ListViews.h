// lvMain on the screen: one table model over the core's ListView, sorted by column text, and
// two views over it (a tree for Details, a list for the three icon views) sharing one
// selection. The widget reports the list's events by the names the main window handles.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "inventory/IconCache.h"
#include "inventory/Lists.h"

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTreeView;

namespace tess {

// The columns: 0 Title, 1 Handle, 2 Class, 3 Path, 4 Desktop (shown in the Details view only).
class TaskListModel : public QAbstractTableModel, public ListViewObserver {
  Q_OBJECT

 public:
  explicit TaskListModel(QObject* parent = nullptr);
  ~TaskListModel() override;
  void SetSource(ListView* items, const IconCache* icons);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // A title edited in place (label edit): the row and the new text; false cancels the edit.
  std::function<bool(int row, const std::string& text)> onRename;

  // ListViewObserver
  void Reset() override;
  void Inserted(int index) override;
  void Removed(int index) override;
  void Changed(int index) override;
  void VisibilityChanged(bool visible) override;

  QIcon IconAt(int imageIndex) const;  // 1-based index of the icon cache, cached here

 signals:
  void ListVisibilityChanged(bool visible);

 private:
  ListView* items_ = nullptr;
  const IconCache* icons_ = nullptr;
  int rows_ = 0;
  mutable std::vector<QIcon> iconCache_;
};

class MainListView : public QStackedWidget {
  Q_OBJECT

 public:
  enum View { LargeIcons = 0, SmallIcons = 1, List = 2, Details = 3 };
  static constexpr std::array<const char*, 5> kCaptions = {
      QT_TRANSLATE_NOOP("tess::MainListView", "Title"), QT_TRANSLATE_NOOP("tess::MainListView", "Handle"),
      QT_TRANSLATE_NOOP("tess::MainListView", "Class"), QT_TRANSLATE_NOOP("tess::MainListView", "Path"),
      QT_TRANSLATE_NOOP("tess::MainListView", "Desktop")};

  explicit MainListView(QWidget* parent = nullptr);
  void SetSource(ListView* items, const IconCache* icons);

  void SetView(int view);
  int CurrentView() const { return view_; }
  QAbstractItemView* CurrentItemView() const;
  QTreeView* DetailsView() const { return details_; }
  QListView* IconView() const { return icons_; }
  TaskListModel* Model() const { return model_; }
  QSortFilterProxyModel* Sorted() const { return proxy_; }

  // Sorting by column text; key 0..4, the order kept when only the key changes.
  void SortBy(int key, Qt::SortOrder order);
  int SortKey() const { return sortKey_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }
  // Icon arrangement along the left edge (Line Up Icons), kept once set.
  void SetAutoArrangeLeft(bool on);

  int ColumnWidthTwips(int column) const;
  void SetColumnWidthTwips(int column, int twips);

  // The selected row of the source list, -1 when none; the text of a column of a row.
  int SelectedRow() const;
  // Source rows in the order the list shows them.
  std::vector<int> ShownOrder() const;

 signals:
  void ItemClick(int row);       // a titled or untitled item was clicked or selected by key
  void Click();                  // a click beside the items
  void ColumnClick(int column);  // 1-based
  void RightClick(QPoint globalPos);
  void ModifierClick();          // left click with exactly Shift or exactly Ctrl
  void DblClick();
  void LeftDrag();               // the pointer moved a drag's distance with the left button held

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchView(QAbstractItemView* view);
  void ApplyIconLayout();
  int SourceRow(const QModelIndex& proxyIndex) const;

  TaskListModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  QItemSelectionModel* selection_ = nullptr;
  QTreeView* details_ = nullptr;
  QListView* icons_ = nullptr;
  int view_ = Details;
  int sortKey_ = 0;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool autoArrangeLeft_ = false;
  std::array<int, 4> widthTwips_{1686, 40, 1264, 1264};
  QPoint pressedAt_;
};

}  // namespace tess
