/*
 * Builds the editor's main window from the core's Form1: a fixed-size grey client area, the menus,
 * the top bar, one frame per panel wrapped in its view, a progress caption and bar, and a hidden
 * notice. Widgets are made by the make* and bind* helpers from Form1's controls, so what they show
 * comes from state kept in Form1. Each equaliser graph is tied to the filter import under its own
 * Eq. Closing goes through closeEvent, which asks Form1's QueryUnload unless an exit was already
 * confirmed, and gaining activation is passed on to Form1's Form_Activate.
 */
#include "qt/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "qt/control_views.h"
#include "qt/filter_import_action.h"

namespace kavel {

// form_ is a reference, so the Form1 must outlive the window and everything built here from its
// controls.
MainWindow::MainWindow(Form1& form, TracedPort* trace) : form_(form) {
  setWindowTitle(Form1::kCaption);
  auto* client = new QWidget(this);
  client->setObjectName("Form1");
  client->setFixedSize(Form1::kClientWidth, Form1::kClientHeight);
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, QColor(101, 101, 101));
  client->setPalette(pal);
  setCentralWidget(client);

  buildMenus(trace);
  buildTopBar(client);
  // The frames must exist before the views below, which take panels_[0] to panels_[4] as mic,
  // music, effect, centre/surround and sub in that order.
  for (int i = 0; i < Form1::kPanelCount; ++i)
    panels_[i] = new GroupFrameWidget(client, form_.Lkframe[i]);
  micPanel_ = std::make_unique<MicPanelView>(panels_[0], form_);
  musicPanel_ = std::make_unique<MusicPanelView>(panels_[1], form_);
  effectPanel_ = std::make_unique<EffectPanelView>(panels_[2], form_);
  centerSurroundPanel_ = std::make_unique<CenterSurroundView>(panels_[3], form_);
  subSettingsPanel_ = std::make_unique<SubSettingsView>(panels_[4], form_);
  // Six graphs from five panels: the centre/surround view carries two, and each graph is paired
  // with its own Eq so an imported filter goes to that equaliser.
  const std::pair<const EqSectionView*, Eq> graphs[] = {
      {&micPanel_->eq(), Eq::Mic},
      {&musicPanel_->eq(), Eq::Music},
      {&effectPanel_->eq(), Eq::Effect},
      {&centerSurroundPanel_->center(), Eq::Center},
      {&centerSurroundPanel_->surround(), Eq::Surround},
      {&subSettingsPanel_->eq(), Eq::Sub},
  };
  for (const auto& [view, eq] : graphs) addFilterImportAction(view->graph(), filterImport_, eq);
  makeLabel(client, form_.Label8);
  // The progress caption lies on the window itself, under the panel frames:
  // it shows while they are hidden (connect, recall), and a panel the
  // operator opens afterwards covers what it last said.
  makeLabel(client, form_.Label9)->lower();
  // lower() puts the bar and Label9 beneath the panel frames created earlier, which is what lets
  // an open panel cover them.
  makeProgressBar(client, form_.readBack.progress)->lower();

  notice_ = new QLabel(client);
  // A 420-pixel box whose right edge stands 8 pixels in from the client's right edge (kClientWidth
  // - 428 + 420), 16 pixels high at y 563.
  notice_->setGeometry(Form1::kClientWidth - 428, 563, 420, 16);
  notice_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  notice_->setStyleSheet("color: rgb(255,200,0); background: transparent; font-weight: bold;");
  notice_->hide();

  // Form1's own exit path ends here; setting exitConfirmed_ before close() makes closeEvent accept
  // without asking a second time.
  form_.closeWindow = [this] {
    exitConfirmed_ = true;
    close();
  };
  // The layout is fixed: the window does not resize.
  setFixedSize(sizeHint());
}

void MainWindow::buildMenus(TracedPort* trace) {
  QMenu* file = menuBar()->addMenu(QString::fromStdString(form_.mnufile.caption()));
  // A whole processor into a folder and back; the menu is otherwise the window's own.
  QAction* backup = file->addAction(BackupMenu::kBackupText);
  backup->setObjectName("backupDevice");
  connect(backup, &QAction::triggered, this, [this] { backupMenu_.chooseBackup(); });
  QAction* restore = file->addAction(BackupMenu::kRestoreText);
  restore->setObjectName("restoreDevice");
  connect(restore, &QAction::triggered, this, [this] { backupMenu_.chooseRestore(); });
  file->addSeparator();
  // Each action starts with no text and is tied to its Form1 menu item by bindAction.
  bindAction(file->addAction(QString()), form_.mnuexit);
  QMenu* setup = menuBar()->addMenu(QString::fromStdString(form_.mnusteup.caption()));
  bindAction(setup->addAction(QString()), form_.mnulianji);
  bindAction(setup->addAction(QString()), form_.mnutuoji);
  // The trace window takes the bytes from the start, shown or not.
  QAction* showTrace = menuBar()->addMenu("查看")->addAction(TraceWindow::kTitle);
  showTrace->setObjectName("showTrace");
  // Without a traced port the menu item still shows but is disabled, and trace_ stays null.
  if (trace) {
    trace_ = new TraceWindow(*trace, form_.dialogs, this);
    // show, raise and activateWindow together bring an already open trace window to the front as
    // well as opening a hidden one.
    connect(showTrace, &QAction::triggered, this, [this] {
      trace_->show();
      trace_->raise();
      trace_->activateWindow();
    });
  } else {
    showTrace->setEnabled(false);
  }
  QMenu* help = menuBar()->addMenu(QString::fromStdString(form_.mnuhelp.caption()));
  bindAction(help->addAction(QString()), form_.mnuabout);
}

void MainWindow::buildTopBar(QWidget* client) {
  auto* bar = new GroupFrameWidget(client, form_.XPContainer1);
  for (Button* b : {&form_.Command13, &form_.Command7, &form_.Command8, &form_.Command9})
    makeButton(bar, *b);
  for (int i = 0; i < Form1::kPanelCount; ++i) makeButton(bar, form_.Command17[i]);
  makeLabel(bar, form_.Label6);
  SerialPort& port = form_.port;
  // Each listed port name is shown with the device the port map gives for its number; port is
  // captured by reference to form_.port.
  makeComboBox(bar, form_.Combo3, [&port](const QString& name) {
    const int n = listedPortNumber(name.toStdString());
    return name + " = " + QString::fromStdString(port.deviceName(n));
  });
  makeLabel(bar, form_.Label1[0]);
  makeSlider(bar, form_.M_VSlide1, Qt::Horizontal);
  makeValueBox(bar, form_.M_Vtxt);
  makeLabel(bar, form_.Label3[0]);
  makeSlider(bar, form_.Yvslide1, Qt::Horizontal);
  makeValueBox(bar, form_.Text2);
  makeLabel(bar, form_.Label3[7]);
  makeSlider(bar, form_.ctSlide1[0], Qt::Horizontal);
  makeValueBox(bar, form_.Text8[0]);
}

// Empty text hides the notice; any other text shows it.
void MainWindow::setNotice(const QString& text) {
  notice_->setText(text);
  notice_->setVisible(!text.isEmpty());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // "退出" has asked already; the title bar's close box asks here.
  if (exitConfirmed_ || form_.QueryUnload()) {
    exitConfirmed_ = true;
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  // Only gaining activation reaches Form_Activate; the base class still sees every change.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_.Form_Activate();
  QMainWindow::changeEvent(event);
}

}  // namespace kavel
