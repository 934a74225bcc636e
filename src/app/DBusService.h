// The running copy on the user's session bus: it owns org.tessellon95.Tessellon95 and offers,
// at /org/tessellon95/Tessellon95, the command line's operations. Nothing here runs a command
// or opens a path it is given: the rules file travels as its text, read and written by the
// caller. Without a session bus nothing is published.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "cli/CommandRunner.h"

namespace tess {

inline constexpr char kBusName[] = "org.tessellon95.Tessellon95";
inline constexpr char kBusPath[] = "/org/tessellon95/Tessellon95";

class DBusService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessellon95.Tessellon95")

 public:
  // Null when there is no session bus or the name could not be had.
  static std::unique_ptr<DBusService> Publish(cli::Targets targets, std::function<void()> showMainWindow);
  ~DBusService() override;

 public slots:
  Q_SCRIPTABLE void ShowMainWindow();
  // which: "visible", "hidden" or "all".
  Q_SCRIPTABLE int List(const QString& which, bool json, QString& out, QString& err);
  // A single-window command on the windows the match names (matchBy "handle", "title",
  // "class" or "pid"); or "minimise-all", "hide-all", "undo" with matchBy empty.
  Q_SCRIPTABLE int Act(const QString& command, const QString& matchBy, const QString& match, const QStringList& args,
                       bool allMatches, QString& out, QString& err);
  Q_SCRIPTABLE int ApplyRules(bool dryRun, QString& out, QString& err);
  Q_SCRIPTABLE int ListRules(QString& out, QString& err);
  Q_SCRIPTABLE int ExportRules(QByteArray& text, QString& err);
  Q_SCRIPTABLE int ImportRules(const QByteArray& text, QString& out, QString& err);

 private:
  DBusService(cli::Targets targets, std::function<void()> showMainWindow);
  int Reply(const cli::Outcome& o, QString& out, QString& err);

  cli::CommandRunner runner_;
  std::function<void()> showMainWindow_;
};

// The calling side. Whether a running copy answers on the session bus.
bool RunningCopyOnBus();
// The request run by the running copy; empty when no copy answered.
std::optional<cli::Outcome> RunInRunningCopy(const cli::Request& request, const std::string& content);
// Asks the running copy to show its main window; false when none answered.
bool AskRunningCopyToShow();

// Mapping between the bus's words and a request (both sides use it).
std::string MatchWord(cli::MatchBy by);
// False with `problem` set when the words name no request.
bool RequestFromBus(const QString& command, const QString& matchBy, const QString& match, const QStringList& args,
                    bool allMatches, cli::Request& request, std::string& problem);

}  // namespace tess
