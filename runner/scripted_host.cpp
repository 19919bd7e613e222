// The scripted host: forwards the program's calls to the transcript.
#include "runner/scripted_host.h"

namespace gw::runner {

// Each call goes unchanged to the transcript; the runner's interpreter matches it against the next
// line.
ui::Answer ScriptedHost::show_message(const ui::Message& m) { return transcript_.program_message(m); }
void ScriptedHost::show_modal(ui::Form& f) { transcript_.program_show_modal(f); }
void ScriptedHost::show_modeless(ui::Form& f) { transcript_.program_show_modeless(f); }
void ScriptedHost::form_closed(ui::Form& f) { transcript_.program_form_closed(f); }
bool ScriptedHost::file_dialog(ui::FileDialog& d, bool save) { return transcript_.program_file_dialog(d, save); }
bool ScriptedHost::open_document(const std::string& target) { return transcript_.program_open_document(target); }
// The read is counted before the fake time is returned, so a program polling without end fails in
// program_clock_read instead of hanging.
double ScriptedHost::clock() {
  transcript_.program_clock_read();
  return clock_.read();
}
void ScriptedHost::end_program() { transcript_.program_end(); }

}  // namespace gw::runner
