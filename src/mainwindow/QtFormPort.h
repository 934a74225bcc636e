// FormPort over the main window Form1: the outer frame in twips, its window state, showing.
#pragma once

#include "widgets/FormPort.h"

namespace tess {

class Form1;

class QtFormPort : public FormPort {
 public:
  explicit QtFormPort(Form1& form) : form_(form) {}

  FormRect Geometry() const override;
  void Move(const FormRect& outer) override;
  FormState State() const override;
  void SetState(FormState state) override;
  void Show() override;
  void SetTopmost() override;
  std::array<int, 4> ColumnWidths() const override;

 private:
  void WaitUntilFramed();
  Form1& form_;
};

}  // namespace tess
