/*
 * Gives a test its own folder under the system's temporary directory, along with a way to put
 * files in it, and deletes it when the object goes out of scope.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace engine::testing {

// A fresh folder per test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    // GoogleTest gives a null pointer here when no test is running, so create this inside a test
    // body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, which would make nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("pawruins-services-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an interrupted run may have left under the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::filesystem::path write(const std::string& fileName, const std::string& text) const {
    const std::filesystem::path file = path_ / fileName;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
