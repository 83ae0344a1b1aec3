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

using Levels::GroupsText;
