// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends. Header-only.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace pingwick::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test") {
        static std::atomic<unsigned> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() / ("pingwick-" + tag + "-" + std::to_string(entropy()) + "-" +
                                                          std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace pingwick::test
