// SPDX-License-Identifier: MIT
// The AT-SPI bridge on a private bus: a stand-in for at-spi2-core (the
// accessibility status, the bus's address and the registry's embedding) lets
// the bridge register a small window, and a reader's connection asks it
// what a screen reader asks and hears its signals.
#include "toolkit/accessibility/atspi/atspi_bridge.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session_bus/connection.h"
#include "tests/desktop/atspi_stand_in.h"
#include "tests/session_bus/private_bus.h"
#include "toolkit/controls/form.h"
#include "toolkit/widgets/drop_down_selector.h"
#include "toolkit/widgets/list_box.h"

namespace toolkit {
namespace {

using session_bus::CallResult;
using session_bus::Connection;
using session_bus::Message;
using session_bus::Milliseconds;
using Lines = std::vector<std::string>;

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kRoot = "/org/a11y/atspi/accessible/root";

// The path ends in the node's id in decimal. A node is a control and a part of it, so {days, 1}
// names the second row and {days, kWholeControl} the list box itself.
std::string PathOf(const AccessibleNode& node) {
  return "/org/a11y/atspi/accessible/" + std::to_string(node.Id());
}

// The object path of a reference (so), or the error's name.
std::string RefPath(CallResult result) {
  // An error's name comes back in place of a path, so one string comparison can check either
  // outcome.
  if (!result.Ok()) return result.errorName;
  std::string name, path;
  return result.reply.Enter('r', "so") && result.reply.ReadString(name) && result.reply.ReadObjectPath(path)
             ? path
             : "(unreadable)";
}

// Each test drives the form from this thread and sees the result from outside: questions go
// through reader to the bridge by Ask, and signals the bridge sends end up in heard as one line
// each. Nothing moves on its own, so whoever waits for an answer or a signal has to go through
// Pump, which serves both ends. The controls are built in the constructor, the bus side in SetUp.
class AtspiBridgeTest : public ::testing::Test {
 protected:
  AtspiBridgeTest() : form({200, 200}) {
    // The order of the AddChild calls is the order a reader sees: the button is child 0, the
    // drop-down selector 1 and the list box 2.
    close = &form.AddChild<HotArea>(Rect{180, 5, 10, 10});
    close->SetAccessibleRole(AccessibleRole::PushButton);
    close->SetAccessibleName("Close");
    close->onClick = [this](Control&) { ++closeClicks; };
    group = &form.AddChild<DropDownSelector>(Rect{5, 5, 100, 20});
    group->SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
    group->SetAccessibleName("Group");
    group->AddItem("One");
    group->AddItem("Two words");
    days = &form.AddChild<ListBox>(Rect{5, 40, 150, 42});
    days->SetFont(OpenFont({"MS Sans Serif", 14, FontWeight::Regular}));
    days->SetAccessibleName("Days");
    // The tabs part the columns, and a reader gets them as a comma and a space: the second row
    // reads "256, 13 Sep, Programmers' day". Four rows in a list that shows three leave the last
    // one out of sight until the list scrolls.
    for (const char* row :
         {"8\t8 Jan\tByte day", "256\t13 Sep\tProgrammers' day", "300\t27 Oct\tLast", "333\t29 Nov\tHidden"})
      days->AddItem(row);
    // The first row is current and the list has the focus before the window is activated, so tests
    // start with the focus reported on {days, 0}.
    days->SetCurrentIndex(0);
    days->SetFocus();
    form.InputWindowActivated();
    form.DrainQueue();
  }

