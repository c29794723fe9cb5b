// kavel-sim: a simulated KAVEL-7 processor on a pseudo-terminal.
#include <QCommandLineParser>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/command_line.h"
#include "app/sim_host.h"

namespace {

// Printed whole to standard output by parse() on -h or --help, after which the process exits with
// status 0 before any device is made.
const char kUsage[] =
    "Usage: kavel-sim [options]\n"
    "Serves a simulated KAVEL-7 processor on a new pseudo-terminal until stopped\n"
    "(Ctrl+C or SIGTERM). The first line printed is the device to open, for example\n"
    "  kavel-editor --port COM15=/dev/pts/7\n"
    "If a program dies with the device open and leaves it locked, the simulator\n"
    "moves to a new device and prints its path on a line of its own (--link follows).\n"
    "\n"
    "Options take their value as --opt=VALUE or --opt VALUE.\n"
    "\n"
    "Processor:\n"
    "  --model=M          1, 2, 3 or 3b (model 3, second variant); default 1, or the\n"
    "                     model named in the --state file\n"
    "  --state=FILE       start from this JSON state (model, current parameters,\n"
    "                     memory modes); anything it leaves out keeps factory values\n"
    "  --save=FILE        write the state as JSON after every change and at the end\n"
    "                     (may be the same file as --state)\n"
    "  --link=PATH        also make PATH a symlink to the device (removed at the end)\n"
    "  --log=FILE         traffic log: every byte in (<-) and out (->) with a\n"
    "                     timestamp in ms and what the processor made of it; - for stderr\n"
    "\n"
    "Faults, for reliability work (a request is a probe byte or a whole frame):\n"
    "  --silent           never answer (frames are still taken in)\n"
    "  --garbage          answer every request with bytes that mean nothing\n"
    "  --delay=MS         send every answer MS milliseconds late\n"
    "  --ignore-first=N   lose the first N requests entirely\n"
    "  --paced            hear and answer at the pace of a real 38400-baud 8N1 line\n"
    "                     (0.26 ms a byte each way)\n"
    "  --hangup-after=N   hang up (close the device) once N requests are answered\n"
    "  --garbage-rate=P   answer P percent of the requests (a decimal number: 0.5\n"
    "                     for one in 200), drawn at random, with garbage\n"
    "  --jitter=MS        send every answer up to MS milliseconds late, drawn at\n"
    "                     random (an answer never overtakes an earlier one)\n"
    "  --seed=N           the start of the random draws (default 1): the same seed\n"
    "                     and traffic give the same faults\n"
    "\n"
    "  --help             show this text\n";

// Set in main() only once open() has succeeded and cleared when serve() returns, so a signal that
// comes before or after serving does nothing; the handlers reach the host only through this
// pointer.
kavel::sim::SimHost* g_host = nullptr;

// Handler for SIGINT, SIGTERM and SIGHUP: stop() only writes one byte to the host's wake pipe, and
// serve() sees that byte in its poll, leaves its loop and saves the state.
void onSignal(int) {
  if (g_host) g_host->stop();
}

// Handler for SIGUSR1: like onSignal it only writes a wake byte; serve() then reads the
// --front-panel file itself, outside the handler.
void onFrontPanel(int) {
  if (g_host) g_host->frontPanelTurned();
}

// Takes a decimal text from 0 to 1,000,000 with nothing after it, so "250" gives 250 while "",
// "12ms", "-1" and "2000000" are refused and the cast to int cannot overflow.
bool number(const std::string& text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 0 || v > 1'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

// The model and state stay text here: main() picks the model only after the state file is read,
// because --model wins over the model the state names.
struct Args {
  kavel::sim::HostOptions host;
  std::string model;
  std::string state;
};

// Returns an empty string or what is wrong with the command line.
std::string parse(int argc, char** argv, Args& a) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{"h", "help"}), silent("silent"), garbage("garbage"),
      paced("paced");
  const QCommandLineOption model("model", "", "M"), state("state", "", "FILE"),
      save("save", "", "FILE"), link("link", "", "PATH"), log("log", "", "FILE"),
      frontPanel("front-panel", "", "FILE"),
      delay("delay", "", "MS"), ignoreFirst("ignore-first", "", "N"),
      hangUpAfter("hangup-after", "", "N"), garbageRate("garbage-rate", "", "P"),
      jitter("jitter", "", "MS"), seed("seed", "", "N");
  parser.addOptions({help, silent, garbage, paced, model, state, save, link, log, frontPanel, delay,
                     ignoreFirst, hangUpAfter, garbageRate, jitter, seed});
  const QStringList arguments = kavel::argumentList(argc, argv);
  const bool parsed = parser.parse(arguments);
  // Checked ahead of the parse result, so a missing value is reported as "--name needs a value"
  // rather than in the parser's error text.
  if (const QString name = kavel::optionWithoutValue(parser, parsed, arguments,
                                                     {&model, &state, &save, &link, &log, &frontPanel, &delay,
                                                      &ignoreFirst, &hangUpAfter, &garbageRate,
                                                      &jitter, &seed});
      !name.isEmpty())
    return name.toStdString() + " needs a value";
  if (!parsed) return parser.errorText().toStdString();
  // Help ends the process from inside parse() with status 0; the other options are then never
  // looked at.
  if (parser.isSet(help)) {
    std::fputs(kUsage, stdout);
    std::exit(0);
  }
  // The simulator takes no operands, so any positional word is refused by name.
  if (!parser.positionalArguments().isEmpty())
    return "unknown argument: " + parser.positionalArguments().first().toStdString();
  auto value = [&parser](const QCommandLineOption& o) { return parser.value(o).toStdString(); };

