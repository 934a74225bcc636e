// The main window over the fake desktop with the automation attached, as the program builds
// them, and helpers that act inside the modal loops the dialogs and their message boxes run.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/Automation.h"
#include "mainwindow/UiFixture.h"

namespace tess::test {

class DialogFixture : public UiFixture {
 public:
  DialogFixture() {
    form.AttachAutomation(automation);
    // Every message box is answered as it comes up; its text is kept.
    answerer_.setInterval(5);
    QObject::connect(&answerer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      messages.push_back(box->text().toStdString());
      // A question the test gives no answer for is answered No.
      QAbstractButton* button = box->button(answer);
      if (!button) button = box->button(QMessageBox::No);
      if (!button) button = box->buttons().front();
      button->click();
    });
    answerer_.start();
  }

  // Runs `act` on the modal dialog of type T once it is up, inside its loop, and closes the
  // dialog afterwards if `act` left it open; then runs `open`, which returns when it closes.
  template <typename T>
  bool WhileOpen(const std::function<void()>& open, const std::function<void(T&)>& act) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!dialog || ran) return;
      ran = true;
      QApplication::setActiveWindow(dialog);
      act(*dialog);
      if (dialog->isVisible()) dialog->close();
    });
    poll.start();
    open();
    return ran;
  }

  std::vector<std::string> messages;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  Automation automation{core, tasks, ScreenSize{1024, 768}};

 private:
  QTimer answerer_;
};

}  // namespace tess::test
