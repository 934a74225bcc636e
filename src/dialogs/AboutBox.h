// frmAbout: title, release date and version, the author's links, how long the machine has
// been running, the current time, and the system-information tool.
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tess {

struct AboutActions {
  std::function<bool(const QString& url)> openUrl;  // the desktop's opener
  std::function<void()> startSysInfo;
  std::function<long long()> millisecondsSinceBoot;
};

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidthTwips = 5730;
  static constexpr int kHeightTwips = 3315;
  static constexpr const char* kHomePage = "https://tessellon95.example.org/";
  static constexpr const char* kEmail = "author@tessellon95.example.org";

  AboutBox(const QIcon& icon, AboutActions actions, QWidget* parent = nullptr);
  // Timer1's tick: the two time labels.
  void Timer1_Timer();
  void txtHP_Click();
  void txtEmail_Click();

  QLabel* picIcon = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblVersion = nullptr;
  QLineEdit* txtHP = nullptr;
  QLineEdit* txtEmail = nullptr;
  QLabel* lblLoadedTime = nullptr;
  QLabel* lblTime = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdSysInfo = nullptr;
  QTimer Timer1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open(const QString& url);
  AboutActions actions_;
};

}  // namespace tess
