// What every dialog of the program does the same way, for the whole application: Enter (or
// the keypad's Enter) presses the focused push button, as Space does; a dialog of fixed size
// asks the window manager for no minimise and no maximise button.
#pragma once

#include <QObject>

namespace tess {

class DialogConventions : public QObject {
 public:
  // Installed on the application for as long as the object lives.
  DialogConventions();
  ~DialogConventions() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tess
