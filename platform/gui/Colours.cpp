#include "platform/gui/Colours.h"

#include <algorithm>
#include <cmath>

namespace {

double RelativeLuminance(const wxColour& c)
{
    auto linear = [](unsigned char value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.Red()) + 0.7152 * linear(c.Green()) + 0.0722 * linear(c.Blue());
}

// A new text colour costs as much as this many steps of its ground: the
// look's own text stays unless its ground would have to change much more.
constexpr int kTextChangeCost = 6;

// `ground` moved away from `text`, 5 % at a time, until the text reads on
// it; how many steps that took.
int StepsToRead(const wxColour& text, wxColour& ground)
{
    const int step = RelativeLuminance(text) > RelativeLuminance(ground) ? 95 : 105;
    int steps = 0;
    for (; steps < 100 && ContrastRatio(text, ground) < kLegibleContrast; ++steps)
        ground = ground.ChangeLightness(step);
    return steps;
}

} // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void MakeLegible(wxColour& text, wxColour& from, wxColour& to)
{
    int least = -1;
    wxColour best[3];
    const wxColour texts[] = {text, *wxWHITE, *wxBLACK};
    for (int i = 0; i < 3; ++i) {
        wxColour shaded[3] = {texts[i], from, to};
        const int cost = (i == 0 ? 0 : kTextChangeCost) + StepsToRead(shaded[0], shaded[1]) +
                         StepsToRead(shaded[0], shaded[2]);
        if (least < 0 || cost < least) {
            least = cost;
            std::copy(shaded, shaded + 3, best);
        }
    }
    text = best[0];
    from = best[1];
    to = best[2];
}
