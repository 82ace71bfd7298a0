#include "textio/export_range.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kep {
namespace {

// Text collects in memory and goes to the file in large blocks.
constexpr std::size_t kFlushBytes = 1 << 18;

class OutputFile {
  public:
    explicit OutputFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
        if (file_ == nullptr) error_ = std::strerror(errno);
    }
    ~OutputFile() { Close(); }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool Write(const std::string& bytes) {
        if (ok() && !bytes.empty() &&
            std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
            error_ = std::strerror(errno);
        }
        return ok();
    }
    void Close() {
        if (file_ == nullptr) return;
        if (std::fclose(file_) != 0 && ok()) error_ = std::strerror(errno);
        file_ = nullptr;
    }

  private:
    std::FILE* file_;
    std::string error_;
};

using AppendHeader = void (*)(const ExportHeader&, std::string&);
using AppendReleve = void (*)(const Releve&, std::string&);
using NameCheck = std::vector<SJIS> (*)(const Releve&, long long);

ExportResult WriteRange(const Database& db, long long first, long long last,
                        const ExportHeader& header, const std::string& path,
                        const RangeProgress& progress, AppendHeader appendHeader,
                        AppendReleve appendReleve, NameCheck nameCheck) {
    ExportResult result;
    OutputFile file(path);
    std::string text;
    appendHeader(header, text);
    auto r = std::make_unique<Releve>();
    SequentialReads walk(db);
    for (long long n = std::max(first, 1LL); n <= last && file.ok(); ++n) {
        result.lastRecord = n;
        if (db.ReadReleve(n, *r) > 0) {
            appendReleve(*r, text);
            ++result.written;
            for (SJIS& line : nameCheck(*r, n)) result.findings.push_back(std::move(line));
        }
        if (text.size() >= kFlushBytes && file.Write(text)) text.clear();
        if (progress && !progress(n)) {
            result.cancelled = n < last;
            break;
        }
    }
    file.Write(text);
    file.Close();
    result.ok = file.ok();
    result.error = file.error();
    return result;
}

}  // namespace

ExportResult WriteTaggedFile(const Database& db, long long first, long long last,
                             const ExportHeader& header, const std::string& path,
                             const RangeProgress& progress) {
    return WriteRange(db, first, last, header, path, progress, AppendTaggedHeader,
                      AppendTaggedReleve, TaggedNameFindings);
}

ExportResult WriteTextFile(const Database& db, long long first, long long last,
                           const ExportHeader& header, const std::string& path,
                           const RangeProgress& progress) {
    return WriteRange(db, first, last, header, path, progress, AppendTextHeader, AppendTextReleve,
                      TextNameFindings);
}

}  // namespace kep
