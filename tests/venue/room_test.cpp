// A room kept connected on the virtual clock: online against the simulated
// processor, offline with the system's message when it does not answer or
// cannot be opened, tried again 1 s after the first failure doubling to
// 60 s, back and read in full once it answers again.
#include "venue/room.h"

#include <gtest/gtest.h>

#include <vector>

#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "protocol/handshake.h"
#include "sim/processor.h"
#include "support/simulated_line.h"

namespace kavel::venue {
namespace {

// Only port 1 exists on the in-memory port; the clock is declared before the port because members
// are built in declaration order and the port's constructor takes the clock.
struct Line {
  Line() : port(clock) { port.setAvailable({1}); }
  // The processor answers from now on; nullptr: nothing answers.
  void attach(sim::Processor* processor) { testing::answerWith(port, clock, processor); }
  VirtualClock clock;
  MemoryPort port;
};

struct Watched {
  // A Seen entry is pushed only when the state differs from the last one recorded, so repeated
  // change signals within one state, such as progress steps, add nothing; each entry keeps the
  // clock time and message of that moment.
  explicit Watched(Line& line) : room(line.port, line.clock, 1) {
    room.changed.connect([this, &line] {
      if (seen.empty() || seen.back().state != room.state())
        seen.push_back({room.state(), line.clock.nowMs(), room.message()});
    });
  }
  struct Seen {
    RoomState state;
    long long atMs;
    std::string message;
  };
  // When each connect attempt began.
  std::vector<long long> attempts() const {
    std::vector<long long> out;
    for (const Seen& s : seen)
      if (s.state == RoomState::Connecting) out.push_back(s.atMs);
    return out;
  }
  Room room;
  std::vector<Seen> seen;
};

TEST(RoomRetries, OneSecondDoublingToSixty) {
  // The delay for a count of failures: 0 and 1 both give 1000 ms, then each further failure
  // doubles it (2 gives 2000, 6 gives 32000), and from 7 on the 60000 ms ceiling holds where
  // doubling would give 64000.
  const int want[] = {1000, 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
  for (int failures = 0; failures < 9; ++failures)
    EXPECT_EQ(retryDelayMs(failures), want[failures]) << failures;
}

TEST(Room, ConnectsAndReadsTheProcessorBack) {
  Line line;
  sim::Store tuned = sim::Store::factory();
  // One value is moved away from the factory setting, so reading 33 back shows the room read the
  // processor and did not keep defaults.
  tuned[sim::micHighPass] = 33;
  sim::Processor processor(sim::Model::M2, tuned);
  line.attach(&processor);
  Watched w(line);
  w.room.start();
  // If the room is not Online within 20000 ms of virtual time the test stops here, so the later
  // checks never read a room that did not connect.
  ASSERT_TRUE(line.clock.advanceUntil([&] { return w.room.state() == RoomState::Online; }, 20000));
  EXPECT_EQ(w.room.unit().session().state.deviceModel, 2);
  EXPECT_EQ(w.room.unit().values().position(ParamId::MicHighPass), 33);
  EXPECT_EQ(w.room.message(), "");
  EXPECT_FALSE(w.room.progress());
  // Nothing advances the clock after the wait ends, so the time the room came online equals the
  // clock's current time.
  EXPECT_EQ(w.room.sinceMs(), line.clock.nowMs());
  // Exactly two states are recorded, Connecting and then Online, with no Offline between them.
  ASSERT_EQ(w.seen.size(), 2u);
  EXPECT_EQ(w.seen[0].state, RoomState::Connecting);
}

TEST(Room, ProgressCountsTheBlocksWhileConnecting) {
  Line line;
  sim::Processor processor(sim::Model::M1);
  line.attach(&processor);
  Room room(line.port, line.clock, 1);
  std::vector<int> steps;
  // Each distinct progress step is recorded in order; the checks below expect the steps to run
  // from 1 up to 0x27 by the time the room is Online.
  room.changed.connect([&] {
    if (room.progress() && (steps.empty() || steps.back() != room.progress()->step))
      steps.push_back(room.progress()->step);
  });
  room.start();
  ASSERT_TRUE(line.clock.advanceUntil([&] { return room.state() == RoomState::Online; }, 20000));
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), 1);
  EXPECT_EQ(steps.back(), 0x27);
}

TEST(Room, ASilentProcessorIsOfflineAndTriedAgainLaterEachTime) {
  Line line;
  // With nullptr attached nothing answers, so each connect attempt runs until it gives up.
  line.attach(nullptr);
  Watched w(line);
  w.room.start();
  // 200 s of virtual time holds at least six attempts: the five gaps checked below add up to 41000
  // ms.
  line.clock.advance(200'000);
  ASSERT_GE(w.seen.size(), 2u);
  EXPECT_EQ(w.seen[1].state, RoomState::Offline);
  EXPECT_EQ(w.seen[1].message, Handshake::kConnectFailed);
  // Each attempt gives up after its 100 probes (2 s), then waits.
  const std::vector<long long> at = w.attempts();
  ASSERT_GE(at.size(), 6u);
  // Each gap between attempt starts is 2000 ms of probing plus the retry delay after that failure,
  // 1000 ms after the first and doubling each time; each start must land within 50 ms of that sum.
  const long long gaps[] = {2000 + 1000, 2000 + 2000, 2000 + 4000, 2000 + 8000, 2000 + 16000};
  for (std::size_t i = 0; i < std::size(gaps); ++i) EXPECT_NEAR(at[i + 1] - at[i], gaps[i], 50) << i;
}

TEST(Room, AProcessorThatComesBackIsReadInFull) {
  Line line;
  line.attach(nullptr);
  Watched w(line);
  w.room.start();
  // After 5000 ms at least the first attempt has failed, so the room is Offline by the time a
  // processor starts answering.
  line.clock.advance(5000);
  ASSERT_EQ(w.room.state(), RoomState::Offline);
  sim::Processor processor(sim::Model::M3);
  line.attach(&processor);
  ASSERT_TRUE(line.clock.advanceUntil([&] { return w.room.state() == RoomState::Online; }, 20000));
  // Once the room is back online its failure count is 0 again.
  EXPECT_EQ(w.room.failures(), 0);
  EXPECT_EQ(w.room.unit().session().state.deviceModel, 3);
}

TEST(Room, APortThatWillNotOpenIsOfflineWithItsReason) {
  Line line;
  // With no port available the open fails at once, with no probing, so 10 ms is enough to reach
  // Offline with the system's reason.
  line.port.setAvailable({});
  Watched w(line);
  w.room.start();
  line.clock.advance(10);
  EXPECT_EQ(w.room.state(), RoomState::Offline);
  EXPECT_EQ(w.room.message(), "no such device");
  // Making the port available and attaching a processor lets a later retry succeed, so a port that
  // would not open is retried like a silent processor.
  line.port.setAvailable({1});
  sim::Processor processor(sim::Model::M1);
  line.attach(&processor);
  ASSERT_TRUE(line.clock.advanceUntil([&] { return w.room.state() == RoomState::Online; }, 20000));
}

TEST(Room, ALostDeviceIsOfflineAndTriedAgain) {
  Line line;
  sim::Processor processor(sim::Model::M1);
  line.attach(&processor);
  Watched w(line);
  w.room.start();
  ASSERT_TRUE(line.clock.advanceUntil([&] { return w.room.state() == RoomState::Online; }, 20000));
  // lost() takes the message to show; the room is Offline with that message and the port closed
  // without any clock advance, and a later retry connects again.
  w.room.lost("设备已断开");
  EXPECT_EQ(w.room.state(), RoomState::Offline);
  EXPECT_EQ(w.room.message(), "设备已断开");
  EXPECT_FALSE(line.port.isOpen());
  ASSERT_TRUE(line.clock.advanceUntil([&] { return w.room.state() == RoomState::Online; }, 20000));
}

TEST(Room, ShuttingDownSendsTheOfflineFrameAndStops) {
  Line line;
  sim::Processor processor(sim::Model::M1);
  line.attach(&processor);
  Room room(line.port, line.clock, 1);
  room.start();
  ASSERT_TRUE(line.clock.advanceUntil([&] { return room.state() == RoomState::Online; }, 20000));
  // The write log is cleared, so only what shutDown sends remains and the last write is the
  // offline frame.
  line.port.writes.clear();
  room.shutDown();
  ASSERT_FALSE(line.port.writes.empty());
  EXPECT_EQ(line.port.writes.back().bytes, (Bytes{0xA5, 0x67, 0x35, 0x31, 0x31, 0x30, 0x02, 0x01, 0x00}));
  EXPECT_FALSE(line.port.isOpen());
  // Two minutes is longer than the 60 s retry ceiling, so any retry still scheduled would have run
  // and opened the port by then.
  line.clock.advance(120'000);
  EXPECT_EQ(room.state(), RoomState::Offline);
  EXPECT_FALSE(line.port.isOpen()) << "no further attempt";
}

}  // namespace
}  // namespace kavel::venue

namespace kavel::venue {
namespace {

// Only the setting is kept from each parse result; the texts given are expected to parse.
std::vector<Setting> parsed(std::initializer_list<std::string> texts) {
  std::vector<Setting> out;
  for (const std::string& t : texts) out.push_back(parseSetting(t).setting);
  return out;
}

struct OnlineRoom {
  // Members are built in declaration order, line, processor, room, so the room gets an existing
  // port and clock; an EXPECT records a failed handshake without stopping the construction.
  explicit OnlineRoom(sim::Model model = sim::Model::M1) : processor(model), room(line.port, line.clock, 1) {
    line.attach(&processor);
    room.start();
    EXPECT_TRUE(line.clock.advanceUntil([&] { return room.state() == RoomState::Online; }, 20000));
  }
  // Sets and runs the clock until answered.
  SetAnswer setNow(std::initializer_list<std::string> texts) {
    std::optional<SetAnswer> got;
    // The answer arrives through the callback, often only after the clock advances; if none comes
    // within 60000 ms, an Unavailable answer saying "no answer" is returned so that the caller
    // always gets a value.
    room.set(parsed(texts), [&](const SetAnswer& a) { got = a; });
    EXPECT_TRUE(line.clock.advanceUntil([&] { return got.has_value(); }, 60000));
    return got.value_or(SetAnswer{SetAnswer::Kind::Unavailable, "no answer"});
  }
  std::size_t framesWritten() const {
    std::size_t n = 0;
    // Only writes longer than one byte count as frames, so single-byte writes such as the 0xAF
    // probe are left out.
    for (const auto& w : line.port.writes) n += w.bytes.size() > 1;
    return n;
  }
  Line line;
  sim::Processor processor;
  Room room;
};

TEST(RoomSet, TheProcessorTakesTheSettingsInTheirOrder) {
  OnlineRoom r;
  // Three kinds of setting go out in one call: a plain value, an equalizer band given as three
  // numbers, and a value named by its text, which the processor stores as position 1.
  const SetAnswer a = r.setNow({"micVolume=40", "micEqBand.5=1000,3.5,1.4", "echoMode=单声道回声"});
  EXPECT_EQ(a.kind, SetAnswer::Kind::Done) << a.message;
  EXPECT_EQ(r.processor.current()[sim::micVolume], 40);
  EXPECT_EQ(r.processor.current()[sim::echoMode], 1);
  EXPECT_EQ(r.room.unit().values().position(ParamId::MicVolume), 40);
  EXPECT_DOUBLE_EQ(r.room.unit().values().bands(Eq::Mic)(5)->gain, 3.5);
}

TEST(RoomSet, ARefusedSettingSendsNothing) {
  OnlineRoom r;
  const std::size_t before = r.framesWritten();
  // The first setting is valid and the second is out of range; the whole batch is refused, so not
  // even the valid first one is sent.
  const SetAnswer a = r.setNow({"micVolume=40", "micVolume=200"});
  EXPECT_EQ(a.kind, SetAnswer::Kind::Refused);
  EXPECT_NE(a.message.find("out of range"), std::string::npos) << a.message;
  // A further 500 ms gives any queued frame time to go out, so an unchanged count shows that
  // nothing was queued.
  r.line.clock.advance(500);
  EXPECT_EQ(r.framesWritten(), before);
}

TEST(RoomSet, AnOfflineRoomTakesNothing) {
  Line line;
  line.attach(nullptr);
  Room room(line.port, line.clock, 1);
  std::optional<SetAnswer> got;
  // The callback has already run when set returns, since the check follows with no clock advance:
  // an offline room answers Unavailable at once.
  room.set(parsed({"micVolume=40"}), [&](const SetAnswer& a) { got = a; });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->kind, SetAnswer::Kind::Unavailable);
}

// A slider dragged on a phone: 200 steps arrive faster than the line takes
// them; each is answered, few frames go out, and the processor ends at the
// value the finger stopped at.
TEST(RoomSet, ADragOf200StepsEndsAtTheLastValue) {
  OnlineRoom r;
  const std::size_t before = r.framesWritten();
  int answered = 0, done = 0;
  for (int step = 1; step <= 200; ++step) {
    // step % 81 keeps each value within 0..80; the last step, 200, gives 200 % 81 = 38, the value
    // the processor must end at.
    r.room.set(parsed({"musicVolume=" + std::to_string(step % 81)}), [&](const SetAnswer& a) {
      ++answered;
      done += a.kind == SetAnswer::Kind::Done;
    });
    r.line.clock.advance(2);  // a finger's step every 2 ms
  }
  ASSERT_TRUE(r.line.clock.advanceUntil([&] { return answered == 200; }, 60000));
  EXPECT_EQ(done, 200);
  EXPECT_EQ(r.processor.current()[sim::musicVolume], 200 % 81);
  // Fewer than 50 frames for 200 steps means that settings arriving while the line is busy are
  // merged, yet every caller is still answered with Done.
  EXPECT_LT(r.framesWritten() - before, 50u) << "merged while waiting";
}

// The system's message says how the processor fell silent: to the probe
// before the command, or to the command itself.
TEST(RoomSet, AProcessorThatStopsAnsweringFailsTheSetAndTheRoomGoesOffline) {
  const struct {
    const char* what;
    bool answersProbes;
    const char* message;
  } cases[] = {{"silent", false, "操  作  失  败!"}, {"probes only", true, "通信超时!请稍后重试"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OnlineRoom r;
    // Replacing the responder cuts off the simulated processor; in the second case it answers only
    // the one-byte probe, with a fixed two-byte reply.
    r.line.port.responder = [&r, &c](const Bytes& bytes) {
      if (c.answersProbes && bytes == Bytes{0xAF}) r.line.port.deliver({0x5A, 0x7F}, 2);
    };
    const SetAnswer a = r.setNow({"micVolume=33"});
    EXPECT_EQ(a.kind, SetAnswer::Kind::LinkFailed);
    // The set's answer and the room's offline message carry the same text, and that text depends
    // on whether probes were still answered.
    EXPECT_EQ(a.message, c.message);
    EXPECT_EQ(r.room.state(), RoomState::Offline);
    EXPECT_EQ(r.room.message(), c.message);
  }
}

}  // namespace
}  // namespace kavel::venue

namespace kavel::venue {
namespace {

TEST(RoomChanges, AnEditIsReportedAsWhatItChanged) {
  OnlineRoom r;
  std::vector<ValueChanges> seen;
  // valuesChanged reports which parameters and bands changed and why; these tests read changed
  // only for state and progress.
  r.room.valuesChanged.connect([&](const ValueChanges& c) { seen.push_back(c); });
  ASSERT_EQ(r.setNow({"musicVolume=33"}).kind, SetAnswer::Kind::Done);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].parameters, std::vector<ParamId>{ParamId::MusicVolume});
  EXPECT_TRUE(seen[0].bands.empty());
  EXPECT_EQ(seen[0].cause, ChangeCause::Edit);
}

// The processor does not report its front panel: an idle room is read again
// and what changed behind its back is reported like any change.
TEST(RoomChanges, AnIdleRoomIsReadAgainAndFindsWhatChangedBehindItsBack) {
  OnlineRoom r;
  // A reread happens after 2 idle minutes; the simulated processor's values are then changed
  // directly, past the room, so only a reread can find them.
  r.room.setRereadMinutes(2);
  std::vector<ValueChanges> seen;
  r.room.valuesChanged.connect([&](const ValueChanges& c) { seen.push_back(c); });
  r.processor.current()[sim::micHighPass] = 77;
  r.processor.current().band(sim::subEq, 2).gain = 130;
  // At 60 s the room has been idle for one minute, less than the two set, so nothing is reported
  // yet; the next wait of up to 90 s crosses the two-minute mark.
  r.line.clock.advance(60'000);
  EXPECT_TRUE(seen.empty()) << "not idle long enough";
  ASSERT_TRUE(r.line.clock.advanceUntil([&] { return !seen.empty(); }, 90'000));
  EXPECT_EQ(seen[0].parameters, std::vector<ParamId>{ParamId::MicHighPass});
  // Only the parameter and band that differ are reported, with cause Reread, and the room stays
  // Online throughout.
  EXPECT_EQ(seen[0].bands, (std::vector<std::pair<Eq, int>>{{Eq::Sub, 2}}));
  EXPECT_EQ(seen[0].cause, ChangeCause::Reread);
  EXPECT_EQ(r.room.unit().values().position(ParamId::MicHighPass), 77);
  EXPECT_EQ(r.room.state(), RoomState::Online);
}

TEST(RoomChanges, AnEditWaitsForARereadUnderWay) {
  OnlineRoom r;
  r.room.setRereadMinutes(1);
  // The clock runs up to 61 s, past the one-minute reread mark, and stops early once the session
  // reports any timer enabled; the edit sent at that point must still come back Done.
  r.line.clock.advanceUntil([&] { return r.room.unit().session().timers.anyEnabled(); }, 61'000);
  const SetAnswer a = r.setNow({"musicVolume=33"});
  EXPECT_EQ(a.kind, SetAnswer::Kind::Done) << a.message;
  EXPECT_EQ(r.processor.current()[sim::musicVolume], 33);
}

}  // namespace
}  // namespace kavel::venue

namespace kavel::venue {
namespace {

TEST(RoomOperations, ARecallIsBusyWhileItReadsAndReportsWhatItChanged) {
  OnlineRoom r;
  // modes()[3] is changed and then recall(4) loads it, so recall numbers start at 1 while the
  // simulated modes are indexed from 0; store(6) likewise writes modes()[5].
  r.processor.modes()[3][sim::micHighPass] = 99;
  std::vector<ValueChanges> seen;
  r.room.valuesChanged.connect([&](const ValueChanges& c) { seen.push_back(c); });
  std::vector<RoomState> states;
  std::vector<int> blocks;
  r.room.changed.connect([&] {
    if (states.empty() || states.back() != r.room.state()) states.push_back(r.room.state());
    if (r.room.progress() && (blocks.empty() || blocks.back() != r.room.progress()->step))
      blocks.push_back(r.room.progress()->step);
  });
  std::optional<SetAnswer> got, during;
  r.room.recall(4, [&](const SetAnswer& a) { got = a; });
  // recall makes the room Busy at once, before any clock advance, and a set sent in that state is
  // answered Unavailable before it returns.
  EXPECT_EQ(r.room.state(), RoomState::Busy);
  r.room.set(parsed({"micVolume=33"}), [&](const SetAnswer& a) { during = a; });
  ASSERT_TRUE(during);
  EXPECT_EQ(during->kind, SetAnswer::Kind::Unavailable);
  EXPECT_EQ(during->message, "the room is busy");
  ASSERT_TRUE(r.line.clock.advanceUntil([&] { return got.has_value(); }, 60000));
  EXPECT_EQ(got->kind, SetAnswer::Kind::Done) << got->message;
  // Only Busy and then Online are recorded, so the room never went Connecting or Offline during
  // the recall.
  EXPECT_EQ(states, (std::vector<RoomState>{RoomState::Busy, RoomState::Online}));
  ASSERT_FALSE(blocks.empty());
  // The recall's progress ends at block 0x25, while a full connect ends at 0x27.
  EXPECT_EQ(blocks.back(), 0x25);
  EXPECT_EQ(r.room.unit().values().position(ParamId::MicHighPass), 99);
  ASSERT_FALSE(seen.empty());
  // The recalled values come through valuesChanged, and the changed parameter is among those
  // reported.
  EXPECT_NE(std::find(seen.back().parameters.begin(), seen.back().parameters.end(), ParamId::MicHighPass),
            seen.back().parameters.end());
}

TEST(RoomOperations, AStoreWaitsForTheEditsBeforeIt) {
  OnlineRoom r;
  std::optional<SetAnswer> set, stored;
  r.room.set(parsed({"musicToLr=11"}), [&](const SetAnswer& a) { set = a; });
  // The store is issued without waiting for the set; the set's answer is already there when the
  // store's arrives, so the store runs after the edit.
  r.room.store(6, [&](const SetAnswer& a) { stored = a; });
  ASSERT_TRUE(r.line.clock.advanceUntil([&] { return stored.has_value(); }, 60000));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->kind, SetAnswer::Kind::Done);
  EXPECT_EQ(stored->kind, SetAnswer::Kind::Done) << stored->message;
  EXPECT_EQ(r.processor.modes()[5][sim::musicToLr], 11);
  EXPECT_EQ(r.room.state(), RoomState::Online);
}

}  // namespace
}  // namespace kavel::venue

namespace kavel::venue {
namespace {

TEST(RoomOperations, ASecondOperationIsRefusedWhileOneRuns) {
  OnlineRoom r;
  std::optional<SetAnswer> first, second;
  r.room.recall(2, [&](const SetAnswer& a) { first = a; });
  // While the recall runs, the store is refused before it returns, with the same busy message a
  // set gets.
  r.room.store(6, [&](const SetAnswer& a) { second = a; });
  ASSERT_TRUE(second);
  EXPECT_EQ(second->kind, SetAnswer::Kind::Unavailable);
  EXPECT_EQ(second->message, "the room is busy");
  ASSERT_TRUE(r.line.clock.advanceUntil([&] { return first.has_value(); }, 60000));
  EXPECT_EQ(first->kind, SetAnswer::Kind::Done) << first->message;
}

}  // namespace
}  // namespace kavel::venue
