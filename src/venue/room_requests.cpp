/*
 * Sends each API request on a room through the room's door and waits, via the shared ask helper,
 * for the room's answer. The helper maps the answer's kind to an HTTP status and, only on success,
 * records the audit entry before building the reply. Backups and restores keep their job in a
 * shared pointer that the work and its callbacks capture, so the job lasts until the last step has
 * ended.
 */
#include "venue/room_requests.h"

#include <memory>

#include "presets/backup_files.h"
#include "presets/preset_lines.h"
#include "presets/preset_reader.h"
#include "presets/preset_writer.h"
#include "protocol/reply_dispatcher.h"
#include "unit/device_backup.h"
#include "venue/eq_curves.h"
#include "venue/room_json.h"

namespace kavel::venue {

namespace {

// Refused maps to 400, Unavailable to 409, LinkFailed to 502 and FileFailed to 500; a value
// outside the enum falls through to 500.
int statusOf(SetAnswer::Kind kind) {
  switch (kind) {
    case SetAnswer::Kind::Done: return 200;
    case SetAnswer::Kind::Refused: return 400;
    case SetAnswer::Kind::Unavailable: return 409;
    case SetAnswer::Kind::LinkFailed: return 502;
    case SetAnswer::Kind::FileFailed: return 500;
  }
  return 500;
}

std::string joined(const std::vector<std::string>& words, const char* between) {
  std::string out;
  // The separator goes before every word but the first: {"a=1", "b=2"} with ", " gives "a=1, b=2".
  for (const std::string& w : words) out += (out.empty() ? "" : between) + w;
  return out;
}

// Sends `work` to the room; once it has answered, a success is audited as
// `what` and answered by `success`, a failure by its status and message.
void ask(Venue& venue, std::size_t room, const std::string& client, std::string what,
         RoomDoor::Work work, std::function<ApiAnswer()> success, Reply reply) {
  // The callback holds a reference to the venue, so the venue must outlive the room's answer; a
  // failure replies at once and leaves no audit entry.
  venue.at(room).door.call(std::move(work), [&venue, room, client, what, success, reply](const SetAnswer& a) {
    if (a.kind != SetAnswer::Kind::Done) return reply(failure(statusOf(a.kind), a.message));
    venue.record(client, room, what);
    reply(success());
  });
}

std::function<ApiAnswer()> withValues(Venue& venue, std::size_t room) {
  // The values are read when the answer arrives, not when the request was made, so they include
  // the snapshots the room published before it answered.
  return [&venue, room] { return ApiAnswer{200, {{"values", valuesJson(venue.at(room).snapshot)}}}; };
}

// 409 for a room that has no values (offline or connecting).
std::optional<ApiAnswer> notLinked(Venue& venue, std::size_t room) {
  const RoomSnapshot& s = venue.at(room).snapshot;
  if (s.linked()) return std::nullopt;
  return failure(409, std::string("the room is ") + stateName(s.state));
}

ApiAnswer badMode(int mode) {
  return failure(400, "a memory mode is a whole number from 1 to 10, not " + std::to_string(mode));
}

// After a backup stopped: the current set back onto the processor while
// the link allows, kept beside the backup's folder when it does not.
void backupStopped(Room& room, std::shared_ptr<BackupJob> job, SetAnswer stopped, SetDone done) {
  // With mode 0 the stopped backup's answer is passed on with no note added.
  const int mode = modeLeftAt(*job, room.lastRun().lastBegun());
  // Every ending discards the stage and keeps the backup's own failure kind; only a note about the
  // current set is added to its message, e.g. "timeout; the processor's current set was put back".
  auto end = [job, stopped, done](const std::string& note) {
    discardStage(*job);
    done({stopped.kind, stopped.message + note});
  };
  if (mode == 0) return end("");
  // With the link down no put-back is tried, and the note from keepCurrentSet is appended instead.
  if (!room.unit().session().online()) return end("; " + keepCurrentSet(*job, mode).en);
  room.operate(putBackSteps(*job), [job, mode, end](const SetAnswer& back) {
    end(back.kind == SetAnswer::Kind::Done ? "; the processor's current set was put back"
                                            : "; " + keepCurrentSet(*job, mode).en);
  });
}

}  // namespace

void setRoom(Venue& venue, std::size_t room, const std::string& client,
             const std::vector<std::string>& lines, Reply reply) {
  std::vector<Setting> settings;
  // Every line is parsed before anything is sent: the first bad line answers 400, and the room is
  // never asked.
  for (const std::string& line : lines) {
    ParsedSetting p = parseSetting(line);
    if (!p.error.empty()) return reply(failure(400, p.error));
    settings.push_back(std::move(p.setting));
  }
  ask(venue, room, client, "set " + joined(lines, ", "),
      [settings](Room& r, SetDone done) { r.set(settings, std::move(done)); },
      withValues(venue, room), std::move(reply));
}

void storeRoom(Venue& venue, std::size_t room, const std::string& client, int mode, Reply reply) {
  // A mode outside 1 to 10 is refused here, before the room is asked.
  if (mode < 1 || mode > 10) return reply(badMode(mode));
  const std::string said = ReplyDispatcher::kStoredPrefix + std::to_string(mode);
  // A store answers with the mode and the stored message, not with the room's values.
  ask(venue, room, client, "store " + std::to_string(mode),
      [mode](Room& r, SetDone done) { r.store(mode, std::move(done)); },
      [mode, said] { return ApiAnswer{200, {{"mode", mode}, {"message", said}}}; }, std::move(reply));
}

void recallRoom(Venue& venue, std::size_t room, const std::string& client, int mode, Reply reply) {
  if (mode < 1 || mode > 10) return reply(badMode(mode));
  ask(venue, room, client, "recall " + std::to_string(mode),
      [mode](Room& r, SetDone done) { r.recall(mode, std::move(done)); }, withValues(venue, room),
      std::move(reply));
}

void importRoom(Venue& venue, std::size_t room, const std::string& client, std::string_view bytes,
                Reply reply) {
  // The preset is parsed before the room is asked; a file that does not parse answers 400 with the
  // reader's error.
  ParsedPreset parsed = readPreset(bytes);
  if (!parsed.snapshot) return reply(failure(400, parsed.error));
  ask(venue, room, client, "import a preset",
      [preset = std::move(*parsed.snapshot)](Room& r, SetDone done) {
        r.importPreset(preset, std::move(done));
      },
      withValues(venue, room), std::move(reply));
}

void backupRoom(Venue& venue, std::size_t room, const std::string& client, Reply reply) {
  const std::string& name = venue.at(room).config.name;
  std::string error;
  // The backup's id is taken before the room is asked, so a shelf error answers 500 without
  // reaching the room.
  const std::optional<std::string> id = venue.shelf().newId(name, venue.nowMs(), error);
  if (!id) return reply(failure(500, error));
  auto job = std::make_shared<BackupJob>(venue.shelf().folder(name, *id));
  ask(venue, room, client, "backup " + *id,
      [job](Room& r, SetDone done) {
        // A stage that cannot be prepared ends as FileFailed, i.e. 500, before any step runs.
        if (const std::optional<Said> why = prepareBackup(*job))
          return done({SetAnswer::Kind::FileFailed, why->en});
        r.operate(backupSteps(r.unit(), *job), [&r, job, done](const SetAnswer& a) {
          if (a.kind == SetAnswer::Kind::Done) return done(a);
          if (a.kind == SetAnswer::Kind::Unavailable) {  // refused before it began: nothing to put back
            discardStage(*job);
            return done(a);
          }
          // Any other failure stopped the backup partway and goes to backupStopped, which may put
          // the current set back.
          backupStopped(r, job, a, done);
        });
      },
      [id = *id, job] { return ApiAnswer{200, {{"backup", id}, {"model", job->document.model}}}; },
      std::move(reply));
}

void restoreRoom(Venue& venue, std::size_t room, const std::string& client, const std::string& id,
                 Reply reply) {
  // The id's form is checked first (400); the backup is then read before the room is asked, and
  // one that cannot be read answers 404.
  if (!isBackupId(id)) return reply(failure(400, "\"" + id + "\" names no backup"));
  auto job = std::make_shared<RestoreJob>();
  job->folder = venue.shelf().folder(venue.at(room).config.name, id);
  Said why;
  std::optional<Backup> backup = readBackup(job->folder, why);
  if (!backup) return reply(failure(404, "backup " + id + ": " + why.en));
  job->backup = std::move(*backup);
  ask(venue, room, client, "restore " + id,
      [job](Room& r, SetDone done) {
        // The backup is checked against the unit in the room's own context; a refusal answers 400,
        // and nothing is sent.
        if (const std::optional<RestoreRefusal> no = restoreRefusal(r.unit(), job->backup))
          return done({SetAnswer::Kind::Refused, no->why.en});
        // The steps read the job: it lives until they have ended.
        r.operate(restoreSteps(*job), [job, done](const SetAnswer& a) { done(a); });
      },
      withValues(venue, room), std::move(reply));
}

ApiAnswer roomWithValues(Venue& venue, std::size_t room) {
  if (const std::optional<ApiAnswer> no = notLinked(venue, room)) return *no;
  Json out = venue.roomJson(room, true);
  out["curves"] = curvesJson(venue.at(room).snapshot.values);
  return {200, std::move(out)};
}

ApiAnswer roomBackups(Venue& venue, std::size_t room) {
  Json list = Json::array();
  for (const ShelvedBackup& b : venue.shelf().list(venue.at(room).config.name))
    list.push_back({{"id", b.id}, {"model", b.model}, {"date", b.date}});
  return {200, {{"backups", std::move(list)}}};
}

PresetDownload roomPreset(Venue& venue, std::size_t room) {
  if (const std::optional<ApiAnswer> no = notLinked(venue, room)) return {*no, ""};
  const RoomSnapshot& s = venue.at(room).snapshot;
  // The file is built from a snapshot of the room's values in its link's layout; a formatting
  // error answers 500.
  PresetBytes file = formatPreset(takeSnapshot(s.values, s.link));
  if (!file.error.empty()) return {failure(500, file.error), ""};
  // On success the failed answer carries status 200 and a null body; on every failure the bytes
  // are empty.
  return {{200, nullptr}, std::move(file.bytes)};
}

}  // namespace kavel::venue
