// The Window Properties dialog on a real desktop: opened from the selected line of a running
// xlogo, it shows the program's class and sizes the real window from its boxes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>

#include "X11FormFixture.h"
#include "dialogs/frmMove.h"

namespace tess::test {
namespace {

TEST_F(X11FormTest, PropertiesSizeARealWindowFromTheBoxes) {
  const std::string title = UniqueTitle("Logo");
  const Handle logo = StartXlogo(title, "180x160+500+300");
  ShowForm();
  int row = -1;
  for (int i = 0; i < core_->lvMain.Count(); ++i)
    if (core_->lvMain.Item(i).text == title) row = i;
  ASSERT_GE(row, 0) << "xlogo is listed";
  QAbstractItemView* view = form.lvMain->CurrentItemView();
  const QModelIndex shown = form.lvMain->Sorted()->mapFromSource(form.lvMain->Model()->index(row, 0));
  view->scrollTo(shown);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(shown).center());
  ASSERT_EQ(core_->SelectedHandle, logo);

  const Rect before = ws_->WindowRect(logo);
  const auto fileProperties = [&] { form.menus().mnuFileProperties->trigger(); };
  const bool acted = ActOnModal<frmMove>(fileProperties, [&](frmMove* dialog) {
    EXPECT_EQ(dialog->txtClass->text(), "XLogo");
    EXPECT_EQ(dialog->txtWidth->text(), QString::number(before.Width()));
    dialog->txtWidth->setText("300");
    dialog->txtWidth->setFocus();
    QTest::keyClick(dialog->txtWidth, Qt::Key_Return);
    dialog->close();
  });
  ASSERT_TRUE(acted);
  EXPECT_TRUE(Eventually([&] {
    const Rect now = ws_->WindowRect(logo);
    return now.Width() == 300 && now.Height() == before.Height() && now.left == before.left;
  })) << "xlogo is " << ws_->WindowRect(logo).Width() << " wide";
}

}  // namespace
}  // namespace tess::test
