#pragma once
// Engine tests change program-wide values (the data store, the catalogue's
// tuning numbers, the factory's memory, the generator's seed); this fixture
// puts every one of them back, so tests can run in any order.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/catalogue.h"
#include "engine/levels.h"
#include "engine/random.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SavedStore_ = std::move(Cat::Store);
        for (int p = 1; p <= 8; ++p)
            SavedPuzzles_[p] = Cat::PUZZLE[p];
        Cat::RNDPERCENT = 50;
        Cat::RNDCOEFICIENT = 3;
        Levels::PictureMode = false;
        Levels::PuzzleCount = 8;
        Levels::CurrentPuzzle = 0;
        Levels::CurrentLevel = 0;
        Rnd::SetFixedSeed(std::nullopt);
    }

    void TearDown() override {
        Cat::Store = std::move(SavedStore_);
        for (int p = 1; p <= 8; ++p)
            Cat::PUZZLE[p] = SavedPuzzles_[p];
        Cat::RNDPERCENT = SavedPercent_;
        Cat::RNDCOEFICIENT = SavedCoefficient_;
        Levels::PictureMode = SavedPictureMode_;
        Levels::PuzzleCount = SavedPuzzleCount_;
        Levels::CurrentPuzzle = SavedPuzzle_;
        Levels::CurrentLevel = SavedLevel_;
        Rnd::SetFixedSeed(SavedSeed_);
    }

    // An empty in-memory store as Cat::Store. Its file does not exist, so
    // nothing the test writes ever reaches the disk.
    TEncriptor& UseEmptyStore() {
        const auto absent = std::filesystem::temp_directory_path() / "zelmorant-engine-tests-absent" / "store.txt";
        Cat::Store = std::make_unique<TEncriptor>(absent.string(), false);
        return *Cat::Store;
    }

private:
    std::unique_ptr<TEncriptor> SavedStore_;
    std::array<std::string, 9> SavedPuzzles_;
    int SavedPercent_ = Cat::RNDPERCENT;
    int SavedCoefficient_ = Cat::RNDCOEFICIENT;
    bool SavedPictureMode_ = Levels::PictureMode;
    int SavedPuzzleCount_ = Levels::PuzzleCount;
    int SavedPuzzle_ = Levels::CurrentPuzzle;
    int SavedLevel_ = Levels::CurrentLevel;
    std::optional<std::uint64_t> SavedSeed_ = Rnd::FixedSeed();
};

// "r,c: r,c r,c ..." for every button with a group, by button row then
// column: the same form the data tool prints.
inline std::string GroupsText(const TBoard& board) {
    std::string text;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const TBtn& button = *board.Button(r, c);
            if (button.Tiles.empty())
                continue;
            text += std::to_string(r) + "," + std::to_string(c) + ":";
            for (const TPnt* cell : button.Tiles)
                text += " " + std::to_string(cell->Row) + "," + std::to_string(cell->Col);
            text += "\n";
        }
    return text;
}