  void SetUp() override {
    // Skipping here leaves out the test body, but TearDown still runs, with bridge still null.
    if (!bus.Started()) GTEST_SKIP() << "no dbus-daemon to run a private bus";
    // The environment has to be set before the bridge is made. The two variables removed next
    // could otherwise come from the session the tests run in and point the bridge at another
    // accessibility bus or switch it off.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    unsetenv("AT_SPI_BUS_ADDRESS");
    unsetenv("NO_AT_BRIDGE");
    standIn = std::make_unique<test_support::AtspiStandIn>(bus.Address());
    ASSERT_TRUE(standIn->Named());
    reader = Connection::OpenAddress(bus.Address());
    ASSERT_NE(reader, nullptr);
    // Watching starts before the bridge exists, so the bridge finds a reader already listening. A
    // signal becomes "member detail detail1 path", for example "StateChanged focused 1 " and the
    // node's path; the arguments after the first two are not read.
    reader->Watch("type='signal',interface='org.a11y.atspi.Event.Object'", [this](Message& signal) {
      std::string detail;
      std::int32_t detail1 = 0;
      signal.ReadString(detail);
      signal.ReadInt32(detail1);
      heard.push_back(signal.Member() + " " + detail + " " + std::to_string(detail1) + " " + signal.Path());
    });
    // The function hands out the member placement as it is when called, so a test moves or
    // enlarges the window by assigning to placement.
    bridge = std::make_unique<AtspiBridge>(form, [this] { return placement; });
    bridge->FirstPictureShown();
    ASSERT_TRUE(Pump([this] { return bridge->Registered(); })) << "the bridge never registered";
    ASSERT_FALSE(standIn->EmbeddedName().empty());
    Settle();  // what the bridge tells a reader already listening
    // Start-up signals are dropped here so that tests comparing heard as a whole see only what
    // they caused.
    heard.clear();
  }
  void TearDown() override { bridge.reset(); }

  // Serves the bridge and the reader from this thread, as the run loop
  // does, until done or five seconds passed.
  bool Pump(const std::function<bool()>& done) {
    // The condition is tested before the time, so one that already holds returns true without
    // polling. False means the time ran out.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      DescriptorWaits waits;
      // The bridge may be gone already: one test resets it and still pumps.
      if (bridge) bridge->AddWaits(waits);
      std::vector<pollfd> watched;
      for (const DescriptorWait& wait : waits.descriptors)
        watched.push_back({wait.descriptor, wait.events, 0});
      watched.push_back({reader->Descriptor(), reader->PollEvents(), 0});
      // The wait is the bridge's own when that is 0 to 9 ms, otherwise 10: 3 stays 3, while -1 (no
      // limit) and 500 both become 10. Without the cap a quiet bus would keep done and the
      // deadline from being looked at.
      const int timeout =
          waits.timeoutMilliseconds >= 0 && waits.timeoutMilliseconds < 10 ? waits.timeoutMilliseconds : 10;
      poll(watched.data(), watched.size(), timeout);
      // Both sides are served each round whatever poll returned, since time limits and conditions
      // can come due with no descriptor ready.
      if (bridge) bridge->Dispatch();
      reader->Process();
      form.DrainQueue();
    }
    return true;
  }
  // Waits a little for signals that may still be on their way.
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    // The condition is only that 150 ms have passed, well inside Pump's five seconds, so the
    // result needs no check.
    Pump([until] { return std::chrono::steady_clock::now() > until; });
  }

  // Sends the call and pumps until its answer is in, which makes an asynchronous call read like a
  // plain one. It must pump, because the bridge that answers is served by this same thread and a
  // blocking call would wait on itself.
  CallResult Ask(const std::string& path, const std::string& interface, const std::string& member,
                 const std::function<void(Message&)>& arguments = nullptr) {
    Message call = reader->NewMethodCall({standIn->EmbeddedName(), path, interface, member});
    if (arguments) arguments(call);
    std::optional<CallResult> answer;
    // The callback writes into a local variable, so this function has to stay until it has run;
    // the call's 3000 ms are shorter than Pump's five seconds for that reason.
    if (!reader->CallAsync(call, Milliseconds(3000),
                           [&answer](const CallResult& result) { answer = result; }))
      return CallResult{{}, "not sent", ""};
    Pump([&answer] { return answer.has_value(); });
    return answer.value_or(CallResult{{}, "no answer", ""});
  }
  // Returns the signals of this one key press, in order of arrival. The key goes straight to the
  // form, without being offered to the registry first.
  Lines Press(Key key, unsigned modifiers = 0) {
    heard.clear();
    form.InputKeyDown(key, modifiers);
    form.DrainQueue();
    Settle();
    return heard;
  }

