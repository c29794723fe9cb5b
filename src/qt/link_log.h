#pragma once
// The logging category kavel.link: every chunk of bytes the program writes
// to the processor or receives from it, with the time and its meaning, as
// debug lines. QT_LOGGING_RULES="kavel.link.debug=true" switches it on in
// both programs; kavel --trace switches it on itself.
#include <QLoggingCategory>

#include "controls/signal.h"
#include "protocol/link_session.h"
#include "protocol/traced_port.h"
#include "readback/out_of_range.h"

namespace kavel {

Q_DECLARE_LOGGING_CATEGORY(kavelLink)

// Logs every event of `port` to kavel.link for as long as the port lives.
void logToKavelLink(TracedPort& port);
// Warns on kavel.link of every read-back field `outOfRange` reports and of
// every error the session's receive handling skipped over; the warnings
// show whether or not the debug lines are on.
void logLinkWarnings(LinkSession& session, Signal<const OutOfRange&>& outOfRange);
// Switches kavel.link's debug lines on.
void switchOnKavelLink();
// kavel.link's lines go to standard error as they are, one per line, in the
// format kavel --trace has always printed; other messages go to the handler
// in place before.
void printKavelLinkPlain();

}  // namespace kavel
