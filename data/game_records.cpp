/*
 * Maps each game to a REC_ key and each record to a comma-separated value of the store, and keeps
 * the counts as games are started, hinted and won. KeyOf and GameOfKey are inverse pairs, as are
 * Format and Parse. Read parses what the store holds and the Count functions change that record
 * and Write it back. All walks the store's raw lines and keeps only entries that parse and that
 * the store itself would read; EverWon and EverWonAny build on it.
 */
#include "data/game_records.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <tuple>

#include "data/data_upgrade.h"
#include "data/encriptor.h"
#include "engine/words.h"

namespace Records {

namespace {

// Accepts text only when Upgrade::IsDigits and ParseWholeNumber both agree and the value fits an
// int, so a count past INT_MAX fails rather than wrapping.
bool Count(const std::string& text, int& value) {
    long long number = 0;
    if (!Upgrade::IsDigits(text) || !ParseWholeNumber(text, number) || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// An empty date means no best yet; otherwise only the shape is checked (digits around dashes at 4
// and 7), not whether month or day exist.
bool IsDate(const std::string& text) {
    if (text.empty())
        return true;
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           Upgrade::IsDigits(text.substr(0, 4)) && Upgrade::IsDigits(text.substr(5, 2)) &&
           Upgrade::IsDigits(text.substr(8, 2));
}

// Drops the characters that would end the key at "=" or split the file's line.
std::string PictureName(const std::string& picture) {
    std::string name;
    for (char c : picture)
        if (c != '=' && c != '\n' && c != '\r' && c != '\0')
            name += c;
    return name;
}

// Stops at INT_MAX and returns false, so callers skip the write instead of overflowing.
bool Increment(int& count) {
    if (count == INT_MAX)
        return false;
    ++count;
    return true;
}

}  // namespace

std::string KeyOf(const TGameId& game) {
    std::string key = std::string(Prefix) + std::to_string(game.Puzzle) + "_" + std::to_string(game.Level);
    if (!game.Picture.empty())
        key += "_" + PictureName(game.Picture);
    return key;
}

// The prefix is matched case-insensitively. For "REC_3_2_cat", rest is "3_2_cat", first is 1 and
// second is 3, giving puzzle 3, level 2 and picture "cat"; the picture runs to the end and may
// hold more underscores. A trailing "_" gives an empty picture and fails. Results go into read
// first, so game is untouched on failure.
bool GameOfKey(const std::string& key, TGameId& game) {
    const std::string prefix = Prefix;
    if (Upgrade::Upper(key.substr(0, prefix.size())) != prefix)
        return false;
    const std::string rest = key.substr(prefix.size());
    const std::size_t first = rest.find('_');
    if (first == std::string::npos)
        return false;
    const std::size_t second = rest.find('_', first + 1);
    TGameId read;
    if (!Count(rest.substr(0, first), read.Puzzle) ||
        !Count(rest.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1),
               read.Level))
        return false;
    if (second != std::string::npos) {
        read.Picture = rest.substr(second + 1);
        if (read.Picture.empty())
            return false;
    }
    game = read;
    return true;
}

std::string Format(const TRecord& r) {
    return std::to_string(r.Started) + "," + std::to_string(r.Won) + "," + std::to_string(r.Hints) + "," +
           std::to_string(r.BestMoves) + "," + r.BestMovesDate + "," + std::to_string(r.BestSeconds) + "," +
           r.BestSecondsDate;
}

// The record is cleared before parsing, so every failing value leaves it empty, and exactly seven
// fields are required.
bool Parse(const std::string& value, TRecord& record) {
    record = {};
    const std::vector<std::string> f = Words::Fields(value, ',');
    TRecord read;
    if (f.size() != 7 || !Count(f[0], read.Started) || !Count(f[1], read.Won) || !Count(f[2], read.Hints) ||
        !Count(f[3], read.BestMoves) || !IsDate(f[4]) || !Count(f[5], read.BestSeconds) || !IsDate(f[6]))
        return false;
    read.BestMovesDate = f[4];
    read.BestSecondsDate = f[6];
    // A win has both bests or neither.
    if (read.BestMovesDate.empty() != read.BestSecondsDate.empty() || read.Won > read.Started)
        return false;
    record = read;
    return true;
}

// Parse's result is ignored: a missing or damaged value yields the default record.
TRecord Read(const TEncriptor& store, const TGameId& game) {
    TRecord record;
    Parse(store.ReadString(KeyOf(game)), record);
    return record;
}

void Write(TEncriptor& store, const TGameId& game, const TRecord& record) {
    store.WriteString(KeyOf(game), Format(record));
}

void CountStarted(TEncriptor& store, const TGameId& game) {
    TRecord record = Read(store, game);
    if (Increment(record.Started))
        Write(store, game, record);
}

void CountHint(TEncriptor& store, const TGameId& game) {
    TRecord record = Read(store, game);
    if (Increment(record.Hints))
        Write(store, game, record);
}

// Moves and seconds are clamped to 0 before comparing.
TWin CountWin(TEncriptor& store, const TGameId& game, int moves, int seconds, const std::string& date) {
    TWin win;
    TRecord record = Read(store, game);
    win.Before = record;
    Increment(record.Won);
    // A game resumed from an older file may have been started before records were kept.
    record.Started = std::max(record.Started, record.Won);
    moves = std::max(moves, 0);
    seconds = std::max(seconds, 0);
    if (!record.HasWin() || moves < record.BestMoves) {
        record.BestMoves = moves;
        record.BestMovesDate = date;
        win.FewestMoves = true;
    }
    // This asks Before, not record, because a first win has already had its moves date set above.
    // With record here, HasWin would be true and seconds < 0 false, so the first time would never
    // be stored.
    if (!win.Before.HasWin() || seconds < record.BestSeconds) {
        record.BestSeconds = seconds;
        record.BestSecondsDate = date;
        win.ShortestTime = true;
    }
    Write(store, game, record);
    return win;
}

std::vector<TEntry> All(const TEncriptor& store) {
    std::vector<TEntry> entries;
    // Keeps a line only when its value is what ReadString returns for its key, then sorts by
    // puzzle, level and picture.
    for (const std::string& line : store.Lines()) {
        std::string key, value;
        TEntry entry;
        if (!Upgrade::SplitLine(line, key, value) || !GameOfKey(key, entry.Game) || !Parse(value, entry.Record))
            continue;
        // The first of duplicate keys is the one the store reads.
        if (store.ReadString(key) != value)
            continue;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return std::tie(a.Game.Puzzle, a.Game.Level, a.Game.Picture) <
               std::tie(b.Game.Puzzle, b.Game.Level, b.Game.Picture);
    });
    return entries;
}

bool EverWon(const TEncriptor& store, int puzzle) {
    const std::vector<TEntry> entries = All(store);
    return std::any_of(entries.begin(), entries.end(),
                       [puzzle](const TEntry& e) { return e.Game.Puzzle == puzzle && e.Record.Won > 0; });
}

bool EverWonAny(const TEncriptor& store) {
    const std::vector<TEntry> entries = All(store);
    return std::any_of(entries.begin(), entries.end(), [](const TEntry& e) { return e.Record.Won > 0; });
}

void ResetAll(TEncriptor& store) { store.DeleteKeysWithPrefix(Prefix); }

// For example, 3725 seconds gives "1:02:05" and 125 gives "2:05"; negative input shows as "0:00".
std::string ClockText(int seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace Records
