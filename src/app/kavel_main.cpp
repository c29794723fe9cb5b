// kavel: the editor's headless command-line twin. It runs the editor's own
// core against a processor: the same start-up, connect, read-back, panel
// handlers and frames, with the message boxes turned into lines on standard
// error and exit statuses.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/editor_simulation.h"
#include "app/kavel_script.h"
#include "app/kavel_session.h"
#include "app/kavel_task.h"
#include "app/stop_signals.h"
#include "cli/dump.h"
#include "cli/exit_status.h"
#include "cli/preset_view.h"
#include "device/setting.h"
#include "link/port_map.h"
#include "link/port_choice.h"
#include "panels/parameter_table.h"
#include "window/preset_files.h"
#include "presets/preset_reader.h"
#include "qt/file_name_text.h"
#include "qt/link_log.h"

namespace {

using kavel::cli::ExitStatus;

// The first part of the --help text; main prints it, then the generated parameter list, then
// kUsageTail, as one string on standard output.
const char kUsageHead[] =
    "Usage: kavel [--port COMn=DEVICE | --port DEVICE]... [--simulate[=MODEL]] [--trace] COMMAND ...\n"
    "\n"
    "Runs the KAVEL-7 editor without its window. Every command except `ports`,\n"
    "`show` and `diff` opens the port, connects as 设置 -> 联机 does (probe,\n"
    "connect, the whole read-back), does its work by the panels' own rules\n"
    "and goes offline at the end as closing the editor does.\n"
    "\n"
    "Commands:\n"
    "  ports                  print COM1 to COM16 with their devices\n"
    "  dump [--json]          print every parameter read back from the processor,\n"
    "                         by panel, with its label and display text. --json\n"
    "                         prints one object: {\"model\", \"parameters\": {NAME:\n"
    "                         {\"value\": WIRE, \"text\": TEXT}}, \"equalizers\": {NAME:\n"
    "                         [{\"band\", \"frequency\", \"gain\", \"q\", \"type\", \"on\"}]}};\n"
    "                         WIRE is the number the processor holds (the number\n"
    "                         its command carries), type 0 peak, 1 high shelf,\n"
    "                         2 low shelf\n"
    "  dump FILE              save the processor's parameters into the preset\n"
    "                         file FILE (.ktv) through 保存参数到电脑, in the\n"
    "                         connected model's layout, and print 参数已保存完成.\n"
    "                         A failed save keeps the old file. A FILE that is\n"
    "                         not a regular file (a device, a pipe, a socket, a\n"
    "                         folder) or that you may not write (mode 444, even\n"
    "                         for root) is refused; a link is written through\n"
    "  import FILE            load the preset file FILE through 从电脑中调用 and\n"
    "                         send it to the processor in one bulk import; print\n"
    "                         导入成功 once the processor has taken it. The file is\n"
    "                         checked whole, every value against its control's\n"
    "                         range, before the port is opened\n"
    "  show FILE [--json]     print every setting of the preset file FILE by\n"
    "                         panel: name, display text or caption, the slider's\n"
    "                         position, label; the bands of each equalizer as\n"
    "                         frequency, gain and Q. --json prints one object:\n"
    "                         {\"layout\": MARKER, \"parameters\": {NAME: {\"text\":\n"
    "                         TEXT, \"position\": N} or {\"caption\": TEXT}},\n"
    "                         \"equalizers\": {NAME: [{\"band\", \"frequency\",\n"
    "                         \"gain\", \"q\"}]}}; MARKER is the file's first line\n"
    "                         (ZV-ORNsyPASS, ZV-ORNsy or ZV-ORN). The file is\n"
    "                         checked as import checks it. No port is opened\n"
    "  diff FILE1 FILE2       print each setting the two preset files hold\n"
    "                         differently, one a line, as NAME PART: OLD -> NEW\n"
    "                         (micHighPass text: \"20HZ\" -> \"150HZ\", micEqBand\n"
    "                         band 3 gain: -3.5 -> 0), then the settings only\n"
    "                         one file holds (a file of another layout) as NAME\n"
    "                         PART: only in FILE (VALUE). Prints nothing for\n"
    "                         equal files. No port is opened\n"
    "  set NAME=VALUE ...     change parameters as an operator would, in order,\n"
    "                         each acknowledged before the next. Every name and\n"
    "                         value is checked before anything is sent\n"
    "  eq-import EQNAME FILE [--dry-run]\n"
    "                         set the equalizer EQNAME (micEqBand, ...) from a\n"
    "                         room-measurement program's filter file (lines such\n"
    "                         as Filter 1: ON PK Fc 63 Hz Gain -4.5 dB Q 2.5;\n"
    "                         PK, LS/LSC and HS/HSC, None slots and header lines\n"
    "                         skipped). Prints a report (every filter that found\n"
    "                         no band and why, every value moved into its band's\n"
    "                         range, then each band as set takes it), then sets\n"
    "                         the bands as set does: peaks on the bands in file\n"
    "                         order, shelves on bands 0 and 1 only while the\n"
    "                         equalizer's LH-PASS is ON, the bands no filter\n"
    "                         fills flat (0 dB). --dry-run connects and reports\n"
    "                         but sends no band. Exit status 4 when no filter of\n"
    "                         the file fits (nothing is sent)\n"
    "  store MODE             store the processor's current parameters in its\n"
    "                         memory mode MODE (1 to 10) through 保存参数到设备, and\n"
    "                         print the confirmation 当前数据已保存到模式MODE\n"
    "  recall MODE [--json]   recall memory mode MODE (1 to 10) with its option\n"
    "                         button 模式 MODE, then print as dump does. A recall\n"
    "                         reads the mode's blocks 0x01 to 0x25; the settings\n"
    "                         of blocks 0x26 and 0x27 (maximum and power-on\n"
    "                         volumes, music input, 初始化, subwoofer mode and\n"
    "                         switching time, master volumes, balance, bypasses,\n"
    "                         feedback suppression, key lock) are shown as the\n"
    "                         connect read them\n"
    "  backup DIR [--force]   copy the whole processor into the folder DIR: the\n"
    "                         current set as current.ktv, each memory mode\n"
    "                         recalled and saved as mode-01.ktv .. mode-10.ktv,\n"
    "                         and backup.json (model, date, version, and what the\n"
    "                         preset files cannot hold: the key shift of the\n"
    "                         current set and of each mode, and the unit's own\n"
    "                         settings of blocks 0x26 and 0x27). The current set\n"
    "                         goes back onto the processor at the end. A line per\n"
    "                         step. The files are written into a hidden folder\n"
    "                         first and take their places only when all are\n"
    "                         there: a backup that fails leaves DIR as it was.\n"
    "                         DIR's parent must exist. A DIR with files in it is\n"
    "                         refused unless --force (its backup files are then\n"
    "                         replaced as a whole, its other files stay). A\n"
    "                         backup that stops after a recall puts the current\n"
    "                         set back; with the link gone it keeps it as\n"
    "                         DIR-current-set.ktv and says how to put it back\n"
    "  restore DIR [--dry-run]\n"
    "                         put a backup back: every file of DIR is read and\n"
    "                         checked first, values included, and the backup's\n"
    "                         model must be the connected one; then, from what was\n"
    "                         read, the unit's settings, each mode\n"
    "                         (its file imported, its key shift set, stored into\n"
    "                         the mode), and the current set last. --dry-run\n"
    "                         connects, checks and prints the steps, and sends\n"
    "                         nothing. A restore that fails says at which step and\n"
    "                         which modes it had restored\n"
    "  run SCRIPT             run the commands set, store, recall, import, dump,\n"
    "                         eq-import, backup and restore\n"
    "                         from the file SCRIPT (- for standard input), one a\n"
    "                         line, over one connection. Blank lines and lines\n"
    "                         starting with # are skipped. Words are split as a\n"
    "                         POSIX shell splits them, with nothing expanded:\n"
    "                         \"double\" and 'single' quotes keep blanks, a\n"
    "                         backslash keeps the next character, a # starting a\n"
    "                         word begins a comment; an open quote or a backslash\n"
    "                         ending a line is refused. At most 1 MiB a script and\n"
    "                         8192 bytes a line, standard input too. Every line is\n"
    "                         read and checked before the port opens (an error\n"
    "                         names SCRIPT:LINE and nothing is sent); the run\n"
    "                         stops at the first command that fails, names its\n"
    "                         line and exits with its status\n"
    "\n"
    "Options (--opt VALUE or --opt=VALUE):\n"
    "  --port COMn=DEVICE     use port n (1 to 15), mapped to DEVICE\n"
    "  --port DEVICE          use DEVICE (its default COM number, else COM15)\n"
    "                         DEVICE may be a serial server on the network,\n"
    "                         tcp://HOST:PORT (ser2net's raw TCP mode), PORT 1\n"
    "                         to 65535. Every --port is checked before any\n"
    "                         port opens\n"
    "                         Without --port the editor's start-up scan chooses\n"
    "                         the highest port that opens. Give --port several\n"
    "                         times to run the command against each processor in\n"
    "                         turn; a line per port at the end says how each went,\n"
    "                         and the status is that of the first that failed.\n"
    "  --simulate[=MODEL]     use a simulated processor of model 1, 2, 3 or 3b\n"
    "                         (default 1) on COM15\n"
    "  --trace                every byte written (->) and received (<-), with the\n"
    "                         time in ms and what it means, on standard error\n"
    "                         (the log kavel.link, which the environment's\n"
    "                         QT_LOGGING_RULES=kavel.link.debug=true switches on\n"
    "                         too)\n"
    "  -h, --help             show this text\n"
    "\n"
    "VALUE is what the panel shows, the number of its display text without the\n"
    "unit (micVolume=40, micLimitThreshold=-10, musicKeyShift=-3, micHighPass=150\n"
    "for 150 Hz, micLowPass=12 for 12KHz, echoSpeed=200 for 200ms, reverbTime=3.7\n"
    "for 3.7s, echoLowPass=4.05 for 4.05KHZ, subCrossover=120 for 120Hz,\n"
    "subSwitchTime=3 for 3s), the caption of a button (micPhase=180, initSwitch=关,\n"
    "subMode=手动, keyLock=ON, musicInput=AUX; ON or OFF for the bypasses and\n"
    "the check box) or the entry of a list (echoMode=关, reverbType=大礼堂B). Three\n"
    "displays cannot be typed back exactly and take the slider's position\n"
    "instead: the compression ratio (its percent is rounded down from\n"
    "position x 100 / 63), the music balance (L 70% and R 70% are positions 30\n"
    "and 70) and the effect mix (回声 70% and 混响 70% are positions 30 and 70).\n"
    "A band of an equalizer is NAME.BAND=FREQUENCY,GAIN,Q with the band counted\n"
    "from 0, the frequency in Hz (20..20000; 20..400 for subEqBand), the gain in\n"
    "dB (-12..12) and Q (0.3..15); leave a field empty to keep it\n"
    "(micEqBand.5=,3.5,).\n"
    "Controls that the connected model's editor hides cannot be set, nor the\n"
    "echo sliders while echoMode is 关 and the reverb sliders while reverbType\n"
    "is 关. Sliders the panel would clamp are refused: a master or power-on\n"
    "volume above its maximum, a maximum below the volumes it caps, the\n"
    "crossover below the low cut and the low cut above the crossover.\n"
    "\n"
    "Parameters:\n";

// The closing part of the --help text, printed after the parameter list: the exit statuses and the
// examples.
const char kUsageTail[] =
    "\n"
    "Exit status: 0 success; 1 device or link failure (the system's message, such\n"
    "as 通信超时!请稍后重试, is the last line on standard error); 2 usage (an\n"
    "unknown command, name or value, a value out of range, a hidden or disabled\n"
    "control, a MODE other than 1 to 10, a malformed --port or script line;\n"
    "nothing is sent); 3 a file could not be read or written (the reason is on\n"
    "standard error; a preset file that import cannot use sends nothing; a\n"
    "script above 1 MiB; a file to read or save that is not a regular file is\n"
    "refused). diff exits 0 when the files are equal,\n"
    "1 when they differ. eq-import exits 4 when no filter of its file fits the\n"
    "equalizer (the report says why; nothing is sent). restore exits 5 when the\n"
    "backup is of another model (nothing is sent), and 3 when a file of the\n"
    "backup is missing or damaged or backup's DIR cannot be written or a disk\n"
    "fills. 130 (Ctrl+C, SIGINT) or 143 (SIGTERM): kavel stopped between steps,\n"
    "said where, went offline and removed what it had begun; a second Ctrl+C\n"
    "ends it at once. A set that fails names the settings already made.\n"
    "\n"
    "Examples:\n"
    "  kavel --port /dev/ttyUSB0 dump --json > unit.json\n"
    "  kavel --port COM5=/dev/serial/by-id/usb-FTDI-if00-port0 set micVolume=40 musicVolume=35\n"
    "  kavel --simulate=2 set micEqBand.5=1000,3.5,1.4 musicKeyShift=-3\n"
    "  kavel --port /dev/ttyUSB0 store 3\n"
    "  kavel --port /dev/ttyUSB0 recall 3 --json > mode3.json\n"
    "  kavel --port /dev/ttyUSB0 dump stage.ktv\n"
    "  kavel --port /dev/ttyUSB0 import stage.ktv\n"
    "  kavel --port /dev/ttyUSB0 eq-import musicEqBand room42-filters.txt --dry-run\n"
    "  kavel --port COM3=/dev/ttyUSB0 --port COM4=/dev/ttyUSB1 run night.txt\n"
    "  kavel --port /dev/ttyUSB0 backup room4-2026-12-13\n"
    "  kavel --port /dev/ttyUSB0 restore room4-2026-12-13 --dry-run\n"
    "  kavel show stage.ktv --json > stage.json\n"
    "  kavel diff stage.ktv rehearsal.ktv\n";

// Builds the "Parameters:" section of --help from the same tables the commands use. It writes one
// line per parameter with its value hint, then one line per equalizer for its NAME.BAND form, then
// one line for each equalizer that has a reset name.
std::string parameterList() {
  std::string out;
  for (const kavel::Param& r : kavel::parameters()) {
    std::string name = std::string("  ") + r.name;
    // Pads the name to a 24-character column, and always leaves at least one blank after it. "
    // micVolume" (11 characters) becomes 24 wide; a 30-character name becomes 31, so its hint
    // still stands apart.
    name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
    out += name + kavel::valueHint(r) + "\n";
  }
  for (const kavel::EqualizerSpec& e : kavel::equalizerSpecs()) {
    std::string name = std::string("  ") + e.name + ".BAND";
    name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
    // Bands are counted from 0, so the highest band number is one less than the count: a count of
    // 10 prints "BAND 0..9".
    out += name + "BAND 0.." + std::to_string(kavel::bandCount(e.eq) - 1) +
           ": FREQUENCY,GAIN,Q\n";
  }
  for (const kavel::EqualizerSpec& e : kavel::equalizerSpecs()) {
    // Only equalizers whose spec has a reset name get a line; a null resetName is skipped.
    if (!e.resetName) continue;
    std::string name = std::string("  ") + e.resetName;
    name.resize(std::max<std::size_t>(name.size() + 1, 24), ' ');
    out += name + "ON: every band of " + e.name + " to 0 dB (the REST button)\n";
  }
  return out;
}

using kavel::usageError;

// diff's status when the files differ.
constexpr int kFilesDiffer = 1;

// show and diff: preset files only, no processor and no port.
int runOnFiles(const QString& verb, const QStringList& rest) {
  // A parser of its own, separate from main's. --json is added only for show, so `diff a b --json`
  // fails to parse and becomes a usage error.
  QCommandLineParser parser;
  const QCommandLineOption jsonOption("json");
  if (verb == "show") parser.addOption(jsonOption);
  const int files = verb == "show" ? 1 : 2;
  // QCommandLineParser::parse takes its first element as the program name, which is why the verb
  // is put in front. Only rest's non-option words are counted: show needs exactly one, diff
  // exactly two.
  if (!parser.parse(QStringList{verb} + rest) || parser.positionalArguments().size() != files)
    return usageError(files == 1 ? "show takes FILE and --json" : "diff takes two files");
  const QStringList names = parser.positionalArguments();
  std::vector<kavel::PresetSnapshot> presets;
  // The files are read in order, and the first that cannot be read ends the command with
  // kFileError. No output is written for either verb until every file has been read.
  for (const QString& name : names) {
    auto preset = kavel::readPresetOrSay(name);
    if (!preset) return kavel::cli::kFileError;
    presets.push_back(std::move(*preset));
  }
  if (verb == "diff") {
    // The file names are passed as their original bytes, so the "only in FILE" lines show each
    // name as it was typed.
    const std::string out = kavel::cli::diffText(presets[0], presets[1], kavel::fileNameBytes(names[0]),
                                                 kavel::fileNameBytes(names[1]));
    std::fputs(out.c_str(), stdout);
    // The exit status comes only from the output: any difference line means kFilesDiffer (1), and
    // empty text means the files are equal (0).
    return out.empty() ? kavel::cli::kSuccess : kFilesDiffer;
  }
  const std::string out = parser.isSet(jsonOption) ? kavel::cli::showJson(presets[0])
                                                   : kavel::cli::showText(presets[0]);
  std::fputs(out.c_str(), stdout);
  return kavel::cli::kSuccess;
}

// The port kavel uses, as "COMn=DEVICE" or "DEVICE"; an error text for the
// user, or empty.
std::string portOption(const std::string& text, kavel::PortMap& map) {
  // choosePort records the choice in `map`; its error text is prefixed so the user sees which
  // --port failed, as in "--port COM99=/dev/x: " followed by the reason.
  const std::string error = kavel::choosePort(text, map);
  return error.empty() ? "" : "--port " + text + ": " + error;
}

// The tasks of one run: the command line's one, or a script's lines.
struct Job {
  // The tasks in the order they run. The command line's single task is stored with line number 0.
  std::vector<kavel::ScriptLine> lines;
  std::string script;  // the script's name; empty for the command line
  // The prefix usageError puts before a message, "night.txt:4:" for a script line. It is empty for
  // the command line, so line numbers are only shown for scripts.
  std::string where(const kavel::ScriptLine& l) const {
    return script.empty() ? "" : script + ":" + std::to_string(l.number) + ":";
  }
};

// How one port's run ended. runOnPorts keeps one per port for its closing summary and takes its
// status from them.
struct Outcome {
  int status = kavel::cli::kSuccess;
  std::string failedLine;  // "SCRIPT:N: TEXT" of the script line that failed
};

// Connects on the mapped port, runs the job's tasks in order and stops at
// the first that fails, or once a stop signal came; goes offline at the end
// as closing the editor does.
Outcome runOnPort(const kavel::PortMap& map, bool trace, const Job& job) {
  // The session is built before the checks below because checkBeforeConnect needs it, even though
  // no port is open yet. A failing line returns here with usage status, before connect and before
  // goOffline.
  kavel::KavelSession session(map, trace);
  // A value beyond its control's range is refused before the port is even
  // opened; what depends on the model is checked once it is connected.
  for (const kavel::ScriptLine& l : job.lines)
    if (std::string why = kavel::checkBeforeConnect(session, l.task); !why.empty())
      return {usageError(why, job.where(l)), ""};
  // Starts as success, so a connect that fails runs no task and leaves the status to the session
  // checks below.
  Outcome out;
  if (session.connect()) {
    for (const kavel::ScriptLine& l : job.lines) {
      // A task that succeeded still stops the loop when a stop signal has arrived meanwhile, so no
      // later task begins after Ctrl+C.
      out.status = kavel::runTask(session, l.task);
      if (out.status == kavel::cli::kSuccess && kavel::stopSignal() == 0) continue;
      // Only script lines are named. `where` ends in ':', so the result reads "night.txt:4: store
      // 3".
      if (!job.script.empty()) out.failedLine = job.where(l) + " " + l.task.text.toStdString();
      break;
    }
  }
  // Runs on every path after the checks, including a failed connect or task and a stop signal, so
  // the processor is always left offline.
  session.goOffline();
  if (kavel::stopSignal() != 0) {
    // A stop signal overrides any task status with the signal's own status (130 or 143 by the
    // usage text).
    out.status = kavel::stopStatus();
    std::fprintf(stderr, "kavel: stopped by %s%s\n", kavel::stopSignalName(),
                 out.failedLine.empty() ? "" : "; the script's later lines were not run");
  }
  // Picks up a failure the session recorded itself, such as one from connect, which leaves
  // out.status at success.
  if (out.status == kavel::cli::kSuccess) out.status = session.status();
  // A connect that ended without a message (the port could not be opened at 联机).
  if (out.status == kavel::cli::kSuccess && !session.unit().session().state.isOnline)
    out.status = kavel::cli::kLinkFailure;
  // Printed after going offline, with the final status, so the line reports the status the process
  // will exit with for this port.
  if (!out.failedLine.empty())
    std::fprintf(stderr, "kavel: stopped at %s (exit status %d)\n",
                 kavel::printable(out.failedLine).c_str(), out.status);
  return out;
}

// What main parsed from the command line. --port and --simulate are refused together before this
// is filled.
struct Command {
  std::vector<std::string> ports;  // the --port texts; none for the start-up's own scan
  std::string simulate;            // the simulated model; empty for none
  bool trace = false;
  QStringList words;               // the command and its arguments
};

// The job the words ask for, read and checked whole; nullopt after saying
// why, with the exit status in `status`.
std::optional<Job> readJob(const QStringList& words, int& status) {
  // A "run" job comes from a script file; any other words become a single task.
  Job job;
  if (!words.isEmpty() && words.first() == "run") {
    // "run" takes exactly one argument: the script's path, or "-".
    if (words.size() != 2) {
      status = usageError("run takes SCRIPT (- for standard input)");
      return std::nullopt;
    }
    kavel::Script script = kavel::readScript(kavel::fileNameBytes(words[1]));
    status = script.status;
    // readScript returns no lines only on failure: unreadable, too large, a bad line, or no
    // command at all. `status` already holds its status and the reason has already been printed.
    if (script.lines.empty()) return std::nullopt;
    // The name used for "SCRIPT:N:" prefixes. It matches the name readScript itself uses in its
    // messages.
    job.script = words[1] == "-" ? "standard input" : kavel::fileNameBytes(words[1]);
    job.lines = std::move(script.lines);
    return job;
  }
  kavel::ReadTask read = kavel::readTask(words);
  status = read.status;
  if (!read.task) return std::nullopt;
  // Line number 0 never shows, because `where` ignores the number while `script` is empty.
  job.lines.push_back({0, std::move(*read.task)});
  return job;
}

// "ok", or the status and the script line that failed.
std::string summary(const Outcome& out) {
  // Used in the per-port closing lines, as in "failed, exit status 2 at night.txt:4: store 3".
  if (out.status == kavel::cli::kSuccess) return "ok";
  return "failed, exit status " + std::to_string(out.status) +
         (out.failedLine.empty() ? "" : " at " + out.failedLine);
}

// The --port texts, "" for the start-up's own scan when there is none, each
// with its map; a malformed one is said (exit status in `status`) before
// anything is read or opened.
struct Ports {
  std::vector<std::string> texts;
  std::vector<kavel::PortMap> maps;
};
// With no --port, one empty text stands for the start-up's own scan, and its map is left as
// constructed.
std::optional<Ports> portMaps(const Command& c, int& status) {
  Ports out{c.ports, {}};
  if (out.texts.empty()) out.texts.push_back("");
  // The maps are sized to match the texts so that texts[i] and maps[i] stay paired. Every text is
  // checked here, and the first malformed one ends the command before any script is read or port
  // opened.
  out.maps.resize(out.texts.size());
  for (std::size_t i = 0; i < out.texts.size(); ++i)
    if (!out.texts[i].empty())
      if (std::string error = portOption(out.texts[i], out.maps[i]); !error.empty()) {
        status = usageError(error);
        return std::nullopt;
      }
  return out;
}

// Runs the job on each port in turn; with several ports, a line per port
// at the end says how it went. The status is the first failure's.
int runOnPorts(const Command& c, Ports ports, const Job& job) {
  // The banner before each port and the summary lines after are only printed when there is more
  // than one port.
  const bool several = ports.texts.size() > 1;
  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i < ports.texts.size(); ++i) {
    // A stop signal skips every port not yet begun. Those ports get no Outcome and no summary
    // line.
    if (kavel::stopSignal() != 0) break;  // no further processor is begun
    const std::string& port = ports.texts[i];
    kavel::PortMap& map = ports.maps[i];
    if (several) std::fprintf(stderr, "kavel: port %s\n", kavel::printable(port).c_str());
    // Made before the session so that it outlives the port: the offline
    // frame at the end still reaches the simulated processor.
    kavel::EditorSimulation simulation;
    // main refuses --port with --simulate, so with a model there is only the single scan entry
    // here. An unknown model ends the command with usage status before any connect.
    if (!c.simulate.empty()) {
      if (std::string error = simulation.start(c.simulate, map); !error.empty())
        return usageError(error);
      // Points COM15 at the device the simulation set up in `map`, so the session connects to the
      // simulated processor.
      kavel::choosePort("COM15=" + map.device(kavel::EditorSimulation::kPort), map);
    }
    outcomes.push_back(runOnPort(map, c.trace, job));
  }
  // All outcomes are summarised, but the exit status is that of the first port that failed, or
  // success when all succeeded.
  int status = kavel::cli::kSuccess;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (several)
      std::fprintf(stderr, "kavel: %s: %s\n", kavel::printable(ports.texts[i]).c_str(),
                   kavel::printable(summary(outcomes[i])).c_str());
    if (status == kavel::cli::kSuccess) status = outcomes[i].status;
  }
  return status;
}

