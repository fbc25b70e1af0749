/*
 * Checks that MakeComponentCall packs a selector, an instance and typed arguments into a parameter
 * block, and that the accessors read them back by index and type. The instance travels in the
 * block but is left out of the argument count and the parameter size. One test looks at the raw
 * slots and is built only where __LP64__ is defined.
 */
#include <ComponentCallBlock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// A made-up address that the tests only pack and compare, so nothing may dereference it.
ComponentInstance FakeInstance() { return reinterpret_cast<ComponentInstance>(uintptr_t{0x1000}); }

TEST(ComponentCallBlock, ArgumentsComeBackWithTheirTypesAndValues) {
  const float gain = 0.25f;
  const double rate = 44100.0;
  int target = 0;
  // Negative numbers and a UInt32 with its top bit set would reveal a value that was cut short or
  // extended with the wrong sign.
  auto call = MakeComponentCall(7, FakeInstance(), SInt16(-3), UInt32(0xFFFFFFF0u), gain, rate,
                                static_cast<void*>(&target), Boolean(1), SInt32(-10851));
  const ComponentParameters* params = call.Params();
  EXPECT_EQ(params->what, 7);
  EXPECT_EQ(ComponentCallArgCount(params), 7);
  // Each argument takes a whole long whatever its own size, so seven arguments give 56 bytes where
  // long has 8.
  EXPECT_EQ(params->paramSize, 7 * sizeof(long));
  EXPECT_EQ(ComponentCallInstance(params), FakeInstance());
  EXPECT_EQ(ComponentCallArg<SInt16>(params, 0), -3);
  EXPECT_EQ(ComponentCallArg<UInt32>(params, 1), 0xFFFFFFF0u);
  EXPECT_EQ(ComponentCallArg<float>(params, 2), 0.25f);
  EXPECT_EQ(ComponentCallArg<double>(params, 3), 44100.0);
  EXPECT_EQ(ComponentCallArg<void*>(params, 4), &target);
  EXPECT_EQ(ComponentCallArg<Boolean>(params, 5), 1);
  EXPECT_EQ(ComponentCallArg<SInt32>(params, 6), -10851);
}

#if defined(__LP64__)
TEST(ComponentCallBlock, OnX86_64TheInstanceIsSlotZeroAndArgumentsFollowInOrder) {
  auto call = MakeComponentCall(kComponentCanDoSelect, FakeInstance(), long(11), long(22));
  const auto* bytes = reinterpret_cast<const unsigned char*>(call.Params());
  long slots[3] = {};
  // Copies raw bytes from the start of params, so the check depends on the layout itself and not
  // on the accessors.
  std::memcpy(slots, bytes + offsetof(ComponentParameters, params), sizeof(slots));
  EXPECT_EQ(slots[0], 0x1000);
  EXPECT_EQ(slots[1], 11);
  EXPECT_EQ(slots[2], 22);
  SInt16 what = 0;
  std::memcpy(&what, bytes + offsetof(ComponentParameters, what), sizeof(what));
  EXPECT_EQ(what, kComponentCanDoSelect);
}
#endif

TEST(ComponentCallBlock, SmallArgumentsLeaveTheRestOfTheirSlotZero) {
  auto call = MakeComponentCall(1, FakeInstance(), UInt8(0xAB), float(-1.0f));
  // Reading the slot as 64 bits exposes the bytes above the one-byte argument, which must be zero
  // and not leftovers.
  EXPECT_EQ(ComponentCallArg<UInt64>(call.Params(), 0), 0xABu);
  uint32_t float_bits = 0;
  const float minus_one = -1.0f;
  std::memcpy(&float_bits, &minus_one, sizeof(float_bits));
  // The float is stored as its own 32-bit pattern, not widened to a double, with zeros in the
  // upper half.
  EXPECT_EQ(ComponentCallArg<UInt64>(call.Params(), 1), float_bits);
}

TEST(ComponentCallBlock, ACallWithoutArgumentsCarriesOnlyTheInstance) {
  auto call = MakeComponentCall(SInt16(1), FakeInstance());
  EXPECT_EQ(ComponentCallArgCount(call.Params()), 0);
  EXPECT_EQ(call.Params()->paramSize, 0);
  EXPECT_EQ(ComponentCallInstance(call.Params()), FakeInstance());
}

}  // namespace