  // Members are destroyed from the last to the first, so the bus, declared first, outlasts every
  // connection made to it.
  PrivateBus bus;
  Form form;
  HotArea* close = nullptr;
  DropDownSelector* group = nullptr;
  ListBox* days = nullptr;
  int closeClicks = 0;
  ScreenPlacement placement{{0, 0}, 1};
  std::unique_ptr<test_support::AtspiStandIn> standIn;
  std::unique_ptr<Connection> reader;
  std::unique_ptr<AtspiBridge> bridge;
  Lines heard;
};

TEST_F(AtspiBridgeTest, TheRootHoldsTheWindowAndNothingElse) {
  const std::string window = PathOf(WindowNode(form));
  auto child = [this](std::int32_t index) {
    return RefPath(Ask(kRoot, kAccessible, "GetChildAtIndex", [index](Message& m) { m.AppendInt32(index); }));
  };
  EXPECT_EQ(child(0), window);
  // An index outside the range gets the null reference, which is a normal answer and not an error.
  EXPECT_EQ(child(1), "/org/a11y/atspi/null");
  EXPECT_EQ(child(-1), "/org/a11y/atspi/null");
  EXPECT_EQ(child(INT_MAX), "/org/a11y/atspi/null");
  // The window's own children, past the end too.
  auto windowChild = [&](std::int32_t index) {
    return RefPath(
        Ask(window, kAccessible, "GetChildAtIndex", [index](Message& m) { m.AppendInt32(index); }));
  };
  EXPECT_EQ(windowChild(0), PathOf({close, kWholeControl}));
  EXPECT_EQ(windowChild(2), PathOf({days, kWholeControl}));
  EXPECT_EQ(windowChild(3), "/org/a11y/atspi/null");
  CallResult role = Ask(kRoot, kAccessible, "GetRole");
  std::uint32_t number = 0;
  ASSERT_TRUE(role.Ok());
  role.reply.ReadUint32(number);
  EXPECT_EQ(number, 75u);  // application
  CallResult index = Ask(window, kAccessible, "GetIndexInParent");
  std::int32_t at = -1;
  ASSERT_TRUE(index.Ok());
  // Starting from -1 makes a reply that cannot be read fail the comparison below.
  index.reply.ReadInt32(at);
  EXPECT_EQ(at, 0);
  // No node has this id. Only the error's name matters here, since the answer to GetRole is no
  // reference.
  EXPECT_EQ(RefPath(Ask("/org/a11y/atspi/accessible/4242", kAccessible, "GetRole")),
            "org.freedesktop.DBus.Error.UnknownObject");
}

TEST_F(AtspiBridgeTest, PointsAnywhereOnTheLineAreAnsweredWithoutOverflow) {
  struct Case {
    const char* what;
    Point origin;
    int scale;
    std::int32_t x, y;
    bool contained;  // in the list
  };
  // Points are on the screen: taking off the origin and dividing by the scale gives the place in
  // the window. With origin 100 and scale 2, (120, 90) becomes (10, 45), inside the list at (5,
  // 40). The far cases leave the range of int on the way: INT_MAX less -1000 is 2147484647, and
  // INT_MIN less INT_MAX - 500 is -4294966795.
  const Case cases[] = {
      {"a row of the list", {0, 0}, 1, 10, 45, true},
      {"the window at a negative place", {-300, -50}, 1, -290, -5, true},
      {"enlarged twice", {100, 0}, 2, 100 + 2 * 10, 2 * 45, true},
      {"just left of the window, enlarged", {100, 0}, 2, 99, 90, false},
      {"the smallest x", {0, 0}, 1, INT_MIN, 45, false},
      {"the smallest y", {0, 0}, 1, 10, INT_MIN, false},
      {"the largest x, the window left of the screen", {-1000, 0}, 1, INT_MAX, 45, false},
      {"the largest x and y, the window far off", {INT_MIN + 5, INT_MIN + 5}, 1, INT_MAX, INT_MAX, false},
      {"the smallest x, the window far right", {INT_MAX - 500, 0}, 3, INT_MIN, 45, false},
  };
  const std::string list = PathOf({days, kWholeControl});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placement = {c.origin, c.scale};
    // The last argument, 0, says that the coordinates are relative to the screen.
    auto at = [&c](Message& m) { m.AppendInt32(c.x).AppendInt32(c.y).AppendUint32(0); };
    CallResult contains = Ask(list, kComponent, "Contains", at);
    // Set to the wrong answer first, so a reply without a readable value fails.
    bool inside = !c.contained;
    ASSERT_TRUE(contains.Ok()) << contains.errorName;
    contains.reply.ReadBool(inside);
    EXPECT_EQ(inside, c.contained);
    const std::string found = RefPath(Ask(list, kComponent, "GetAccessibleAtPoint", at));
    // The point hits a part, so the answer is the first row and not the list around it.
    EXPECT_EQ(found, c.contained ? PathOf({days, 0}) : "/org/a11y/atspi/null");
  }
}

