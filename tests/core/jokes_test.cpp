#include "core/jokes.h"
#include "platform/sjis.h"
#include "tests/support/scripted_services.h"

#include <gtest/gtest.h>
#include <set>

namespace zz {
namespace {

// The slot's text without its trailing full-width spaces.
std::string Unpadded(std::string slot) {
    while (slot.size() >= 2 && slot.compare(slot.size() - 2, 2, "\x81\x40") == 0)
        slot.resize(slot.size() - 2);
    return slot;
}

TEST(Jokes, EveryTextIsTwentySixBytesPaddedWithFullWidthSpaces) {
    std::set<std::string> seen;
    auto check = [&](const std::string& slot, std::string_view source, int n) {
        ASSERT_EQ(slot.size(), kMessageBytes) << n;
        const std::string sjis = ToSjis(source);
        EXPECT_LE(sjis.size(), kMessageBytes) << n;
        EXPECT_EQ(sjis.size() % 2, 0u) << n << ": padding would need a half space";
        EXPECT_EQ(slot.substr(0, sjis.size()), sjis) << n;
        for (std::size_t i = sjis.size(); i < slot.size(); i += 2)
            EXPECT_EQ(slot.substr(i, 2), "\x81\x40") << n;
        // Every character is in code page 932 (nothing became '?').
        EXPECT_EQ(FromSjis(sjis), source) << n;
        EXPECT_TRUE(seen.insert(slot).second) << n << " repeats another text";
    };
    for (int n = 0; n < kPlayMessageCount; ++n) check(PlayMessage(n), PlayMessageSource(n), n + 1);
    for (int n = 0; n < kDoneMessageCount; ++n) check(DoneMessage(n), DoneMessageSource(n), -n - 1);
}

TEST(Jokes, KnownEntries) {
    EXPECT_EQ(FromSjis(Unpadded(PlayMessage(0))), "ん．．．");
    EXPECT_EQ(FromSjis(Unpadded(PlayMessage(47))), "ガンバレ　　わてがついとる");
    EXPECT_EQ(FromSjis(Unpadded(PlayMessage(106))), "ほらほら　出来そうや！？");
    EXPECT_EQ(FromSjis(Unpadded(DoneMessage(0))), "で、できちゃったのね！");
    EXPECT_EQ(FromSjis(Unpadded(DoneMessage(4))), "おおっ！　でけた！");
    // Inner full-width spaces belong to the text.
    EXPECT_EQ(FromSjis(PlayMessage(15)), "ウーッ　ウーッ！"
                                         "　　　　　");
}

TEST(Jokes, PicksDrawUniformlyFromTheWholeTable) {
    TScriptedServices services;
    for (int i = 0; i < kPlayMessageCount; ++i) services.Randoms.push_back(i);
    std::set<std::string> play;
    for (int i = 0; i < kPlayMessageCount; ++i) play.insert(PickPlayMessage(services));
    EXPECT_EQ(play.size(), static_cast<std::size_t>(kPlayMessageCount));
    for (int limit : services.RandomLimits) EXPECT_EQ(limit, kPlayMessageCount);

    services.RandomLimits.clear();
    services.Randoms = {4, 0};
    EXPECT_EQ(PickDoneMessage(services), DoneMessage(4));
    EXPECT_EQ(PickDoneMessage(services), DoneMessage(0));
    EXPECT_EQ(services.RandomLimits, (std::vector<int>{5, 5}));
}

} // namespace
} // namespace zz
