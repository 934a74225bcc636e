// The AutoPlace Wizard end to end on a real desktop: File "&New..." opens it over the main
// window, it makes a rule for a running xlogo, and the engine's next pass moves the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "X11FormFixture.h"
#include "automation/Automation.h"
#include "dialogs/frmWizard.h"
#include "inventory/WindowQueries.h"

namespace tess::test {
namespace {

TEST_F(X11FormTest, TheWizardMakesARuleForARunningXlogoAndTheEngineMovesIt) {
  const std::string title = UniqueTitle("Logo");
  const Handle logo = StartXlogo(title, "180x160+500+300");
  ShowForm();
  Automation automation(*core_, *tasks_, ParseScreenResolution(GetResolution(*core_)));
  form.AttachAutomation(automation);
  settings.Write(Setting::ShowWizardWelcome, "NO");
  settings.Write(Setting::AutoPlace, "ON");  // else Finish offers to turn it on

  const auto fileNew = [&] { form.menus().mnuFileNew->trigger(); };
  const bool finished = ActOnModal<frmWizard>(fileNew, [&](frmWizard* wizard) {
    const int item = wizard->Combo1->findText(QString::fromStdString(title));
    ASSERT_GE(item, 0) << "the running xlogo is offered";
    wizard->Combo1->setCurrentIndex(item);
    emit wizard->Combo1->activated(item);
    EXPECT_EQ(wizard->txtWidth->text(), QString::number(ws_->WindowRect(logo).Width()));
    wizard->cmdNext->click();  // to the actions
    wizard->cmdNext->click();  // to the position
    for (auto [box, value] : {std::pair{wizard->txtLeft, "100"}, {wizard->txtTop, "80"},
                              {wizard->txtWidth, "260"}, {wizard->txtHeight, "220"}})
      box->setText(value);
    wizard->cmdNext->click();
    wizard->cmdFinish->click();
    if (wizard->isVisible()) wizard->close();
  });
  ASSERT_TRUE(finished);
  ASSERT_EQ(automation.rules.StoredCount(), 1);
  EXPECT_EQ(automation.rules.StoredName(1), title);

  automation.OnAutoPlaceTick();
  EXPECT_TRUE(Eventually([&] { return ws_->WindowRect(logo) == Rect::FromSize(100, 80, 260, 220); }))
      << "xlogo is at " << ws_->WindowRect(logo).left << "," << ws_->WindowRect(logo).top << " "
      << ws_->WindowRect(logo).Width() << "x" << ws_->WindowRect(logo).Height();
}

}  // namespace
}  // namespace tess::test
