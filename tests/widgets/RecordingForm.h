// A FormPort that records what start-up and shut-down did to the window.
#pragma once

#include <string>
#include <vector>

#include "widgets/FormPort.h"

namespace tess::test {

class RecordingForm : public FormPort {
 public:
  // Form1's design size, placed where a window manager might first put it.
  FormRect rect{1500, 1500, 8430, 2940};
  FormState state = FormState::Normal;
  bool shown = false;
  bool topmost = false;
  std::array<int, 4> columns{3000, 600, 2100, 2400};
  std::vector<std::string> calls;

  FormRect Geometry() const override { return rect; }
  void Move(const FormRect& r) override {
    rect = r;
    calls.push_back("Move");
  }
  FormState State() const override { return state; }
  void SetState(FormState s) override {
    state = s;
    calls.push_back("SetState " + std::to_string(static_cast<int>(s)));
  }
  void Show() override {
    shown = true;
    calls.push_back("Show");
  }
  void SetTopmost() override {
    shown = topmost = true;
    calls.push_back("SetTopmost");
  }
  std::array<int, 4> ColumnWidths() const override { return columns; }
};

}  // namespace tess::test
