// What the backend keeps per window is forgotten in one call when the window is destroyed:
// X gives a destroyed window's id to later windows, which must inherit nothing of it.
#pragma once

#include <vector>

#include "winsys/WindowSystem.h"

namespace tess::x11 {

class PerWindowParts;

// One part of what is kept per window. It is built with the parts it belongs to, so it
// cannot be left out of their Forget.
class PerWindowPart {
 public:
  PerWindowPart(const PerWindowPart&) = delete;
  PerWindowPart& operator=(const PerWindowPart&) = delete;
  virtual void Forget(Handle h) = 0;

 protected:
  explicit PerWindowPart(PerWindowParts& parts);
  ~PerWindowPart() = default;
};

class PerWindowParts {
 public:
  PerWindowParts() = default;
  PerWindowParts(const PerWindowParts&) = delete;
  PerWindowParts& operator=(const PerWindowParts&) = delete;
  void Forget(Handle h) {
    for (PerWindowPart* part : parts_) part->Forget(h);
  }

 private:
  friend class PerWindowPart;
  std::vector<PerWindowPart*> parts_;
};

inline PerWindowPart::PerWindowPart(PerWindowParts& parts) { parts.parts_.push_back(this); }

// A map or set keyed by window as a part: forgetting a window erases its entry.
template <class Container>
class PerWindowMap final : public Container, public PerWindowPart {
 public:
  explicit PerWindowMap(PerWindowParts& parts) : PerWindowPart(parts) {}
  void Forget(Handle h) override { this->erase(h); }
};

}  // namespace tess::x11
