// Any bytes a client may send kavel-venue: read as HTTP requests in pieces
// of any size, each request answered by the API against a simulated room
// (JSON bodies, setting lines, preset uploads, names in the path), and the
// rest as a live socket's message. Every request is answered once, with a
// status and, for JSON, a body that parses; nothing crashes or hangs.
#include "fuzz_input.h"
#include "link/memory_port.h"
#include "link/virtual_clock.h"
#include "sim/processor.h"
#include "support/simulated_line.h"
#include "venue/api_handler.h"
#include "venue/live_messages.h"

namespace kavel {
namespace {

using fuzz::check;
using venue::Json;

struct DirectDoor : venue::RoomDoor {
  explicit DirectDoor(venue::Room& room) : room(room) {}
  void call(Work work, venue::SetDone done) override { work(room, std::move(done)); }
  venue::Room& room;
};

// One online room, made once: requests change its values as a client's would.
struct Site {
  Site() : port(clock), processor(sim::Model::M2), room(port, clock, 1), door(room) {
    port.setAvailable({1});
    testing::answerWith(port, clock, &processor);
    venue::VenueSetup setup;
    setup.rooms = {{"r1", "/dev/ttyUSB0"}};
    setup.backups = "/nonexistent/kavel-fuzz-backups";
    const venue::WallClock wall = [this] { return clock.nowMs(); };
    setup.wall = wall;
    venue = std::make_unique<venue::Venue>(std::move(setup), std::vector<venue::RoomDoor*>{&door});
    venue::publishSnapshots(room, wall, [this](venue::RoomSnapshot s) { venue->take(0, std::move(s)); });
    api = std::make_unique<venue::ApiHandler>(*venue, venue::ApiAccess{"fuzz-token-0123456789", 8080, {}},
                                              nullptr, [this] { return clock.nowMs(); });
    room.start();
    clock.advanceUntil([&] { return room.state() == venue::RoomState::Online; }, 20000);
  }
  VirtualClock clock;
  MemoryPort port;
  sim::Processor processor;
  venue::Room room;
  DirectDoor door;
  std::unique_ptr<venue::Venue> venue;
  std::unique_ptr<venue::ApiHandler> api;
};

void checkAnswer(const venue::HttpResponse& r) {
  check(r.status >= 100 && r.status <= 599);
  if (r.contentType.starts_with("application/json")) check(!Json::parse(r.body, nullptr, false).is_discarded());
}

void answer(Site& site, const venue::HttpRequest& request) {
  int answers = 0;
  site.api->handle(request, "10.0.0.5", [&answers](const venue::HttpResponse& r) {
    ++answers;
    checkAnswer(r);
  });
  site.clock.advanceUntil([&] { return answers > 0; }, 600'000);
  check(answers == 1);
}

}  // namespace
}  // namespace kavel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  static Site site;
  fuzz::Input in(data, size);
  venue::HttpRequestReader reader(venue::bodyLimit);
  for (int requests = 0; !in.empty() && requests < 4;) {
    const Bytes piece = in.bytes(1 + in.pick(64) * in.pick(64));
    venue::HttpRequestReader::Status s = reader.feed(std::string(piece.begin(), piece.end()));
    while (s == venue::HttpRequestReader::Status::Ready) {
      answer(site, reader.request());
      ++requests;
      s = reader.next();
    }
    if (s == venue::HttpRequestReader::Status::Refused) {
      check(reader.refusal().status >= 400 && !reader.refusal().reason.empty());
      break;
    }
  }
  int sent = 0;
  venue::liveMessage(*site.venue, std::string(reinterpret_cast<const char*>(data), size), "10.0.0.5",
                     [&sent](const std::string& text) {
                       ++sent;
                       check(!Json::parse(text, nullptr, false).is_discarded());
                     });
  site.clock.advanceUntil([&] { return sent > 0; }, 600'000);
  fuzz::check(sent == 1);
  return 0;
}