TEST_F(AtspiBridgeTest, TheComboBoxAndTheRowsReadAsText) {
  const std::string combo = PathOf({group, kWholeControl});
  // Gives the text, or the error's name when the node has no text interface. An end of -1 means up
  // to the end of the text.
  auto text = [this](const std::string& path, std::int32_t start, std::int32_t end) {
    CallResult got = Ask(path, kText, "GetText", [=](Message& m) { m.AppendInt32(start).AppendInt32(end); });
    std::string value = got.errorName;
    if (got.Ok()) got.reply.ReadString(value);
    return value;
  };
  EXPECT_EQ(text(combo, 0, -1), "One");
  EXPECT_EQ(text(PathOf({days, 1}), 0, -1), "256, 13 Sep, Programmers' day");
  // The end is exclusive: "256, " fills offsets 0 to 4, and "13 Sep" runs from 5 up to 11.
  EXPECT_EQ(text(PathOf({days, 1}), 5, 11), "13 Sep");
  // The count a reader asks for, and a word.
  CallResult count = Ask(PathOf({days, 1}), "org.freedesktop.DBus.Properties", "Get",
                         [](Message& m) { m.AppendString(kText).AppendString("CharacterCount"); });
  std::int32_t characters = 0;
  ASSERT_TRUE(count.Ok());
  // Properties.Get wraps its value in a variant, which has to be entered before the number can be
  // read.
  ASSERT_TRUE(count.reply.Enter('v', "i"));
  count.reply.ReadInt32(characters);
  // 5 for "256, ", 8 for "13 Sep, " and 16 for "Programmers' day" make 29.
  EXPECT_EQ(characters, 29);
  CallResult word =
      Ask(PathOf({days, 1}), kText, "GetTextAtOffset", [](Message& m) { m.AppendInt32(14).AppendUint32(1); });
  std::string piece;
  std::int32_t start = 0, end = 0;
  ASSERT_TRUE(word.Ok());
  word.reply.ReadString(piece);
  word.reply.ReadInt32(start);
  word.reply.ReadInt32(end);
  // Boundary type 1 cuts from one word start to the next, so the space after the word belongs to
  // it. Offset 14 lies in the word that starts at 13, and the next one starts at 26.
  EXPECT_EQ(piece, "Programmers' ");
  EXPECT_EQ(start, 13);
  EXPECT_EQ(end, 26);
  // The list itself and the button have no text.
  EXPECT_EQ(text(PathOf({days, kWholeControl}), 0, -1), "org.freedesktop.DBus.Error.UnknownMethod");
  EXPECT_EQ(text(PathOf({close, kWholeControl}), 0, -1), "org.freedesktop.DBus.Error.UnknownMethod");
  // Text changes with the value.
  group->SetCurrentIndex(1);
  EXPECT_EQ(text(combo, 0, 3), "Two");
}

