// The program's own help viewer: the HTML help file in a browser with Back, Forward,
// Contents and Index.
#pragma once

#include <QTextBrowser>
#include <QWidget>

class QToolButton;

namespace tess {

// Pictures named "qrc:/..." are the program's own (SVG ones are drawn by the SVG renderer).
// A page from a local file goes through the bounded reader (ReadHelpFile): a file beyond its
// limits is shown as a page saying why.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kIndexAnchor = "index";

  explicit HelpViewer(QWidget* parent = nullptr);
  // Opens the file on its contents (the top) or on its index.
  void Open(const QString& helpFile, bool index);
  HelpBrowser* browser = nullptr;

 private:
  QString file_;
};

}  // namespace tess
