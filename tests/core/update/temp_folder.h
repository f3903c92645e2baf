/*
 * Makes a uniquely named folder in the system temp directory for one test and deletes it, with its
 * contents, when the object is destroyed. writeText writes the given bytes to a file.
 */
#pragma once
// A fresh folder per test, removed with everything in it afterwards.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace sw::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        // Two random_device draws in the name make a clash between concurrent runs unlikely.
        path_ = std::filesystem::temp_directory_path() /
                ("sw93172-update-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

}  // namespace sw::test
