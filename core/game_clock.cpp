#include "core/game_clock.h"

#include "core/decimal.h"

#include <algorithm>
#include <cstdio>

namespace zz {

void TGameClock::Start(std::int64_t now) {
    Phase = TPhase::Running;
    Counted = 0;
    Since = now;
    IsPaused = false;
}

void TGameClock::Stop(std::int64_t now) {
    if (Phase != TPhase::Running) return;
    Counted = Elapsed(now);
    Phase = TPhase::Finished;
}

void TGameClock::Reset() {
    Phase = TPhase::Idle;
    Counted = 0;
    IsPaused = false;
}

void TGameClock::Pause(std::int64_t now) {
    if (IsPaused) return;
    if (Phase == TPhase::Running) Counted = Elapsed(now);
    IsPaused = true;
}

void TGameClock::Resume(std::int64_t now) {
    if (!IsPaused) return;
    IsPaused = false;
    Since = now;
}

std::int64_t TGameClock::Elapsed(std::int64_t now) const {
    if (Phase != TPhase::Running || IsPaused) return Counted;
    return Counted + (now > Since ? now - Since : 0);
}

std::optional<TBestTime> ParseBestTime(std::string_view text, bool withHints) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::int64_t ms = 0, hints = 0;
    if (!ParseDecimal(text.substr(0, comma), ms) || !ParseDecimal(text.substr(comma + 1), hints))
        return std::nullopt;
    if (ms <= 0 || hints > 1000000 || (withHints ? hints < 1 : hints != 0)) return std::nullopt;
    return TBestTime{ms, static_cast<int>(hints)};
}

std::string FormatBestTime(const TBestTime& best) {
    return std::to_string(best.Ms) + "," + std::to_string(best.Hints);
}

TCompletionRecord KeepBestTime(const std::optional<std::string>& stored, std::int64_t ms,
                               int hints) {
    const std::optional<TBestTime> best =
        stored ? ParseBestTime(*stored, hints > 0) : std::optional<TBestTime>();
    TCompletionRecord out;
    out.Ms = ms;
    out.Hints = hints;
    if (best) out.BestMs = best->Ms;
    out.NewBest = IsNewBest(best, ms);
    if (out.NewBest) out.Stored = FormatBestTime({ms, hints});
    return out;
}

TGameRecord::TStep TGameRecord::Follow(const TLook& look, std::int64_t now) {
    if (!look.Playing) {
        Clock.Reset();
        IsUntimed = false;
        Hinted.clear();
        return TStep::Nothing;
    }
    if (IsUntimed) return TStep::Nothing;
    if (!Clock.Started()) {
        Hinted.clear();
        if (!look.Played || look.Complete) {
            IsUntimed = true;
            return TStep::Nothing;
        }
        Clock.Start(now);
        if (look.Minimised) Clock.Pause(now);
        return TStep::Started;
    }
    if (look.Complete && look.Played && !Clock.Finished()) {
        Clock.Stop(now);
        return TStep::Completed;
    }
    return TStep::Nothing;
}

bool TGameRecord::HintShown(const TPositionKey& position) {
    if (std::find(Hinted.begin(), Hinted.end(), position) != Hinted.end()) return false;
    Hinted.push_back(position);
    return true;
}

bool THintBlink::Blinking(std::int64_t now) const {
    return Running && now - Since < kBlinkStepMs * kBlinkSteps;
}

bool THintBlink::Shown(std::int64_t now) const {
    return Blinking(now) && (now - Since) / kBlinkStepMs % 2 == 0;
}

std::string ClockText(std::int64_t ms) {
    const std::int64_t s = ms < 0 ? 0 : ms / 1000;
    char text[40];
    if (s < 3600)
        std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(s / 60),
                      static_cast<int>(s % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(s / 3600),
                      static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

} // namespace zz
