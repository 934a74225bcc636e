/*
 * Puts the core's list of windows on the screen and turns input on it into signals. TaskListModel
 * reads the live ListView, a sort proxy orders its rows, and a tree and an icon list both draw
 * that proxy with one shared selection. Changes in the core come in through the observer calls and
 * go on to the views as model signals. Mouse events pass MainListView's event filter before the
 * views handle them. Row numbers sent out are rows of the source list, converted from the proxy's
 * by SourceRow.
 */
#include "mainwindow/ListViews.h"

#include <QApplication>
#include <QCoreApplication>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "dialogs/PlainText.h"
#include "dialogs/SpokenName.h"
#include "widgets/Pictures.h"
#include "widgets/Twips.h"

namespace tess {

// ---- TaskListModel ----------------------------------------------------------------------

TaskListModel::TaskListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The main window detaches the model while the core's lists still exist; by now the
// lists may be gone, so they are not touched here.
TaskListModel::~TaskListModel() = default;

// Moves the observer link from the old list to the new one inside a single model reset, so the
// views drop every index they held. A null list is allowed and detaches the model. That call has
// to come before the old list is destroyed, because the old pointer is used here once more.
void TaskListModel::SetSource(ListView* items, const IconCache* icons) {
  beginResetModel();
  if (items_) items_->SetObserver(nullptr);
  items_ = items;
  icons_ = icons;
  // Slots are found by image index alone, so icons made from the previous cache would otherwise
  // appear for the new one.
  iconCache_.clear();
  rows_ = items_ ? items_->Count() : 0;
  if (items_) items_->SetObserver(this);
  endResetModel();
}

// Answers with rows_ and not the list's own count: during a change the core's list is already
// ahead of what the views have been told. A valid parent has no children, which keeps the table
// flat.
int TaskListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

namespace {

// The pair \r\n goes first, so "a\r\nb" becomes "a b" with one blank; replacing the single
// characters first would leave two.
QString OneLine(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
  shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return shown;
}

}  // namespace

int TaskListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(MainListView::kCaptions.size());
}

// The row is checked against the live list, not rows_. After the core removes the last of 5 items,
// rows_ is still 5 until Removed has run, and a view asking for row 4 in between gets an empty
// value instead of reading past the end.
QVariant TaskListModel::data(const QModelIndex& index, int role) const {
  if (!items_ || !index.isValid() || index.row() >= items_->Count()) return {};
  const ListViewItem& item = items_->Item(index.row());
  switch (role) {
    case Qt::ToolTipRole:
      return PlainToolTip(data(index, Qt::DisplayRole).toString());
    case Qt::DisplayRole:
      // A title or class holding a line break is shown on one line; the text stays as it is.
      if (index.column() == 0) return OneLine(item.text);
      if (index.column() == 2) return OneLine(item.className);
      // Handle, path and desktop display exactly what they hold, so they share the edit values.
      // The title's edit value keeps its line breaks, so an in-place edit starts from the real
      // text and not from the one-line form.
      [[fallthrough]];
    case Qt::EditRole:
      switch (index.column()) {
        case 0: return QString::fromStdString(item.text);
        case 1: return QString::fromStdString(item.handle);
        case 2: return QString::fromStdString(item.className);
        case 3: return QString::fromStdString(item.path);
        case 4: return QString::fromStdString(item.desktop);
      }
      return {};
    case Qt::DecorationRole:
      if (index.column() == 0 && item.icon > 0) return IconAt(item.icon);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == 1) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant TaskListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(MainListView::kCaptions.size())) return {};
  // The context string has to match the one kCaptions is marked with, or the lookup finds no
  // translation.
  if (role == Qt::DisplayRole) return QCoreApplication::translate("tess::MainListView", MainListView::kCaptions[section]);
  if (role == Qt::TextAlignmentRole)
    return QVariant((section == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Without an onRename handler the title is not editable at all, so a click on the selected line
  // opens no editor whose result would be refused.
  if (index.isValid() && index.column() == 0 && onRename) f |= Qt::ItemIsEditable;
  return f;
}

// The core's ListView is changed by the rename itself (and tells us), so nothing is kept here.
bool TaskListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || !onRename) return false;
  return onRename(index.row(), value.toString().toStdString());
}

// The core tells us after the fact; rows_ keeps the count the views last saw, so the
// begin/end pairs stay balanced.
void TaskListModel::Reset() {
  beginResetModel();
  rows_ = items_ ? items_->Count() : 0;
  endResetModel();
}

