// The scripted host: the program's outside world played from a transcript.
#pragma once

#include <string>

#include "platform/ui/host.h"
#include "runner/fake_clock.h"

namespace gw::runner {

// What the scripted host asks of the transcript being played, which the interpreter answers:
// each call through which the program reaches its user, and each reading of the clock.
class Transcript {
 public:
  virtual ui::Answer program_message(const ui::Message& m) = 0;
  virtual void program_show_modal(ui::Form& f) = 0;
  virtual void program_show_modeless(ui::Form& f) = 0;
  virtual void program_form_closed(ui::Form& f) = 0;
  virtual bool program_file_dialog(ui::FileDialog& d, bool save) = 0;
  virtual bool program_open_document(const std::string& target) = 0;
  virtual void program_end() = 0;
  virtual void program_clock_read() = 0;

 protected:
  ~Transcript() = default;
};

// Every call through which the program reaches its user (message boxes, file dialogs,
// modal windows, the desktop) is answered from the transcript; the clock is a FakeClock;
// nothing is displayed.
class ScriptedHost : public ui::Host {
 public:
  explicit ScriptedHost(Transcript& transcript) : transcript_(transcript) {}

  ui::Answer show_message(const ui::Message& m) override;
  void show_modal(ui::Form& f) override;
  void show_modeless(ui::Form& f) override;
  void form_closed(ui::Form& f) override;
  bool file_dialog(ui::FileDialog& d, bool save) override;
  bool open_document(const std::string& target) override;
  double clock() override;
  void end_program() override;

  FakeClock& fake_clock() { return clock_; }

 private:
  Transcript& transcript_;
  FakeClock clock_;
};

}  // namespace gw::runner
