#include "tools/data_tool/tool_support.h"

#include <filesystem>
#include <iostream>

#include "data/catalogue.h"

std::ostream& Complain(const std::string& command) {
    return std::cerr << "zelmorant-data " << command << ": ";
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::unique_ptr<TEncriptor> OpenStore(const std::string& command, const std::string& path,
                                      bool genuineOnly) {
    if (!FileExists(path)) {
        Complain(command) << path << ": no such data file (the tool never creates one)\n";
        return nullptr;
    }
    auto store = std::make_unique<TEncriptor>(path, true);
    if (genuineOnly && !store->Valid()) {
        Complain(command) << path << ": not a genuine data file (marker entry missing)\n";
        return nullptr;
    }
    return store;
}

bool LoadGameData(const std::string& command, const std::string& path) {
    auto store = OpenStore(command, path, true);
    if (!store)
        return false;
    Cat::Store = std::move(store);
    try {
        Cat::LoadCatalogue();
    } catch (const TConversionError& e) {
        Complain(command) << path << ": key " << e.Key << " holds '" << e.Text
                          << "', which is not a whole number the game can read\n";
        return false;
    }
    return true;
}
