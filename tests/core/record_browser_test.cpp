#include "core/record_browser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zz {
namespace {

using TBrowser = TRecordBrowser<int>;

enum class TOp { Next, Previous, PageOn, PageBack, First, Last, ToPage, Near, Filter, Match };

struct TStep {
    TOp Op;
    std::int64_t Arg = 0;                 // ToPage, Near: where to; Filter: on (1) or off (0)
    std::vector<std::int32_t> Matching{}; // Match: the positions that match now
    // What follows: whether a move moved, the record under the cursor, the
    // page it is on (-1: none) and how many pages there are.
    bool Moves = false;
    std::int64_t Current = 0;
    int Page = 0;
    std::size_t Pages = 0;
};

struct TCase {
    const char* Name;
    std::int64_t First, Count;
    std::vector<std::int32_t> Sound;
    // Right after loading, then after each step.
    std::int64_t Current;
    int Page;
    std::size_t Pages;
    bool EveryRecord;
    std::vector<TStep> Steps;
};

bool Apply(TBrowser& b, const TStep& s) {
    switch (s.Op) {
    case TOp::Next:
        return b.Step(1);
    case TOp::Previous:
        return b.Step(-1);
    case TOp::PageOn:
        return b.Step(10);
    case TOp::PageBack:
        return b.Step(-10);
    case TOp::First:
        return b.ToFirst();
    case TOp::Last:
        return b.ToLast();
    case TOp::ToPage:
        return b.GoToPage(s.Arg);
    case TOp::Near:
        return b.GoToRecordNear(s.Arg);
    case TOp::Filter:
        b.SetFilter(s.Arg != 0);
        return false;
    case TOp::Match:
        b.SetMatching(s.Matching);
        return false;
    }
    return false;
}

void ExpectCursor(const TBrowser& b, std::int64_t current, int page, std::size_t pages) {
    EXPECT_EQ(b.Current(), current);
    EXPECT_EQ(b.HasPage(), page >= 0);
    if (page >= 0) {
        EXPECT_EQ(b.Page(), static_cast<std::size_t>(page));
    }
    EXPECT_EQ(b.Pages().size(), pages);
}

// Records, soundness, filter and moves in; the cursor, the pages and whether
// each move moved out.
TEST(RecordBrowser, MovesOverTheSoundOrMatchingRecords) {
    using enum TOp;
    const TCase cases[] = {
        {"every record sound: moves stop at the ends",
         831,
         5,
         {0, 1, 2, 3, 4},
         831,
         0,
         5,
         true,
         {{Next, 0, {}, true, 832, 1, 5},
          {PageOn, 0, {}, true, 835, 4, 5},
          {Next, 0, {}, false, 835, 4, 5},
          {Last, 0, {}, false, 835, 4, 5},
          {PageBack, 0, {}, true, 831, 0, 5},
          {Previous, 0, {}, false, 831, 0, 5},
          {ToPage, 3, {}, true, 834, 3, 5},
          {ToPage, 5, {}, false, 834, 3, 5},
          {ToPage, -1, {}, false, 834, 3, 5},
          {First, 0, {}, true, 831, 0, 5}}},
        {"damaged records are stepped over, the first one too",
         100,
         6,
         {1, 4, 5},
         101,
         0,
         3,
         false,
         {{Next, 0, {}, true, 104, 1, 3},
          {Next, 0, {}, true, 105, 2, 3},
          {Next, 0, {}, false, 105, 2, 3},
          {PageBack, 0, {}, true, 101, 0, 3}}},
        {"no sound record: no page, nothing moves, the block's first stays",
         442,
         389,
         {},
         442,
         -1,
         0,
         false,
         {{Next, 0, {}, false, 442, -1, 0},
          {Last, 0, {}, false, 442, -1, 0},
          {Near, 500, {}, false, 442, -1, 0},
          {Filter, 1, {}, false, 442, -1, 0},
          {Filter, 0, {}, false, 442, -1, 0}}},
        {"a block the file does not reach",
         500,
         0,
         {},
         500,
         -1,
         0,
         true,
         {{Next, 0, {}, false, 500, -1, 0}}},
        {"positions past the block (a file that grew) are not paged",
         0,
         2,
         {0, 1, 2, 7},
         0,
         0,
         2,
         true,
         {{Last, 0, {}, true, 1, 1, 2}}},
        {"the filter keeps the record while it matches, else the first match",
         0,
         10,
         {0, 1, 2, 4, 5, 6, 7, 8, 9},
         0,
         0,
         9,
         false,
         {{ToPage, 4, {}, true, 5, 4, 9},
          // A damaged record never matches.
          {Match, 0, {1, 3, 5, 9}, false, 5, 4, 9},
          {Filter, 1, {}, false, 5, 1, 3},
          {Next, 0, {}, true, 9, 2, 3},
          {PageOn, 0, {}, false, 9, 2, 3},
          {Filter, 0, {}, false, 9, 8, 9},
          {Previous, 0, {}, true, 8, 7, 9},
          {Filter, 1, {}, false, 1, 0, 3},
          // The board changed: the record shown agrees no more.
          {Match, 0, {2, 6}, false, 2, 0, 2},
          {Match, 0, {2, 6}, false, 2, 0, 2},
          {Last, 0, {}, true, 6, 1, 2},
          // Nothing matches: no page, and the cursor keeps its record for
          // when paging over every sound record comes back.
          {Match, 0, {}, false, 6, -1, 0},
          {Next, 0, {}, false, 6, -1, 0},
          {First, 0, {}, false, 6, -1, 0},
          {Filter, 0, {}, false, 6, 5, 9}}},
        // The record after a deleted one takes its place; a record gone is
        // replaced by the nearest whole one, the later at a tie.
        {"to a record or the nearest paged one",
         0,
         10,
         {0, 4, 5, 9},
         0,
         0,
         4,
         false,
         {{Near, 2, {}, true, 4, 1, 4},
          {Near, 1, {}, true, 0, 0, 4},
          {Near, 3, {}, true, 4, 1, 4},
          {Near, 4, {}, false, 4, 1, 4},
          {Near, 5, {}, true, 5, 2, 4},
          {Near, 6, {}, false, 5, 2, 4},
          {Near, 7, {}, true, 9, 3, 4},
          {Near, 40, {}, false, 9, 3, 4},
          {Near, -3, {}, true, 0, 0, 4},
          {Near, 9, {}, true, 9, 3, 4},
          {Near, 0, {}, true, 0, 0, 4}}},
        {"near counts from the block's first record",
         1000,
         4,
         {0, 3},
         1000,
         0,
         2,
         false,
         {{Near, 1002, {}, true, 1003, 1, 2}, {Near, 3, {}, true, 1000, 0, 2}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBrowser b;
        EXPECT_FALSE(b.Loaded());
        b.Load(c.First, c.Count, c.Sound);
        ASSERT_TRUE(b.Loaded());
        ExpectCursor(b, c.Current, c.Page, c.Pages);
        EXPECT_EQ(b.PagesEveryRecord(), c.EveryRecord);
        int n = 0;
        for (const TStep& s : c.Steps) {
            SCOPED_TRACE("step " + std::to_string(n++));
            const bool moved = Apply(b, s);
            if (s.Op != TOp::Filter && s.Op != TOp::Match) {
                EXPECT_EQ(moved, s.Moves);
            }
            ExpectCursor(b, s.Current, s.Page, s.Pages);
        }
    }
}

TEST(RecordBrowser, DamagedRecordsAreNeverMarked) {
    TBrowser b;
    b.Load(442, 6, {0, 2, 3, 5});
    b.SetMarks({true, true, false, true, true, true, true}); // one past the block
    EXPECT_EQ(b.MarkCount(), 3);
    const std::pair<std::int64_t, bool> marked[] = {{441, false}, {442, true},  {443, false},
                                                    {444, false}, {445, true},  {446, false},
                                                    {447, true},  {448, false}, {449, false}};
    for (auto [record, on] : marked) EXPECT_EQ(b.Marked(record), on) << record;
    EXPECT_TRUE(b.IsSound(447));
    EXPECT_FALSE(b.IsSound(443));
    EXPECT_FALSE(b.IsSound(448));
}

// A new load (the file followed after a save or a delete elsewhere) keeps
// the filter and the record shown, puts the cursor on the first page, and
// forgets the marks and the matches, which belong to the records read before.
TEST(RecordBrowser, ALoadKeepsTheFilterAndTheRecordShown) {
    TBrowser b;
    b.Load(0, 5, {0, 1, 2, 3, 4}, {10, 11, 12, 13, 14});
    EXPECT_EQ(b.Records(), (std::vector<int>{10, 11, 12, 13, 14}));
    EXPECT_FALSE(b.Shown().has_value());
    b.Show(12);
    b.SetMarks({false, true});
    b.SetMatching({1, 3});
    b.SetFilter(true);
    ExpectCursor(b, 1, 0, 2);
    EXPECT_FALSE(b.PagesEveryRecord()); // the filter pages over some only

    b.Load(0, 6, {0, 1, 2, 3, 4, 5});
    EXPECT_TRUE(b.Filtered());
    EXPECT_EQ(b.MarkCount(), 0);
    EXPECT_EQ(b.MatchingCount(), 0u);
    ExpectCursor(b, 0, -1, 0); // nothing matches yet
    EXPECT_EQ(b.Shown(), 12);
    EXPECT_TRUE(b.Records().empty());
    b.SetFilter(false);
    ExpectCursor(b, 0, 0, 6);
    EXPECT_TRUE(b.PagesEveryRecord());
}

} // namespace
} // namespace zz
