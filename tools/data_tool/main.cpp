// zelmorant-data: looks into and builds the game's data file from the command
// line, and shows the boards the way the game builds them.

#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "data/encriptor.h"
#include "tools/data_tool/commands.h"
#include "tools/data_tool/tool_support.h"

namespace {

std::vector<const TToolCommand*> AllCommands() {
    std::vector<const TToolCommand*> all;
    for (const TToolCommand& command : StoreCommands())
        all.push_back(&command);
    for (const TToolCommand& command : BoardCommands())
        all.push_back(&command);
    for (const TToolCommand& command : PuzzleCommands())
        all.push_back(&command);
    for (const TToolCommand& command : EditionCommands())
        all.push_back(&command);
    for (const TToolCommand& command : RecordCommands())
        all.push_back(&command);
    return all;
}

void PrintHelp(std::ostream& out) {
    out << "usage: zelmorant-data COMMAND ARGUMENTS...\n"
           "       zelmorant-data --help | --version\n\n"
           "Commands:\n";
    for (const TToolCommand* command : AllCommands()) {
        out << "  " << command->Name;
        if (!command->Usage.empty())
            out << " " << command->Usage;
        out << "\n      " << command->Help << "\n";
    }
    out << "\nCommands that read the game's data with --data FILE use " << DefaultDataFile()
        << " when it is not given.\n"
           "Exit status: 0 success, 1 failure or problems found, 2 bad command line.\n";
}

// A command runs to its end, its lock given back, before a logout or Ctrl+C
// ends the tool: they are held back meanwhile and take effect afterwards. A
// file that may grow no further fails the write, which is reported.
class THoldSignals {
public:
    THoldSignals() {
        ::signal(SIGXFSZ, SIG_IGN);
        sigemptyset(&Held);
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&Held, signal);
        ::sigprocmask(SIG_BLOCK, &Held, nullptr);
    }
    ~THoldSignals() {
        std::cout.flush();
        ::sigprocmask(SIG_UNBLOCK, &Held, nullptr);
    }

private:
    sigset_t Held;
};

int RunCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        PrintHelp(std::cerr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(std::cout);
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "zelmorant-data " << ZEL_VERSION << "\n";
        return 0;
    }
    const TToolCommand* chosen = nullptr;
    for (const TToolCommand* command : AllCommands())
        if (command->Name == args[0])
            chosen = command;
    if (!chosen) {
        std::cerr << "zelmorant-data: unknown command '" << args[0] << "' (try --help)\n";
        return 2;
    }

    const std::string prefix = "zelmorant-data " + chosen->Name + ": ";
    try {
        return chosen->Run(std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const TStoreIOError& e) {
        std::cerr << prefix << e.what() << "\n";
    } catch (const TConversionError& e) {
        std::cerr << prefix << e.what() << "\n";
    } catch (const std::invalid_argument& e) {
        std::cerr << prefix << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << prefix << "unexpected error: " << e.what() << "\n";
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const THoldSignals held;
    return RunCommand(args);
}