void TaskListModel::Inserted(int index) {
  // An index equal to rows_ appends and is valid. Anything outside 0..rows_ means the counts no
  // longer agree, and a full reset takes the core's count afresh.
  if (index < 0 || index > rows_) return Reset();
  beginInsertRows({}, index, index);
  ++rows_;
  endInsertRows();
}

void TaskListModel::Removed(int index) {
  // Here rows_ itself is out of range, unlike for an insertion, since only an existing row can go.
  if (index < 0 || index >= rows_) return Reset();
  beginRemoveRows({}, index, index);
  --rows_;
  endRemoveRows();
}

void TaskListModel::Changed(int index) {
  // A row the views do not know needs no signal. For a known one the signal also makes the proxy
  // sort it again, as dynamic sorting is on.
  if (index < 0 || index >= rows_) return;
  emit dataChanged(this->index(index, 0), this->index(index, 3));
}

void TaskListModel::VisibilityChanged(bool visible) { emit ListVisibilityChanged(visible); }

// Builds an icon on first use and keeps it in slot imageIndex - 1, so image 1 is in slot 0. A null
// icon marks a slot not made yet. A filled slot is not read again until SetSource clears the
// cache.
QIcon TaskListModel::IconAt(int imageIndex) const {
  if (!icons_ || imageIndex < 1 || imageIndex > static_cast<int>(icons_->Small().size()))
    return {};
  // The icon cache may have grown since the last call. Resizing comes before the reference to the
  // slot is taken, because it can move the elements.
  if (iconCache_.size() < icons_->Small().size()) iconCache_.resize(icons_->Small().size());
  QIcon& icon = iconCache_[imageIndex - 1];
  if (icon.isNull()) {
    const QImage small = ToQImage(icons_->Small()[imageIndex - 1].picture);
    if (!small.isNull()) icon.addPixmap(QPixmap::fromImage(small));
    // The large pictures may be fewer than the small ones; the icon then holds just the small
    // size.
    if (imageIndex <= static_cast<int>(icons_->Large().size())) {
      const QImage large = ToQImage(icons_->Large()[imageIndex - 1].picture);
      if (!large.isNull()) icon.addPixmap(QPixmap::fromImage(large));
    }
  }
  return icon;
}

// ---- The two views ------------------------------------------------------------------------

namespace {

// A view that says whether the current change comes from the user's own keys or mouse.
template <class Base>
class InputView : public Base {
 public:
  using Base::Base;
  bool UserInput() const { return inputDepth_ > 0; }
  std::function<void(QKeyEvent*)> afterKey;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The base class moves the current item first, so afterKey sees where the key led. Both run
    // inside Track and count as user input.
    Track([&] {
      Base::keyPressEvent(e);
      if (afterKey) afterKey(e);
    });
  }
  void mousePressEvent(QMouseEvent* e) override { Track([&] { Base::mousePressEvent(e); }); }
  void mouseMoveEvent(QMouseEvent* e) override { Track([&] { Base::mouseMoveEvent(e); }); }
  void mouseReleaseEvent(QMouseEvent* e) override { Track([&] { Base::mouseReleaseEvent(e); }); }

 private:
  void Track(const std::function<void()>& f) {
    // A depth and not a flag: when one handler runs inside another, the inner one's end must not
    // finish the outer one's input.
    ++inputDepth_;
    f();
    --inputDepth_;
  }
  int inputDepth_ = 0;
};

using DetailsTree = InputView<QTreeView>;
// Titles are edited in place by a click on the line already selected. (F2 belongs to
// Minimise All, so it cannot also start an edit.)
constexpr QAbstractItemView::EditTriggers kEditTriggers = QAbstractItemView::SelectedClicked;
using IconList = InputView<QListView>;

// The views are kept as plain Qt pointers, so the cast finds the InputView behind them. Any other
// view counts as not driven by the user.
bool FromUser(QAbstractItemView* v) {
  if (auto* t = dynamic_cast<DetailsTree*>(v)) return t->UserInput();
  if (auto* l = dynamic_cast<IconList*>(v)) return l->UserInput();
  return false;
}

}  // namespace

