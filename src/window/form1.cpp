/*
 * Builds the main window and runs its own handlers. The constructor wires the connect and
 * disconnect menus and the link display, lays out the top bar, panels, status line and menus, then
 * creates the equalizers and keeps the panels placed. Form_Load applies the skin, initialises each
 * equalizer and starts the port. The other handlers switch ports, reopen the port on activation
 * while online, show one panel frame and confirm exit.
 */
#include "window/form1.h"

#include <cctype>

#include "panels/panel_handlers.h"
#include "panels/panel_layout.h"
#include "protocol/port_start.h"
#include "window/link_display.h"

namespace kavel {

Form1::Form1(SerialPort& port_, Clock& clock_, Dialogs& dialogs_)
    : port(port_), clock(clock_), dialogsRelay(dialogs_), dialogs(dialogsRelay) {
  mnulianji.clicked.connect([this] { handshake.connect(); });
  mnutuoji.clicked.connect([this] { handshake.goOffline(); });
  showLinkOutcomes(*this);
  layoutTopBar();
  layoutPanels();
  layoutStatus();
  buildMenus();
  buildEqualizers();
  keepPanelsPlaced(*this);
}

void Form1::buildEqualizers() {
  for (int e = 0; e < kEqCount; ++e)
    equalizers_[e] = std::make_unique<Equalizer>(Eq(e), state, dialogs);
  BandReader* readers[kEqCount] = {&panels.ucSlider1, &panels.ucSlider2, &panels.ucSlider3,
                                   &panels.ucSlider4, &panels.ucSlider5, &panels.ucSlider6};
  // Each reader looks up equalizers_[e] when it is called, so ucSlider3 reads the bands of
  // equalizers_[2]. The equalizers must exist before any reader is used.
  for (int e = 0; e < kEqCount; ++e)
    *readers[e] = [this, e](int band) { return equalizers_[e]->values(band); };
  // The panels are connected last, once every equalizer and band reader is in place.
  connectPanels(*this);
}

void Form1::layoutTopBar() {
  XPContainer1.setGeometry(fromTwips(0, 0, 14295, 1095));
  XPContainer1.New_Style(1);
  XPContainer1.New_BackLightColor({64, 64, 64});
  XPContainer1.New_BackDarkColor(colors::windowGrey);
  XPContainer1.New_BorderColor(colors::black);
  XPContainer1.resize(XPContainer1.geometry().width, XPContainer1.geometry().height);

  struct Place {
    Button& button;
    Geometry at;
    const char* caption;
  };
  const Place buttons[] = {
      {Command13, fromTwips(120, 120, 1215, 375), "BGM"},
      {Command7, fromTwips(1440, 120, 1575, 375), "保存参数到电脑"},
      {Command8, fromTwips(3120, 120, 1455, 375), "保存参数到设备"},
      {Command9, fromTwips(4680, 120, 1455, 375), "从电脑中调用"},
  };
  for (const Place& p : buttons) {
    p.button.setGeometry(p.at);
    p.button.setCaption(p.caption);
  }
  for (int i = 0; i < kPanelCount; ++i) {
    // The panel buttons start at 6720 twips and step 1080 twips, each 975 wide. Command17[2], for
    // example, sits at 8880.
    Command17[i].setGeometry(fromTwips(6720 + 1080 * i, 120, 975, 375));
    Command17[i].setCaption(kPanelNames[i]);
    Command17[i].clicked.connect([this, i] { Command17_Click(i); });
  }
  Label6.setGeometry(fromTwips(12120, 120, 720, 180));
  Label6.setCaption("通信端口");
  Label6.setForeColor(colors::white);
  Combo3.setGeometry(fromTwips(12960, 120, 975, 300));
  Combo3.setFontPoints(8);  // so that "COM15" fits beside the arrow
  Combo3.clicked.connect([this] { Combo3_Click(); });

  // Second row: label, slider and value box of each master volume.
  struct Master {
    Label& label;
    const char* caption;
    int left;
    Slider& slider;
    int max;
    TextBox& box;
    int boxLeft;
  };
  const Master masters[] = {
      {Label1[0], "麦克风", 120, M_VSlide1, 80, M_Vtxt, 4320},
      {Label3[0], "音乐", 5160, Yvslide1, 80, Text2, 9120},
      {Label3[7], "效果", 9840, ctSlide1[0], 50, Text8[0], 13560},
  };
  for (const Master& m : masters) {
    m.label.setGeometry(fromTwips(m.left, 720, 660, 300));
    m.label.setCaption(m.caption);
    m.label.setForeColor(colors::white);
    // The slider fills the gap between its label and its value box. For the microphone it starts
    // at 120 + 720 = 840 and is 4320 − 120 − 840 = 3360 wide, so it ends at 4200, 120 twips before
    // the box.
    m.slider.setGeometry(fromTwips(m.left + 720, 720, m.boxLeft - m.left - 840, 300));
    // The microphone and music sliders run from 0 to 80, the effect slider from 0 to 50, and every
    // box starts at "0".
    m.slider.setRange(0, m.max);
    m.box.setGeometry(fromTwips(m.boxLeft, 720, 600, 300));
    m.box.setText("0");
  }
}

void Form1::layoutPanels() {
  for (int i = 0; i < kPanelCount; ++i) {
    GroupFrame& f = Lkframe[i];
    f.setGeometry(fromTwips(120, 1200, 13935, 7215));
    f.New_Style(0);
    f.New_HeaderLightColor({128, 128, 128});
    f.New_HeaderDarkColor({64, 64, 64});
    f.New_BackLightColor(colors::windowGrey);
    f.New_BackDarkColor(colors::windowGrey);
    // Panel 0 alone gets the darker blue border.
    f.New_BorderColor(i == 0 ? Rgb{0, 0, 192} : Rgb{0, 0, 255});
    // The blanks push the panel's name to the right of the title strip.
    f.New_Caption(std::string(i == 4 ? 62 : 63, ' ') + kPanelNames[i]);
    f.resize(f.geometry().width, f.geometry().height);
    // Every frame starts hidden. Link outcomes and Command17_Click decide which one shows.
    f.setVisible(false);
  }
  // The row labels of the microphone, music and effect panels continue the top bar's arrays.
  const std::pair<Label*, const char*> rowLabels[] = {
      {&Label1[1], "麦克风高通"},   {&Label1[2], "麦克风相位"},   {&Label1[3], "麦克风低通"},
      {&Label3[19], "音乐高通"},    {&Label3[4], "音乐平衡"},     {&Label3[1], "音乐到LR音量"},
      {&Label3[2], "话筒到LR音量"}, {&Label3[3], "效果到LR音量"}, {&Label3[5], "音乐变调"},
      {&Label3[6], "回声"},         {&Label3[18], "回声相位"},    {&Label3[9], "回声延时"},
      {&Label3[10], "回声速度"},    {&Label3[11], "回声高通"},    {&Label3[12], "回声低通"},
      {&Label3[13], "混响"},        {&Label3[20], "混响相位"},    {&Label3[14], "混响延时"},
      {&Label3[15], "混响时间"},    {&Label3[16], "混响高通"},    {&Label3[17], "混响低通"},
      {&Label3[8], "效果比例"},
      {&Label3[21], "------------回声-----------"},
      {&Label3[22], "----------------混响----------------"},
  };
  for (const auto& [label, caption] : rowLabels) label->setCaption(caption);
  // The echo/reverb proportion starts all reverb, as its box says.
  ctSlide1[1].setRange(0, 100);
  ctSlide1[1].setValue(100);
  Text8[1].setText("混响 100%");
}

void Form1::layoutStatus() {
  Label8.setGeometry(fromTwips(120, 8475, 1260, 210));
  Label8.setCaption("脱 机 状 态");
  Label8.setBold(true);
  Label8.setForeColor(colors::red);
  Label9.setGeometry(fromTwips(6000, 3960, 810, 240));
  Label9.setBold(true);
  Label9.setFontPoints(12);
  Label9.setForeColor({0, 0, 255});
  // Its progress captions are far longer than its place in the layout.
  Label9.setAutoSize(true);
  // Label9 stays hidden until a link event or a mode recall shows it.
  Label9.setVisible(false);
}

void Form1::buildMenus() {
  mnufile.setCaption("文件");
  mnuexit.setCaption("退出");
  mnusteup.setCaption("设置");
  mnulianji.setCaption("联机");
  mnutuoji.setCaption("脱机");
  mnuhelp.setCaption("帮助");
  mnuabout.setCaption("关于");
  mnuexit.clicked.connect([this] {
    // QueryUnload runs first, so the confirmation and the offline frame come before closeWindow.
    // If the shell has not set closeWindow, nothing closes.
    if (QueryUnload() && closeWindow) closeWindow();
  });
}

void Form1::Form_Load() {
  // The skin is applied before the equalizers initialise and before the port is started.
  if (applySkin) applySkin();
  for (auto& equalizer : equalizers_) equalizer->initialise();
  startPort(port, Combo3, state, dialogs);
}

void Form1::Combo3_Click() {
  // The port that is open is closed first, so the port now listed in Combo3 takes its place.
  if (port.isOpen()) port.close();
  openListedPort(port, Combo3, dialogs);
}

void Form1::Form_Activate() {
  // Activation reopens the port only when the link state says online and the port has been closed
  // in the meantime.
  if (state.isOnline && !port.isOpen()) port.open();
}

void Form1::Command17_Click(int index) {
  // Only the frame at index is shown. Indices 0 and 1 alone change the microphone and music flags;
  // other panels leave both flags as they were.
  for (int i = 0; i < kPanelCount; ++i) Lkframe[i].setVisible(i == index);
  if (index == 0) {
    state.micPanelShown = true;
    state.musicPanelShown = false;
  } else if (index == 1) {
    state.micPanelShown = false;
    state.musicPanelShown = true;
  }
}

bool Form1::QueryUnload() {
  // A cancel returns false and sends nothing. Only after OK does the offline frame go out before
  // the window may close.
  if (dialogs.message("你确定要退出系统吗?", "系统提示", MessageIcon::Question,
                      MessageButtons::OkCancel) != MessageResult::Ok)
    return false;
  closeWithOfflineFrame(port);
  return true;
}

}  // namespace kavel
