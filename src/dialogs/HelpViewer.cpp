#include "dialogs/HelpViewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QSvgRenderer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow/Pictures.h"

namespace tess {
namespace {

QToolButton* Button(QWidget* parent, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

}  // namespace

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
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
  if (!index) browser->scrollToAnchor("contents");
}

}  // namespace tess
