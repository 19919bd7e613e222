// Tests of the pipe design window's state: the groups of derived values, the derivation's
// runs, reading and writing the record, the solution, the intensity's owner and the marks.
#include "design/pipe_window_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace gw::design {
namespace {

using Group = PipeWindowState::Group;
using GroupState = PipeWindowState::GroupState;

// What happens to the two groups from a record read to a command.
TEST(PipeWindowState, GroupsGoFromUntouchedToPendingToWritten) {
  struct Case {
    const char* what;
    std::function<void(PipeWindowState&)> steps;
    GroupState slope, flow;
  } cases[] = {
      {"a record read", [](PipeWindowState&) {}, GroupState::untouched, GroupState::untouched},
      {"an elevation changed", [](PipeWindowState& s) { s.touch(Group::slope); }, GroupState::pending,
       GroupState::untouched},
      {"a Tc changed and derived",
       [](PipeWindowState& s) {
         s.touch(Group::flow);
         EXPECT_TRUE(s.write_if_pending(Group::flow));
         EXPECT_FALSE(s.write_if_pending(Group::flow));  // written once
         EXPECT_FALSE(s.write_if_pending(Group::slope));  // the slope's inputs did not change
       },
       GroupState::untouched, GroupState::written},
      {"changed again after it was written",
       [](PipeWindowState& s) {
         s.touch(Group::flow);
         s.write_if_pending(Group::flow);
         s.touch(Group::flow);
       },
       GroupState::untouched, GroupState::pending},
      {"SOLVE derives the touched groups once more",
       [](PipeWindowState& s) {
         s.touch(Group::slope);
         s.write_if_pending(Group::slope);
         EXPECT_TRUE(s.touched_pending_again());
       },
       GroupState::pending, GroupState::untouched},
      {"SOLVE with nothing touched derives nothing",
       [](PipeWindowState& s) { EXPECT_FALSE(s.touched_pending_again()); }, GroupState::untouched,
       GroupState::untouched},
      {"the next record read forgets both",
       [](PipeWindowState& s) {
         s.touch(Group::slope);
         s.touch(Group::flow);
         s.write_if_pending(Group::flow);
         s.record_read();
       },
       GroupState::untouched, GroupState::untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PipeWindowState s;
    s.record_read();
    c.steps(s);
    EXPECT_EQ(s.group(Group::slope), c.slope);
    EXPECT_EQ(s.group(Group::flow), c.flow);
    EXPECT_EQ(s.touched(Group::flow), c.flow != GroupState::untouched);
  }
}

// A record read also drops a deferred derivation and the slope's refusal.
TEST(PipeWindowState, ARecordReadStartsAfresh) {
  PipeWindowState s;
  s.slope_derived(true);
  s.begin_batch();
  s.defer_derivation();
  s.record_read();
  EXPECT_FALSE(s.slope_refused());
  EXPECT_FALSE(s.derivation_deferred());
  EXPECT_FALSE(s.end_batch());
  s.slope_derived(true);
  EXPECT_TRUE(s.slope_refused());
  s.slope_derived(false);
  EXPECT_FALSE(s.slope_refused());
}

// Inputs set together derive once, when the outermost batch ends, and only when something
// asked for it; a derivation that runs takes the deferred one's place.
TEST(PipeWindowState, BatchesDeferTheDerivationToTheOutermostEnd) {
  PipeWindowState s;
  s.begin_batch();
  s.begin_batch();
  EXPECT_TRUE(s.batching());
  s.defer_derivation();
  EXPECT_FALSE(s.end_batch());  // the inner batch: still setting inputs
  EXPECT_TRUE(s.batching());
  EXPECT_TRUE(s.end_batch());   // the outer one: derive now
  EXPECT_FALSE(s.batching());
  s.begin_derivation();
  s.end_derivation();

  s.begin_batch();
  EXPECT_FALSE(s.end_batch());  // nothing asked for a derivation

  s.defer_derivation();
  s.begin_derivation();
  EXPECT_TRUE(s.deriving());
  EXPECT_FALSE(s.derivation_deferred());
  s.end_derivation();
  EXPECT_FALSE(s.deriving());
  s.begin_batch();
  EXPECT_FALSE(s.end_batch());
}

// Loadings nest: the inner one ends without ending the outer one. SOLVE's result writes are
// no change of the pipe, nor is the binding refilling the fields or a window not bound.
TEST(PipeWindowState, WhatCountsAsAChangeOfThePipe) {
  PipeWindowState s;
  EXPECT_FALSE(s.changes_the_pipe(false));  // not bound
  s.bind();
  EXPECT_TRUE(s.changes_the_pipe(false));
  EXPECT_FALSE(s.changes_the_pipe(true));
  EXPECT_TRUE(s.reading_record(true));
  EXPECT_FALSE(s.reading_record(false));
  {
    PipeWindowState::ResultWrites writes(s);
    EXPECT_TRUE(s.writing_results());
    EXPECT_FALSE(s.changes_the_pipe(false));
  }
  EXPECT_TRUE(s.changes_the_pipe(false));
  {
    PipeWindowState::Loading outer(s);
    {
      PipeWindowState::Loading inner(s);
      EXPECT_TRUE(s.loading());
    }
    EXPECT_TRUE(s.loading());
    EXPECT_TRUE(s.reading_record(false));
  }
  EXPECT_FALSE(s.loading());
  s.unbind();
  EXPECT_FALSE(s.changes_the_pipe(false));
  EXPECT_FALSE(s.reading_record(true));  // an unbound binding refills nothing of the window's
}

TEST(PipeWindowState, ModeSolutionAndIntensity) {
  PipeWindowState s;
  EXPECT_TRUE(s.viewing());
  s.set_mode(PipeWindowState::Mode::edit);
  EXPECT_FALSE(s.viewing());
  EXPECT_EQ(s.mode(), PipeWindowState::Mode::edit);
  s.mark_solved();
  EXPECT_TRUE(s.solved());
  s.mark_unsolved();
  EXPECT_FALSE(s.solved());

  EXPECT_FALSE(s.intensity_typed());
  s.intensity_typed_for("10");
  EXPECT_TRUE(s.intensity_typed());
  EXPECT_EQ(s.intensity_storm(), "10");
  s.intensity_programs();  // another storm, "Compute Intensity": the program's again
  EXPECT_FALSE(s.intensity_typed());
  s.intensity_as_stored(true, "25");
  EXPECT_TRUE(s.intensity_typed());
  EXPECT_EQ(s.intensity_storm(), "25");
}

// The links are read with the list and dropped with it; the focus is passed on once per ask.
TEST(PipeWindowState, ListsAndTheHandlersMarks) {
  PipeWindowState s;
  s.pipe_list_filled();
  s.links_filled();
  EXPECT_TRUE(s.pipe_list_read());
  EXPECT_TRUE(s.links_read());
  s.links_dropped();
  EXPECT_TRUE(s.pipe_list_read());
  EXPECT_FALSE(s.links_read());
  s.links_filled();
  s.lists_dropped();
  EXPECT_FALSE(s.pipe_list_read());
  EXPECT_FALSE(s.links_read());

  EXPECT_FALSE(s.take_focus_pass());
  s.pass_focus_once();
  s.focus_hook_installed();
  EXPECT_TRUE(s.take_focus_pass());
  EXPECT_FALSE(s.take_focus_pass());
  EXPECT_TRUE(s.focus_hooked());
  s.pass_focus_once();
  s.focus_pass_reset();
  EXPECT_FALSE(s.focus_hooked());
  EXPECT_FALSE(s.take_focus_pass());

  s.tc_focused();
  EXPECT_FALSE(s.tc_edited());
  s.tc_changed();
  EXPECT_TRUE(s.tc_edited());
  s.tc_focused();
  EXPECT_FALSE(s.tc_edited());
}

}  // namespace
}  // namespace gw::design
