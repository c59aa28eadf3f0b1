#pragma once
// What a record viewer shows, without the window: a block of records of a
// file (the solutions of an X start in the answer file, the saved shapes of
// the shape file), which of them are sound, marks on some of them, an
// optional filter, the cursor that pages through them and the record last
// shown. Damaged records are never paged to, marked or matched. The windows
// only draw the browser's record and turn clicks, keys and scrolling into
// its moves.
//
// The pages are the sound records (or, with the filter on, the matching
// ones) in file order; the cursor is on one page, or on none when there is
// no page, and then keeps the record it was on last.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zz {

template <class TRecord> class TRecordBrowser {
public:
    // The block of count records numbered from first in their file; sound:
    // the ascending positions in the block of its sound records (those past
    // the block are dropped); records: what was read of the block, or none
    // when the viewer reads each record as it shows it. The marks and the
    // matching records are cleared, the filter stays as it was, the record
    // shown stays, and the cursor goes to the first page.
    void Load(std::int64_t first, std::int64_t count, std::vector<std::int32_t> sound,
              std::vector<TRecord> records = {}) {
        Loaded_ = true;
        First_ = first;
        Count_ = std::max<std::int64_t>(0, count);
        Sound_ = std::move(sound);
        std::erase_if(Sound_, [this](std::int32_t p) { return p < 0 || p >= Count_; });
        Records_ = std::move(records);
        Marks_.clear();
        Matching_.clear();
        Current_ = First_;
        Seat(false);
    }

    bool Loaded() const { return Loaded_; }
    // The first record of the block in the file, and the block's records,
    // sound or not.
    std::int64_t First() const { return First_; }
    std::int64_t Count() const { return Count_; }
    const std::vector<TRecord>& Records() const { return Records_; }
    std::size_t SoundCount() const { return Sound_.size(); }
    bool IsSound(std::int64_t record) const { return HasPosition(Sound_, record - First_); }

    // Marks by position in the block (the solutions the player has saved);
    // a damaged record is never marked.
    void SetMarks(std::vector<bool> marks) {
        Marks_ = std::move(marks);
        for (std::size_t i = 0; i < Marks_.size(); ++i)
            if (!IsSound(First_ + static_cast<std::int64_t>(i))) Marks_[i] = false;
    }
    bool Marked(std::int64_t record) const {
        const std::int64_t p = record - First_;
        return p >= 0 && p < static_cast<std::int64_t>(Marks_.size()) &&
               Marks_[static_cast<std::size_t>(p)];
    }
    int MarkCount() const {
        return static_cast<int>(std::count(Marks_.begin(), Marks_.end(), true));
    }

    // The records that match now (those agreeing with the board), by
    // position in the block; damaged ones never match. With the filter on,
    // the cursor stays on its record while that still matches, else goes to
    // the first match.
    void SetMatching(std::vector<std::int32_t> positions) {
        std::erase_if(positions, [this](std::int32_t p) { return !HasPosition(Sound_, p); });
        Matching_ = std::move(positions);
        if (Filtered_) Seat(true);
    }
    std::size_t MatchingCount() const { return Matching_.size(); }

    // Pages over the matching records only, or over every sound one again;
    // either way the cursor stays on its record where it can.
    void SetFilter(bool on) {
        Filtered_ = on;
        Seat(true);
    }
    bool Filtered() const { return Filtered_; }

    // The positions in the block that are paged through.
    const std::vector<std::int32_t>& Pages() const { return Filtered_ ? Matching_ : Sound_; }
    bool HasPage() const { return Page_.has_value(); }
    // The page the cursor is on (HasPage), and its record in the file; with
    // no page, the record the cursor was on last.
    std::size_t Page() const { return Page_.value_or(0); }
    std::int64_t Current() const { return Current_; }
    // Whether the pages are every record of the block, in order: the page
    // and the record then differ by First.
    bool PagesEveryRecord() const {
        return !Filtered_ && static_cast<std::int64_t>(Sound_.size()) == Count_;
    }

    // The moves; each is false when the cursor stays where it is.
    bool GoToPage(std::int64_t page) {
        if (page < 0 || page >= static_cast<std::int64_t>(Pages().size())) return false;
        const auto to = static_cast<std::size_t>(page);
        if (Page_ == to) return false;
        Page_ = to;
        Current_ = First_ + Pages()[to];
        return true;
    }
    // By delta pages, stopping at the first and the last.
    bool Step(std::int64_t delta) {
        if (!Page_) return false;
        const auto last = static_cast<std::int64_t>(Pages().size()) - 1;
        return GoToPage(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(*Page_) + delta, 0, last));
    }
    bool ToFirst() { return GoToPage(0); }
    bool ToLast() { return GoToPage(static_cast<std::int64_t>(Pages().size()) - 1); }
    // To record `record` of the file when it is paged, else to the paged
    // record nearest it (the later one at a tie, as the record after a
    // deleted one takes its place).
    bool GoToRecordNear(std::int64_t record) {
        const std::vector<std::int32_t>& pages = Pages();
        if (pages.empty()) return false;
        const std::int64_t at = record - First_;
        const auto after = std::lower_bound(pages.begin(), pages.end(), at);
        auto to = after;
        if (after == pages.end())
            to = after - 1;
        else if (after != pages.begin() && *after != at && at - *(after - 1) < *after - at)
            to = after - 1;
        return GoToPage(to - pages.begin());
    }

    // The record last shown: a window shows a record only when it could
    // read it and found it sound, and otherwise keeps showing this one.
    void Show(TRecord record) { Shown_ = std::move(record); }
    const std::optional<TRecord>& Shown() const { return Shown_; }

private:
    static bool HasPosition(const std::vector<std::int32_t>& positions, std::int64_t p) {
        return std::binary_search(positions.begin(), positions.end(), p);
    }

    // The cursor on its record's page when keep and the record is paged,
    // else on the first page; with no page it keeps its record.
    void Seat(bool keep) {
        const std::vector<std::int32_t>& pages = Pages();
        Page_.reset();
        if (pages.empty()) return;
        const auto at =
            keep ? std::find(pages.begin(), pages.end(), Current_ - First_) : pages.end();
        Page_ = at == pages.end() ? 0 : static_cast<std::size_t>(at - pages.begin());
        Current_ = First_ + pages[*Page_];
    }

    bool Loaded_ = false;
    std::int64_t First_ = 0, Count_ = 0;
    std::vector<std::int32_t> Sound_;
    std::vector<TRecord> Records_;
    std::vector<bool> Marks_;
    std::vector<std::int32_t> Matching_;
    bool Filtered_ = false;
    std::optional<std::size_t> Page_;
    std::int64_t Current_ = 0;
    std::optional<TRecord> Shown_;
};

} // namespace zz
