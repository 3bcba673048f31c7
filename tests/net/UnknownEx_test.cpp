/*
 * Checks how interface versions are compared and how CreateComponent and QuerySink hand out a
 * component's interfaces. The test widgets count themselves in g_alive, so a factory test can tell
 * that a refused or failed creation left no object behind. Refusals must also leave a line in the
 * log, so LogCapture is set up before the call whose output it is to hold.
 */
#include "net/UnknownEx.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/LogCapture.h"

namespace {

// {0B7E2A10-5C3D-4E8F-9A1B-2C3D4E5F6071}: an interface of the test only.
constexpr GUID IID_ITestWidget = {0x0B7E2A10, 0x5C3D, 0x4E8F, {0x9A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71}};

struct ITestWidget : IUnknownEx {
  virtual int Value() = 0;

 protected:
  // Protected and not virtual, so nobody can delete a widget through this interface; Release is
  // the way out.
  ~ITestWidget() = default;
};

int g_alive = 0;

class CTestWidget : public ITestWidget {
 public:
  CTestWidget() { ++g_alive; }
  virtual ~CTestWidget() { --g_alive; }
  // Deletes the object at once, without counting references. A widget on the stack, as in the
  // QuerySink test, must not be released.
  void Release() override { delete this; }
  void* QueryInterface(const GUID& iid, DWORD version) override {
    return QueryComponentInterface<ITestWidget>(this, IID_ITestWidget, iid, version);
  }
  int Value() override { return 42; }
};

class CThrowingWidget : public CTestWidget {
 public:
  // The base constructor has already raised g_alive here. Unwinding runs ~CTestWidget, though not
  // a destructor of this class, and that brings the count back to 0.
  CThrowingWidget() { throw std::runtime_error("no"); }
};

// Made without throwing, but without its parts: it says so itself.
class CUnreadyWidget : public CTestWidget {};
bool ComponentReady(const CUnreadyWidget&) { return false; }

}  // namespace

TEST(InterfaceVersionCompare, AgainstTheKernelVersion) {
  struct Case {
    DWORD requested;
    bool fits;
  };
  // Bytes 3, 2 and 0 must be equal, while byte 1 of the request may be lower than or equal to the
  // kernel's.
  const Case cases[] = {
      {0x07010100, true},   // the same
      {0x07010000, true},   // byte 1 older
      {0x07010200, false},  // byte 1 newer
      {0x0701FF00, false},
      {0x07010101, false},  // byte 0 differs
      {0x070101FF, false},
      {0x07000100, false},  // byte 2 differs
      {0x07020100, false},
      {0x06010100, false},  // byte 3 differs
      {0x08010100, false},
      {0xF7010100, false},
      {0x00000000, false},
      {0xFFFFFFFF, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InterfaceVersionCompare(c.requested, VER_KERNEL_INTERFACE), c.fits) << std::hex << c.requested;
}

// Taken as signed bytes, 0xFF would be -1 and lie below 0x7F, and both answers would turn round.
TEST(InterfaceVersionCompare, Byte1IsComparedUnsigned) {
  EXPECT_TRUE(InterfaceVersionCompare(0x07017F00, 0x0701FF00));
  EXPECT_FALSE(InterfaceVersionCompare(0x0701FF00, 0x07017F00));
}

TEST(ComponentFactory, UnknownIdentifierLogsReleasesAndReturnsNull) {
  testsupport::LogCapture log;
  ASSERT_EQ(g_alive, 0);
  EXPECT_EQ(CreateComponent<CTestWidget>(IID_ITimerEngine, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_EQ(g_alive, 0);
  EXPECT_TRUE(log.contains("Query interface failure"));
}

TEST(ComponentFactory, NewerVersionIsRefusedLikeAnUnknownIdentifier) {
  testsupport::LogCapture log;
  EXPECT_EQ(CreateComponent<CTestWidget>(IID_ITestWidget, 0x07010200), nullptr);
  EXPECT_EQ(g_alive, 0);
  EXPECT_TRUE(log.contains("Query interface failure"));
}

TEST(ComponentFactory, AnswersItsOwnInterfaceAndIUnknownEx) {
  auto* widget = static_cast<ITestWidget*>(CreateComponent<CTestWidget>(IID_ITestWidget, VER_KERNEL_INTERFACE));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->Value(), 42);
  widget->Release();

  auto* unknown = static_cast<IUnknownEx*>(CreateComponent<CTestWidget>(IID_IUnknownEx, VER_KERNEL_INTERFACE));
  ASSERT_NE(unknown, nullptr);
  // The first widget is gone after its Release, so the one object alive is the one just made.
  EXPECT_EQ(g_alive, 1);
  // The same object seen through its own interface.
  auto* again = static_cast<ITestWidget*>(unknown->QueryInterface(IID_ITestWidget, 0x07010000));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Value(), 42);
  // Ends the object behind both pointers, so again must not be used after this.
  unknown->Release();
  EXPECT_EQ(g_alive, 0);
}

TEST(ComponentFactory, FailedConstructionIsLoggedAndNothingIsLeft) {
  testsupport::LogCapture log;
  EXPECT_EQ(CreateComponent<CThrowingWidget>(IID_ITestWidget, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_EQ(g_alive, 0);
  EXPECT_TRUE(log.contains("Create the interface failure"));
}

TEST(ComponentFactory, AComponentWithoutItsPartsIsLoggedAndReleased) {
  testsupport::LogCapture log;
  EXPECT_EQ(CreateComponent<CUnreadyWidget>(IID_ITestWidget, VER_KERNEL_INTERFACE), nullptr);
  EXPECT_EQ(g_alive, 0) << "made, then released";
  EXPECT_TRUE(log.contains("Create the interface failure"));
}

TEST(QuerySink, ReturnsWhatTheObjectAnswersOrNull) {
  CTestWidget widget;
  EXPECT_EQ(QuerySink<ITestWidget>(&widget, IID_ITestWidget), static_cast<ITestWidget*>(&widget));
  EXPECT_EQ(QuerySink<ITestWidget>(&widget, IID_ITimerEngineSink), nullptr);
  EXPECT_EQ(QuerySink<ITestWidget>(nullptr, IID_ITestWidget), nullptr);
}
