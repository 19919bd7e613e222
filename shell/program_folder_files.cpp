// The names no project or report may take: the program folder's files, the engine's working
// files.
#include "shell/program_folder_files.h"

#include <filesystem>
#include <utility>

#include "platform/db/companions.h"
#include "platform/files/file_replacement.h"
#include "platform/text/ascii_case.h"
#include "shell/desktop.h"

namespace gw::shell {

namespace fs = std::filesystem;

bool same_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec) && !ec;
  return full_path(a) == full_path(b);
}

namespace {

bool in_folder(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  for (fs::path parent = fs::path(full_path(path)).parent_path(); !parent.empty(); parent = parent.parent_path()) {
    if (same_file(parent.string(), folder)) return true;
    if (parent == parent.root_path()) break;
  }
  return false;
}

bool has_extension(const std::string& path, std::string_view ext) {
  return text::iequals(fs::path(path).extension().string(), ext);
}

}  // namespace

std::optional<std::string> program_file_role(const Program& prog, const std::string& path) {
  if (!in_folder(path, prog.program_folder)) return std::nullopt;
  if (has_extension(path, ".rdb")) return "is a database of the program";
  if (has_extension(path, ".xlr")) return "is a report template of the program";
  return "is in the program's own folder, among the files the program needs";
}

namespace {

// What the name at `path` is, worded to follow the path, and whether the name itself is taken
// (a working file's) rather than a file the program needs.
std::optional<std::pair<std::string, bool>> reserved(const Program& prog, const std::string& path) {
  // The engine takes a file of a working file's name for its database's own and deletes it
  // when that database is next opened.
  if (const std::optional<std::string> database = db::database_of_companion(path))
    return std::pair<std::string, bool>("has the name of a working file that the database engine keeps beside the database \"" +
                                            full_path(*database) + "\", which would delete it",
                                        true);
  if (auto role = program_file_role(prog, path)) return std::pair<std::string, bool>(*role, false);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> reserved_name_refusal(const Program& prog, const std::string& path, NameDoor door) {
  const std::string shown = "\"" + full_path(path) + "\"";
  std::string sentence;
  auto what = reserved(prog, path);
  if (what) {
    sentence = shown + " " + what->first + ".";
  } else {
    // A link is kept and the file it leads to replaced or opened: that file must be free too.
    const std::string replaced = files::replaced_file(path);
    if (replaced != full_path(path) && (what = reserved(prog, replaced)))
      sentence = shown + " leads to \"" + replaced + "\", which " + what->first + ".";
  }
  if (!what) return std::nullopt;
  const bool name_itself = what->second;
  switch (door) {
    case NameDoor::new_project:
      return sentence + (name_itself ? " A new project cannot be created under that name; please choose another name."
                                     : " A new project cannot be created there; please choose another name.");
    case NameDoor::open_project:
      return sentence + " It cannot be opened as a project; please choose another file.";
    case NameDoor::report:
      return sentence + (name_itself ? " A report cannot be saved under that name; please choose another name."
                                     : " A report cannot be saved over it; please choose another name.");
  }
  return sentence;
}

}  // namespace gw::shell
