#include "QV_File.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t FILE_MODE = 0644; // of a new file, before the umask
constexpr mode_t WRITE_BITS = S_IWUSR | S_IWGRP | S_IWOTH;
const char* const SET_ASIDE_SUFFIX = ".bad";
// Set-aside copies are numbered on from .bad.2 while older ones are there.
constexpr int MAX_SET_ASIDE = 99;

QV_File::SyncCall syncCall = ::fsync;

bool fail(std::string* error, const std::string& file, const std::string& why) {
    if (error != nullptr) {
        *error = file + ": " + why;
    }
    return false;
}

bool fail(std::string* error, const std::string& file) {
    return fail(error, file, std::strerror(errno));
}

// All of `contents`, across short writes and interrupted calls.
bool writeAll(int fd, const std::string& contents) {
    // If 4096 of 10000 bytes are taken, the next call asks for the other 5904. Empty contents need
    // no call and succeed.
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The folder's own entry is flushed too, so that the rename survives a power cut. Only a
// matter of durability: the file is complete either way, so a failure here is not reported.
void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        syncCall(fd);
        ::close(fd);
    }
}

// The file that writing `path` replaces: the final target when `path` is a link (a player may
// keep the file elsewhere and link it in), otherwise `path` itself. False when the link leads
// nowhere.
bool targetOf(const std::string& path, std::string& target, std::string* error) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        target = path;
        return true;
    }
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return fail(error, path, errno == ENOENT ? "a link to nothing" : std::strerror(errno));
    }
    target = resolved;
    std::free(resolved);
    return true;
}
} // namespace

void QV_File::setSyncCall(SyncCall call) {
    syncCall = call;
}

std::string QV_File::temporaryPath(const std::string& path) {
    // The same folder keeps both names on one file system, which rename() requires.
    return path + ".tmp";
}

bool QV_File::writeSafely(const std::string& path, const std::string& contents, std::string* error) {
    std::string target;
    if (!targetOf(path, target, error)) {
        return false;
    }
    // Only a file is replaced: a rename over a device or a FIFO that a link leads to would
    // put a file in its place, for every program of the system. A file made read-only was
    // meant to stay as it is, also for the superuser, whom the permissions do not stop.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) {
        return fail(error, path, "not a regular file");
    }
    if (exists && S_ISREG(existing.st_mode) &&
        ((existing.st_mode & WRITE_BITS) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        return fail(error, path, "the file is read-only");
    }
    const std::string temporary = temporaryPath(target);
    // A leftover of any kind is cleared first: a FIFO there would block the open, a link would
    // lead the text elsewhere.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, FILE_MODE);
    if (fd < 0) {
        return fail(error, temporary);
    }
    // The new file gets the old one's permissions exactly, whatever the umask.
    const bool kept = !exists || !S_ISREG(existing.st_mode) || ::fchmod(fd, existing.st_mode & 07777) == 0;
    const bool written = kept && writeAll(fd, contents) && syncCall(fd) == 0;
    const int savedErrno = errno;
    // close() reports a write that failed late (on some file systems only then).
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        fail(error, temporary);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        fail(error, path);
        std::remove(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

std::string QV_File::setAside(const std::string& path, const std::string& contents, std::string& error) {
    std::string aside = path + SET_ASIDE_SUFFIX;
    struct stat taken {};
    for (int n = 2; lstat(aside.c_str(), &taken) == 0; ++n) {
        if (n > MAX_SET_ASIDE) {
            error = aside + ": too many copies set aside already";
            return "";
        }
        aside = path + SET_ASIDE_SUFFIX + "." + std::to_string(n);
    }
    return writeSafely(aside, contents, &error) ? aside : "";
}

QV_File::Read QV_File::readSmall(const std::string& path, size_t maxBytes, std::string& text,
                                 std::string& problem) {
    problem.clear();
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        struct stat link {};
        if (openError != ENOENT) {
            problem = std::strerror(openError);
        } else if (lstat(path.c_str(), &link) == 0) {
            problem = "a link to nothing";
        } else {
            return Read::Missing;
        }
        return Read::Failed;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes / 1024) + " KB";
    Read result = Read::Done;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        result = Read::Failed;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        problem = tooLarge;
        result = Read::TooLarge;
    }
    if (result == Read::Done) {
        // Read in one piece of the file's size: growing by doubling would leave up to half as much
        // again unused.
        text.reserve(static_cast<size_t>(info.st_size));
    }
    char buffer[4096];
    while (result == Read::Done) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            problem = std::strerror(errno);
            result = Read::Failed;
        } else if (got == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(got) > maxBytes) {
            problem = tooLarge;
            result = Read::TooLarge;
        } else {
            text.append(buffer, static_cast<size_t>(got));
        }
    }
    ::close(fd);
    return result;
}
