// The window properties the tree read asks and the fact cache keeps, one slot each: which
// property, of which type, how much of it, which field it feeds and how its answer is read.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>

#include "winsys/x11/Atoms.h"
#include "winsys/x11/Property.h"

namespace tess::x11 {

struct RawFacts;

enum Slot { kWmStateSlot, kNetStateSlot, kNetNameSlot, kWmNameSlot, kClassSlot, kFrameSlot,
            kGtkSlot, kNetPidSlot, kMachineSlot, kTypeSlot, kDesktopSlot, kHintsSlot, kSlotCount };

// A predefined atom, or one of those interned when the connection opened.
struct AtomRef {
  xcb_atom_t predefined = XCB_ATOM_NONE;
  xcb_atom_t Atoms::*interned = nullptr;
  xcb_atom_t Of(const Atoms& a) const { return interned ? a.*interned : predefined; }
};

struct PropertySlot {
  AtomRef property, type;
  uint32_t longs;  // the most read
  unsigned field;  // the field it feeds: a WindowField, or one of the tree read's own
  // Asked whenever its field is. The others (WM_STATE, WM_NAME, the pid's) only where
  // what else was read leaves them needed.
  bool withField;
  // Reads the answer into the facts, in slot order; null for the slots read together with
  // another or under conditions of their own.
  void (*read)(const PropertyReply& answer, RawFacts& f, const Atoms& a);
};

const std::array<PropertySlot, kSlotCount>& PropertySlots();
inline const PropertySlot& SlotSpec(Slot s) { return PropertySlots()[s]; }
// The slot that keeps a property, if one does.
std::optional<Slot> SlotOf(xcb_atom_t property, const Atoms& a);

}  // namespace tess::x11
