#include "tools/data_tool/commands.h"

const std::vector<TToolCommand>& BoardCommands() {
    static const std::vector<TToolCommand> commands;
    return commands;
}
