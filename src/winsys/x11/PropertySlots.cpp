/*
 * Holds the table that says, for each slot, which property to request, with what type and length,
 * which facts need it and which function stores its value in RawFacts. The table is built and
 * checked at compile time. Slot order matters, because the desktop reader looks at the sticky flag
 * that the state reader may have set. SlotOf goes the other way, from a changed property to its
 * slot, and FactCache uses it to drop the reply it kept.
 */
#include "winsys/x11/PropertySlots.h"

#include <algorithm>

#include "winsys/TextDecode.h"
#include "winsys/x11/TreeRead.h"

namespace tess::x11 {
namespace {

// Lengths are in 4-byte units, and the added one covers the remainder of the division: a limit of
// 1022 bytes would give 255 + 1 = 256 longs, or 1024 bytes.
constexpr uint32_t kTitleLongs = kMaxTitleBytes / 4 + 1;
constexpr uint32_t kClassLongs = 256;
constexpr uint32_t kMachineLongs = 64;

// Predefined atoms have fixed numbers, while interned ones are known only once connected. Keeping
// a pointer to the Atoms member for those lets the table be constexpr.
constexpr AtomRef Fixed(xcb_atom_t atom) { return {atom, nullptr}; }
constexpr AtomRef Interned(xcb_atom_t Atoms::*atom) { return {XCB_ATOM_NONE, atom}; }

Extents ExtentsFrom(const PropertyReply& r) {
  auto v = r.Longs();
  if (v.size() < 4) return {};
  // Clamped while still unsigned, so 0xFFFFFFFF becomes 10000 and not -1.
  auto clamp = [](uint32_t n) { return static_cast<int>(std::min<uint32_t>(n, 10000)); };
  return {clamp(v[0]), clamp(v[1]), clamp(v[2]), clamp(v[3])};
}

// Only sets flags and never clears them, so f must start with them false. Atoms not named here are
// skipped.
void ReadNetStates(const PropertyReply& r, RawFacts& f, const Atoms& a) {
  for (uint32_t atom : r.Longs()) {
    if (atom == a._NET_WM_STATE_HIDDEN) f.hidden = true;
    else if (atom == a._NET_WM_STATE_MAXIMIZED_VERT) f.maxVert = true;
    else if (atom == a._NET_WM_STATE_MAXIMIZED_HORZ) f.maxHorz = true;
    else if (atom == a._NET_WM_STATE_ABOVE) f.above = true;
    else if (atom == a._NET_WM_STATE_STICKY) f.sticky = true;
    else if (atom == a._NET_WM_STATE_SHADED) f.shaded = true;
    else if (atom == a._NET_WM_STATE_FULLSCREEN) f.fullscreen = true;
  }
}

// Sticky is the state, or all desktops (Openbox knows no sticky state).
void ReadDesktop(const PropertyReply& r, RawFacts& f, const Atoms&) {
  auto d = r.FirstLong();
  if (d && *d == kAllDesktops) f.sticky = true;
  // A sticky window keeps the desktop value f already had, even if the property names a desktop,
  // say 2.
  if (d && !f.sticky) f.desktop = *d;
}

void ReadClass(const PropertyReply& r, RawFacts& f, const Atoms&) { f.className = ClassPart(r.Bytes()); }

void ReadFrame(const PropertyReply& r, RawFacts& f, const Atoms&) {
  f.frame = ExtentsFrom(r);
  // Tells a property that holds four zeros from one that is missing or too short, since both can
  // leave the same extents.
  f.frameSet = r.Longs().size() >= 4;
}

void ReadGtkFrame(const PropertyReply& r, RawFacts& f, const Atoms&) {
  f.gtk = ExtentsFrom(r);
  f.shadowSet = r.Longs().size() >= 4;
}

void ReadType(const PropertyReply& r, RawFacts& f, const Atoms& a) {
  for (uint32_t type : r.Longs()) f.dock = f.dock || type == a._NET_WM_WINDOW_TYPE_DOCK;
}

void ReadSizeHints(const PropertyReply& r, RawFacts& f, const Atoms&) {
  constexpr uint32_t kPMaxSize = 1u << 5;
  auto hints = r.Longs();
  auto size = [](uint32_t n) { return static_cast<int>(std::min<uint32_t>(n, 1u << 15)); };
  // Longs 7 and 8 are the maximum width and height, and they count only when the flags in long 0
  // say so. The size check guards both reads, and a huge value such as 0x7FFFFFFF is cut to 32768.
  if (hints.size() >= 9 && (hints[0] & kPMaxSize)) {
    f.maxWidth = size(hints[7]);
    f.maxHeight = size(hints[8]);
  }
}

// Filled by slot, so that the table cannot fall out of the enum's order.
constexpr std::array<PropertySlot, kSlotCount> MakeSlots() {
  // Starts zeroed, so a slot left out below keeps longs and field at 0 and fails the static_assert
  // that follows the table.
  std::array<PropertySlot, kSlotCount> t{};
  t[kWmStateSlot] = {Interned(&Atoms::WM_STATE), Interned(&Atoms::WM_STATE), 2, kVisible, false, nullptr};
  t[kNetStateSlot] = {Interned(&Atoms::_NET_WM_STATE), Fixed(XCB_ATOM_ATOM), 64, kVisible, true, ReadNetStates};
  // Both names accept any type because TitleFrom chooses between the two replies and decodes by
  // the type it finds. That takes two slots at once, so neither has a reader of its own.
  t[kNetNameSlot] = {Interned(&Atoms::_NET_WM_NAME), Fixed(XCB_ATOM_ANY), kTitleLongs, kTitle, true, nullptr};
  t[kWmNameSlot] = {Fixed(XCB_ATOM_WM_NAME), Fixed(XCB_ATOM_ANY), kTitleLongs, kTitle, false, nullptr};
  t[kClassSlot] = {Fixed(XCB_ATOM_WM_CLASS), Fixed(XCB_ATOM_ANY), kClassLongs, kClass, true, ReadClass};
  t[kFrameSlot] = {Interned(&Atoms::_NET_FRAME_EXTENTS), Fixed(XCB_ATOM_CARDINAL), 4, kRect, true, ReadFrame};
  t[kGtkSlot] = {Interned(&Atoms::_GTK_FRAME_EXTENTS), Fixed(XCB_ATOM_CARDINAL), 4, kRect, true, ReadGtkFrame};
  t[kNetPidSlot] = {Interned(&Atoms::_NET_WM_PID), Fixed(XCB_ATOM_CARDINAL), 1, kPid, false, nullptr};
  t[kMachineSlot] = {Interned(&Atoms::WM_CLIENT_MACHINE), Fixed(XCB_ATOM_ANY), kMachineLongs, kPid, false, nullptr};
  t[kTypeSlot] = {Interned(&Atoms::_NET_WM_WINDOW_TYPE), Fixed(XCB_ATOM_ATOM), 32, kWindowType, true, ReadType};
  // After the states, which it reads.
  t[kDesktopSlot] = {Interned(&Atoms::_NET_WM_DESKTOP), Fixed(XCB_ATOM_CARDINAL), 1, kVisible, true, ReadDesktop};
  t[kHintsSlot] = {Fixed(XCB_ATOM_WM_NORMAL_HINTS), Fixed(XCB_ATOM_WM_SIZE_HINTS), 18, kSizeHints, true,
                   ReadSizeHints};
  return t;
}

constexpr std::array<PropertySlot, kSlotCount> kSlots = MakeSlots();
static_assert(std::ranges::all_of(kSlots, [](const PropertySlot& s) { return s.longs > 0 && s.field != 0; }),
              "every slot is filled");
static_assert(kNetStateSlot < kDesktopSlot, "the desktop is read after the states");

}  // namespace

const std::array<PropertySlot, kSlotCount>& PropertySlots() { return kSlots; }

// Returns nothing for a property outside the table, and FactCache::Apply then leaves its entry as
// it is.
std::optional<Slot> SlotOf(xcb_atom_t property, const Atoms& a) {
  for (int s = 0; s < kSlotCount; ++s)
    if (kSlots[s].property.Of(a) == property) return static_cast<Slot>(s);
  return std::nullopt;
}

}  // namespace tess::x11
