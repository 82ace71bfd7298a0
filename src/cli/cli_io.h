#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "text/sjis.h"

namespace kep::cli {

// The words of one command line: positional arguments and --options.
class Args {
  public:
    Args(std::vector<std::string> words, const std::vector<std::string>& valueOptions);
    const std::vector<std::string>& positional() const { return positional_; }
    bool Has(const std::string& option) const { return options_.count(option) > 0; }
    std::optional<std::string> Value(const std::string& option) const;
    std::vector<std::string> Values(const std::string& option) const;

  private:
    std::vector<std::string> positional_;
    std::multimap<std::string, std::string> options_;
};

// Thrown by a command for a failure; main prints its text as one line on stderr.
struct Failure {
    std::string message;
};

// Standard output in UTF-8, or in Shift-JIS with --sjis.
class Output {
  public:
    explicit Output(bool sjis) : sjis_(sjis) {}
    void Line(const std::string& utf8);
    void Line(const SJIS& text);

  private:
    bool sjis_;
};

long long NumberArg(const std::string& text, const std::string& what);
// "A-B"
std::pair<long long, long long> RangeArg(const std::string& text);
std::string ReadWholeFile(const std::string& path);
std::string Today();

struct Command {
    const char* name;
    const char* usage;
    std::vector<std::string> valueOptions;
    std::function<int(const Args&, Output&)> run;
};

std::vector<Command> StoreCommands();
std::vector<Command> TextioCommands();
std::vector<Command> GeoCommands();
std::vector<Command> SearchCommands();

}  // namespace kep::cli
