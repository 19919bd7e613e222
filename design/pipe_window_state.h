// The pipe design window's state apart from its fields: one value with named states and the
// transitions between them, so that the window's handlers change it only in the ways named here.
#pragma once

#include <string>

namespace gw::design {

class PipeWindowState {
 public:
  // ---- mode and solution ----
  // What the window does with its pipe: shows a stored pipe, enters a new one, or edits the one
  // shown.
  enum class Mode { view, add, edit };
  Mode mode() const { return mode_; }
  bool viewing() const { return mode_ == Mode::view; }
  void set_mode(Mode mode) { mode_ = mode; }
  // Whether the pipe's hydraulics count as solved; Save requires it. A record shown as stored
  // and a SOLVE that succeeded count as solved; a bound input changed, a record added or first
  // changed, a record opened for editing and a SOLVE refused or failed do not.
  bool solved() const { return solved_; }
  void mark_solved() { solved_ = true; }
  void mark_unsolved() { solved_ = false; }

  // ---- the record: read, bound, written ----
  // The window's fields are bound to its record set (attached until detached).
  bool bound() const { return bound_; }
  void bind() { bound_ = true; }
  void unbind() { bound_ = false; }
  // The window reads a record: the values its fields take meanwhile are nobody's change.
  bool loading() const { return loading_; }
  // Loading for the time it lives; the state before comes back when it ends (loadings nest).
  class Loading {
   public:
    explicit Loading(PipeWindowState& s) : s_(s), before_(s.loading_) { s_.loading_ = true; }
    ~Loading() { s_.loading_ = before_; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

   private:
    PipeWindowState& s_;
    bool before_;
  };
  // The record is being read: the window loads it, or the binding refills the bound fields.
  bool reading_record(bool refilling) const { return loading_ || (bound_ && refilling); }
  // SOLVE writes its results for the time this lives: those writes are no change of the pipe.
  class ResultWrites {
   public:
    explicit ResultWrites(PipeWindowState& s) : s_(s) { s_.writing_results_ = true; }
    ~ResultWrites() { s_.writing_results_ = false; }
    ResultWrites(const ResultWrites&) = delete;
    ResultWrites& operator=(const ResultWrites&) = delete;

   private:
    PipeWindowState& s_;
  };
  bool writing_results() const { return writing_results_; }
  // Whether a change of a bound field is a change of the pipe (and so unsolves it): the fields
  // are bound, the binding is not refilling them and SOLVE is not writing its results.
  bool changes_the_pipe(bool refilling) const { return bound_ && !refilling && !writing_results_; }

  // ---- the groups of derived values ----
  // The slope, and the flow values (accumulated Tc and C*A, Cf, intensity, discharge).
  enum class Group { slope, flow };
  // A group since the record was read: no input of it changed; one changed and the group is
  // not written yet; written since.
  enum class GroupState { untouched, pending, written };
  GroupState group(Group g) const { return g == Group::slope ? slope_ : flow_; }
  bool touched(Group g) const { return group(g) != GroupState::untouched; }
  // An input of the group changed: the group is to be written.
  void touch(Group g) { at(g) = GroupState::pending; }
  // The derivation writes the group if it is pending; true when it was.
  bool write_if_pending(Group g);
  // SOLVE and Save: every touched group is written once more. True when any is touched.
  bool touched_pending_again();
  // A record was read (loaded, added, edited): both groups untouched, no derivation deferred,
  // the slope not refused.
  void record_read();

  // ---- the slope ----
  // The slope's inputs cannot give a slope: SOLVE and Save refuse until it is derived again.
  bool slope_refused() const { return slope_refused_; }
  // The slope was derived (refused or not), or a record read shows its own stored slope.
  void slope_derived(bool refused) { slope_refused_ = refused; }

  // ---- the derivation's runs ----
  // Inputs are being set together: the derivation waits for the outermost batch to end.
  bool batching() const { return batch_depth_ > 0; }
  void begin_batch() { ++batch_depth_; }
  // True when the outermost batch ended with a derivation deferred: it runs now.
  bool end_batch() { return --batch_depth_ == 0 && deferred_; }
  // A derivation is due once the batch ends.
  void defer_derivation() { deferred_ = true; }
  bool derivation_deferred() const { return deferred_; }
  // A derivation runs: its own writes derive nothing, and it takes the deferred one's place.
  bool deriving() const { return deriving_; }
  void begin_derivation() {
    deriving_ = true;
    deferred_ = false;
  }
  void end_derivation() { deriving_ = false; }

  // ---- the intensity ----
  // Whose intensity pipe_I holds: the engineer's (kept, for the storm it was typed for) or the
  // program's (it follows its inputs).
  bool intensity_typed() const { return intensity_typed_; }
  const std::string& intensity_storm() const { return intensity_storm_; }
  void intensity_typed_for(const std::string& storm) {
    intensity_typed_ = true;
    intensity_storm_ = storm;
  }
  void intensity_programs() { intensity_typed_ = false; }
  // A record read: the intensity is the engineer's when the stored one is not the program's.
  void intensity_as_stored(bool typed, const std::string& storm) {
    intensity_typed_ = typed;
    intensity_storm_ = storm;
  }

  // ---- the lists of saved pipes ----
  // The upstream-pipe lists hold the saved pipes' numbers; the links (who names whom as
  // upstream pipe) are read with them, on demand, and dropped with them.
  bool pipe_list_read() const { return pipe_list_read_; }
  bool links_read() const { return links_read_; }
  void lists_dropped() {
    pipe_list_read_ = false;
    links_read_ = false;
  }
  void pipe_list_filled() { pipe_list_read_ = true; }
  void links_dropped() { links_read_ = false; }
  void links_filled() { links_read_ = true; }

  // ---- the handlers' own marks ----
  // A left lateral discharge passes the focus one field further, once; the hook that does it
  // is installed once per build.
  bool focus_hooked() const { return focus_hooked_; }
  void focus_hook_installed() { focus_hooked_ = true; }
  void pass_focus_once() { pass_focus_ = true; }
  // True once after pass_focus_once.
  bool take_focus_pass();
  // The window is built afresh: no hook, nothing to pass.
  void focus_pass_reset() {
    pass_focus_ = false;
    focus_hooked_ = false;
  }
  // structure_Tc edited since it got the focus.
  bool tc_edited() const { return tc_edited_; }
  void tc_focused() { tc_edited_ = false; }
  void tc_changed() { tc_edited_ = true; }

 private:
  GroupState& at(Group g) { return g == Group::slope ? slope_ : flow_; }

  Mode mode_ = Mode::view;
  bool solved_ = false;
  bool bound_ = false;
  bool loading_ = false;
  bool writing_results_ = false;
  GroupState slope_ = GroupState::untouched;
  GroupState flow_ = GroupState::untouched;
  bool slope_refused_ = false;
  int batch_depth_ = 0;
  bool deferred_ = false;
  bool deriving_ = false;
  bool intensity_typed_ = false;
  std::string intensity_storm_;
  bool pipe_list_read_ = false;
  bool links_read_ = false;
  bool focus_hooked_ = false;
  bool pass_focus_ = false;
  bool tc_edited_ = false;
};

}  // namespace gw::design
