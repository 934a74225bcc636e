// frmSplash: the product's name and version while the program starts.
#pragma once

#include <QFrame>

class QLabel;

namespace tess {

class SplashScreen : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kWidthTwips = 6330;
  static constexpr int kHeightTwips = 3675;

  explicit SplashScreen(QWidget* parent = nullptr);
  // Shows it centred on the primary screen (the program places it: no manager does) and
  // paints it before returning, so that it is on the screen while the rest of start-up runs
  // without the event loop.
  void ShowNow();
  int Paints() const { return paints_; }

  QLabel* Picture1 = nullptr;
  QLabel* lblCompanyProduct = nullptr;
  QLabel* lblProductName = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblPlatform = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int paints_ = 0;
};

}  // namespace tess
