#include "qt/dark_style.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace kavel {

void applyDarkStyle(QApplication& app) {
  app.setStyle(QStyleFactory::create("Fusion"));
  QPalette p;
  const QColor window(64, 64, 64), base(40, 40, 40), text(230, 230, 230), accent(0, 150, 255);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(80, 80, 80));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, accent);
  p.setColor(QPalette::HighlightedText, Qt::white);
  // A disabled control sinks into the window: grey text, flat faces a shade
  // off the window's and no accent, so that a slider that ignores the mouse
  // does not look live.
  const QColor dimText(125, 125, 125), dimFace(58, 58, 58), dimMark(85, 85, 85);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText,
                                   QPalette::HighlightedText})
    p.setColor(QPalette::Disabled, role, dimText);
  for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Light,
                                   QPalette::Midlight})
    p.setColor(QPalette::Disabled, role, dimFace);
  p.setColor(QPalette::Disabled, QPalette::Highlight, dimMark);
  app.setPalette(p);
  // A CJK font first, so that the Chinese captions show as characters.
  QFont font("WenQuanYi Micro Hei", 9);
  font.setStyleHint(QFont::SansSerif);
  app.setFont(font);
}

}  // namespace kavel
