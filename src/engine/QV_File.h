// QV_File: writing a settings file so that it is never left half-written. The text goes to a
// temporary file beside the target, is flushed to the disk, and only then renamed over the
// target: a crash or a full disk leaves either the old file or the new one, never a part.
#pragma once

#include <string>

class QV_File {
  public:
    // The temporary file that writeSafely() uses for `path`: "<path>.tmp", in the same folder
    // (a rename never crosses file systems). One that a crash left behind is ignored by the
    // readers and overwritten by the next write.
    static std::string temporaryPath(const std::string& path);
    // Writes `contents` to `path` as above. On failure the target is left as it was, the
    // temporary file is removed, and `error` (when not null) says why, naming the file, for
    // example "config.cfg.tmp: Permission denied".
    static bool writeSafely(const std::string& path, const std::string& contents, std::string* error);
};
