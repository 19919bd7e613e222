// A window on the engineer's screen: its frame, its place and the width of its title bar.
#include "app/screen_room.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace gw::app {

namespace {

bool frameless(const QWidget* w) {
  return w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->windowType() == Qt::SplashScreen;
}

// A window system that reports a frame thinner than any title bar has not decorated the window.
constexpr int kSmallestTitleBar = 16;

// The coordinate that puts a span of `size` in the middle of [low, low + room), moved in so that
// it ends inside; a span larger than the room starts at its beginning.
int centred(int low, int room, int size) {
  const int start = low + (room - size) / 2;
  return std::max(low, std::min(start, low + room - size));
}

}  // namespace

QRect screen_frame(const QWidget* window) {
  const QRect inner = window->geometry();
  if (frameless(window)) return inner;
  const QRect frame = window->frameGeometry();
  if (inner.top() - frame.top() >= kSmallestTitleBar) return frame;
  // The frame's corner is where the window was placed; the decorations make it larger.
  return QRect(frame.topLeft(), inner.size().grownBy(kEstimatedDecorations));
}

int title_bar_width(const QString& title) {
  // Window managers draw titles in a bold face of about the desktop's size.
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarControls;
}

void fit_to_screen(QWidget* window) {
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  if (!frameless(window)) {
    const int decorations = kEstimatedDecorations.left() + kEstimatedDecorations.right();
    const int least = title_bar_width(window->windowTitle()) - decorations;
    if (window->minimumWidth() < least) window->setMinimumWidth(least);
    if (window->width() < least) window->resize(least, window->height());
  }
  if (window->property("gwPlaced").toBool()) return;
  window->setProperty("gwPlaced", true);
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect frame = screen_frame(window);
  // A top-level window's position is its frame's.
  window->move(centred(room.left(), room.width(), frame.width()), centred(room.top(), room.height(), frame.height()));
}

}  // namespace gw::app
