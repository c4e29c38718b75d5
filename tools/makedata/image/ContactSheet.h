// ContactSheet: lays every image of a finished data pack side by side at its real size, each
// under its file name, on a checkered ground that shows transparency, and saves the result
// as one PNG to look the art over. Whatever image a generator writes joins it.
#pragma once

#include <string>

class ContactSheet {
  public:
    static bool write(const std::string& dataDir, const std::string& outputPath);
};