// The order matters: the proxy needs the model, both views need the proxy, and the icon view
// borrows the tree's selection model. SortBy and SetView use all of these and therefore come last.
MainListView::MainListView(QWidget* parent) : QStackedWidget(parent) {
  setObjectName("lvMain");
  model_ = new TaskListModel(this);
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  // Every column sorts as text, the handles too, so "10" comes before "9".
  proxy_->setSortRole(Qt::DisplayRole);
  proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
  proxy_->setSortLocaleAware(false);
  proxy_->setDynamicSortFilter(true);

  // Moving onto the line that merely has the focus frame selects it too, as moving
  // anywhere else does.
  auto selectCurrentByKey = [this](QKeyEvent* e) {
    static const int keys[] = {Qt::Key_Home,   Qt::Key_End,      Qt::Key_Up,    Qt::Key_Down,
                               Qt::Key_Left,   Qt::Key_Right,    Qt::Key_PageUp,
                               Qt::Key_PageDown, Qt::Key_Space,  Qt::Key_Select};
    // Keys of the numeric pad carry KeypadModifier and still count; with any other modifier
    // nothing is selected here.
    if (e->modifiers() & ~Qt::KeypadModifier) return;
    if (std::find(std::begin(keys), std::end(keys), e->key()) == std::end(keys)) return;
    const QModelIndex current = selection_->currentIndex();
    // If the key moved to another line, the view has selected it and currentRowChanged has
    // reported it. Stopping here avoids a second ItemClick.
    if (!current.isValid() || selection_->isSelected(current)) return;
    selection_->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit ItemClick(SourceRow(current));
  };
  auto* tree = new DetailsTree(this);
  tree->afterKey = selectCurrentByKey;
  details_ = tree;
  details_->setObjectName("lvMainDetails");
  SetSpokenName(details_, QCoreApplication::translate("tess::MainListView", "Windows"));
  details_->setModel(proxy_);
  details_->setRootIsDecorated(false);
  details_->setItemsExpandable(false);
  details_->setUniformRowHeights(true);
  details_->setAllColumnsShowFocus(true);
  details_->setSelectionMode(QAbstractItemView::SingleSelection);
  details_->setSelectionBehavior(QAbstractItemView::SelectRows);
  details_->setEditTriggers(kEditTriggers);
  // The tree must not sort by itself on a header click: the click goes out as ColumnClick, and
  // SortBy does the sorting. This call also switches off the header's clicks and sort indicator,
  // so both are switched on again after it.
  details_->setSortingEnabled(false);
  details_->setIconSize(QSize(16, 16));
  QHeaderView* header = details_->header();
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(1);
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setSectionsMovable(false);
  connect(header, &QHeaderView::sectionClicked, this,
          [this](int section) { emit ColumnClick(section + 1); });

  auto* list = new IconList(this);
  list->afterKey = selectCurrentByKey;
  icons_ = list;
  icons_->setObjectName("lvMainIcons");
  SetSpokenName(icons_, QCoreApplication::translate("tess::MainListView", "Windows"));
  icons_->setModel(proxy_);
  icons_->setModelColumn(0);
  // Must follow setModel, which gives the view a fresh selection model. Sharing works because both
  // views show the same proxy.
  icons_->setSelectionModel(details_->selectionModel());
  icons_->setSelectionMode(QAbstractItemView::SingleSelection);
  icons_->setEditTriggers(kEditTriggers);
  icons_->setMovement(QListView::Static);
  icons_->setResizeMode(QListView::Adjust);
  selection_ = details_->selectionModel();

  addWidget(details_);
  addWidget(icons_);
  setFocusProxy(details_);
  WatchView(details_);
  WatchView(icons_);

  connect(selection_, &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // The current row also changes when rows are removed or code selects one; only a
            // change made during a key or mouse handler is reported.
            if (current.isValid() && (FromUser(details_) || FromUser(icons_)))
              emit ItemClick(SourceRow(current));
          });
  connect(model_, &TaskListModel::ListVisibilityChanged, this,
          [this](bool visible) { setUpdatesEnabled(visible); });
  SortBy(0, Qt::AscendingOrder);
  SetView(Details);
}

void MainListView::SetSource(ListView* items, const IconCache* icons) {
  model_->SetSource(items, icons);
}

void MainListView::WatchView(QAbstractItemView* view) {
  // Mouse events reach a scroll area's viewport, not the view itself, so the filter sits there.
  view->viewport()->installEventFilter(this);
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& p) {
    emit RightClick(view->viewport()->mapToGlobal(p));
  });
  // A click on another line reports ItemClick twice, on the press through currentRowChanged and
  // again here, so receivers must accept a repeat.
  connect(view, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { emit ItemClick(SourceRow(index)); });
}

