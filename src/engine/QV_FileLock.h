// QV_FileLock: an exclusive lock on one of the player's files, so that two copies of the game
// read, merge and write it in turn. It is an flock(2) on a lock file beside the file
// ("<file>.lock", made when first needed and left in place), held while the object lives and
// never longer than the process.
#pragma once

#include <string>

class QV_FileLock {
  public:
    // Waits at most `seconds` for the lock on `path`'s lock file; isHeld() says whether it came.
    QV_FileLock(const std::string& path, double seconds);
    ~QV_FileLock();
    QV_FileLock(const QV_FileLock&) = delete;
    QV_FileLock& operator=(const QV_FileLock&) = delete;

    bool isHeld() const;
    // Why the lock is not held, naming the lock file; empty when it is.
    const std::string& getProblem() const;
    static std::string lockPath(const std::string& path);

  private:
    int fd; // of the lock file, -1 when not held
    std::string problem;
};
