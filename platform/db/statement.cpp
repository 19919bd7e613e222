// Preparing, binding and stepping one SQL statement.
#include "platform/db/statement.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/error/error.h"

namespace gw::db::detail {

namespace {

// Which of the engine's files beside the database is a folder: the journal or the write-ahead
// log; `other` when neither is.
FileCause companion_folder(sqlite3* db) {
  const char* file = sqlite3_db_filename(db, "main");
  if (file == nullptr || *file == '\0') return FileCause::other;
  std::error_code ec;
  if (std::filesystem::is_directory(std::string(file) + "-journal", ec)) return FileCause::journal_folder;
  if (std::filesystem::is_directory(std::string(file) + "-wal", ec)) return FileCause::log_folder;
  return FileCause::other;
}

}  // namespace

FileCause file_layer_cause(int rc, int err) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return FileCause::disk_full;
    case SQLITE_READONLY:
      switch (rc) {
        case SQLITE_READONLY_DBMOVED:
          // The engine refuses to write into a file that another was renamed over (or that was
          // removed) since the connection opened it: its journal would belong to the new file.
          return FileCause::replaced;
        case SQLITE_READONLY_ROLLBACK:
          // Opened for reading only, a file whose interrupted save has to be undone from the
          // journal beside it cannot be read at all.
          return FileCause::unfinished_save;
        default:
          return FileCause::file_read_only;
      }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return FileCause::file_in_use;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      // A working file beside the database that could not be made or written (its folder
      // not writable, its name too long, the disk full): the system says why.
      switch (err) {
        case ENOSPC:
        case EDQUOT:
          return FileCause::disk_full;
        case EROFS:
          return FileCause::disk_read_only;
        case EACCES:
        case EPERM:
          return FileCause::folder_not_writable;
        case ENAMETOOLONG:
          return FileCause::name_too_long;
        case EBUSY:
        case ETXTBSY:
          return FileCause::file_in_use;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return FileCause::other;
}

void fail(sqlite3* db, const std::string& file) {
  if (db == nullptr) throw gw::Error("The database is not open.");
  // A write that the file refused keeps the engine's description and tells the cause and the
  // file, so that a window can name both.
  const int rc = sqlite3_extended_errcode(db);
  FileCause cause = file_layer_cause(rc, sqlite3_system_errno(db));
  // A folder in the place of the journal or the write-ahead log.
  if (cause == FileCause::other && ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_IOERR) &&
      sqlite3_system_errno(db) == EISDIR)
    cause = companion_folder(db);
  if (cause == FileCause::other) throw gw::Error(sqlite3_errmsg(db));
  const char* named = sqlite3_db_filename(db, "main");
  const std::string path = named != nullptr && *named != '\0' ? named : file;
  // A permission refused may be the database's own and not its folder's: a file this user may
  // not read (another user's, or protected) cannot be opened at all.
  if (cause == FileCause::folder_not_writable && !path.empty() && ::access(path.c_str(), R_OK) != 0 &&
      (errno == EACCES || errno == EPERM))
    cause = FileCause::no_read_permission;
  // The engine's own words say nothing of these causes ("disk I/O error", "attempt to write a
  // readonly database", "unable to open database file"): the cause's are the description.
  const bool worded = cause == FileCause::unfinished_save || cause == FileCause::journal_folder ||
                      cause == FileCause::log_folder || cause == FileCause::no_read_permission;
  throw gw::FileError(worded ? file_cause_text(cause) : sqlite3_errmsg(db), cause, path);
}

namespace {

// True when the text holds nothing but blanks, line ends and semicolons.
bool only_separators(const char* tail) {
  for (; *tail != '\0'; ++tail)
    if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') return false;
  return true;
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) != SQLITE_OK) fail(db);
  if (stmt_ == nullptr) throw gw::Error("The SQL text holds no statement.");
  // The tail points into the caller's text, which need not end in a zero byte.
  std::string rest(tail, sql.data() + sql.size());
  if (!only_separators(rest.c_str())) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw gw::Error("Only one SQL statement may be run at a time.");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(const std::vector<Value>& params) {
  const int expected = sqlite3_bind_parameter_count(stmt_);
  if (expected != static_cast<int>(params.size()))
    throw gw::Error("The statement takes " + std::to_string(expected) + " values but " +
                    std::to_string(params.size()) + " were given.");
  for (int i = 0; i < expected; ++i) {
    const Value& v = params[static_cast<std::size_t>(i)];
    int rc = SQLITE_OK;
    switch (v.kind()) {
      case Value::Kind::null:
        rc = sqlite3_bind_null(stmt_, i + 1);
        break;
      case Value::Kind::integer:
        rc = sqlite3_bind_int64(stmt_, i + 1, v.integer());
        break;
      case Value::Kind::real:
        rc = sqlite3_bind_double(stmt_, i + 1, v.real());
        break;
      case Value::Kind::text: {
        const std::string t = v.text();
        rc = sqlite3_bind_text(stmt_, i + 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
    }
    if (rc != SQLITE_OK) fail(db_);
  }
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_);
}

int Statement::column_count() const { return sqlite3_column_count(stmt_); }

std::string Statement::column_name(int i) const {
  const char* name = sqlite3_column_name(stmt_, i);
  return name != nullptr ? name : "";
}

Value Statement::column(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
      return Value(static_cast<long long>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL:
      return Value();
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      const int n = sqlite3_column_bytes(stmt_, i);
      return Value(std::string(p != nullptr ? p : "", static_cast<std::size_t>(n)));
    }
    default: {
      // A blob reads as its bytes.
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
      const int n = sqlite3_column_bytes(stmt_, i);
      return Value(std::string(p != nullptr ? p : "", static_cast<std::size_t>(n)));
    }
  }
}

}  // namespace gw::db::detail
