#include "app/WindowSystemEvents.h"

#include <QAbstractEventDispatcher>
#include <utility>

namespace tess {
namespace {
// Handling reads replies, which may queue more events: looked at again a few times before
// the loop sleeps, never without end.
constexpr int kRoundsBeforeSleep = 3;
}  // namespace

WindowSystemEvents::WindowSystemEvents(WindowSystem& ws, Form1& form, Automation* automation,
                                       std::function<void()> lost)
    : ws_(ws), form_(form), automation_(automation), lost_(std::move(lost)) {
  if (const int fd = ws_.EventFd(); fd >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Handle(); });
  }
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    beforeSleep_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                    [this] { BeforeSleep(); });
}

WindowSystemEvents::~WindowSystemEvents() { Stop(); }

void WindowSystemEvents::Stop() {
  if (notifier_) notifier_->setEnabled(false);
  QObject::disconnect(beforeSleep_);
}

void WindowSystemEvents::Handle() {
  const bool outer = !std::exchange(handling_, true);
  ws_.ProcessEvents();
  form_.CheckGrabbedPress();
  if (automation_) automation_->OnDesktopEvents();
  if (outer) handling_ = false;
  if (ws_.ConnectionLost() && lost_) lost_();
}

// A loop nested in the handling (a dialog, a wait) leaves what is pending to the outer one.
void WindowSystemEvents::BeforeSleep() {
  for (int round = 0; round < kRoundsBeforeSleep && !handling_ && ws_.EventsPending(); ++round) Handle();
}

}  // namespace tess
