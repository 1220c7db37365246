/*
 * Gives a test a private folder on disk, made in the constructor and deleted in the destructor,
 * with helpers to read and write whole files as raw bytes.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace ws::testing {

// A fresh folder per test, named after the test and the process so parallel test processes never
// share one, removed with everything in it (permissions restored first) when the test ends.
class TempFolder {
  public:
    TempFolder() {
        // Shared by all instances in the process, so two folders within one test get different
        // names.
        static std::atomic<int> counter{0};
        // Null when no test is running, hence the fallback name below.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr
                               ? std::string(info->test_suite_name()) + "-" + info->name()
                               : std::string("prefs");
        // Names of parameterized tests contain slashes, which would otherwise become nested
        // folders.
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        path_ = std::filesystem::temp_directory_path() /
                ("windsock-" + name + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        // A reused process id could match a folder left by a run that crashed.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // Passing an error code keeps file system errors from being thrown out of the destructor.
        std::error_code error;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the folder while the other instance still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace ws::testing
