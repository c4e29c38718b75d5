// QV_File: reading and writing the small text files a player keeps (settings, scores, recorded
// runs). Reading takes only a regular file of bounded size, so that a pipe or a device given in
// its place cannot hang the start. Writing is never left half-done: the text goes to a
// temporary file beside the target, is flushed to the disk, and only then renamed over the
// target, so a crash or a full disk leaves either the old file or the new one, never a part.
// A damaged file is never deleted: a copy of it is set aside beside it.
#pragma once

#include <cstddef>
#include <string>

class QV_File {
  public:
    enum class Read {
        Done,     // `text` holds the whole file
        Missing,  // nothing at all is at the path
        Failed,   // cannot be opened or read, or not a regular file; `problem` says which
        TooLarge, // more than the bytes allowed; `problem` says so
    };
    // The whole of the file at `path`, of at most `maxBytes` bytes (a file of exactly that many
    // is read). It is opened without blocking and looked at before it is read: a FIFO would
    // stall the caller and a device such as /dev/zero would never end.
    static Read readSmall(const std::string& path, size_t maxBytes, std::string& text, std::string& problem);
    // The temporary file that writeSafely() uses for `path`: "<path>.tmp", in the same folder
    // (a rename never crosses file systems). One that a crash left behind is ignored by the
    // readers and replaced by the next write.
    static std::string temporaryPath(const std::string& path);
    // Writes `contents` to `path` as above. A link is written through: its target is replaced
    // and the link stays. A file already there keeps its permissions, and one that is
    // read-only (no write permission at all, or none for this user) is refused. On failure the
    // target is left as it was, the temporary file is removed, and `error` (when not null) says
    // why, naming the file, for example "config.cfg.tmp: Permission denied".
    static bool writeSafely(const std::string& path, const std::string& contents, std::string* error);
    // Keeps `contents` (a damaged file's) as "<path>.bad", or .bad.2 up to .bad.99 when older
    // copies are there, never replacing one. Returns the copy's name; empty when none could be
    // written, with the reason in `error`.
    static std::string setAside(const std::string& path, const std::string& contents, std::string& error);

    // The call that flushes an open file or folder to the disk: fsync(2). writeSafely() makes it
    // on the temporary file before the rename and on the folder after it. Tests replace it to
    // see what is flushed when, and to make it fail.
    using SyncCall = int (*)(int fd);
    static void setSyncCall(SyncCall call);
};
