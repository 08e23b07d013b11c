// A fresh folder of its own under the system's temporary folder for one test,
// removed with everything in it when the object goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

class TempFolder {
  public:
    // `prefix` names the folder ("stormsuit-<prefix>-XXXXXX") so a stray one is easy to place.
    explicit TempFolder(std::string_view prefix = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               ("stormsuit-" + std::string(prefix) + "-XXXXXX"))
                                  .string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace test_support