  // Each flag is set from its presence alone, true or false.
  auto& f = a.host.faults;
  f.silent = parser.isSet(silent);
  f.garbage = parser.isSet(garbage);
  f.paced = parser.isSet(paced);
  // The name is only checked here; main() turns it into a Model, relying on this check to
  // dereference modelByName's result.
  if (parser.isSet(model)) {
    if (!kavel::sim::modelByName(value(model))) return "--model must be 1, 2, 3 or 3b";
    a.model = value(model);
  }
  // An option not given yields an empty string, which leaves the state file, saving, the symlink,
  // the log and the front panel off.
  a.state = value(state);
  a.host.saveTo = value(save);
  a.host.link = value(link);
  a.host.logPath = value(log);
  a.host.frontPanel = value(frontPanel);
  // Each option that takes a whole number, with where its value goes; millisecond options are
  // stored in microseconds, so --delay=250 sets delayUs to 250000.
  struct Count {
    const QCommandLineOption& option;
    const char* name;
    std::function<void(int)> set;
  };
  const Count counts[] = {
      {delay, "--delay", [&f](int n) { f.delayUs = n * 1000LL; }},
      {ignoreFirst, "--ignore-first", [&f](int n) { f.ignoreFirst = n; }},
      {hangUpAfter, "--hangup-after", [&f](int n) { f.hangUpAfter = n; }},
      {jitter, "--jitter", [&f](int n) { f.jitterUs = n * 1000LL; }},
      {seed, "--seed", [&f](int n) { f.seed = static_cast<unsigned>(n); }},
  };
  // Only options that were given are checked; the first bad one ends parsing with its name in the
  // message.
  for (const Count& c : counts) {
    if (!parser.isSet(c.option)) continue;
    int n = 0;
    if (!number(value(c.option), n)) return std::string(c.name) + " needs a whole number";
    c.set(n);
  }
  if (parser.isSet(garbageRate)) {
    char* end = nullptr;
    const std::string text = value(garbageRate);
    f.garbagePercent = std::strtod(text.c_str(), &end);
    // The negated range test also refuses a NaN that strtod may return, since every comparison
    // with NaN is false; "0.5" passes as one answer in 200.
    if (text.empty() || *end != '\0' || !(f.garbagePercent >= 0 && f.garbagePercent <= 100))
      return "--garbage-rate is a percentage from 0 to 100 (0.5 for one answer in 200)";
  }
  return "";
}

}  // namespace

// Exit status 2 for a bad command line, 1 when the state file or the device cannot be had, 3 when
// serving ended for any reason other than stop(), 0 otherwise.
int main(int argc, char** argv) {
  Args args;
  if (std::string error = parse(argc, argv, args); !error.empty()) {
    std::fprintf(stderr, "kavel-sim: %s (see --help)\n", kavel::printable(error).c_str());
    return 2;
  }
  kavel::sim::SimState state;
  std::string error;
  if (!args.state.empty() && !kavel::sim::loadStateFile(args.state, state, error)) {
    std::fprintf(stderr, "kavel-sim: %s\n", kavel::printable(error).c_str());
    return 1;
  }
  // Model precedence: --model, then the model named in the state file, else the HostOptions
  // default.
  if (!args.model.empty())
    args.host.model = *kavel::sim::modelByName(args.model);
  else if (state.model)
    args.host.model = *state.model;

  kavel::sim::SimHost host(args.host, state);
  if (!host.open(error)) {
    std::fprintf(stderr, "kavel-sim: %s\n", kavel::printable(error).c_str());
    return 1;
  }
  // Set before the handlers go in, so no handler can run while the pointer is still null and the
  // host serving.
  g_host = &host;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::signal(SIGHUP, onSignal);
  std::signal(SIGUSR1, onFrontPanel);
  // A write to a pipe whose reader has gone, such as standard output, then fails with EPIPE
  // instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  // The device path is the first line of output, flushed at once so a program reading through a
  // pipe sees it without waiting for a buffer to fill.
  std::printf("%s\n", host.devicePath().c_str());
  std::fflush(stdout);
  // A replacement device from releaseDevice() is announced the same way, on a line of its own.
  host.onNewDevice = [](const std::string& device) {
    std::printf("%s\n", device.c_str());
    std::fflush(stdout);
  };
  std::string ended = host.serve();
  // Cleared before the host is destroyed, so a late signal cannot touch it.
  g_host = nullptr;
  if (!ended.empty()) {
    std::fprintf(stderr, "kavel-sim: %s\n", kavel::printable(ended).c_str());
    return 3;
  }
  return 0;
}
