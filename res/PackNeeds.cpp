/*
 * Builds each list the language-pack checks use by concatenating the matching constant list from
 * the main resource header and from every part's header, always in the same order: main, diagrams,
 * tools, transforms, headers, view3d, sheets, messages. Each call returns a new vector, so a
 * caller may sort or change it without touching the constant lists.
 */
#include "res/PackNeeds.h"

#include "res/ResourceDiagrams.h"
#include "res/ResourceTools.h"
#include "res/ResourceTransforms.h"
#include "res/ResourceHeaders.h"
#include "res/Resource3D.h"
#include "res/ResourceSheets.h"
#include "res/ResourceMessages.h"

namespace res {

namespace {

// Appends every inner list whole, in the given order; an empty list adds nothing, and a number
// that two parts both list appears twice.
template <class T>
std::vector<T> Join(std::initializer_list<std::initializer_list<T>> lists)
{
    std::vector<T> all;
    for (const auto& list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

} // namespace

std::vector<int> AllCommandIds()
{
    // A part whose list is left out of this call has its commands checked in no pack.
    return Join<int>({kCommandIds, diagrams::kCommandIds, tools::kCommandIds, transforms::kCommandIds, headers::kCommandIds, view3d::kCommandIds, sheets::kCommandIds, messages::kCommandIds});
}

std::vector<int> AllHighWindowIds()
{
    // In the main header these are the download dialog and its controls, whose numbers lie above
    // the wxWidgets window-id range.
    return Join<int>({kHighWindowIds, diagrams::kHighWindowIds, tools::kHighWindowIds, transforms::kHighWindowIds, headers::kHighWindowIds, view3d::kHighWindowIds, sheets::kHighWindowIds, messages::kHighWindowIds});
}

std::vector<int> AllRequiredStrings()
{
    return Join<int>({kRequiredStrings, diagrams::kRequiredStrings, tools::kRequiredStrings, transforms::kRequiredStrings, headers::kRequiredStrings, view3d::kRequiredStrings, sheets::kRequiredStrings, messages::kRequiredStrings});
}

std::vector<int> AllFileNameStrings()
{
    // Every number here carries a "%1" placeholder in its own part's header.
    return Join<int>({kFileNameStrings, diagrams::kFileNameStrings, tools::kFileNameStrings, transforms::kFileNameStrings, headers::kFileNameStrings, view3d::kFileNameStrings, sheets::kFileNameStrings, messages::kFileNameStrings});
}

std::vector<int> AllRequiredDialogs()
{
    return Join<int>({kRequiredDialogs, diagrams::kRequiredDialogs, tools::kRequiredDialogs, transforms::kRequiredDialogs, headers::kRequiredDialogs, view3d::kRequiredDialogs, sheets::kRequiredDialogs, messages::kRequiredDialogs});
}

std::vector<int> AllRequiredFrames()
{
    // The main header's kRequiredFrames is empty, so this list holds only what the parts add.
    return Join<int>({kRequiredFrames, diagrams::kRequiredFrames, tools::kRequiredFrames, transforms::kRequiredFrames, headers::kRequiredFrames, view3d::kRequiredFrames, sheets::kRequiredFrames, messages::kRequiredFrames});
}

std::vector<int> AllRequiredPanels()
{
    return Join<int>({kRequiredPanels, diagrams::kRequiredPanels, tools::kRequiredPanels, transforms::kRequiredPanels, headers::kRequiredPanels, view3d::kRequiredPanels, sheets::kRequiredPanels, messages::kRequiredPanels});
}

std::vector<int> AllRequiredMenuBars()
{
    return Join<int>({kRequiredMenuBars, diagrams::kRequiredMenuBars, tools::kRequiredMenuBars, transforms::kRequiredMenuBars, headers::kRequiredMenuBars, view3d::kRequiredMenuBars, sheets::kRequiredMenuBars, messages::kRequiredMenuBars});
}

std::vector<int> AllRequiredMenus()
{
    return Join<int>({kRequiredMenus, diagrams::kRequiredMenus, tools::kRequiredMenus, transforms::kRequiredMenus, headers::kRequiredMenus, view3d::kRequiredMenus, sheets::kRequiredMenus, messages::kRequiredMenus});
}

std::vector<int> AllRequiredToolBars()
{
    return Join<int>({kRequiredToolBars, diagrams::kRequiredToolBars, tools::kRequiredToolBars, transforms::kRequiredToolBars, headers::kRequiredToolBars, view3d::kRequiredToolBars, sheets::kRequiredToolBars, messages::kRequiredToolBars});
}

std::vector<int> AllRequiredBitmaps()
{
    return Join<int>({kRequiredBitmaps, diagrams::kRequiredBitmaps, tools::kRequiredBitmaps, transforms::kRequiredBitmaps, headers::kRequiredBitmaps, view3d::kRequiredBitmaps, sheets::kRequiredBitmaps, messages::kRequiredBitmaps});
}

std::vector<IntegerFormat> AllIntegerFormatStrings()
{
    // Entries pair a string id with its count of int arguments, such as IDS_UPDATE_ASK with 8 from
    // the main header.
    return Join<IntegerFormat>({kIntegerFormatStrings, diagrams::kIntegerFormatStrings, tools::kIntegerFormatStrings, transforms::kIntegerFormatStrings, headers::kIntegerFormatStrings, view3d::kIntegerFormatStrings, sheets::kIntegerFormatStrings, messages::kIntegerFormatStrings});
}

std::vector<TextFormat> AllMessageTexts()
{
    // Only the messages part declares text formats, so this list has a single source.
    return Join<TextFormat>({messages::kTextFormats});
}

} // namespace res
