// The help viewer's reader: any file is read and checked in one pass without a crash, and every
// text it lets through is laid out by the viewer's document in bounded time (the fuzzer's
// timeout reports one that is not, as it reports a hang).
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QTextDocument>
#include <QVariant>

#include "FuzzSupport.h"
#include "dialogs/HelpText.h"

namespace tess::fuzz {
namespace {

// Pictures and style sheets the text names are never loaded: the run must not read files. A
// picture is a blank one, as the viewer gives for one it refuses (given nothing, the document
// would open the path itself).
class NoResources : public QTextDocument {
 protected:
  QVariant loadResource(int type, const QUrl&) override {
    if (type != ImageResource) return {};
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
  }
};

// A QApplication, as the program has: with a bare QGuiApplication the offscreen platform's
// default font lays some tables out for ever, which the viewer never meets.
void StartGui() {
  static int argc = 1;
  static char name[] = "fuzz_help";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication app(argc, argv);
}

}  // namespace
}  // namespace tess::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace tess::fuzz;
  StartGui();
  const std::string path = Folder() + "/Tessellon95.hlp";
  WriteWhole(path, std::string_view(reinterpret_cast<const char*>(data), size));
  std::string problem;
  const std::string text = tess::ReadHelpFile(path, problem);
  TESS_FUZZ_CHECK(problem.empty() || text.empty());
  TESS_FUZZ_CHECK(problem.empty() == tess::HelpTextProblem(std::string_view(reinterpret_cast<const char*>(data), size)).empty());
  if (!problem.empty()) return 0;
  NoResources doc;
  doc.setHtml(QString::fromUtf8(text.data(), qsizetype(text.size())));
  doc.setTextWidth(600);
  doc.documentLayout()->documentSize();
  return 0;
}
