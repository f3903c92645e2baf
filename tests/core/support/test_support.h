#pragma once
// Small fixtures shared by the core tests.

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/io/file_io.h"
#include "core/lang/message.h"

namespace sw::test {

// A fresh, empty folder for one test, removed with everything in it at the end.
// A test that needs several at once tells them apart by `suffix`.
class TempDir {
public:
    explicit TempDir(std::string_view suffix = {}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "sw_";
        if (info != nullptr) name += std::string(info->test_suite_name()) + "_" + info->name();
        if (!suffix.empty()) name += "_" + std::string(suffix);
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8, as everywhere in the program.
    std::filesystem::path operator/(std::string_view name) const {
        return path_ / io::pathFromUtf8(name);
    }

    // Names of the entries in the folder as UTF-8, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(io::displayPath(entry.path().filename()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write fixture " + io::displayPath(path));
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers questions from a script and records every message; a question
// beyond the script fails the test.
class ScriptedPrompter : public Prompter {
public:
    std::deque<bool> answers;
    std::vector<Message> shown;
    std::vector<Message> asked;

    void show(const Message& message) override { shown.push_back(message); }
    bool ask(const Message& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question.text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace sw::test
