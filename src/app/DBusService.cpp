/*
 * Carries commands between two processes over the session bus, with both ends kept here so that
 * they agree. In the running copy, the published object's slots rebuild a cli::Request from plain
 * bus values, let the runner carry it out and send back status, output and errors. In the calling
 * process, RunInRunningCopy does the reverse: it spreads a request over the arguments of a call
 * and rebuilds the outcome from the reply. A change to a slot's name, argument order or result
 * therefore has to be made at both ends.
 */
#include "app/DBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace tess {

namespace {

constexpr int kCallTimeoutMs = 60000;  // a command waits for the copy's walks and its window manager
constexpr int kShowTimeoutMs = 10000;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// The prefix and the line break are what MessagesInUserLanguage needs to recognise the line when
// the calling process prints it.
cli::Outcome Problem(int status, const std::string& message) { return {status, "", "tessellon95: " + message + "\n"}; }

// Blocks until the reply or the timeout. A failure comes back as a message of another type than
// ReplyMessage, so callers must check the type. The bus name serves as the interface name too.
QDBusMessage Call(const char* method, const QList<QVariant>& args, int timeoutMs = kCallTimeoutMs) {
  QDBusMessage m = QDBusMessage::createMethodCall(kBusName, kBusPath, kBusName, method);
  m.setArguments(args);
  return QDBusConnection::sessionBus().call(m, QDBus::Block, timeoutMs);
}

}  // namespace

// Used in both directions: the caller sends this word, and RequestFromBus compares what arrives
// with the same words.
std::string MatchWord(cli::MatchBy by) {
  switch (by) {
    case cli::MatchBy::Handle: return "handle";
    case cli::MatchBy::Title: return "title";
    case cli::MatchBy::Class: return "class";
    case cli::MatchBy::Pid: return "pid";
    case cli::MatchBy::None: break;
  }
  return "";
}

// On false, the problem holds the reason without prefix and r may be half filled, so it must not
// be run. Command names other than the three handled first are not checked here; they pass on as a
// window command.
bool RequestFromBus(const QString& command, const QString& matchBy, const QString& match, const QStringList& args,
                    bool allMatches, cli::Request& r, std::string& problem) {
  const std::string name = command.toStdString();
  if (name == "minimise-all" || name == "hide-all" || name == "undo") {
    r.action = name == "undo" ? cli::Action::Undo : name == "hide-all" ? cli::Action::HideAll : cli::Action::MinimiseAll;
    if (matchBy.isEmpty() && args.isEmpty()) return true;
    problem = name + " takes no match and no arguments";
    return false;
  }
  r.action = cli::Action::Window;
  r.command = name;
  for (const QString& a : args) r.args.push_back(a.toStdString());
  r.allMatches = allMatches;
  const std::string by = matchBy.toStdString();
  // An unknown word matches none of the four and leaves the kind as it was, which the last check
  // then refuses if it is None.
  for (auto kind : {cli::MatchBy::Handle, cli::MatchBy::Title, cli::MatchBy::Class, cli::MatchBy::Pid})
    if (by == MatchWord(kind)) r.match.by = kind;
  if (r.match.by == cli::MatchBy::Title || r.match.by == cli::MatchBy::Class) {
    r.match.text = match.toStdString();
  } else if (r.match.by != cli::MatchBy::None) {
    bool ok = false;
    // "0x1A" is read as "1A" in base 16 and gives 26, the same as "26" in base 10.
    const bool hex = match.startsWith("0x", Qt::CaseInsensitive);
    r.match.number = (hex ? match.mid(2) : match).toULong(&ok, hex ? 16 : 10);
    // An unsigned long can have 64 bits, so a number beyond 32 bits would parse without error; the
    // upper limit is therefore tested separately.
    if (!ok || r.match.number == 0 || r.match.number > 0xFFFFFFFFul) {
      problem = "\"" + match.toStdString() + "\" is not a number above 0";
      return false;
    }
  }
  // Refuses a missing kind and an empty title or class. The number is looked at as well because
  // handle and pid leave the text empty.
  if (r.match.by == cli::MatchBy::None || (r.match.text.empty() && !r.match.number)) {
    problem = "the match must be handle, title, class or pid with a value";
    return false;
  }
  return true;
}

// Gives null when there is no bus, the object cannot be registered or the name is taken. The
// caller owns the result, and the copy can be reached only as long as it lives, since the
// destructor withdraws it.
std::unique_ptr<DBusService> DBusService::Publish(cli::Targets targets, std::function<void()> showMainWindow) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  std::unique_ptr<DBusService> service(new DBusService(targets, std::move(showMainWindow)));
  // The object goes up before the name: callers look for the name and call at once, so a name
  // without its object would fail them.
  if (!bus.registerObject(kBusPath, service.get(), QDBusConnection::ExportScriptableSlots)) return nullptr;
  if (!bus.registerService(kBusName)) {
    bus.unregisterObject(kBusPath);
    return nullptr;
  }
  return service;
}

DBusService::DBusService(cli::Targets targets, std::function<void()> showMainWindow)
    : runner_(targets), showMainWindow_(std::move(showMainWindow)) {}

DBusService::~DBusService() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The reverse order of Publish: the name goes first, so that nobody finds it with no object
  // behind it.
  bus.unregisterService(kBusName);
  bus.unregisterObject(kBusPath);
}

