// The program's side of a transcript: message boxes, file dialogs, modal windows and the
// desktop, each matched against the line the transcript expects next.
#include "runner/interpreter.h"

#include <filesystem>

#include "runner/args.h"

namespace gw::runner {

namespace {

// Spells the icon with the same word a `message` line uses for it, so a failure text reads like
// the line that would have matched.
const char* icon_word(ui::Icon i) {
  switch (i) {
    case ui::Icon::Information:
      return "info";
    case ui::Icon::Exclamation:
      return "exclamation";
    case ui::Icon::None:
      return "none";
  }
  // Reached only for a value outside the enum's named cases.
  return "?";
}

const char* buttons_text(ui::Buttons b) {
  switch (b) {
    case ui::Buttons::OK:
      return "OK";
    case ui::Buttons::OKCancel:
      return "OK/Cancel";
    case ui::Buttons::YesNo:
      return "Yes/No";
    case ui::Buttons::YesNoCancel:
      return "Yes/No/Cancel";
  }
  return "?";
}

// The failure text for a message box: its text, icon word and title in the order a `message` line
// writes them, then the box's buttons in brackets.
std::string describe(const ui::Message& m) {
  return std::string("the program showed message ") + quote(m.text) + " " + icon_word(m.icon) + " title " +
         quote(m.title) + " [" + buttons_text(m.buttons) + "]";
}

std::string describe(const ui::FileDialog& d, bool save) {
  return std::string("the program showed the ") + (save ? "save" : "open") + " dialog title " +
         quote(d.dialog_title) + " filter " + quote(d.filter) + " dir " + quote(d.init_dir);
}

// An empty title stands for ui::kDefaultTitle on either side, so a line naming the default title
// matches a box given no title, and the reverse.
std::string effective_title(const std::string& t) { return t.empty() ? ui::kDefaultTitle : t; }

// Whether the box's buttons include the line's answer: a YesNo box answered `cancel` gives false,
// and the line fails with "the box offers Yes/No only".
bool offers(ui::Buttons b, ui::Answer a) {
  switch (b) {
    case ui::Buttons::OK:
      return a == ui::Answer::OK;
    case ui::Buttons::OKCancel:
      return a == ui::Answer::OK || a == ui::Answer::Cancel;
    case ui::Buttons::YesNo:
      return a == ui::Answer::Yes || a == ui::Answer::No;
    case ui::Buttons::YesNoCancel:
      return a == ui::Answer::Yes || a == ui::Answer::No || a == ui::Answer::Cancel;
  }
  return false;
}

}  // namespace

// Consumes the next line, which must be a `message` line, reads its text and optional icon, title
// and answer in any order, and checks them against the box; an icon or title the line leaves out
// matches any, and a line with no `->` answers OK.
ui::Answer Interpreter::program_message(const ui::Message& m) {
  // A modal block whose window closed without `end` next must be settled before the program may do
  // anything else.
  check_no_pending();
  const Line* line = peek();
  if (!line || line->command() != "message") fail_unexpected(describe(m));
  ++pos_;
  Args a(*this, *line);
  const Word& text = a.word("the message text");
  // A bare `*` accepts any text; a quoted "*" is compared as the literal text.
  bool any_text = !text.quoted && text.text == "*";
  std::optional<ui::Icon> icon;
  std::optional<std::string> title;
  ui::Answer answer = ui::Answer::OK;
  bool answered = false;
  while (!a.empty()) {
    if (a.take("info"))
      icon = ui::Icon::Information;
    else if (a.take("exclamation"))
      icon = ui::Icon::Exclamation;
    else if (a.take("none"))
      icon = ui::Icon::None;
    else if (a.take("title"))
      title = a.text("the title");
    else if (a.take("->")) {
      // A repeated icon or title keeps the last one given, but a second answer is malformed.
      if (answered) a.malformed("a second answer");
      std::string w = a.bare("the answer");
      answered = true;
      if (w == "ok")
        answer = ui::Answer::OK;
      else if (w == "yes")
        answer = ui::Answer::Yes;
      else if (w == "no")
        answer = ui::Answer::No;
      else if (w == "cancel")
        answer = ui::Answer::Cancel;
      else
        a.malformed("the answer is ok, yes, no or cancel, not " + w);
    } else {
      // Any other word is left for done to report; the loop only advances when an option takes its
      // word.
      a.done();
    }
  }
  // Example: `message * -> yes` matches any box that offers Yes, whatever its text, icon and
  // title.
  bool matches = (any_text || text.text == m.text) && (!icon || *icon == m.icon) &&
                 (!title || effective_title(*title) == effective_title(m.title));
  if (!matches) fail(*line, describe(m));
  // Checked only after the box matched, so an answer the box cannot give is reported apart from a
  // mismatch.
  if (!offers(m.buttons, answer))
    fail(*line, "the box offers " + std::string(buttons_text(m.buttons)) + " only");
  return answer;
}

// Consumes the next `open` or `save` line of the same kind; the title, filter and folder, when
// given, must equal the dialog's exactly; returns false for a bare `cancel`, otherwise writes the
// chosen path into the dialog.
bool Interpreter::program_file_dialog(ui::FileDialog& d, bool save) {
  check_no_pending();
  const char* kind = save ? "save" : "open";
  const Line* line = peek();
  // A dialog line of the other kind is the line the dialog does not match.
  if (line && (line->command() == "save" || line->command() == "open") && line->command() != kind)
    fail(*line, describe(d, save));
  if (!line || line->command() != kind) fail_unexpected(describe(d, save));
  ++pos_;
  Args a(*this, *line);
  const Word& choice = a.word("the chosen path or cancel");
  // A quoted "cancel" is a file of that name, not a cancel.
  bool cancel = !choice.quoted && choice.text == "cancel";
  while (!a.empty()) {
    if (a.take("title")) {
      if (a.text("the title") != d.dialog_title) fail(*line, describe(d, save));
    } else if (a.take("filter")) {
      if (a.text("the filter") != d.filter) fail(*line, describe(d, save));
    } else if (a.take("dir")) {
      if (a.text("the folder") != d.init_dir) fail(*line, describe(d, save));
    } else {
      a.done();
    }
  }
  // The options are checked before the cancel is honoured, so a cancelling line still verifies the
  // dialog's title, filter and folder.
  if (cancel) return false;
  // Only the open dialog checks existence, against the real file system; a relative path resolves
  // from the runner's current folder, and the error code makes an unreadable path count as missing
  // rather than throw.
  if (!save && (d.flags & ui::FileDialog::kFileMustExist) != 0) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(choice.text, ec))
      fail(*line, "the open dialog takes existing files only, and " + quote(choice.text) + " does not exist");
  }
  d.file_name = choice.text;
  return true;
}

