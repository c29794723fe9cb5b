#include "app/kavel_task.h"

#include <QCommandLineParser>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/command_line.h"
#include "app/kavel_session.h"
#include "cli/dump.h"
#include "cli/exit_status.h"
#include "presets/filter_report.h"
#include "window/preset_files.h"
#include "presets/preset_reader.h"
#include "qt/file_name_text.h"
#include "unit/device_backup.h"

namespace kavel {

namespace {

const QStringList kTaskVerbs{"set",       "store",  "recall", "import",
                             "dump",      "eq-import", "backup", "restore"};

// `file` as an absolute path, its bytes kept (QFileInfo would pass a name
// that is not UTF-8 through a decoding that loses them).
QString absoluteName(const QString& file) {
  if (file.startsWith('/')) return QDir::cleanPath(file);
  std::error_code ec;
  return QDir::cleanPath(fileNameText(std::filesystem::current_path(ec).native()) + '/' + file);
}

// A memory mode as typed: a whole number from 1 to 10; 0 for anything else.
int memoryMode(const QString& text) {
  bool ok = false;
  const int mode = text.toInt(&ok);
  return ok && mode >= 1 && mode <= 10 && text == QString::number(mode) ? mode : 0;
}

ReadTask usage(const std::string& why, const std::string& where) {
  return {std::nullopt, usageError(why, where)};
}

// dump [--json | FILE] and recall MODE [--json].
ReadTask readDumpOrRecall(Task t, const QStringList& rest, const std::string& where) {
  QCommandLineParser parser;
  const QCommandLineOption jsonOption("json");
  parser.addOption(jsonOption);
  const bool parsed = parser.parse(QStringList{t.verb} + rest);
  const QStringList words = parser.positionalArguments();
  t.json = parser.isSet(jsonOption);
  if (t.verb == "recall") {
    if (!parsed || words.size() != 1) return usage("recall takes MODE and --json", where);
    t.mode = memoryMode(words.first());
    if (t.mode == 0)
      return usage("recall: MODE is a memory mode from 1 to 10, not \"" +
                       words.first().toStdString() + "\"", where);
    return {std::move(t)};
  }
  if (!parsed || words.size() > 1 || (t.json && !words.isEmpty()))
    return usage("dump takes only --json or FILE, not both", where);
  if (!words.isEmpty()) {
    t.file = words.first();
    if (t.file.isEmpty()) return usage("dump FILE: the file name is empty", where);
  }
  return {std::move(t)};
}

// eq-import EQNAME FILE [--dry-run]; the file is read whole here.
ReadTask readFilterImport(Task t, QStringList rest, const std::string& where) {
  t.dryRun = rest.removeAll("--dry-run") > 0;
  if (rest.size() != 2) return usage("eq-import takes EQNAME FILE and --dry-run", where);
  t.equalizer = findEqualizerSpec(rest[0].toStdString());
  if (!t.equalizer)
    return usage("eq-import: \"" + rest[0].toStdString() +
                     "\" is no equalizer (micEqBand, musicEqBand, effectEqBand, centerEqBand, "
                     "surroundEqBand, subEqBand)",
                 where);
  t.file = rest[1];
  eqimport::ReadFilters read = eqimport::readFilterFile(fileNameBytes(t.file));
  if (!read.file) {
    std::fprintf(stderr, "kavel: %s\n",
                 printable((where.empty() ? "" : where + " ") + read.error.en).c_str());
    return {std::nullopt, cli::kFileError};
  }
  t.filters = std::move(read.file);
  return {std::move(t)};
}

// Says on standard error why a file or folder cannot be used; the file status.
int fileError(const std::string& where, const Said& why) {
  std::fprintf(stderr, "kavel: %s\n", printable((where.empty() ? "" : where + " ") + why.en).c_str());
  return cli::kFileError;
}

// backup DIR [--force]: a folder that cannot take the backup is refused
// before the port opens.
ReadTask readBackupTask(Task t, QStringList rest, const std::string& where) {
  t.force = rest.removeAll("--force") > 0;
  if (rest.size() != 1 || rest.first().isEmpty()) return usage("backup takes DIR and --force", where);
  t.file = rest.first();
  if (const std::optional<Said> why = backupFolderRefusal(fileNameBytes(t.file), t.force))
    return {std::nullopt, fileError(where, *why)};
  return {std::move(t)};
}

// restore DIR [--dry-run]: the whole backup is read and checked here.
ReadTask readRestoreTask(Task t, QStringList rest, const std::string& where,
                         const QStringList& written) {
  t.dryRun = rest.removeAll("--dry-run") > 0;
  if (rest.size() != 1 || rest.first().isEmpty()) return usage("restore takes DIR and --dry-run", where);
  t.file = rest.first();
  if (written.contains(absoluteName(t.file))) return {std::move(t)};
  Said why;
  t.backup = readBackup(fileNameBytes(t.file), why);
  if (!t.backup) return {std::nullopt, fileError(where, why)};
  return {std::move(t)};
}

// "(3/12) mode 1 -> mode-01.ktv" on standard output as each part of a run begins.
void printProgress(StepRun& run, const std::vector<Step>& steps) {
  const std::vector<Said> titles = stepTitles(steps);
  auto shown = std::make_shared<std::size_t>(0);
  run.onStep = [&run, titles, shown](int) {
    const std::string& title = run.currentStep()->title.en;
    if (*shown > 0 && titles[*shown - 1].en == title) return;
    while (*shown < titles.size() && titles[*shown].en != title) ++*shown;
    if (*shown == titles.size()) return;
    ++*shown;
    std::printf("(%zu/%zu) %s\n", *shown, titles.size(), printable(title).c_str());
    std::fflush(stdout);
  };
}

// The exit status of a run that stopped: a step that writes a file on this
// computer failed on the file while the link held, any other on the link.
int stoppedStatus(const StepRun& run) {
  const Step* step = run.currentStep();
  const bool fileWork = step && (step->writesFile || !step->usesLink);
  return fileWork && !run.linkLost() ? cli::kFileError : cli::kLinkFailure;
}

// How a run that did not end stopped: "interrupted at" for a stop signal.
std::string stoppedAt(const StepRun& run) {
  const Step* step = run.currentStep();
  return std::string(run.outcome() == StepRun::Outcome::Cancelled ? "interrupted before" : "stopped at") +
         " \"" + (step ? step->title.en : "") + "\"";
}

// A backup that stopped after a recall puts the current set back while the
// link allows. What the report adds: that it went back, or where it is kept.
std::string putBackAfterStop(KavelSession& session, BackupJob& job, const StepRun& stopped) {
  const int mode = modeLeftAt(job, stopped.lastBegun());
  if (mode == 0) return "";
  if (session.unit().session().online()) {
    StepRun back(session.unit());
    if (session.run(back, putBackSteps(job), false)) return "; the processor's current set was put back";
  }
  return "\nkavel: " + printable(keepCurrentSet(job, mode).en);
}

int backupDevice(KavelSession& session, const Task& t) {
  BackupJob job(fileNameBytes(t.file));
  if (const std::optional<Said> why = backupFolderRefusal(job.folder, t.force))
    return fileError("", *why);
  if (const std::optional<Said> why = prepareBackup(job)) return fileError("", *why);
  std::vector<Step> steps = backupSteps(session.unit(), job);
  StepRun run(session.unit());
  printProgress(run, steps);
  if (!session.run(run, std::move(steps))) {
    const std::string left = putBackAfterStop(session, job, run);
    discardStage(job);
    std::fprintf(stderr, "kavel: backup %s; %s was left as it was%s\n", printable(stoppedAt(run)).c_str(),
                 printable(job.folder).c_str(), left.c_str());
    return stoppedStatus(run);
  }
  std::printf("backup of the model %s processor saved in %s\n", job.document.model.c_str(),
              printable(job.folder).c_str());
  return cli::kSuccess;
}

int restoreDevice(KavelSession& session, const Task& t) {
  // The backup may have changed since it was checked, or been written by
  // the script itself: one the restore cannot use sends nothing.
  RestoreJob job{fileNameBytes(t.file), {}, {}};
  Said why;
  std::optional<Backup> backup = readBackup(job.folder, why);
  if (!backup) return fileError("", why);
  job.backup = std::move(*backup);
  if (const std::optional<RestoreRefusal> refusal = restoreRefusal(session.unit(), job.backup)) {
    std::fprintf(stderr, "kavel: %s\n", printable(refusal->why.en).c_str());
    return refusal->otherModel ? cli::kOtherModel : cli::kFileError;
  }
  std::vector<Step> steps = restoreSteps(job);
  if (t.dryRun) {
    std::printf("dry run: restoring %s would send, in order:\n", printable(job.folder).c_str());
    for (const Said& title : stepTitles(steps)) std::printf("  %s\n", printable(title.en).c_str());
    return cli::kSuccess;
  }
  StepRun run(session.unit());
  printProgress(run, steps);
  if (!session.run(run, std::move(steps))) {
    std::string modes;
    for (int m : job.modesRestored(run.stepIndex())) modes += (modes.empty() ? "" : ", ") + std::to_string(m);
    std::fprintf(stderr, "kavel: restore %s; %s\n", printable(stoppedAt(run)).c_str(),
                 modes.empty() ? "no memory mode was restored yet"
                               : ("memory modes restored: " + modes).c_str());
    return stoppedStatus(run);
  }
  std::printf("restored %s onto the model %s processor\n", printable(job.folder).c_str(),
              job.backup.document.model.c_str());
  return cli::kSuccess;
}

// Prints the report, then sets the bands as `set` does, unless nothing in
// the file fits or only the report is wanted.
int importFilters(KavelSession& session, const Task& t) {
  const eqimport::EqFit fit =
      eqimport::fitFilters(t.filters->filters, eqimport::targetOf(session.unit().values(), session.unit().session().state, t.equalizer->eq));
  // Line by line: the report quotes words of the file, which may hold control bytes.
  std::istringstream report(eqimport::englishReport(fileNameBytes(t.file), *t.filters, fit));
  for (std::string line; std::getline(report, line);)
    if (!line.empty()) std::printf("%s\n", printable(line).c_str());
  std::fflush(stdout);
  if (!eqimport::usable(*t.filters, fit)) return cli::kNothingImported;
  if (t.dryRun) {
    std::printf("dry run: nothing sent\n");
    return cli::kSuccess;
  }
  return session.apply(fit.bands);
}

}  // namespace

int usageError(const std::string& why, const std::string& where) {
  const std::string text = where.empty() ? why : where + " " + why;
  std::fprintf(stderr, "kavel: %s (see kavel --help)\n", printable(text).c_str());
  return cli::kUsage;
}

std::optional<PresetSnapshot> readPresetOrSay(const QString& path, const std::string& where) {
  ParsedPreset parsed = readPresetFile(fileNameBytes(path));
  if (!parsed.snapshot) {
    const std::string why =
        (where.empty() ? "" : where + " ") + fileNameBytes(path) + ": " + parsed.error;
    std::fprintf(stderr, "kavel: %s\n", printable(why).c_str());
  }
  return std::move(parsed.snapshot);
}

bool isTaskVerb(const QString& verb) { return kTaskVerbs.contains(verb); }

QString writtenFile(const Task& task) {
  return (task.verb == "dump" || task.verb == "backup") && !task.file.isEmpty()
             ? absoluteName(task.file)
             : QString();
}

ReadTask readTask(const QStringList& words, const std::string& where, const QStringList& written) {
  Task t;
  t.verb = words.isEmpty() ? "" : words.first();
  t.text = words.join(' ');
  const QStringList rest = words.mid(1);
  if (t.verb == "dump" || t.verb == "recall") return readDumpOrRecall(std::move(t), rest, where);
  if (t.verb == "import") {
    if (rest.size() != 1) return usage("import takes FILE", where);
    t.file = rest.first();
    // Checked whole before the port is opened: a bad file sends nothing.
    if (!written.contains(absoluteName(t.file)) && !readPresetOrSay(t.file, where))
      return {std::nullopt, cli::kFileError};
    return {std::move(t)};
  }
  if (t.verb == "eq-import") return readFilterImport(std::move(t), rest, where);
  if (t.verb == "backup") return readBackupTask(std::move(t), rest, where);
  if (t.verb == "restore") return readRestoreTask(std::move(t), rest, where, written);
  if (t.verb == "store") {
    if (rest.size() != 1) return usage("store takes MODE", where);
    t.mode = memoryMode(rest.first());
    if (t.mode == 0)
      return usage("store: MODE is a memory mode from 1 to 10, not \"" +
                       rest.first().toStdString() + "\"", where);
    return {std::move(t)};
  }
  if (t.verb == "set") {
    if (rest.isEmpty()) return usage("set needs at least one NAME=VALUE", where);
    for (const QString& arg : rest) {
      ParsedSetting p = parseSetting(arg.toStdString());
      if (!p.error.empty()) return usage(p.error, where);
      t.settings.push_back(p.setting);
    }
    return {std::move(t)};
  }
  return usage(t.verb.isEmpty() ? "no command given"
                                : "unknown command \"" + t.verb.toStdString() + "\"",
               where);
}

std::string checkBeforeConnect(KavelSession& session, const Task& task) {
  std::vector<Setting> scalars;
  std::copy_if(task.settings.begin(), task.settings.end(), std::back_inserter(scalars),
               [](const Setting& s) { return s.row != nullptr; });
  return checkSettings(session.unit().values(), session.unit().session().state, scalars, false);
}

int runTask(KavelSession& session, const Task& t) {
  if (t.verb == "set") return session.apply(t.settings);
  if (t.verb == "eq-import") return importFilters(session, t);
  if (t.verb == "backup") return backupDevice(session, t);
  if (t.verb == "restore") return restoreDevice(session, t);
  if (t.verb == "store") {
    const std::string stored = session.store(t.mode);
    if (stored.empty()) return cli::kLinkFailure;
    std::printf("%s\n", stored.c_str());
    return cli::kSuccess;
  }
  if (t.verb == "import") {
    // The file may have changed since it was checked, or been written by
    // the script itself: a file the load would refuse sends nothing.
    if (!readPresetOrSay(t.file)) return cli::kFileError;
    if (!session.importPreset(fileNameBytes(t.file))) return cli::kLinkFailure;
    std::printf("%s\n", ReplyDispatcher::kImported);
    return cli::kSuccess;
  }
  if (t.verb == "dump" && !t.file.isEmpty()) {
    if (!session.savePreset(fileNameBytes(t.file))) return cli::kFileError;
    std::printf("%s\n", kSavedMessage);
    return cli::kSuccess;
  }
  if (t.verb == "recall" && !session.recall(t.mode)) return cli::kLinkFailure;
  Unit& unit = session.unit();
  const LinkState& state = unit.session().state;
  const std::string out =
      t.json ? cli::dumpJson(unit.values(), state) : cli::dumpText(unit.values(), state);
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
  return cli::kSuccess;
}

}  // namespace kavel
