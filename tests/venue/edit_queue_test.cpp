// The edits waiting for a room: arrival order, a parameter or band already
// waiting taking the later value in its place, a request waiting until the
// last of its settings has left, and a given-up request's settings leaving.
#include "venue/edit_queue.h"

#include <gtest/gtest.h>

namespace kavel::venue {
namespace {

// A parse error fails the test, but the parsed setting is still returned so the caller goes on.
Setting setting(const std::string& text) {
  const ParsedSetting p = parseSetting(text);
  EXPECT_EQ(p.error, "") << text;
  return p.setting;
}

std::vector<Setting> settings(std::initializer_list<const char*> texts) {
  std::vector<Setting> out;
  for (const char* t : texts) out.push_back(setting(t));
  return out;
}

// What leaves the queue, in order: each setting's text and its requests.
std::vector<std::pair<std::string, std::vector<RequestId>>> drain(EditQueue& q) {
  // Takes until take() gives nothing, so the queue ends empty.
  std::vector<std::pair<std::string, std::vector<RequestId>>> out;
  while (auto t = q.take()) out.push_back({t->setting.text, t->requests});
  return out;
}

using Drained = std::vector<std::pair<std::string, std::vector<RequestId>>>;

// micVolume=50 from request 2 takes the place micVolume=40 held, and both requests now wait on it.
TEST(EditQueue, ArrivalOrderWithTheLaterValueInTheEarlierPlace) {
  EditQueue q;
  q.add(1, settings({"micVolume=40", "musicVolume=30"}));
  q.add(2, settings({"effectVolume=20", "micVolume=50"}));
  EXPECT_EQ(drain(q), (Drained{{"micVolume=50", {1, 2}},
                               {"musicVolume=30", {1}},
                               {"effectVolume=20", {2}}}));
}

// Request 2's micEqBand.3 cannot join the one before the waiting reset, or the reset would come
// after it; it waits after the reset, while the second reset and the music band join their earlier
// ones.
TEST(EditQueue, ABandEditAfterAWaitingResetStaysAfterIt) {
  EditQueue q;
  q.add(1, settings({"micEqBand.3=,5,", "micEqReset=ON", "musicEqBand.3=,2,"}));
  q.add(2, settings({"micEqBand.3=,6,", "musicEqBand.3=,3,", "micEqReset=ON"}));
  EXPECT_EQ(drain(q), (Drained{{"micEqBand.3=,5,", {1}},
                               {"micEqReset=ON", {1, 2}},
                               {"musicEqBand.3=,3,", {1, 2}},
                               {"micEqBand.3=,6,", {2}}}))
      << "the last gain is the one the processor ends with";
}

// 200 drag steps on one parameter merge into one slot holding the last value, 199 % 81 = 37,
// waited on by all 200 requests.
TEST(EditQueue, ADragOf200StepsWaitsAsOneSetting) {
  EditQueue q;
  for (int step = 0; step < 200; ++step)
    q.add(RequestId(step), {setting("micVolume=" + std::to_string(step % 81))});
  ASSERT_EQ(q.size(), 1u);
  const auto t = q.take();
  EXPECT_EQ(t->setting.value, 199 % 81);
  EXPECT_EQ(t->requests.size(), 200u);
}

// A band edit fills only the fields it gives: ,6, replaces the gain of 1000,3.5,1.4 to make
// 1000,6,1.4; band 6 is a slot of its own.
TEST(EditQueue, ABandKeepsTheFieldsALaterEditLeavesEmpty) {
  EditQueue q;
  q.add(1, settings({"micEqBand.5=1000,3.5,1.4"}));
  q.add(2, settings({"micEqBand.5=,6,"}));
  q.add(3, settings({"micEqBand.6=500,,"}));
  const Drained d = drain(q);
  EXPECT_EQ(d, (Drained{{"micEqBand.5=1000,6,1.4", {1, 2}}, {"micEqBand.6=500,,", {3}}}));
}

// The first take gives micVolume, yet request 1 still waits on musicVolume, shared with request 2;
// after the second take neither waits.
TEST(EditQueue, ARequestWaitsUntilItsLastSettingLeaves) {
  EditQueue q;
  q.add(1, settings({"micVolume=40", "musicVolume=30"}));
  q.add(2, settings({"musicVolume=35"}));
  ASSERT_TRUE(q.take());
  EXPECT_TRUE(q.waits(1));
  EXPECT_TRUE(q.waits(2));
  ASSERT_TRUE(q.take());
  EXPECT_FALSE(q.waits(1));
  EXPECT_FALSE(q.waits(2));
  EXPECT_TRUE(q.empty());
}

// Dropping request 1 removes micVolume, which only it waited on; musicVolume stays, with request 2
// and its value 35.
TEST(EditQueue, AGivenUpRequestsSettingsLeaveUnlessAnotherWaitsOnThem) {
  EditQueue q;
  q.add(1, settings({"micVolume=40", "musicVolume=30"}));
  q.add(2, settings({"musicVolume=35"}));
  q.drop(1);
  EXPECT_FALSE(q.waits(1));
  EXPECT_EQ(drain(q), (Drained{{"musicVolume=35", {2}}}));
}

}  // namespace
}  // namespace kavel::venue
