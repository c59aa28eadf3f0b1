#include "core/solve_tally.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(SolveTally, ReadsOnlySoundValues) {
    struct TCase {
        const char* Text;
        std::optional<TSolveTally> Read;
    };
    const TCase cases[] = {
        {"0,0", TSolveTally{0, 0}},
        {"7,2", TSolveTally{7, 2}},
        {"3,3", TSolveTally{3, 3}},
        {"999999999999999,0", TSolveTally{999999999999999, 0}},
        {"2,3", std::nullopt}, // more hinted solves than solves
        {"", std::nullopt},
        {"5", std::nullopt},
        {"5,", std::nullopt},
        {",1", std::nullopt},
        {"-1,0", std::nullopt},
        {"+1,0", std::nullopt},
        {" 1,0", std::nullopt},
        {"1,0 ", std::nullopt},
        {"1,0,0", std::nullopt},
        {"1.5,0", std::nullopt},
        {"1000000000000000,0", std::nullopt}, // 16 digits
        {"0x10,0", std::nullopt},
        {"\xef\xbc\x91,0", std::nullopt}, // a full-width digit
    };
    for (const TCase& c : cases) EXPECT_EQ(ParseSolveTally(c.Text), c.Read) << c.Text;
}

TEST(SolveTally, CountsOneSolveAndMendsAStrangeValue) {
    struct TCase {
        std::optional<std::string> Stored;
        bool Hinted;
        const char* After;
    };
    const TCase cases[] = {
        {std::nullopt, false, "1,0"},
        {std::nullopt, true, "1,1"},
        {"4,1", false, "5,1"},
        {"4,1", true, "5,2"},
        {"007,0", false, "8,0"},
        {"2,3", true, "1,1"},                             // strange: counted from none
        {"junk", false, "1,0"},                           // strange: counted from none
        {"999999999999999,5", true, "999999999999999,5"}, // at the top it stays
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CountSolve(c.Stored, c.Hinted), c.After) << c.Stored.value_or("(none)");
    // What is written always reads back.
    EXPECT_TRUE(ParseSolveTally(CountSolve(std::string("9,9"), true)));
}

} // namespace
} // namespace zz
