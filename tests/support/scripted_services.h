#pragma once
// A scripted stand-in for the desktop, for tests: questions are answered from
// a queue, beeps and questions are recorded in order, the clock is fixed and
// the random numbers come from a queue.
#include "platform/platform_services.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zz {

class TScriptedServices : public TPlatformServices {
public:
    // Answers to the coming questions, in order; once empty, DefaultAnswer.
    std::deque<bool> Answers;
    bool DefaultAnswer = false;
    // Called with each question's text before it is answered (for a test to
    // look at the window while the box would be open).
    std::function<void(const std::string&)> OnQuestion;

    TLocalTime Clock{2001, 2, 3, 9, 5};
    // The monotonic clock, in milliseconds; a test moves it by hand.
    std::int64_t MonotonicClock = 1000;
    // Values returned by RandomBelow, in order (each taken modulo n); once
    // empty, RandomFallback modulo n.
    std::deque<int> Randoms;
    int RandomFallback = 0;

    // What happened, in order: "beep", "ask:<text>", "message:<text>",
    // "help:<topic>", "quit-help".
    std::vector<std::string> Events;
    std::vector<std::string> Questions;
    std::vector<TQuestionKind> QuestionKinds;
    // The answer Enter would have given to each question.
    std::vector<TAnswer> QuestionDefaults;
    std::vector<int> RandomLimits;
    // The rectangle each placed question was to keep in view, with its text.
    std::vector<std::pair<std::string, TScreenRect>> KeptInView;
    std::vector<std::string> Messages;
    int Beeps = 0;

    void Beep() override;
    bool AskYesNo(const std::string& text, TQuestionKind kind,
                  TAnswer byDefault = TAnswer::Yes) override;
    bool AskYesNoBeside(const std::string& text, TQuestionKind kind, const TScreenRect& keep,
                        TAnswer byDefault = TAnswer::Yes) override;
    void ShowMessage(const std::string& text) override;
    TLocalTime Now() override { return Clock; }
    std::int64_t MonotonicMs() override { return MonotonicClock; }
    int RandomBelow(int n) override;
    void OpenHelp(const std::string& topic) override;
    void QuitHelp() override;
};

} // namespace zz
