#pragma once
// Text fitted to a width as a canvas or a window measures it: broken into
// lines, and shortened with an ellipsis where the lines must stop. Texts
// are UTF-8; nothing is cut inside a character.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The width of a line of text, in the units of the width given.
using TextMeasure = std::function<int(const std::string&)>;

// `text` broken into lines no wider than `width` as `measure` finds them:
// at blanks where it can, inside a word (a path, a run of figures) where a
// word alone is wider. Line ends already in the text stay.
std::string WrapText(const std::string& text, int width, const TextMeasure& measure);

// The first `most` lines of `text` (at least one); when lines are left out,
// the last one kept ends in an ellipsis that `measure` finds within `width`.
std::string KeepLines(const std::string& text, std::size_t most, int width, const TextMeasure& measure);

// The line with an ellipsis at its end, giving up as many of its last
// characters (and the blanks then left at its end) as it takes for both to
// fit within `width`.
std::string WithEllipsis(const std::string& line, int width, const TextMeasure& measure);

// The line as it stands when it fits within `width`, else WithEllipsis.
std::string ShortenedToWidth(const std::string& line, int width, const TextMeasure& measure);

// `text` wrapped within `width` into at most `most` lines (at least one),
// the last ending in an ellipsis when text is left out.
std::vector<std::string> FitLines(const std::string& text, int width, std::size_t most,
                                  const TextMeasure& measure);
