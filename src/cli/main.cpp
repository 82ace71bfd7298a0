// kep-cli: batch work on relevé databases, over the same code as the window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_io.h"

namespace {

// Joins the four command groups; main runs the first command whose name matches.
std::vector<kep::cli::Command> AllCommands() {
    auto commands = kep::cli::StoreCommands();
    for (auto& c : kep::cli::TextioCommands()) commands.push_back(std::move(c));
    for (auto& c : kep::cli::GeoCommands()) commands.push_back(std::move(c));
    for (auto& c : kep::cli::SearchCommands()) commands.push_back(std::move(c));
    return commands;
}

void Usage(const std::vector<kep::cli::Command>& commands) {
    std::cerr << "使い方: kep-cli COMMAND ... [--sjis]\n";
    for (const auto& c : commands) std::cerr << "  kep-cli " << c.usage << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    auto commands = AllCommands();
    // No words prints the usage and exits with 2; --help or -h prints it and exits with 0.
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        Usage(commands);
        return words.empty() ? 2 : 0;
    }
    std::string name = words[0];
    // The command name is removed so Args sees only the command's own words.
    words.erase(words.begin());
    for (const auto& c : commands) {
        if (name != c.name) continue;
        try {
            kep::cli::Args args(words, c.valueOptions);
            // Every command accepts --sjis as a flag, because Args keeps any unknown option.
            kep::cli::Output out(args.Has("--sjis"));
            return c.run(args, out);
        } catch (const kep::cli::Failure& f) {
            std::cerr << "kep-cli " << name << ": " << f.message << '\n';
            return 1;
        } catch (const std::exception& e) {
            std::cerr << "kep-cli " << name << ": " << e.what() << '\n';
            return 1;
        }
    }
    // An unknown command prints the usage and gives exit code 2.
    std::cerr << "kep-cli: 不明なコマンド '" << name << "'\n";
    Usage(commands);
    return 2;
}
