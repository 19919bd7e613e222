// A window on the engineer's screen: its frame with the window manager's title bar and borders,
// where it is placed, and how wide its title bar must be to show the title whole.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

namespace gw::app {

// What a window manager draws around a window, as far as the program can know before it has:
// a title bar and thin borders.
inline constexpr QMargins kEstimatedDecorations{4, 32, 4, 4};

// The room the title bar gives besides the title: the window's icon and the manager's buttons
// (minimise, maximise, close) with their spacing.
inline constexpr int kTitleBarControls = 160;

// The frame of a top-level window on the screen: the one the window system reports once it has
// decorated the window, else a frame from the window's place, as large as the window with
// kEstimatedDecorations (a window not shown yet, or a display without a window manager). A
// frameless window is its geometry.
QRect screen_frame(const QWidget* window);

// The outer width a frame needs for its title bar to show `title` whole.
int title_bar_width(const QString& title);

// Sizes a window about to be shown as its layout wants it, at least as wide as its title bar
// needs, and, the first time, places its frame in the middle of the screen's available room
// (what a taskbar leaves), moved in where the middle would put an edge outside that room.
void fit_to_screen(QWidget* window);

}  // namespace gw::app
