#pragma once
#include <functional>

// The start-up benchmark (tests/bench/StartupBench.cpp) times programs to
// their first complete picture. Given the environment variable
// ORVANTA_EXIT_AT_FIRST_PICTURE, a program that calls this once the toolkit
// is up ends with exit status 0 at its first idle time after every window it
// shows that draws itself has been painted and the display has taken the
// drawing. When that has not happened within 30 seconds, it names the
// windows still unpainted on standard error and ends with exit status 3.
// Without the variable it does nothing.
void ExitAtFirstPictureWhenAsked();

// Calls `then` on the main thread once the program's first complete picture
// is on screen (every window shown that draws itself painted, as above), or
// after `latestMs` milliseconds when that has not happened by then. Called
// before the first window is shown, so that no paint goes unseen.
void CallAtFirstPicture(std::function<void()> then, int latestMs);