int run(const Command& c) {
  // An empty command line leaves the verb empty, and readTask decides what that means.
  const QString verb = c.words.isEmpty() ? "" : c.words.first();
  const QStringList rest = c.words.mid(1);
  // ports opens nothing. Each --port is applied to a fresh map: a COMn=DEVICE text overrides that
  // entry, and a bare DEVICE is only checked, since it maps to nothing.
  if (verb == "ports") {
    // The whole mapping, with the ports given mapped as kavel would use them.
    if (!rest.isEmpty()) return usageError("ports takes no arguments");
    kavel::PortMap map;
    for (const std::string& port : c.ports) {
      const bool mapping = port.find('=') != std::string::npos;
      if (std::string error = mapping ? map.applyOverride(port) : kavel::PortMap::deviceProblem(port);
          !error.empty())
        return usageError("--port " + port + ": " + error);
    }
    std::fputs(kavel::formatPortList(map.entries()).c_str(), stdout);
    return kavel::cli::kSuccess;
  }
  // show and diff return before portMaps, so a --port given with them is not checked or used.
  if (verb == "show" || verb == "diff") return runOnFiles(verb, rest);
  int status = kavel::cli::kSuccess;
  // The ports are checked before the job is read, so a malformed --port is reported before a
  // script file is opened.
  std::optional<Ports> ports = portMaps(c, status);
  if (!ports) return status;
  const std::optional<Job> job = readJob(c.words, status);
  // Without a job, readJob's status is returned and nothing is connected.
  return job ? runOnPorts(c, std::move(*ports), *job) : status;
}

}  // namespace

