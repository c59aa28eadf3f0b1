#include "core/commands.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

// For each command, whether it acts in PlayMode 0..4 without a drag and with one.
struct TRow {
    TCommand Command;
    const char* Name;
    const char* Plain;    // '1' acts, '0' does nothing, by PlayMode 0..4, not dragging
    const char* Dragging; // the same while dragging
};

const TRow kTable[] = {
    {TCommand::ChoiceRect, "ChoiceRect", "11000", "00000"},
    {TCommand::NewSet, "NewSet", "01000", "00000"},
    {TCommand::About, "About", "01111", "00000"},
    {TCommand::User, "User", "01111", "00000"},
    {TCommand::Help, "Help", "11111", "11111"},
    {TCommand::Quit, "Quit", "11111", "11111"},
    {TCommand::RunAnalysis, "RunAnalysis", "01000", "01000"},
    {TCommand::SaveShape, "SaveShape", "01111", "00000"},
    {TCommand::ToggleShapeViewer, "ToggleShapeViewer", "01111", "00000"},
    {TCommand::ToggleAnswerViewer, "ToggleAnswerViewer", "01111", "00000"},
    {TCommand::TakeBack, "TakeBack", "01111", "00000"},
    {TCommand::Mirror, "Mirror", "11111", "11111"},
    {TCommand::Hint, "Hint", "01111", "01111"},
    {TCommand::ToggleStatusLine, "ToggleStatusLine", "11111", "11111"},
};

TEST(Commands, GuardTableForEveryModeAndDrag) {
    ASSERT_EQ(std::size(kTable), std::size(kAllCommands));
    for (const TRow& row : kTable)
        for (int mode = 0; mode <= 4; ++mode) {
            EXPECT_EQ(CommandActs(row.Command, static_cast<TPlayMode>(mode), false),
                      row.Plain[mode] == '1')
                << row.Name << " mode " << mode;
            EXPECT_EQ(CommandActs(row.Command, static_cast<TPlayMode>(mode), true),
                      row.Dragging[mode] == '1')
                << row.Name << " mode " << mode << " dragging";
        }
}

TEST(Commands, StateOverloadReadsModeAndDrag) {
    TPlayState s;
    s.PlayMode = TPlayMode::Dragging;
    s.Dragging = 1;
    EXPECT_FALSE(CommandActs(TCommand::SaveShape, s));
    EXPECT_TRUE(CommandActs(TCommand::Help, s));
    s.PlayMode = TPlayMode::PieceChosen;
    s.Dragging = 0;
    EXPECT_FALSE(CommandActs(TCommand::RunAnalysis, s));
    EXPECT_TRUE(CommandActs(TCommand::SaveShape, s));
}

} // namespace
} // namespace zz