bool MainListView::eventFilter(QObject* watched, QEvent* event) {
  auto* view = watched == details_->viewport() ? static_cast<QAbstractItemView*>(details_)
               : watched == icons_->viewport() ? static_cast<QAbstractItemView*>(icons_)
                                                : nullptr;
  if (!view) return QStackedWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      pressedAt_ = me->position().toPoint();
      // Holding Shift and Ctrl together matches neither value below, so that press goes on to the
      // view as usual.
      const auto mods = me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      if (me->button() == Qt::LeftButton &&
          (mods == Qt::ShiftModifier || mods == Qt::ControlModifier)) {
        // Shift and Ctrl do not extend the selection here: the item under the pointer is
        // selected as by a plain click, then the properties are asked for.
        const QModelIndex index = view->indexAt(me->position().toPoint());
        if (index.isValid()) {
          selection_->setCurrentIndex(
              index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
          // The filter runs ahead of the view's tracked handlers, so the row change above is not
          // taken for user input and has to be reported here.
          emit ItemClick(SourceRow(index));
        }
        emit ModifierClick();
        // Keeps the press from the view, which would otherwise apply its own selection rules.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton) {
        // Only the selection goes; the current index stays, which is the focus-frame case
        // selectCurrentByKey deals with. Click follows for a release over an item as well.
        if (!view->indexAt(me->position().toPoint()).isValid()) selection_->clearSelection();
        emit Click();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      // The distance is across plus down: with a drag distance of 10, 6 right and 4 down is
      // enough. The signal repeats on each further move beyond it.
      if ((me->buttons() & Qt::LeftButton) &&
          (me->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        emit LeftDrag();
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) emit DblClick();
      break;
    default:
      break;
  }
  return QStackedWidget::eventFilter(watched, event);
}

int MainListView::SourceRow(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid()) return -1;
  return proxy_->mapToSource(proxyIndex).row();
}

QAbstractItemView* MainListView::CurrentItemView() const {
  return view_ == Details ? static_cast<QAbstractItemView*>(details_) : icons_;
}

// Focus is asked of the old view before view_ changes, then handed to the new one. view_ must be
// set before ApplyIconLayout, which reads it. An unknown view number changes nothing.
void MainListView::SetView(int view) {
  if (view < LargeIcons || view > Details) return;
  const bool hadFocus = CurrentItemView()->hasFocus();
  view_ = view;
  if (view == Details) {
    setCurrentWidget(details_);
    setFocusProxy(details_);
  } else {
    ApplyIconLayout();
    setCurrentWidget(icons_);
    setFocusProxy(icons_);
  }
  if (hadFocus) CurrentItemView()->setFocus();
  if (selection_->currentIndex().isValid()) CurrentItemView()->scrollTo(selection_->currentIndex());
}

void MainListView::ApplyIconLayout() {
  const bool large = view_ == LargeIcons;
  icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
  icons_->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
  icons_->setGridSize(large ? QSize(96, 64) : QSize());
  icons_->setWordWrap(large);
  icons_->setTextElideMode(Qt::ElideRight);
  // Each item is as wide as its text: uniform sizes would give every line the first one's.
  icons_->setUniformItemSizes(false);
  icons_->setWrapping(true);
  // The list view runs in columns from the top; the icon views in rows, or in columns
  // down the left edge once lined up.
  const bool columns = view_ == List || autoArrangeLeft_;
  icons_->setFlow(columns ? QListView::TopToBottom : QListView::LeftToRight);
  icons_->setMovement(QListView::Static);
}

// Sets the proxy's order and the header's arrow together, since nothing else links them while the
// tree's own sorting is off.
void MainListView::SortBy(int key, Qt::SortOrder order) {
  if (key < 0 || key >= static_cast<int>(kCaptions.size())) return;
  sortKey_ = key;
  sortOrder_ = order;
  proxy_->sort(key, order);
  details_->header()->setSortIndicator(key, order);
}

void MainListView::SetAutoArrangeLeft(bool on) {
  autoArrangeLeft_ = on;
  // In Details the flag is just stored; SetView applies it when an icon view is next chosen.
  if (view_ != Details) ApplyIconLayout();
}

int MainListView::ColumnWidthTwips(int column) const {
  if (column < 0 || column > 3) return 0;
  const int pixels = details_->columnWidth(column);
  // Widths stay exact in twips while the user leaves the column alone.
  return TwipsToPixels(widthTwips_[column]) == pixels ? widthTwips_[column] : PixelsToTwips(pixels);
}

void MainListView::SetColumnWidthTwips(int column, int twips) {
  if (column < 0 || column > 3) return;
  widthTwips_[column] = std::max(0, twips);
  details_->setColumnWidth(column, TwipsToPixels(widthTwips_[column]));
}

int MainListView::SelectedRow() const {
  const QModelIndexList selected = selection_->selectedIndexes();
  return selected.isEmpty() ? -1 : SourceRow(selected.first());
}

// With source titles "b", "a" sorted ascending by title the result is {1, 0}.
std::vector<int> MainListView::ShownOrder() const {
  std::vector<int> rows;
  for (int r = 0; r < proxy_->rowCount(); ++r) rows.push_back(SourceRow(proxy_->index(r, 0)));
  return rows;
}

}  // namespace tess
