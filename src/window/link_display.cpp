/*
 * Turns each session outcome into changes on the window. The listener first shows a message box
 * when boxIcon gives the event an icon, then show updates the status captions, the two link menus
 * and the panel frames for that event. Events that only return change nothing beyond that box.
 */
#include "window/link_display.h"

#include "panels/model_controls.h"
#include "window/form1.h"

namespace kavel {

namespace {

void showOffline(Form1& f) {
  f.Label8.setCaption(Handshake::kOffline);
  f.Label8.setForeColor(colors::red);
}

void show(Form1& f, const LinkOutcome& o) {
  switch (o.event) {
    case LinkEvent::Connecting:
      f.Label8.setCaption(Handshake::kWaiting);
      // While connecting, every panel frame is hidden and Label9 shows an empty progress caption.
      for (int i = 0; i < Form1::kPanelCount; ++i) f.Lkframe[i].setVisible(false);
      f.Label9.setVisible(true);
      f.Label9.setCaption("");
      return;
    case LinkEvent::ConnectFailed:
      f.Label9.setVisible(false);
      showOffline(f);
      return;
    case LinkEvent::OfflineFailed:
    case LinkEvent::UnsupportedDevice:
    case LinkEvent::UnexpectedReply:
    case LinkEvent::InvalidValue:
    case LinkEvent::TimedOut:
    case LinkEvent::ImportTimedOut:
    case LinkEvent::Stored:
      return;
    case LinkEvent::ModelFound:
      applyModel(f, o.value);
      return;
    case LinkEvent::Connected:
      f.mnutuoji.setEnabled(true);
      return;
    case LinkEvent::ReadBackDone:
      // After the read-back, connecting is disabled and disconnecting enabled. The status turns
      // green and Label9 shows the read-back message.
      f.mnulianji.setEnabled(false);
      f.mnutuoji.setEnabled(true);
      f.Label8.setCaption(Handshake::kOnline);
      f.Label8.setForeColor(colors::brightGreen);
      f.Label9.setCaption(o.message);
      return;
    case LinkEvent::Online:
      f.Label9.setVisible(false);
      // Going online hides the progress caption and shows panel frame 2, whichever panel was shown
      // before.
      f.Lkframe[2].setVisible(true);
      return;
    case LinkEvent::Offline:
      showOffline(f);
      // Going offline swaps the menus back: disconnect is disabled and connect enabled.
      f.mnutuoji.setEnabled(false);
      f.mnulianji.setEnabled(true);
      return;
    case LinkEvent::RecallDone:
    case LinkEvent::Imported:
      f.Label9.setCaption(o.message);
      return;
    case LinkEvent::BlockRead:
    case LinkEvent::Acknowledged:
      return;
  }
}

}  // namespace

void showLinkOutcomes(Form1& form) {
  form.session.outcome.connect([&form](const LinkOutcome& o) {
    if (const std::optional<MessageIcon> icon = boxIcon(o.event))
      form.dialogs.message(o.message, o.title, *icon);
    show(form, o);
  });
}

}  // namespace kavel
