/*
 * Asks logind over the system bus to power off, reboot or end the session, waiting for each
 * answer. Requests go through Call, which logs an error reply to stderr, and Refusal turns the
 * reply into the returned string, empty when logind took the request. LogOff needs a second call
 * when the environment names no session.
 */
#include "app/LogindSessionControl.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariant>
#include <cstdio>
#include <cstdlib>

namespace tess {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
  call.setArguments(args);
  call.setInteractiveAuthorizationAllowed(true);
  // Without a system bus this still returns an error message, so callers need no connection check.
  QDBusMessage reply = QDBusConnection::systemBus().call(call);
  if (reply.type() == QDBusMessage::ErrorMessage)
    std::fprintf(stderr, "tessellon95: logind %s failed: %s\n", qPrintable(method),
                 qPrintable(reply.errorMessage()));
  return reply;
}

// Why the call was refused, empty when it was taken.
std::string Refusal(const QDBusMessage& reply) {
  if (reply.type() == QDBusMessage::ReplyMessage) return {};
  // Falls back from message to error name to a fixed sentence, so a failure never yields the empty
  // string that means success.
  const QString why = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
  if (!why.isEmpty()) return why.toStdString();
  return QCoreApplication::translate("tess::LogindSessionControl", "the session manager did not answer").toStdString();
}

}  // namespace

std::string LogindSessionControl::PowerOff() {
  return Refusal(Call(kManagerPath, kManager, "PowerOff", {true}));
}

std::string LogindSessionControl::Reboot() {
  return Refusal(Call(kManagerPath, kManager, "Reboot", {true}));
}

std::string LogindSessionControl::LogOff() {
  // A variable that is set but empty counts as unset.
  if (const char* id = std::getenv("XDG_SESSION_ID"); id && *id)
    return Refusal(Call(kManagerPath, kManager, "TerminateSession", {QString::fromUtf8(id)}));
  // The cast matters: D-Bus distinguishes signed from unsigned, and logind's method takes an
  // unsigned pid.
  QDBusMessage reply = Call(kManagerPath, kManager, "GetSessionByPID", {static_cast<uint>(getpid())});
  if (reply.type() != QDBusMessage::ReplyMessage) return Refusal(reply);
  const QString session =
      reply.arguments().isEmpty() ? QString() : reply.arguments().first().value<QDBusObjectPath>().path();
  if (session.isEmpty())
    return QCoreApplication::translate("tess::LogindSessionControl", "this program runs in no session").toStdString();
  // The reply gave an object path, not an id, so the session object itself is told to end.
  return Refusal(Call(session, "org.freedesktop.login1.Session", "Terminate", {}));
}

}  // namespace tess
