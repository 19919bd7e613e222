// The gate every way to a project file passes: names, what a killed rollback left, a hot
// journal, the project file check.
#include "shell/project_gate.h"

#include "platform/db/companions.h"
#include "platform/db/journal_rollback.h"
#include "platform/files/file_replacement.h"
#include "shell/desktop.h"
#include "shell/program_folder_files.h"
#include "shell/project_path.h"
#include "shell/tarnelhydro_libraries.h"

namespace gw::shell {

namespace {

using ui::Answer;
using ui::Buttons;

// Why no project may be made or opened at `path` for its name, as the door's message says it.
std::optional<std::string> refused_name(const Program& prog, const std::string& path, NameDoor door) {
  if (std::optional<std::string> refused = reserved_name_refusal(prog, path, door)) return refused;
  if (const std::optional<std::string> problem = project_name_problem(path))
    return door == NameDoor::new_project
               ? "The project database \"" + full_path(path) + "\" cannot be created: " + *problem + "."
               : "The file '" + path + "' cannot be opened as a project: " + *problem + ".";
  return std::nullopt;
}

std::string judged_for_rollback(const std::string& path) { return rolled_back_verdict(check_project_file(path)); }

std::string not_opened(const std::string& path, const std::string& why) {
  return "The file '" + path + "' cannot be opened as a project: " + why + ".";
}

}  // namespace

std::string rolled_back_verdict(const ProjectFileCheck& check) {
  if (!check.damage.empty()) return "the result fails the integrity check (" + check.damage + ")";
  if (!check.problem.empty()) return "the result cannot be opened as a project: " + check.problem;
  return {};
}

std::optional<ProjectFileCheck> admit_new_project(const Program& prog, const std::string& path,
                                                  const GateMessage& say) {
  if (const std::optional<std::string> refused = refused_name(prog, path, NameDoor::new_project)) {
    say(*refused, Buttons::OK);
    return std::nullopt;
  }
  // The template is checked as a project file is, so that no project is made from a copy
  // damaged or carrying code or clauses of its own.
  const std::string template_path = prog.program_file(kTemplateDb);
  ProjectFileCheck checked = check_project_file(template_path);
  if (!checked.problem.empty()) {
    say("The template '" + template_path + "' cannot be used for a new project: " + checked.problem + ".", Buttons::OK);
    return std::nullopt;
  }
  return checked;
}

std::optional<ProjectFileCheck> admit_project(const Program& prog, const std::string& path, const GateMessage& say) {
  if (const std::optional<std::string> refused = refused_name(prog, path, NameDoor::open_project)) {
    say(*refused, Buttons::OK);
    return std::nullopt;
  }
  const std::string file = full_path(path);
  // What a killed rollback left is settled before the file and its journal are looked at:
  // its copies put back while the rollback had not ended, removed once its result stands.
  try {
    files::remove_killed_temporaries(path);
    db::settle_rollback_copies(path, judged_for_rollback);
  } catch (const std::exception& e) {
    say("An earlier rollback of \"" + file + "\" was cut short, and what it set aside could not be put back: " +
            e.what() + ". The project is not opened.",
        Buttons::OK);
    return std::nullopt;
  }

  std::optional<ProjectFileCheck> checked;
  std::string journal, aside;
  const db::Companions beside = db::look_beside(path);
  const std::string kept = full_path(db::journal_aside_name(path));
  // The file as it stands, its journal kept beside it under a name of its own.
  const auto set_aside = [&] {
    try {
      aside = db::set_journal_aside(path);
      return true;
    } catch (const std::exception& e) {
      say("The file \"" + file + "\" cannot be opened as it stands: " + e.what() +
              ". The file and its journal are left as they were.",
          Buttons::OK);
      return false;
    }
  };
  if (beside.state == db::Companions::State::hot_journal) {
    journal = full_path(beside.companion);
    // The journal holds the file as it was before a save that was cut short, or, when a backup
    // has been copied over the file since, pages of the version the backup replaced.
    const Answer answer =
        say("The last save of \"" + file + "\" was interrupted. Its journal \"" + journal +
                "\" holds the project as it was before that save.\n\n"
                "Yes: roll the project back to it and open it.\n"
                "No: open the file as it stands (a backup copied over it since, say) and keep the journal beside it as \"" +
                kept + "\".\nCancel: open nothing; both files stay as they are.",
            Buttons::YesNoCancel);
    if (answer == Answer::Yes) {
      try {
        db::roll_back_journal(path, [&checked](const std::string& p) {
          checked = check_project_file(p);
          return rolled_back_verdict(*checked);
        });
      } catch (const std::exception& e) {
        say("The journal \"" + journal + "\" could not be rolled back into \"" + file + "\": " + e.what() +
                ". The file and its journal are left as they were, and the project is not opened.",
            Buttons::OK);
        return std::nullopt;
      }
    } else if (answer != Answer::No || !set_aside()) {
      return std::nullopt;
    }
  } else if (beside.state == db::Companions::State::foreign_journal) {
    // Rolled back, such a journal would write another file's pages into this one; a backup
    // copied over a project since its save was cut short is the usual case.
    journal = full_path(beside.companion);
    if (say("The journal \"" + journal + "\" beside \"" + file + "\" cannot be the file's own (" + beside.why +
                "): it cannot give back the project as it was before an interrupted save.\n\n"
                "Yes: open the file as it stands (a backup copied over it since, say) and keep the journal beside it "
                "as \"" + kept + "\".\nNo: open nothing; both files stay as they are.",
            Buttons::YesNo) != Answer::Yes ||
        !set_aside())
      return std::nullopt;
  }

  // A file that is not a project is refused before anything is opened or written; the kind
  // of one that is comes from its tables.
  if (!checked) checked = check_project_file(path);
  if (!checked->problem.empty()) {
    std::string refused = not_opened(path, checked->problem);
    if (!aside.empty()) {
      try {
        db::put_journal_back(path, aside);
        refused += " Its journal \"" + journal + "\" is left beside it as it was.";
      } catch (const std::exception& e) {
        refused += std::string(" Its journal stays set aside: ") + e.what() + ".";
      }
    }
    say(refused, Buttons::OK);
    return std::nullopt;
  }
  return checked;
}

}  // namespace gw::shell
