// Rolling a hot journal back into its database with both files copied aside until the result
// is judged, putting them back when it is refused, settling what a killed rollback left, and
// setting a journal aside under a name of its own.
#include "platform/db/journal_rollback.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/companions.h"
#include "platform/db/connection.h"
#include "platform/db/write_hook.h"
#include "platform/error/error.h"

namespace gw::db {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalEnding = "-journal";
constexpr const char* kAsideEnding = ".journal-of-interrupted-save";

std::string folder_of(const std::string& path) {
  std::error_code ec;
  const fs::path parent = fs::absolute(path, ec).lexically_normal().parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// A hidden name beside the file at `path`: ".NAME" followed by `ending`.
std::string hidden_beside(const std::string& path, const std::string& ending) {
  return folder_of(path) + "/." + fs::path(path).filename().string() + ending;
}

void sync_folder(const std::string& path) {
  const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

std::string cause_of(int err) { return err == ENOSPC || err == EDQUOT ? "the disk is full" : std::strerror(err); }

// The steps below on the database's files, each asked of the write hook first (a refused step
// fails as on a full disk). Each gives 0 or the error number.
int hook(FileWrite what, const std::string& path) { return write_refused(what, path) ? ENOSPC : 0; }

int rename_file(const std::string& from, const std::string& to) {
  if (int err = hook(FileWrite::rename, from)) return err;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int remove_file(const std::string& path) {
  if (int err = hook(FileWrite::remove, path)) return err;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A journal the engine counts as there: a file that exists and is not empty.
bool present(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_size > 0 || !S_ISREG(st.st_mode));
}

bool same_bytes(const std::string& a, const std::string& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  char bx[1 << 16], by[1 << 16];
  for (;;) {
    x.read(bx, sizeof bx);
    y.read(by, sizeof by);
    if (x.gcount() != y.gcount() || std::memcmp(bx, by, static_cast<std::size_t>(x.gcount())) != 0) return false;
    if (x.gcount() == 0 || !x || !y) return !x && !y;
  }
}

// Copies `from` byte for byte to `to`: written under a temporary name of the database at
// `owner` (".NAME.gw-XXXXXX", locked while it is written, as a file replacement's temporaries
// are), synced with the permissions of `from`, then renamed to `to`, so that `to` exists only
// complete. Gives 0 or the error number; a failure leaves no temporary.
int copy_file(const std::string& from, const std::string& to, const std::string& owner) {
  std::string temp = hidden_beside(owner, ".gw-XXXXXX");
  int err = hook(FileWrite::write, to);
  if (err != 0) return err;
  const int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) return errno;
  (void)::flock(out, LOCK_EX | LOCK_NB);
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) err = errno;
  struct stat st {};
  if (err == 0 && ::fstat(in, &st) != 0) err = errno;
  char buf[1 << 16];
  while (err == 0) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    if ((err = hook(FileWrite::write, to)) != 0) break;
    for (ssize_t done = 0; done < n && err == 0;) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno != EINTR) err = errno;
      if (w > 0) done += w;
    }
  }
  if (err == 0 && ::fchmod(out, st.st_mode & 07777) != 0) err = errno;
  if (err == 0 && ::fsync(out) != 0) err = errno;
  if (in >= 0) ::close(in);
  if (err == 0) err = rename_file(temp, to);
  // Removed, or renamed, before its lock goes with the closing.
  if (err != 0) ::unlink(temp.c_str());
  if (::close(out) != 0 && err == 0) err = errno;
  return err;
}

// Raises the error of a step that puts the copies back.
void must(int err, const std::string& what, const std::string& copy) {
  if (err != 0)
    throw gw::Error("\"" + what + "\" could not be put back from its copy \"" + copy + "\" (" + cause_of(err) + ")");
}

// Puts the journal and then the file back from their copies: the journal is copied back and
// its copy kept until the file's copy is renamed over the file, so that whenever this is cut
// short, the copies left tell the next look what is missing.
void put_back(const std::string& path) {
  const std::string journal = path + kJournalEnding;
  const std::string file_copy = rollback_file_copy(path), journal_copy = rollback_journal_copy(path);
  must(copy_file(journal_copy, journal, path), journal, journal_copy);
  sync_folder(path);
  must(rename_file(file_copy, path), path, file_copy);
  sync_folder(path);
  must(remove_file(journal_copy), journal_copy, journal_copy);
  sync_folder(path);
}

// The verdict, a failure of its own included.
std::string judged(const Verdict& verdict, const std::string& path) {
  try {
    return verdict(path);
  } catch (const std::exception& e) {
    return std::string("the result could not be checked (") + e.what() + ")";
  }
}

}  // namespace

std::string rollback_file_copy(const std::string& path) {
  return hidden_beside(engine_path(path), ".gw-rollback-file");
}

