// FormPort over a top-level Qt window: the outer frame in twips, its window state, showing.
#pragma once

#include <QWidget>
#include <functional>

#include "app/FormPort.h"

namespace tess {

class QtFormPort : public FormPort {
 public:
  using ColumnWidthsFn = std::function<std::array<int, 4>()>;
  QtFormPort(QWidget& window, ColumnWidthsFn columnWidths);

  FormRect Geometry() const override;
  void Move(const FormRect& outer) override;
  FormState State() const override;
  void SetState(FormState state) override;
  void Show() override;
  void SetTopmost() override;
  std::array<int, 4> ColumnWidths() const override;

 private:
  void WaitUntilExposed();
  QWidget& window_;
  ColumnWidthsFn columnWidths_;
};

}  // namespace tess
