#pragma once
// What the program asks of the desktop beyond its own windows: the beep, the
// Yes/No question, the local clock, a monotonic clock, the random numbers of the joke messages
// and the help window. The game talks to it only through this interface, so
// tests run the real windows with a scripted stand-in.
#include <cstdint>
#include <string>

namespace zz {

// The icon of a question box: information, or confirmation for the save question.
enum class TQuestionKind { Information, Confirmation };

// The answer a question gives when the player only presses Enter: No for a
// question whose Yes loses something (a shape, the board, the game).
enum class TAnswer { Yes, No };

struct TLocalTime {
    int Year = 2001;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
};

// A rectangle on the screen, in the coordinates that windows are placed in.
struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TScreenRect&) const = default;
};

class TPlatformServices {
public:
    virtual ~TPlatformServices() = default;
    // The system's default beep.
    virtual void Beep() = 0;
    // A modal box with one text (UTF-8) and Yes and No buttons; true for
    // Yes. The box belongs to the window in front that asks (the main
    // window, a viewer, a dialog), which is in front again afterwards.
    virtual bool AskYesNo(const std::string& text, TQuestionKind kind,
                          TAnswer byDefault = TAnswer::Yes) = 0;
    // The same question, its box placed clear of keep (the part of the
    // window that the question is about), so that part stays in view.
    virtual bool AskYesNoBeside(const std::string& text, TQuestionKind kind,
                                const TScreenRect& keep, TAnswer byDefault = TAnswer::Yes) = 0;
    // A modal box with one text (UTF-8) and an OK button, for what the player
    // must not miss; it belongs to the window in front, as a question does.
    virtual void ShowMessage(const std::string& text) = 0;
    // The local date and time.
    virtual TLocalTime Now() = 0;
    // Milliseconds of a clock that only ever moves forward (not the wall
    // clock, which the player may set back); for timing a game.
    virtual std::int64_t MonotonicMs() = 0;
    // A uniform random integer in 0..n-1 (n > 0).
    virtual int RandomBelow(int n) = 0;
    // Opens the help at a topic, and closes the help window again.
    virtual void OpenHelp(const std::string& topic) = 0;
    virtual void QuitHelp() = 0;
};

} // namespace zz
