#include "tests/support/scripted_services.h"

namespace zz {

void TScriptedServices::Beep() {
    ++Beeps;
    Events.push_back("beep");
}

bool TScriptedServices::AskYesNo(const std::string& text, TQuestionKind kind, TAnswer byDefault) {
    Questions.push_back(text);
    QuestionKinds.push_back(kind);
    QuestionDefaults.push_back(byDefault);
    Events.push_back("ask:" + text);
    if (OnQuestion) OnQuestion(text);
    if (Answers.empty()) return DefaultAnswer;
    const bool answer = Answers.front();
    Answers.pop_front();
    return answer;
}

bool TScriptedServices::AskYesNoBeside(const std::string& text, TQuestionKind kind,
                                       const TScreenRect& keep, TAnswer byDefault) {
    KeptInView.emplace_back(text, keep);
    return AskYesNo(text, kind, byDefault);
}

void TScriptedServices::ShowMessage(const std::string& text) {
    Messages.push_back(text);
    Events.push_back("message:" + text);
}

int TScriptedServices::RandomBelow(int n) {
    RandomLimits.push_back(n);
    int v = RandomFallback;
    if (!Randoms.empty()) {
        v = Randoms.front();
        Randoms.pop_front();
    }
    if (n <= 0) return 0;
    v %= n;
    return v < 0 ? v + n : v;
}

void TScriptedServices::OpenHelp(const std::string& topic) {
    Events.push_back("help:" + topic);
}
void TScriptedServices::QuitHelp() {
    Events.push_back("quit-help");
}

} // namespace zz
