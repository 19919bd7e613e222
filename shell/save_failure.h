// The message of a save the project file refused: what was not saved, the file and the cause.
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace gw::shell {

// The file a refused write to `path` is about, as a message names it: its full path, and for a
// symbolic link the file the link leads to, the one the engine writes, whose permissions, disk
// and companions the cause is about.
std::string refused_file(const std::string& path);

// For a write the file refused with a known cause (gw::FileError: the disk is full, the file is
// read-only, in use by another program, its name too long, ...): `head` followed by the file
// (the failure's own, else `file`; for a symbolic link, the file it leads to) and the cause,
// "Pipe 2 could not be deleted from "/p/road.gwp": the disk is full.". Nothing for any other
// failure, which keeps its own message. A database the program only reads that refuses to be
// read for such a cause (an interrupted save beside it) is named the same way.
std::optional<std::string> refused_save_text(const std::exception& e, const std::string& head,
                                             const std::string& file);

}  // namespace gw::shell
