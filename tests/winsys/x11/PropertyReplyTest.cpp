// A property reply hands out views into itself only while it is held: a view of a temporary
// reply would be read after xcb's buffer was freed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

#include "winsys/x11/Property.h"

namespace tess::x11 {
namespace {

template <class R>
concept GivesLongs = requires(R&& r) { std::forward<R>(r).Longs(); };
template <class R>
concept GivesBytes = requires(R&& r) { std::forward<R>(r).Bytes(); };

static_assert(GivesLongs<PropertyReply&> && GivesLongs<const PropertyReply&>);
static_assert(!GivesLongs<PropertyReply> && !GivesLongs<const PropertyReply>);
static_assert(GivesBytes<const PropertyReply&> && !GivesBytes<PropertyReply>);
static_assert(!std::is_copy_constructible_v<PropertyReply> && std::is_nothrow_move_constructible_v<PropertyReply>);

// Laid out as xcb hands a reply out: one malloc'd block, the header, then the value.
PropertyReply MakeReply(xcb_atom_t type, uint8_t format, const void* value, uint32_t items) {
  std::size_t bytes = items * (format / 8u);
  auto* r = static_cast<xcb_get_property_reply_t*>(std::calloc(1, sizeof(xcb_get_property_reply_t) + bytes));
  r->type = type;
  r->format = format;
  r->value_len = items;
  r->length = static_cast<uint32_t>((bytes + 3) / 4);
  if (bytes) std::memcpy(r + 1, value, bytes);
  return PropertyReply(r);
}

TEST(PropertyReply, ViewsOnlyWhatTheFormatSays) {
  const uint32_t longs[] = {7, 8};
  PropertyReply cardinals = MakeReply(XCB_ATOM_CARDINAL, 32, longs, 2);
  ASSERT_EQ(cardinals.Longs().size(), 2u);
  EXPECT_EQ(cardinals.Longs()[1], 8u);
  EXPECT_TRUE(cardinals.Bytes().empty());
  EXPECT_EQ(cardinals.FirstLong(), 7u);

  PropertyReply text = MakeReply(XCB_ATOM_STRING, 8, "abc", 3);
  EXPECT_EQ(text.Bytes(), "abc");
  EXPECT_TRUE(text.Longs().empty());
  EXPECT_FALSE(text.FirstLong());

  // No such property: the server still answers, with type None.
  PropertyReply none = MakeReply(XCB_ATOM_NONE, 32, longs, 2);
  EXPECT_TRUE(none && none.Longs().empty());

  PropertyReply gone;
  EXPECT_FALSE(gone);
  EXPECT_TRUE(gone.Longs().empty() && gone.Bytes().empty());
  EXPECT_EQ(gone.Type(), static_cast<xcb_atom_t>(XCB_ATOM_NONE));
}

TEST(PropertyReply, CopiesOutliveTheReply) {
  const uint32_t longs[] = {1, 2, 3};
  std::vector<uint32_t> copy = MakeReply(XCB_ATOM_CARDINAL, 32, longs, 3).LongsCopy();
  EXPECT_EQ(copy, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(MakeReply(XCB_ATOM_WINDOW, 32, longs, 3).FirstLong(), 1u);
}

}  // namespace
}  // namespace tess::x11