// Consumes a `document` line: `*` accepts any target, and `-> fail` makes the desktop report that
// the document did not open, so the program sees false.
bool Interpreter::program_open_document(const std::string& target) {
  check_no_pending();
  const Line* line = peek();
  std::string what = "the program opened " + quote(target) + " with the desktop";
  if (!line || line->command() != "document") fail_unexpected(what);
  ++pos_;
  Args a(*this, *line);
  const Word& w = a.word("the document");
  bool opens = true;
  if (a.take("->")) {
    std::string answer = a.bare("the desktop's answer");
    if (answer != "fail") a.malformed("the desktop's answer is fail, not " + answer);
    opens = false;
  }
  a.done();
  if (!(!w.quoted && w.text == "*") && w.text != target) fail(*line, what);
  return opens;
}

// Finds the block a modal show belongs to in one of three ways: the pending block of the same
// window resumes, a window closed and reshown by its own handler keeps the innermost block, or
// else the next line must be `modal W` and starts a new block; the show then runs through
// run_modal.
void Interpreter::program_show_modal(ui::Form& f) {
  Block* block = nullptr;
  if (pending_) {
    // Only the same window may resume a pending block; any other window fails.
    if (pending_->block->window != f.name()) fail_pending();
    // The window closed and is shown again: the same block goes on.
    block = pending_->block;
    pending_.reset();
  } else if (!frames_.empty() && frames_.back()->closed && !frames_.back()->block->ended &&
             frames_.back()->block->window == f.name()) {
    // A handler of the window closed it and shows it again before returning.
    block = frames_.back()->block;
  } else {
    std::string what = "the program showed window " + f.name() + " modally";
    const Line* line = peek();
    if (!line || line->command() != "modal") fail_unexpected(what);
    ++pos_;
    Args a(*this, *line);
    Ref w = a.window("the window");
    a.done();
    if (w.window != f.name()) fail(*line, what);
    // blocks_ is a deque, so the pointer taken from back() stays valid as later blocks are pushed.
    blocks_.push_back(Block{f.name(), line->number, false});
    block = &blocks_.back();
  }
  note_shown(f);
  f.host_set_visible(true, true);
  run_modal(f, *block);
}

// Consumes no line: a modeless window only becomes the latest shown and visible.
void Interpreter::program_show_modeless(ui::Form& f) {
  check_no_pending();
  note_shown(f);
  f.host_set_visible(true, false);
}

// Marks every modal show of this form as closed; program_show_modal reads the flag to tell a
// reshow from a new block.
void Interpreter::program_form_closed(ui::Form& f) {
  for (Frame* fr : frames_)
    if (fr->form == &f) fr->closed = true;
}

// Only records the end; require_running then fails any later user action.
void Interpreter::program_end() { ended_ = true; }

}  // namespace gw::runner
