// Qt's own messages on the standard error: what is printed and what is left out.
#pragma once

namespace gw::app {

// Leaves out Qt's note that no runtime folder is named (XDG_RUNTIME_DIR), given under a display
// server started for one program (xvfb-run) and on the offscreen platform: Qt makes a folder of
// its own, which serves, so the note is nothing a user can act on. Every other message is
// printed as before. Call before the application object is made.
void leave_out_runtime_folder_note();

}  // namespace gw::app
