/*
 * Shared helpers for the command-line tool. Args splits words into positional arguments and
 * options. Output writes each line in UTF-8 or Shift-JIS. The small parsers throw Failure with a
 * message for main to print.
 */
#include "cli/cli_io.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "text/numbers.h"

namespace kep::cli {

Args::Args(std::vector<std::string> words, const std::vector<std::string>& valueOptions) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Words that do not begin with "--", and a bare "--", are positional.
        if (w.rfind("--", 0) != 0 || w.size() == 2) {
            positional_.push_back(w);
            continue;
        }
        auto eq = w.find('=');
        if (eq != std::string::npos) {
            // "--opt=value" splits at the first '='; for example, "--range=3-7" gives "--range"
            // and "3-7".
            options_.emplace(w.substr(0, eq), w.substr(eq + 1));
        } else if (std::find(valueOptions.begin(), valueOptions.end(), w) != valueOptions.end()) {
            // A value option consumes the next word as its value, even if that word begins with
            // "--". A value option that is the last word throws Failure.
            if (i + 1 >= words.size()) throw Failure{w + " には値が必要です"};
            options_.emplace(w, words[++i]);
        } else {
            // Flags are stored with an empty value. Because options_ is a multimap, repeated
            // options such as several --plant words are all kept.
            options_.emplace(w, "");
        }
    }
}

std::optional<std::string> Args::Value(const std::string& option) const {
    auto it = options_.find(option);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Args::Values(const std::string& option) const {
    std::vector<std::string> out;
    auto [a, b] = options_.equal_range(option);
    // equal_range yields equal keys in insertion order, so values come back in command-line order.
    for (auto it = a; it != b; ++it) out.push_back(it->second);
    return out;
}

void Output::Line(const std::string& utf8) {
    if (sjis_) {
        std::cout << ToSjis(utf8).bytes() << '\n';
    } else {
        std::cout << utf8 << '\n';
    }
}

void Output::Line(const SJIS& text) {
    if (sjis_) {
        std::cout << text.bytes() << '\n';
    } else {
        std::cout << FromSjis(text) << '\n';
    }
}

long long NumberArg(const std::string& text, const std::string& what) {
    auto n = StrictInt(text);
    if (!n) throw Failure{"'" + text + "' は数値に変換できません (" + what + ")"};
    return *n;
}

std::pair<long long, long long> RangeArg(const std::string& text) {
    // The search for '-' starts at index 1, so a leading minus stays with A. For example, "-5-10"
    // gives -5 and 10, and "3-7" gives 3 and 7.
    auto dash = text.find('-', 1);
    if (dash == std::string::npos) throw Failure{"範囲は A-B の形で指定してください: " + text};
    return {NumberArg(text.substr(0, dash), "範囲"), NumberArg(text.substr(dash + 1), "範囲")};
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"ファイルを開けません: " + path};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX reentrant form; the result is eight digits, year, month and day.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

}  // namespace kep::cli
