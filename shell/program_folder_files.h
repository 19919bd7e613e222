// The names no project or report may take: the files of the program folder, which nothing
// replaces or opens as a project, and the working files the database engine keeps beside a
// database.
#pragma once

#include <optional>
#include <string>

#include "shell/program.h"

namespace gw::shell {

// What `path` is among the files the program needs, when it lies in the program folder or in
// a folder below it (each folder on the way compared as a file on disk, so that another
// spelling of the same folder counts), whether it exists or not: "is a database of the
// program" (".rdb"), "is a report template of the program" (".xlr"), else "is in the
// program's own folder, among the files the program needs". Nothing when it lies elsewhere.
std::optional<std::string> program_file_role(const Program& prog, const std::string& path);

// The ways by which the engineer names a file for the program to make, open or replace.
enum class NameDoor { new_project, open_project, report };

// Why nothing may be made, opened or saved through `door` at `path` for what its name is, as
// the message says it, naming the path: the name of a working file that the database engine
// keeps beside a database (the name ending in "-journal", "-wal" or "-shm", letter case
// aside), a file of the program folder (program_file_role), or a link leading to either.
// Nothing when the name is free.
std::optional<std::string> reserved_name_refusal(const Program& prog, const std::string& path, NameDoor door);

// Whether two paths name the same file: the same file on disk when both exist, else the same
// absolute, normalised path.
bool same_file(const std::string& a, const std::string& b);

}  // namespace gw::shell
