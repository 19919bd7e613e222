// The journal of a database's interrupted save: rolled back into the file, with the file and
// the journal copied aside until the result is judged, or set aside under a name of its own;
// and the copies a rollback killed on its way left beside the file, settled at the next look.
#pragma once

#include <functional>
#include <string>

namespace gw::db {

// Why the database file at `path` cannot be kept as it is, as a clause of a message ("the
// result fails the integrity check (...)"); the empty text when it can be kept.
using Verdict = std::function<std::string(const std::string& path)>;

// The engine's full integrity check as a verdict: "the result fails the integrity check (its
// first finding)", or the empty text.
std::string integrity_verdict(const std::string& path);

// Plays the hot journal beside the database at `path` back into it, as the engine does when
// it opens the file for writing. The file and its journal are first copied aside (hidden
// files beside the file, synced), and the copies are kept until `verdict` has accepted the
// result. A rollback that fails, or whose result the verdict refuses, puts the journal and
// then the file back byte for byte and raises gw::Error with the verdict's text (or "the
// rollback failed (...)"); a failure before the rollback (the copies cannot be made) changes
// nothing. Killed anywhere, the copies left are settled by settle_rollback_copies.
void roll_back_journal(const std::string& path, const Verdict& verdict = integrity_verdict);

// The copies a rollback keeps while it runs, hidden beside the file (a link's file): of the
// file, ".NAME.gw-rollback-file", and of its journal, ".NAME.gw-rollback-journal". Each is
// written under a temporary name ".NAME.gw-XXXXXX", locked while it is written, as a file
// replacement's temporaries are, and takes its own name only once complete and synced.
std::string rollback_file_copy(const std::string& path);
std::string rollback_journal_copy(const std::string& path);

// What settle_rollback_copies found and did.
enum class RollbackCopies {
  none,      // no copy beside the file
  removed,   // copies of a rollback that had done its work (or not yet begun it): removed
  put_back,  // the file (and its journal) put back as they were before the rollback
  kept,      // copies that match neither the file nor its journal: left as they are
};

// Settles the copies a killed rollback of `path` left, before anything else looks at the file.
// With the journal beside the file as copied, the rollback did not end: the file is put back
// from its copy, and the journal stays to be asked about again. Without a journal, the
// rollback had run: its result is kept and the copies removed when `verdict` accepts it, else
// the journal and the file are put back. A lone copy of the file is removed when the file is
// that copy byte for byte or, without a journal, is accepted; a lone copy of the journal when
// the journal beside the file is that copy (the last step of a put-back). Raises gw::Error
// naming the file when a copy cannot be put back.
RollbackCopies settle_rollback_copies(const std::string& path, const Verdict& verdict = integrity_verdict);

// Removes the rollback's copies of `path`, which belong to the file alone: for a file about to
// be replaced.
void remove_rollback_copies(const std::string& path);

// The name set_journal_aside gives the journal beside the database at `path`, one that says
// whose it is: "NAME.journal-of-interrupted-save" beside the file, with "-2", "-3"... added
// while that is taken.
std::string journal_aside_name(const std::string& path);

// Sets the journal beside the database at `path` aside under journal_aside_name, where the
// engine never plays it into the file. Gives the new path; raises gw::Error naming the journal
// and the cause when it cannot.
std::string set_journal_aside(const std::string& path);

// Puts a journal set aside by set_journal_aside back beside its file.
void put_journal_back(const std::string& path, const std::string& aside);

}  // namespace gw::db
