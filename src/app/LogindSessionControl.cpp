/*
 * Ends the session or the machine by sending blocking method calls to logind over the system bus.
 * Each request goes through Call, which logs an error reply to stderr and hands it back, so a
 * failure never throws and the callers return normally.
 */
#include "app/LogindSessionControl.h"

#include <unistd.h>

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
  // Lets the service prompt the user for authorisation instead of refusing outright when policy
  // demands it.
  call.setInteractiveAuthorizationAllowed(true);
  QDBusMessage reply = QDBusConnection::systemBus().call(call);
  if (reply.type() == QDBusMessage::ErrorMessage)
    std::fprintf(stderr, "tessellon95: logind %s failed: %s\n", qPrintable(method),
                 qPrintable(reply.errorMessage()));
  return reply;
}

}  // namespace

void LogindSessionControl::PowerOff() { Call(kManagerPath, kManager, "PowerOff", {true}); }

void LogindSessionControl::Reboot() { Call(kManagerPath, kManager, "Reboot", {true}); }

void LogindSessionControl::LogOff() {
  // An unset or empty variable leads to the lookup by process id. Once an id is found its call is
  // final: a failure there does not try the lookup.
  if (const char* id = std::getenv("XDG_SESSION_ID"); id && *id) {
    Call(kManagerPath, kManager, "TerminateSession", {QString::fromUtf8(id)});
    return;
  }
  QDBusMessage reply = Call(kManagerPath, kManager, "GetSessionByPID", {static_cast<uint>(getpid())});
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
  // GetSessionByPID answers with an object path, not an id, so Terminate is called on that session
  // object itself.
  const QString session = reply.arguments().first().value<QDBusObjectPath>().path();
  if (!session.isEmpty()) Call(session, "org.freedesktop.login1.Session", "Terminate", {});
}

}  // namespace tess
