// The file dialog's show procedures shared by every host.
#include "platform/ui/host.h"

#include <filesystem>

#include "platform/error/error.h"
#include "platform/text/utf8.h"

namespace gw::ui {

namespace {

// Works on a copy so that whatever the host's dialog changes stays out of `d`; only `file_name` is
// copied back, and only when a file is chosen.
bool show(Host& host, FileDialog& d, bool save) {
  FileDialog shown = d;
  if (!host.file_dialog(shown, save)) {
    if (d.cancel_error) throw gw::Error(FileDialog::kCancelDescription);
    return false;
  }
  d.file_name = shown.file_name;
  // The parent of a bare name such as "a.dat" is empty, so the current folder is left as it was.
  auto parent = std::filesystem::path(d.file_name).parent_path();
  if (!parent.empty()) host.set_current_folder(parent.string());
  return true;
}

}  // namespace

Answer Host::message(const Message& m) {
  Message shown = m;
  shown.text = text::readable_text(m.text);
  shown.title = text::readable_text(m.title);
  return show_message(shown);
}

bool show_open(Host& host, FileDialog& d) { return show(host, d, false); }
bool show_save(Host& host, FileDialog& d) { return show(host, d, true); }

}  // namespace gw::ui