// Qt sends a slot's return value first and its reference parameters after it, so the reply is
// status, out, err: the three values RunInRunningCopy expects.
int DBusService::Reply(const cli::Outcome& o, QString& out, QString& err) {
  out = Text(o.out);
  err = Text(o.err);
  return o.status;
}

void DBusService::ShowMainWindow() {
  if (showMainWindow_) showMainWindow_();
}

int DBusService::List(const QString& which, bool json, QString& out, QString& err) {
  cli::Request r;
  r.action = cli::Action::List;
  r.json = json;
  // "visible" sets nothing, as it is what a new request stands for; an unknown word is a usage
  // error rather than a silent default.
  if (which == "all") r.which = cli::Which::All;
  else if (which == "hidden") r.which = cli::Which::Hidden;
  else if (which != "visible") return Reply(Problem(cli::kUsage, "list: which is visible, hidden or all"), out, err);
  return Reply(runner_.Run(r), out, err);
}

int DBusService::Act(const QString& command, const QString& matchBy, const QString& match, const QStringList& args,
                     bool allMatches, QString& out, QString& err) {
  cli::Request r;
  std::string problem;
  if (!RequestFromBus(command, matchBy, match, args, allMatches, r, problem))
    return Reply(Problem(cli::kUsage, problem), out, err);
  return Reply(runner_.Run(r), out, err);
}

int DBusService::ApplyRules(bool dryRun, QString& out, QString& err) {
  cli::Request r;
  r.action = cli::Action::RulesApply;
  r.dryRun = dryRun;
  return Reply(runner_.Run(r), out, err);
}

int DBusService::ListRules(QString& out, QString& err) {
  cli::Request r;
  r.action = cli::Action::RulesList;
  return Reply(runner_.Run(r), out, err);
}

// The rules travel as bytes, not as a string, so that text which is not valid UTF-8 arrives
// unaltered. ImportRules takes them the same way.
int DBusService::ExportRules(QByteArray& text, QString& err) {
  cli::Request r;
  r.action = cli::Action::RulesExport;
  const cli::Outcome o = runner_.Run(r);
  text = QByteArray::fromStdString(o.out);
  err = Text(o.err);
  return o.status;
}

int DBusService::ImportRules(const QByteArray& text, QString& out, QString& err) {
  cli::Request r;
  r.action = cli::Action::RulesImport;
  return Reply(runner_.Run(r, text.toStdString()), out, err);
}

// ---- The calling side ----------------------------------------------------------------------

bool RunningCopyOnBus() {
  // The connection is tested first because a connection that failed has no interface to ask.
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kBusName).value();
}

// True only when the copy replied; the slot returns nothing, so the type of the reply is all there
// is to check.
bool AskRunningCopyToShow() {
  if (!RunningCopyOnBus()) return false;
  return Call("ShowMainWindow", {}, kShowTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

// Empty means that nothing was sent and the caller may act itself. Once a call was made there is a
// value, even for a failure, and the command must not be run again.
std::optional<cli::Outcome> RunInRunningCopy(const cli::Request& r, const std::string& content) {
  if (!RunningCopyOnBus()) return std::nullopt;
  QDBusMessage reply;
  switch (r.action) {
    case cli::Action::List: {
      const char* which = r.which == cli::Which::All ? "all" : r.which == cli::Which::Hidden ? "hidden" : "visible";
      reply = Call("List", {QString(which), r.json});
      break;
    }
    case cli::Action::Window: {
      QStringList args;
      for (const auto& a : r.args) args << Text(a);
      // Numbers go in decimal, which RequestFromBus reads as base 10 for want of a "0x".
      const QString match = r.match.by == cli::MatchBy::Title || r.match.by == cli::MatchBy::Class
                                ? Text(r.match.text)
                                : QString::number(r.match.number);
      reply = Call("Act", {Text(r.command), Text(MatchWord(r.match.by)), match, args, r.allMatches});
      break;
    }
    // The empty match kind and argument list are required: RequestFromBus refuses these three
    // commands otherwise.
    case cli::Action::MinimiseAll: reply = Call("Act", {"minimise-all", "", "", QStringList(), false}); break;
    case cli::Action::HideAll: reply = Call("Act", {"hide-all", "", "", QStringList(), false}); break;
    case cli::Action::Undo: reply = Call("Act", {"undo", "", "", QStringList(), false}); break;
    case cli::Action::RulesList: reply = Call("ListRules", {}); break;
    case cli::Action::RulesApply: reply = Call("ApplyRules", {r.dryRun}); break;
    case cli::Action::RulesExport: reply = Call("ExportRules", {}); break;
    case cli::Action::RulesImport: reply = Call("ImportRules", {QByteArray::fromStdString(content)}); break;
    case cli::Action::ShowMainWindow: return std::nullopt;
  }
  const QList<QVariant> a = reply.arguments();
  if (reply.type() != QDBusMessage::ReplyMessage || a.size() != 3) {
    // The copy was there but did not answer (ended meanwhile, or hangs): say so rather than
    // act a second time from here.
    return Problem(cli::kRefused, "the running copy did not answer: " + reply.errorMessage().toStdString());
  }
  // ExportRules is the one that answers with bytes; the other calls answer with a string.
  const std::string out = a[1].typeId() == QMetaType::QByteArray ? a[1].toByteArray().toStdString()
                                                                   : a[1].toString().toStdString();
  return cli::Outcome{a[0].toInt(), out, a[2].toString().toStdString()};
}

}  // namespace tess
