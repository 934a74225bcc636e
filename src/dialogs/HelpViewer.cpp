#include "dialogs/HelpViewer.h"

#include <sys/stat.h>

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "dialogs/HelpText.h"
#include "widgets/Pictures.h"

namespace tess {
namespace {

constexpr qint64 kMaxPictureBytes = 4 << 20;
constexpr int kMaxPictureSide = 2048;

// A picture the file names, read only from a regular file of a sane size ("/dev/zero" or a
// FIFO would never end) and drawn only when it is of a sane size: a picture 100,000 pixels
// tall keeps the layout going for ever. Null when it is not.
QImage SoundPicture(const QString& path) {
  struct stat st;
  if (::stat(path.toLocal8Bit().constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPictureBytes)
    return {};
  QImageReader reader(path);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) return {};
  return reader.read();
}

QImage BlankPicture() {
  QImage blank(1, 1, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  return blank;
}

QToolButton* Button(QWidget* parent, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
    std::string problem;
    const std::string text = ReadHelpFile(name.toLocalFile().toStdString(), problem);
    if (problem.empty()) return QString::fromUtf8(text.data(), qsizetype(text.size()));
    return QString("<html><body><h1>Tessellon95 Help</h1><p>The help file %1 cannot be shown: %2.</p></body></html>")
        .arg(name.toLocalFile().toHtmlEscaped(), QString::fromStdString(problem).toHtmlEscaped());
  }
  if (type == QTextDocument::ImageResource && source().resolved(name).isLocalFile()) {
    // Never nothing: for a picture it is not given, the document opens the path itself.
    const QImage picture = SoundPicture(source().resolved(name).toLocalFile());
    return picture.isNull() ? QVariant(BlankPicture()) : QVariant(picture);
  }
  if (type == QTextDocument::ImageResource && name.scheme() == "qrc" &&
      name.path().endsWith(".svg")) {
    ToolbarImage("New");  // makes sure the program's pictures are registered
    const QString path = ":" + name.path();
    const QSize size = QSvgRenderer(path).defaultSize();
    if (!size.isEmpty()) return QIcon(path).pixmap(size, devicePixelRatioF());
  }
  return QTextBrowser::loadResource(type, name);
}

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmHelp");
  setWindowTitle(tr("Tessellon95 Help"));
  browser = new HelpBrowser(this);
  browser->setObjectName("helpBrowser");
  browser->setOpenExternalLinks(true);
  QToolButton* contents = Button(this, tr("&Contents"));
  QToolButton* index = Button(this, tr("&Index"));
  QToolButton* back = Button(this, tr("&Back"));
  QToolButton* forward = Button(this, tr("&Forward"));
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QToolButton::clicked, this, [this] { Open(file_, false); });
  connect(index, &QToolButton::clicked, this, [this] { Open(file_, true); });
  connect(back, &QToolButton::clicked, browser, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, browser, &QTextBrowser::forward);
  connect(browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  connect(browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
  auto* bar = new QHBoxLayout;
  for (QToolButton* b : {contents, index, back, forward}) bar->addWidget(b);
  bar->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser, 1);
  resize(640, 560);
}

void HelpViewer::Open(const QString& helpFile, bool index) {
  file_ = helpFile;
  QUrl url = QUrl::fromLocalFile(helpFile);
  if (index) url.setFragment(kIndexAnchor);
  // The file's name does not say HTML: tell the browser what it is.
  browser->setSource(url, QTextDocument::HtmlResource);
  // The anchor can be found once the document is loaded, so this has to follow setSource.
  if (!index) browser->scrollToAnchor("contents");
}

}  // namespace tess
