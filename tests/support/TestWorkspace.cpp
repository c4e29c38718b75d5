#include "TestWorkspace.h"

#include "QV_Util.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string& rootPath() {
    static std::string path;
    return path;
}
} // namespace

void TestWorkspace::enter() {
    if (!rootPath().empty()) {
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "outpost-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    rootPath() = pattern + "/";
    fs::create_symlink(OUTPOST_DATA_DIR, rootPath() + "data");
    writeFile(rootPath() + "config.cfg", "[screen_resolution]\n2\n[fullscreen]\n0\n");
    fs::current_path(rootPath());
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
