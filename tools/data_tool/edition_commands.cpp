// The edition subcommand of zelmorant-data: the picture and swap editions of
// the game are the shipped data file with a few entries of their own, so they
// are built from the plain source of Verra.dat and a short overlay instead of
// being kept as copies that drift apart.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "data/encriptor.h"
#include "data/output_file.h"
#include "tools/data_tool/commands.h"
#include "tools/data_tool/tool_support.h"

namespace {

constexpr int Failed = 1;
constexpr int BadArguments = 2;

std::string KeyOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return {};
    std::string key = line.substr(0, equals);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// Every overlay entry replaces the base line with its key in place, or joins
// the end when the base has none; everything else of the base stays as it is.
std::vector<std::string> Overlaid(std::vector<std::string> lines, const std::vector<std::string>& overlay) {
    for (const std::string& entry : overlay) {
        const std::string key = KeyOf(entry);
        if (key.empty()) continue;
        bool placed = false;
        for (std::string& line : lines)
            if (KeyOf(line) == key) {
                line = entry;
                placed = true;
                break;
            }
        if (!placed) lines.push_back(entry);
    }
    return lines;
}

int Edition(const std::vector<std::string>& args) {
    if (args.size() != 3) {
        std::cerr << "zelmorant-data edition: expects 3 arguments\nusage: zelmorant-data edition BASE OVERLAY OUT\n";
        return BadArguments;
    }
    for (const std::string& plain : {args[0], args[1]})
        if (!FileExists(plain)) {
            Complain("edition") << plain << ": no such file\n";
            return Failed;
        }
    if (const std::string refusal = OutputFile::Refusal(args[2]); !refusal.empty()) {
        Complain("edition") << refusal << "\n";
        return Failed;
    }
    const TEncriptor base(args[0], false);
    const TEncriptor overlay(args[1], false);

    // The merged plain text goes through encode, which checks it and replaces
    // OUT only once the enciphered file is complete.
    std::string merged = args[2] + ".plain-XXXXXX";
    const int fd = ::mkstemp(merged.data());
    if (fd < 0) {
        Complain("edition") << "cannot create a file beside " << args[2] << "\n";
        return Failed;
    }
    ::close(fd);
    {
        std::ofstream out(merged, std::ios::binary | std::ios::trunc);
        for (const std::string& line : Overlaid(base.Lines(), overlay.Lines())) out << line << '\n';
        if (!out.flush()) {
            ::unlink(merged.c_str());
            Complain("edition") << "cannot write " << merged << "\n";
            return Failed;
        }
    }
    int status = Failed;
    for (const TToolCommand& command : StoreCommands())
        if (command.Name == "encode") status = command.Run({merged, args[2]});
    ::unlink(merged.c_str());
    return status;
}

}  // namespace

const std::vector<TToolCommand>& EditionCommands() {
    static const std::vector<TToolCommand> commands = {
        {"edition", "BASE OVERLAY OUT",
         "Enciphers the plain data file BASE into OUT with the entries of the plain file OVERLAY "
         "in place of BASE's entries of the same key (new keys go to the end).",
         Edition},
    };
    return commands;
}
