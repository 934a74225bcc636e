#include "widgets/Topmost.h"

#include <QWidget>
#include <QWindow>

#include "store/Settings.h"

namespace tess {

void SetStaysOnTop(QWidget& form, bool on) {
  if (form.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const Qt::WindowFlags flags = form.windowFlags().setFlag(Qt::WindowStaysOnTopHint, on);
  QWindow* window = form.windowHandle();
  if (!window || !form.testAttribute(Qt::WA_WState_Created)) {
    form.setWindowFlags(flags);
    return;
  }
  // QWidget::setWindowFlags would hide the window and map it again, which loses its place
  // under some window managers; the native window can take the state as it is.
  form.overrideWindowFlags(flags);
  window->setFlags(flags);
}

void SetTopmost(QWidget& form) {
  SetStaysOnTop(form, true);
  form.show();
  form.raise();
}

void ApplyAlwaysOnTop(QWidget& form, Settings& settings) {
  if (settings.IsOn(Setting::AlwaysOnTop)) return SetTopmost(form);
  SetStaysOnTop(form, false);
  form.show();
}

}  // namespace tess