std::string rollback_journal_copy(const std::string& path) {
  return hidden_beside(engine_path(path), ".gw-rollback-journal");
}

std::string integrity_verdict(const std::string& path) {
  Connection conn;
  conn.open(path, Connection::Access::read_only);
  const std::string finding = integrity_finding(conn);
  return finding.empty() ? finding : "the result fails the integrity check (" + finding + ")";
}

void roll_back_journal(const std::string& named, const Verdict& verdict) {
  const std::string path = engine_path(named);
  const std::string journal = path + kJournalEnding;
  const std::string file_copy = rollback_file_copy(path), journal_copy = rollback_journal_copy(path);
  if (::access(path.c_str(), W_OK) != 0 || ::access(folder_of(path).c_str(), W_OK) != 0)
    throw gw::Error("the file or its folder is read-only");
  if (exists(file_copy) || exists(journal_copy))
    throw gw::Error("the copies an earlier rollback made of them lie beside the file (\"" + file_copy + "\", \"" +
                    journal_copy + "\") and belong to neither");
  if (int err = copy_file(path, file_copy, path))
    throw gw::Error("\"" + path + "\" could not be copied aside before the rollback: " + cause_of(err));
  if (int err = copy_file(journal, journal_copy, path)) {
    ::unlink(file_copy.c_str());
    throw gw::Error("\"" + journal + "\" could not be copied aside before the rollback: " + cause_of(err));
  }
  sync_folder(path);

  std::string failure;
  try {
    Connection conn;
    conn.open(path);  // the engine rolls the journal back before its first read
    (void)conn.query_value("PRAGMA schema_version");
  } catch (const std::exception& e) {
    failure = std::string("the rollback failed (") + e.what() + ")";
  }
  if (failure.empty()) failure = judged(verdict, path);
  if (failure.empty()) {
    // The journal's copy first: a lone copy of the file beside an accepted file goes unused.
    (void)remove_file(journal_copy);
    (void)remove_file(file_copy);
    sync_folder(path);
    return;
  }
  put_back(path);
  throw gw::Error(failure);
}

RollbackCopies settle_rollback_copies(const std::string& named, const Verdict& verdict) {
  const std::string path = engine_path(named);
  const std::string journal = path + kJournalEnding;
  const std::string file_copy = rollback_file_copy(path), journal_copy = rollback_journal_copy(path);
  const bool has_file_copy = exists(file_copy), has_journal_copy = exists(journal_copy);
  if (!has_file_copy && !has_journal_copy) return RollbackCopies::none;
  const bool has_journal = present(journal);
  auto removed = [&] {
    must(remove_file(journal_copy), journal_copy, journal_copy);
    must(remove_file(file_copy), file_copy, file_copy);
    sync_folder(path);
    return RollbackCopies::removed;
  };
  if (has_file_copy && has_journal_copy) {
    if (has_journal) {
      // Cut short before the journal was played back, or while the two were put back.
      if (!same_bytes(journal, journal_copy)) return RollbackCopies::kept;
      must(rename_file(file_copy, path), path, file_copy);
      sync_folder(path);
      must(remove_file(journal_copy), journal_copy, journal_copy);
      sync_folder(path);
      return RollbackCopies::put_back;
    }
    // Played back: the result stands if the verdict accepts it.
    if (judged(verdict, path).empty()) return removed();
    put_back(path);
    return RollbackCopies::put_back;
  }
  if (has_file_copy) {
    if (same_bytes(path, file_copy) || (!has_journal && judged(verdict, path).empty())) return removed();
    return RollbackCopies::kept;
  }
  if (has_journal && same_bytes(journal, journal_copy)) return removed();
  return RollbackCopies::kept;
}

void remove_rollback_copies(const std::string& path) {
  ::unlink(rollback_journal_copy(path).c_str());
  ::unlink(rollback_file_copy(path).c_str());
}

std::string journal_aside_name(const std::string& named) {
  const std::string path = engine_path(named);
  std::string aside = path + kAsideEnding;
  for (int n = 2; exists(aside); ++n) aside = path + kAsideEnding + "-" + std::to_string(n);
  return aside;
}

std::string set_journal_aside(const std::string& named) {
  const std::string path = engine_path(named);
  const std::string journal = path + kJournalEnding;
  const std::string aside = journal_aside_name(path);
  if (int err = rename_file(journal, aside))
    throw gw::Error("the journal \"" + journal + "\" could not be set aside as \"" + aside + "\": " + cause_of(err));
  sync_folder(path);
  return aside;
}

void put_journal_back(const std::string& named, const std::string& aside) {
  const std::string journal = engine_path(named) + kJournalEnding;
  must(rename_file(aside, journal), journal, aside);
  sync_folder(journal);
}

}  // namespace gw::db
