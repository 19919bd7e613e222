// A hook over the database engine's own file writes, for tests and transcripts that stop a
// write or find the disk full.
#pragma once

#include <functional>
#include <string>

namespace gw::db {

// What the engine, or the program itself, is about to do to one of a database's files (the
// database, its journal, the copies a rollback keeps of them).
enum class FileWrite { write, truncate, remove, rename };

// Consulted before every write, truncation and deletion with the file's path; answers true
// when the disk is full, so that the engine's step fails as on a full disk ("database or disk
// is full"), false to let it happen.
using WriteHook = std::function<bool(FileWrite what, const char* path)>;

// Sets the hook (empty: none). The first call puts the hooked file layer in place as the
// engine's default, so it is made before the connections it is meant for are opened. The
// layer keeps to the rollback journal (it offers no shared memory).
void set_write_hook(WriteHook hook);

// Asks the hook, as the engine's steps are asked, before a step the program takes itself on a
// database's files (a copy written, renamed or removed): true when the step is to fail as on
// a full disk.
bool write_refused(FileWrite what, const std::string& path);

}  // namespace gw::db
