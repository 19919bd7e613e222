// The one way to a project file: Create, Open and Open with a rollback of an interrupted
// save's journal pass the same checks, here, before anything is written to the file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/host.h"
#include "shell/program.h"
#include "shell/project_file.h"

namespace gw::shell {

// How the gate tells the engineer why a file is refused, or asks: a message box of the window
// that opens the door, with these buttons; gives the answer.
using GateMessage = std::function<ui::Answer(const std::string& text, ui::Buttons buttons)>;

// Create's door: whether a new project may be made at `path`. Refused, with one message: a
// name no project may take (reserved_name_refusal: a file of the program folder, a working
// file's name, a link to either), a name that leaves no room for the journal beside it
// (project_name_problem), a template that fails the project file check. Gives the template's
// check (its kind is the new project's) when Create may go on; nothing is written either way.
std::optional<ProjectFileCheck> admit_new_project(const Program& prog, const std::string& path,
                                                  const GateMessage& say);

// Open's door: whether the file at `path` opens as a project. In this order, each refusal said
// in one message naming the file and why, the file left byte for byte as it was:
//  - the name: as at Create's door;
//  - what a killed rollback or copy left beside the file: unlocked temporaries removed, the
//    rollback's copies settled (db::settle_rollback_copies, judged by the project file check);
//  - a hot journal beside the file: the engineer is asked, saying what each answer does. Yes
//    rolls it back (db::roll_back_journal), its copies kept until the result has passed the
//    project file check, and put back with the journal when it fails it; No opens the file as
//    it stands with the journal set aside under a name saying whose it is (put back when the
//    file is then refused); Cancel opens nothing and changes nothing;
//  - a journal beside the file that cannot be its own (db::look_beside): the engineer is asked
//    whether to open the file as it stands, the journal set aside as for No above;
//  - the project file check (check_project_file: the full integrity check, the tables of a
//    project, ENERGY where the layout has it).
// Gives the file's check when the project may be opened.
std::optional<ProjectFileCheck> admit_project(const Program& prog, const std::string& path, const GateMessage& say);

// The project file check of a file a rollback left, as the reason to put the file and its
// journal back ("the result fails the integrity check (...)", "the result cannot be opened as
// a project: ..."); the empty text when it passes.
std::string rolled_back_verdict(const ProjectFileCheck& check);

}  // namespace gw::shell
