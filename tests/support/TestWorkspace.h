// TestWorkspace: the scratch folder a test run works in. It holds the generated data pack
// linked in as data/ and a windowed config.cfg, and hands out fresh sub-folders for the small
// fixture files that tests write.
#pragma once

#include <string>

class TestWorkspace {
  public:
    // Creates the folder once and makes it the working directory.
    static void enter();
    // At the end of the test process: a run that passed takes its folder away; a failed run's
    // folder stays for a look, and its path goes to standard error. Every test case is a
    // process of its own, so the folders would otherwise pile up in the temporary folder.
    static void leave(bool passed);
    static std::string root();
    // An empty folder root/fixtures/<name>/ (emptied when it exists), with a trailing "/".
    static std::string freshDir(const std::string& name);
    static void writeFile(const std::string& path, const std::string& contents);
    static std::string readFile(const std::string& path);
    // The generated data pack, an absolute path with a trailing "/".
    static std::string dataDir();
    // The built game executable.
    static std::string gameExecutable();
    // Fatal errors are reported on standard error only, without an error box waiting for a
    // click. The test main does this for every test process; death tests may call it too.
    static void suppressErrorBox();
};
