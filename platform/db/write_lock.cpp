// Taking and releasing the engine's exclusive lock on a database file through its file layer.
#include "platform/db/write_lock.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/db/companions.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/error/error.h"

namespace gw::db {

namespace fs = std::filesystem;

namespace {

// A lock refused: the file it is about (as a message shows it, the file a link leads to) and
// the cause, classified as the engine's failures are; the system's own words when it tells
// no cause the engineer can remedy.
[[noreturn]] void refuse(const std::string& path, const std::string& shown, FileCause cause, int err) {
  std::string text = "\"" + shown + "\" could not be locked";
  if (cause == FileCause::other)
    text += std::string(" (") + std::strerror(err) + ").";
  else
    text += std::string(": ") + file_cause_text(cause) + ".";
  throw gw::FileError(text, cause, path);
}

}  // namespace

struct WriteLock::Held {
  sqlite3_vfs* vfs = nullptr;
  sqlite3_filename name = nullptr;  // valid while the file is open, as the file layer needs
  std::vector<unsigned char> space;  // the file layer's file object
  bool open = false;

  sqlite3_file* file() { return reinterpret_cast<sqlite3_file*>(space.data()); }

  ~Held() {
    if (open) {
      file()->pMethods->xUnlock(file(), SQLITE_LOCK_NONE);
      file()->pMethods->xClose(file());
    }
    sqlite3_free_filename(name);
  }
};

WriteLock::WriteLock(const std::string& path) : held_(std::make_unique<Held>()) {
  Held& h = *held_;
  h.vfs = sqlite3_vfs_find(nullptr);
  std::error_code ec;
  // The file a connection to `path` locks: a symbolic link is followed to its file, which the
  // engine's file layer opens where it refuses the link itself.
  const std::string file = engine_path(path);
  const std::string full = fs::absolute(file, ec).string();
  h.name = sqlite3_create_filename(ec ? file.c_str() : full.c_str(), "", "", 0, nullptr);
  if (h.vfs == nullptr || h.name == nullptr) throw gw::Error("out of memory");
  h.space.assign(static_cast<std::size_t>(h.vfs->szOsFile), 0);
  int flags = 0;
  const int rc = h.vfs->xOpen(h.vfs, h.name, h.file(), SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, &flags);
  const int err = h.vfs->xGetLastError(h.vfs, 0, nullptr);
  if (rc == SQLITE_OK && h.file()->pMethods != nullptr)
    h.open = true;
  else if (h.file()->pMethods != nullptr)
    h.file()->pMethods->xClose(h.file());
  const std::string shown = ec ? file : full;
  // A permission refused here is the file's own (another user's file, or one protected), not
  // its folder's as for a file the engine makes beside it. The file layer opens a file it may
  // not write for reading only, which no write lock can be taken on.
  FileCause cause = detail::file_layer_cause(h.open ? SQLITE_CANTOPEN : rc, err);
  if (cause == FileCause::folder_not_writable) cause = FileCause::no_permission;
  if (!h.open) refuse(path, shown, cause, err);
  if ((flags & SQLITE_OPEN_READONLY) != 0)
    refuse(path, shown, cause == FileCause::other ? FileCause::no_permission : cause, err);
  // A lock another connection holds is waited for as long as a connection waits for one. While
  // it waits, this one holds nothing: a shared lock kept here would keep the other from ending
  // its save, and each would wait for the other.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    int r = SQLITE_OK;
    for (int level : {SQLITE_LOCK_SHARED, SQLITE_LOCK_RESERVED, SQLITE_LOCK_EXCLUSIVE})
      if ((r = h.file()->pMethods->xLock(h.file(), level)) != SQLITE_OK) break;
    if (r == SQLITE_OK) return;
    const int lock_err = h.vfs->xGetLastError(h.vfs, 0, nullptr);
    h.file()->pMethods->xUnlock(h.file(), SQLITE_LOCK_NONE);
    if ((r & 0xff) != SQLITE_BUSY) refuse(path, shown, detail::file_layer_cause(r, lock_err), lock_err);
    if (std::chrono::steady_clock::now() >= until) refuse(path, shown, FileCause::file_in_use, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

WriteLock::~WriteLock() = default;

}  // namespace gw::db
