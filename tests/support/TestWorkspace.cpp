/*
 * Gives the test process one scratch folder, whose path sits in a single shared string; while that
 * string is empty, no folder has been made yet. Entering makes the folder, links the data pack
 * into it, writes the settings and moves the working directory there. Asking for the root or for a
 * fresh fixture folder enters first, so both work without an earlier call.
 */
#include "TestWorkspace.h"

#include "QV_Util.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The folder of the test process that started this one, if any.
constexpr const char* PARENT_VARIABLE = "OUTPOST_TEST_PARENT_FOLDER";

std::string& rootPath() {
    static std::string path;
    return path;
}
} // namespace

void TestWorkspace::enter() {
    if (!rootPath().empty()) {
        return;
    }
    // A death test's child is this program started again, and it ends without the test main's
    // clean-up: its folder is made inside its parent's, which takes it away with its own.
    const char* parent = std::getenv(PARENT_VARIABLE);
    const fs::path base = parent != nullptr ? fs::path(parent) : fs::temp_directory_path();
    std::string pattern = (base / "outpost-test-XXXXXX").string();
    // mkdtemp swaps the X's for a unique ending inside the buffer, so the string holds the real
    // folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    rootPath() = pattern + "/";
    // Set by the outermost process alone, so a child's own children also land directly in its
    // folder.
    if (parent == nullptr) {
        setenv(PARENT_VARIABLE, rootPath().c_str(), 1);
    }
    fs::create_symlink(OUTPOST_DATA_DIR, rootPath() + "data");
    writeFile(rootPath() + "config.cfg", "[screen_resolution]\n2\n[fullscreen]\n0\n");
    fs::current_path(rootPath());
}

void TestWorkspace::leave(bool passed) {
    if (rootPath().empty()) {
        return;
    }
    if (!passed) {
        std::cerr << "the test files stay in " << rootPath() << "\n";
        return;
    }
    // The working directory leaves the folder before it is removed; removal deletes the data link
    // itself, not the pack behind it.
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(rootPath(), ignored);
}

std::string TestWorkspace::root() {
    enter();
    return rootPath();
}

std::string TestWorkspace::freshDir(const std::string& name) {
    const std::string dir = root() + "fixtures/" + name + "/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void TestWorkspace::writeFile(const std::string& path, const std::string& contents) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

std::string TestWorkspace::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string TestWorkspace::dataDir() {
    return std::string(OUTPOST_DATA_DIR) + "/";
}

std::string TestWorkspace::gameExecutable() {
    return OUTPOST_GAME_EXE;
}

void TestWorkspace::suppressErrorBox() {
    QV_Util::setErrorBoxShown(false);
}
