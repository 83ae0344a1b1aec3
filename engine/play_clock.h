#pragma once
// The time of the game in play: it counts only while it runs, so a game kept
// and resumed, or paused while the window is away, goes on from where it was.
// Times are milliseconds of a steady clock handed in by the caller.

#include <cstdint>

class TPlayClock {
public:
    // A game with that many milliseconds already played; stopped.
    void Reset(std::int64_t playedMs = 0) {
        PlayedMs_ = playedMs < 0 ? 0 : playedMs;
        Running_ = false;
    }
    void SetRunning(bool running, std::int64_t nowMs) {
        if (running == Running_) return;
        if (running)
            StartedMs_ = nowMs;
        else
            PlayedMs_ += Span(nowMs);
        Running_ = running;
    }
    bool Running() const { return Running_; }
    std::int64_t PlayedMs(std::int64_t nowMs) const { return PlayedMs_ + (Running_ ? Span(nowMs) : 0); }
    int Seconds(std::int64_t nowMs) const { return static_cast<int>(PlayedMs(nowMs) / 1000); }

private:
    // A clock that went backwards adds nothing.
    std::int64_t Span(std::int64_t nowMs) const { return nowMs > StartedMs_ ? nowMs - StartedMs_ : 0; }

    std::int64_t PlayedMs_ = 0;
    std::int64_t StartedMs_ = 0;
    bool Running_ = false;
};
