/*
 * Routes link traffic and link warnings into the kavel.link logging category. Debug trace lines
 * are off by default, and warnings are on. Optionally, the category's messages can print as bare
 * lines on stderr, while other categories go to the handler that was installed before.
 */
#include "qt/link_log.h"

#include <cstdio>
#include <cstring>

namespace kavel {

// QtWarningMsg makes warnings and above show by default; switchOnKavelLink enables the debug trace
// lines.
Q_LOGGING_CATEGORY(kavelLink, "kavel.link", QtWarningMsg)

namespace {

QtMessageHandler previousHandler = nullptr;

// kavel.link messages print without Qt's prefix, so each trace line appears as traceLine built it.
void plainLinkLines(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (context.category && std::strcmp(context.category, "kavel.link") == 0) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
  } else if (previousHandler) {
    previousHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toUtf8().constData());
  }
}

}  // namespace

void logToKavelLink(TracedPort& port) {
  port.addListener([](const TraceEvent& e) {
    // The line is made only while the category is on.
    qCDebug(kavelLink).noquote() << QString::fromStdString(traceLine(e, TraceLanguage::English));
  });
}

void logLinkWarnings(LinkSession& session, Signal<const OutOfRange&>& outOfRange) {
  outOfRange.connect([](const OutOfRange& field) {
    qCWarning(kavelLink).noquote() << QString::fromStdString(outOfRangeLine(field));
  });
  session.dispatcher.onDroppedError = [](const std::string& what) {
    qCWarning(kavelLink).noquote() << "receive handling: a step failed and was skipped:"
                                   << QString::fromStdString(what);
  };
}

void switchOnKavelLink() { QLoggingCategory::setFilterRules("kavel.link.debug=true"); }

// Stores the handler it replaces, so messages from other categories keep their former output.
void printKavelLinkPlain() { previousHandler = qInstallMessageHandler(plainLinkLines); }

}  // namespace kavel
