/*
 * Checks how Settings turns stored values into texts, numbers, switches and column widths, guided
 * by the catalogue's type and default for each setting. The first test examines the catalogue
 * alone. The others start from an existing settings key, write through Settings or straight to the
 * store, and read back. Reading a missing value falls back to a default without storing it, while
 * writing converts to the catalogue's type.
 */
#include <set>

#include "StoreFixture.h"
#include "store/Ascii.h"
#include "store/Settings.h"

namespace tess::test {
namespace {

class SettingsTest : public StoreTest {
 protected:
  // With the key already there, the fallbacks under test come from a missing value, not a missing
  // key.
  void SetUp() override { CreateKey(); }
  Settings settings{store};
};

TEST(Catalogue, NamesEveryValueOnceWithTheStoredTypes) {
  std::set<std::string, std::less<>> names;
  for (const SettingSpec& spec : Catalogue()) {
    // Lowering first makes names that differ only in case count as duplicates; insert then reports
    // false.
    EXPECT_TRUE(names.insert(ascii::Lowered(spec.name)).second) << spec.name;
    // Comparing addresses also catches two entries with the same id, since SpecOf can return only
    // one of them.
    EXPECT_EQ(&SpecOf(spec.id), &spec);
    EXPECT_FALSE(spec.meaning.empty()) << spec.name;
  }
  EXPECT_EQ(SpecOf(Setting::TaskbarOffset).textDefault, "Bottom;28");
  EXPECT_EQ(SpecOf(Setting::Width).numberDefault, 6000);
  EXPECT_EQ(SpecOf(Setting::Height).numberDefault, 3000);
  EXPECT_EQ(SpecOf(Setting::ShowSidebar).numberDefault, -1);
  EXPECT_EQ(SpecOf(Setting::Shrink).type, RegType::Number);
  EXPECT_EQ(SpecOf(Setting::AutoFit).type, RegType::String);
}

TEST_F(SettingsTest, DefaultsComeFromTheCatalogueAndAreNeverWritten) {
  const std::string before = ReadFile(userReg);
  EXPECT_EQ(settings.Text(Setting::StartPosition), "NORMAL");
  EXPECT_EQ(settings.Number(Setting::AutoUpdateTime), 1000);
  EXPECT_EQ(settings.Text(Setting::Width), "6000");
  EXPECT_EQ(settings.NumberOr(Setting::TotalToAutoPlace, -1), -1);
  EXPECT_EQ(settings.ColumnWidth(Setting::NameWidth, 8000), 3200);
  EXPECT_EQ(settings.ColumnWidth(Setting::PathWidth, 8000), 2400);
  EXPECT_EQ(settings.ColumnWidth(Setting::HandleWidth, 8000), 40);
  // Raw shows what is stored, so a missing value stays empty instead of taking the default.
  EXPECT_TRUE(IsEmpty(settings.Raw(Setting::AutoFit)));
  EXPECT_EQ(ReadFile(userReg), before);
}

TEST_F(SettingsTest, SwitchesCompareUpperCased) {
  // AutoPlace and AlwaysOnTop turn on for their own word, "ON" or "YES", and the other words tried
  // leave them off. The remaining switches turn off for "NO" or "OFF", so "maybe", "x" and an
  // empty text leave them on.
  struct Case { Setting s; const char* stored; bool on; } cases[] = {
      {Setting::AutoPlace, "ON", true},        {Setting::AutoPlace, "On", true},
      {Setting::AutoPlace, "on", true},        {Setting::AutoPlace, "OFF", false},
      {Setting::AutoPlace, "YES", false},      {Setting::AutoPlace, "", false},
      {Setting::AlwaysOnTop, "yes", true},     {Setting::AlwaysOnTop, "ON", false},
      {Setting::MinimiseToTray, "no", false},  {Setting::MinimiseToTray, "", true},
      {Setting::MinimiseToTray, "maybe", true}, {Setting::ShowIcons, "Off", false},
      {Setting::ShowIcons, "x", true},         {Setting::ShowWizardWelcome, "NO", false}};
  for (auto c : cases) {
    settings.Write(c.s, std::string(c.stored));
    EXPECT_EQ(settings.IsOn(c.s), c.on) << SpecOf(c.s).name << "=" << c.stored;
  }
  // The last ShowIcons row above stored "x", which is what Upper reads here.
  EXPECT_EQ(settings.Upper(Setting::ShowIcons), "X");
}

TEST_F(SettingsTest, MissingSwitchesTakeTheCataloguesSide) {
  EXPECT_FALSE(settings.IsOn(Setting::AutoHide));
  EXPECT_FALSE(settings.IsOn(Setting::RememberSize));
  EXPECT_TRUE(settings.IsOn(Setting::MinimiseToTray));
  EXPECT_TRUE(settings.IsOn(Setting::ShowIcons));
  EXPECT_TRUE(settings.IsOn(Setting::ShowWizardWelcome));
  EXPECT_TRUE(settings.IsOn(Setting::ShowToolbar));
  // This switch is stored as a number, and zero means off.
  settings.Write(Setting::ShowToolbar, 0.0);
  EXPECT_FALSE(settings.IsOn(Setting::ShowToolbar));
}

TEST_F(SettingsTest, NumbersKeepTheirTypeAndReadAs16Bits) {
  // XPos is a number in the catalogue, so the text "1500" is stored as the integer 1500.
  // TaskbarOffset is a text, so 28.0 becomes "28" with no decimal part.
  settings.Write(Setting::XPos, std::string("1500"));
  EXPECT_EQ(settings.Raw(Setting::XPos), RegValue(std::int32_t{1500}));
  settings.Write(Setting::TaskbarOffset, 28.0);
  EXPECT_EQ(settings.Raw(Setting::TaskbarOffset), RegValue(std::string("28")));
  settings.Write(Setting::XPos, 40000.0);
  EXPECT_EQ(settings.Number(Setting::XPos), 40000);
  // 40000 exceeds the 16-bit maximum of 32767, so the fallback is returned, 0 unless the caller
  // names another. The minimum, -32768, still passes.
  EXPECT_EQ(settings.Number16(Setting::XPos), 0);
  EXPECT_EQ(settings.Number16(Setting::XPos, -1), -1);
  settings.Write(Setting::XPos, -32768.0);
  EXPECT_EQ(settings.Number16(Setting::XPos), -32768);
  // Going straight to the store avoids the conversion in Settings, so the text really is stored.
  store.WriteSetting(kUser, kRootKey, "YPos", RegValue(std::string("12")));  // a text where a number belongs
  EXPECT_EQ(settings.Number(Setting::YPos), 12);
}

}  // namespace
}  // namespace tess::test
