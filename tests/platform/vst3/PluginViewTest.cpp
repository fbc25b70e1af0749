// The editor view base: its rectangle, the parent window while attached and the host's frame.
#include <gtest/gtest.h>

#include "CPluginView.h"

namespace {

using namespace Steinberg;

// A host frame that lives on the stack and never deletes itself. Its count starts at 0 and not at
// 1, so it shows exactly how many references the view holds.
class CountedFrame : public IPlugFrame {
 public:
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++count; }
  uint32 PLUGIN_API release() override { return --count; }
  tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultOk; }
  int count = 0;
};

TEST(CPluginView, RectangleParentAndFrame) {
  const ViewRect initial = {0, 0, 1000, 960};
  auto* view = new CPluginView(&initial);
  ViewRect size = {};
  ASSERT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.right, 1000);
  EXPECT_EQ(size.bottom, 960);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
  ViewRect smaller = {10, 20, 110, 220};
  EXPECT_EQ(view->onSize(&smaller), kResultOk);
  EXPECT_EQ(view->onSize(nullptr), kResultOk);  // ignored
  // These are the values of the smaller rectangle: the null call after it left them in place.
  EXPECT_EQ(view->getRect().left, 10);
  EXPECT_EQ(view->getRect().bottom, 220);

  // Any address can serve as the window handle, since the test only compares it.
  int window = 0;
  EXPECT_FALSE(view->isAttached());
  EXPECT_EQ(view->attached(&window, kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(view->getSystemWindow(), &window);
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_FALSE(view->isAttached());

  CountedFrame frame;
  EXPECT_EQ(view->setFrame(&frame), kResultOk);
  EXPECT_EQ(frame.count, 1);
  EXPECT_EQ(view->getFrame(), &frame);
  EXPECT_EQ(view->setFrame(nullptr), kResultOk);
  // Setting null gives back the reference taken by the previous call.
  EXPECT_EQ(frame.count, 0);
  // The frame is set again so that the view still holds it when it is destroyed at the end.
  view->setFrame(&frame);

  // The base class supports no platform type by itself, although attached accepted the same type
  // above without asking.
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kNotImplemented);
  EXPECT_EQ(view->canResize(), kResultFalse);
  EXPECT_EQ(view->onWheel(1.0f), kResultFalse);
  EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
  void* obj = nullptr;
  ASSERT_EQ(view->queryInterface(IPlugView::iid, &obj), kResultOk);
  EXPECT_EQ(obj, static_cast<IPlugView*>(view));
  // Returns the reference added by the query, so that the release below is the last one.
  static_cast<IPlugView*>(obj)->release();
  // The last release lets go of the frame.
  EXPECT_EQ(static_cast<IPlugView*>(view)->release(), 0u);
  EXPECT_EQ(frame.count, 0);
}

}  // namespace
