#include "core/commands.h"

#include <gtest/gtest.h>

#include <string>

namespace zz {
namespace {

// The five situations a player can be in, as the rules of play leave them.
TPlayState Situation(TPlayMode mode) {
    TPlayState play;
    play.PlayMode = mode;
    return play;
}

// The commands that act in a situation, by name, in the order of kAllCommands.
std::string Acting(const TPlayState& play) {
    static const char* const kNames[] = {
        "ChoiceRect",  "NewSet",     "About",       "User",         "Help",     "Quit",
        "RunAnalysis", "SaveShape",  "ShapeViewer", "AnswerViewer", "TakeBack", "Mirror",
        "Hint",        "StatusLine", "ChooseBoard", "CopyPicture",  "CopyText", "SavePicture",
        "Daily",       "Collection", "WatchSearch"};
    static_assert(std::size(kNames) == std::size(kAllCommands));
    std::string names;
    for (std::size_t i = 0; i < std::size(kAllCommands); ++i)
        if (CommandActs(kAllCommands[i], play))
            names += std::string(names.empty() ? "" : " ") + kNames[i];
    return names;
}

// Help, quit, the mirror (whenever its button shows), the hint (which then
// only says why it gives none) and the status line never wait for anything;
// while a piece is carried nothing else acts, so no window opens and nothing
// changes the board under the carried piece.
TEST(Commands, WhileAPieceIsCarriedOnlyTheHarmlessOnesAct) {
    EXPECT_EQ(Acting(Situation(TPlayMode::Dragging)), "Help Quit Mirror Hint StatusLine");
    for (TPlayMode mode : {TPlayMode::ChooseX, TPlayMode::ChoosePiece, TPlayMode::PieceChosen,
                           TPlayMode::OrientChosen, TPlayMode::Dragging})
        for (TCommand c :
             {TCommand::Help, TCommand::Quit, TCommand::Mirror, TCommand::ToggleStatusLine})
            EXPECT_TRUE(CommandActs(c, Situation(mode))) << ModeNumber(mode);
}

// Before the X is placed there is no game: only the board can be chosen
// (and the empty board copied or saved as a picture).
TEST(Commands, BeforeTheXOnlyTheRectangleCanBeChosen) {
    EXPECT_EQ(Acting(Situation(TPlayMode::ChooseX)),
              "ChoiceRect Help Quit Mirror StatusLine ChooseBoard CopyPicture CopyText "
              "SavePicture Daily Collection");
}

// With the X placed and no piece in hand, every command acts; once a piece is
// chosen the board can be neither replaced (rectangle, new board) nor
// analysed, but saved, browsed, taken back and hinted at.
TEST(Commands, APieceInHandKeepsTheBoardFromBeingReplacedOrAnalysed) {
    EXPECT_EQ(Acting(Situation(TPlayMode::ChoosePiece)),
              "ChoiceRect NewSet About User Help Quit RunAnalysis SaveShape ShapeViewer "
              "AnswerViewer TakeBack Mirror Hint StatusLine ChooseBoard CopyPicture CopyText "
              "SavePicture Daily Collection WatchSearch");
    for (TPlayMode mode : {TPlayMode::PieceChosen, TPlayMode::OrientChosen})
        EXPECT_EQ(Acting(Situation(mode)), "About User Help Quit SaveShape ShapeViewer "
                                           "AnswerViewer TakeBack Mirror Hint StatusLine "
                                           "CopyPicture CopyText SavePicture Collection")
            << ModeNumber(mode);
}

} // namespace
} // namespace zz