TEST_F(AtspiBridgeTest, AReaderHearsEveryStateItsCacheHolds) {
  const std::string row = PathOf({days, 0});
  const std::string combo = PathOf({group, kWholeControl});
  // What lost the focus says so before what has it now.
  EXPECT_EQ(Press(Key::Tab), (Lines{"StateChanged focused 0 " + row, "StateChanged focused 1 " + combo}));
  const Lines opened = Press(Key::Down, kModifierAlt);
  // The two lines at the front and the two at the end are compared by position, so they must exist
  // and not overlap.
  ASSERT_GE(opened.size(), 4u);
  EXPECT_EQ(Lines(opened.begin(), opened.begin() + 2),
            (Lines{"StateChanged expanded 1 " + combo, "StateChanged collapsed 0 " + combo}));
  const std::string menu = PathOf({group, DropDownSelector::kMenuPart});
  const std::string item = PathOf({group, 0});
  // The menu and its items come into view between those lines; each is only looked for, so their
  // order among themselves is free.
  for (const std::string& shown : {menu, item, PathOf({group, 1})}) {
    EXPECT_NE(std::find(opened.begin(), opened.end(), "StateChanged showing 1 " + shown), opened.end())
        << shown;
    EXPECT_NE(std::find(opened.begin(), opened.end(), "StateChanged visible 1 " + shown), opened.end())
        << shown;
  }
  EXPECT_EQ(Lines(opened.end() - 2, opened.end()),
            (Lines{"StateChanged focused 0 " + combo, "StateChanged focused 1 " + item}));
  // Picking with the keys: the menu item lets the focus go back to the combo box.
  const Lines picked = Press(Key::Enter);
  EXPECT_NE(std::find(picked.begin(), picked.end(), "StateChanged collapsed 1 " + combo), picked.end());
  EXPECT_NE(std::find(picked.begin(), picked.end(), "StateChanged expanded 0 " + combo), picked.end());
  EXPECT_EQ(Lines(picked.end() - 2, picked.end()),
            (Lines{"StateChanged focused 0 " + item, "StateChanged focused 1 " + combo}));
}

TEST_F(AtspiBridgeTest, TheWindowGettingTheKeyboardBackSaysWhatHasItInside) {
  heard.clear();
  form.InputWindowDeactivated();
  form.DrainQueue();
  form.InputWindowActivated();
  form.DrainQueue();
  Settle();
  const std::string window = PathOf(WindowNode(form));
  // The whole list is compared: losing the keyboard reports only the window, with no "focused 0"
  // for the row, yet coming back names the row again.
  EXPECT_EQ(heard, (Lines{"StateChanged active 0 " + window, "StateChanged active 1 " + window,
                          "StateChanged focused 1 " + PathOf({days, 0})}));
}

TEST_F(AtspiBridgeTest, RowsScrolledAwayStopShowing) {
  const Lines heard = Press(Key::End);
  // Three rows are shown at a time: the first goes, the last comes.
  EXPECT_EQ(
      Lines(heard.begin(), heard.begin() + 4),
      (Lines{"StateChanged showing 0 " + PathOf({days, 0}), "StateChanged visible 0 " + PathOf({days, 0}),
             "StateChanged showing 1 " + PathOf({days, 3}), "StateChanged visible 1 " + PathOf({days, 3})}));
  CallResult state = Ask(PathOf({days, 0}), kAccessible, "GetState");
  ASSERT_TRUE(state.Ok());
  std::vector<std::uint32_t> words;
  // The states come as a bit set in two 32-bit words, the low one first, so state 25 is bit 25 of
  // words[0]. The row still answers although it is scrolled away.
  ASSERT_TRUE(state.reply.Enter('a', "u"));
  for (std::uint32_t word = 0; state.reply.ReadUint32(word);) words.push_back(word);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0] & (1u << 25), 0u);  // showing
}

