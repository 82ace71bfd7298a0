// Files a fuzz target writes its input to: in a folder of its own, memory-backed when there
// is /dev/shm (every input is written out), removed when the fuzzer exits.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

class FuzzFolder {
  public:
    // names: the files the target writes there, removed with the folder.
    explicit FuzzFolder(std::vector<std::string> names) : names_(std::move(names)) {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            path_ = std::string(base) + "/kep-fuzz-XXXXXX";
            if (mkdtemp(path_.data()) != nullptr) return;
        }
        path_ = ".";
    }
    ~FuzzFolder() {
        for (const std::string& name : names_) std::remove(File(name).c_str());
        if (path_ != ".") ::rmdir(path_.c_str());
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::vector<std::string> names_;
    std::string path_;
};

inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}
