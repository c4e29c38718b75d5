#include "QV_File.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr mode_t FILE_MODE = 0644; // before the umask

bool fail(std::string* error, const std::string& file) {
    if (error != nullptr) {
        *error = file + ": " + std::strerror(errno);
    }
    return false;
}

// All of `contents`, across short writes and interrupted calls.
bool writeAll(int fd, const std::string& contents) {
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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

std::string QV_File::temporaryPath(const std::string& path) {
    return path + ".tmp";
}

bool QV_File::writeSafely(const std::string& path, const std::string& contents, std::string* error) {
    const std::string temporary = temporaryPath(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, FILE_MODE);
    if (fd < 0) {
        return fail(error, temporary);
    }
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    // close() reports a write that failed late (on some file systems only then).
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        fail(error, temporary);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(error, path);
        std::remove(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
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