TEST_F(AtspiBridgeTest, AButtonsActionIsItsClick) {
  CallResult done = Ask(PathOf({close, kWholeControl}), "org.a11y.atspi.Action", "DoAction",
                        [](Message& m) { m.AppendInt32(0); });
  bool ok = false;
  ASSERT_TRUE(done.Ok());
  done.reply.ReadBool(ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(closeClicks, 1);
  // An action number the button lacks is answered with false, not with an error. ok is still true
  // from the first call, so the false must come from this reply.
  CallResult unknown = Ask(PathOf({close, kWholeControl}), "org.a11y.atspi.Action", "DoAction",
                           [](Message& m) { m.AppendInt32(3); });
  ASSERT_TRUE(unknown.Ok());
  unknown.reply.ReadBool(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(closeClicks, 1);
}

// --- keys ---

constexpr std::uint32_t kKeypadEnter = 0xff8d;
constexpr std::uint32_t kNumLock = 0x10;  // Mod2

// A press or release that types nothing: the last argument, the character, is 0, which the
// registry must see as empty text.
DesktopKey KeypadEnter(DesktopKey::Kind kind = DesktopKey::Kind::Press) {
  return MakeDesktopKey(kind, kKeypadEnter, 104, kNumLock, 1234, 0);
}
DesktopKey LetterA() {
  return MakeDesktopKey(DesktopKey::Kind::Press, 'a', 38, 0, 1300, 'a');
}

TEST_F(AtspiBridgeTest, EveryKeyGoesToTheRegistryFirstWithWhatItNeeds) {
  standIn->Consume(kKeypadEnter);
  // True means that the registry took the key. Press and release are both taken, as Consume goes
  // by the keysym; the letter is not, and is left to the form. The answer is there on return, so
  // no pumping is needed.
  EXPECT_TRUE(form.OfferKeyToReader(KeypadEnter()));
  EXPECT_TRUE(form.OfferKeyToReader(KeypadEnter(DesktopKey::Kind::Release)));
  EXPECT_FALSE(form.OfferKeyToReader(LetterA()));
  const std::vector<test_support::HeardKey> heard = standIn->Heard();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].type, 0u);
  EXPECT_EQ(heard[0].keysym, static_cast<std::int32_t>(kKeypadEnter));
  EXPECT_EQ(heard[0].hardwareCode, 104u);
  EXPECT_EQ(heard[0].modifiers, kNumLock);
  EXPECT_EQ(heard[0].time, 1234);
  EXPECT_EQ(heard[0].text, "");
  EXPECT_FALSE(heard[0].isText);
  EXPECT_EQ(heard[1].type, 1u);
  EXPECT_EQ(heard[2].text, "a");
  EXPECT_TRUE(heard[2].isText);
}

TEST_F(AtspiBridgeTest, AReadersQuestionWhileItHoldsTheKeyIsAnsweredMeanwhile) {
  standIn->SetKeys(test_support::AtspiStandIn::Keys::AskFirst);
  EXPECT_TRUE(form.OfferKeyToReader(KeypadEnter()));
  EXPECT_EQ(standIn->AnsweredRole(), 23u);  // the window's, a frame
}

TEST_F(AtspiBridgeTest, ARegistryThatHoldsItsAnswerCostsOneWaitThenIsLeftAlone) {
  standIn->SetKeys(test_support::AtspiStandIn::Keys::HoldBack);
  EXPECT_FALSE(form.OfferKeyToReader(KeypadEnter()));  // one wait, to the limit
  // Then no key waits: each goes to the form, one offer is out meanwhile.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(form.OfferKeyToReader(LetterA()));
  Settle();
  // The key that waited and one single letter; the other 49 letters were never sent.
  EXPECT_EQ(standIn->Heard().size(), 2u);
  // The registry answers again: keys go to it again.
  standIn->SetKeys(test_support::AtspiStandIn::Keys::Answer);
  standIn->AnswerHeldBack();
  standIn->Consume(kKeypadEnter);
  // The condition itself offers keys, round after round, until one is taken: the bridge has to be
  // served before it can learn that the registry answers again.
  ASSERT_TRUE(Pump([this] {
    form.OfferKeyToReader(LetterA());
    return form.OfferKeyToReader(KeypadEnter());
  }));
}

TEST_F(AtspiBridgeTest, NoKeyGoesOutOnceTheBridgeIsGone) {
  standIn->Consume(kKeypadEnter);
  // The form outlives the bridge, so an offer made afterwards has to find nobody and return at
  // once with false.
  bridge.reset();
  EXPECT_FALSE(form.OfferKeyToReader(KeypadEnter()));
  Settle();
  EXPECT_TRUE(standIn->Heard().empty());
}

}  // namespace
}  // namespace toolkit