// Stop signals are caught before parsing, so a Ctrl+C at any later point is handled as the usage
// text describes.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  kavel::catchStopSignals();
  kavel::printKavelLinkPlain();
  QCommandLineParser parser;
  // What follows the command belongs to it (dump --json).
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  const QCommandLineOption help(QStringList{"h", "help"}), port("port", "", "PORT"),
      simulate("simulate", "", "MODEL"), trace("trace");
  parser.addOptions({help, port, simulate, trace});
  // File names are taken byte for byte, whatever their encoding.
  const QStringList arguments =
      kavel::withDefaultValue(kavel::fileNameArguments(argc, argv), "simulate", "1");
  const bool parsed = parser.parse(arguments);
  // Checked before the parse error, even when parsing failed, so a --port given no value gets
  // "--port needs a value" instead of Qt's message.
  if (const QString name = kavel::optionWithoutValue(parser, parsed, arguments, {&port});
      !name.isEmpty())
    return usageError(name.toStdString() + " needs a value");
  if (!parsed) return usageError(parser.errorText().toStdString());
  if (parser.isSet(help)) {
    // --help is answered only after a successful parse; it prints the usage and returns success
    // without looking at the command words.
    std::fputs((kUsageHead + parameterList() + kUsageTail).c_str(), stdout);
    return kavel::cli::kSuccess;
  }
  if (parser.isSet(port) && parser.isSet(simulate))
    return usageError("--port and --simulate exclude each other");
  Command c;
  for (const QString& p : parser.values(port)) c.ports.push_back(p.toStdString());
  c.simulate = parser.value(simulate).toStdString();
  // Catches "--simulate=" with an empty model.
  if (parser.isSet(simulate) && c.simulate.empty()) return usageError("--simulate=MODEL needs a model");
  c.trace = parser.isSet(trace);
  c.words = parser.positionalArguments();
  return run(c);
}
