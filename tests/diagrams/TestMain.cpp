#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "model/Registration.h"
#include "platform/StringTable.h"
#include "tests/core/TestUtil.h"
#include "res/ResourceDiagrams.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RegisterSerialClasses();
    // The texts the diagrams draw, as a language pack would give them.
    auto strings = std::make_shared<CMapStringTable>();
    strings->Set(res::IDS_COPY_CAPTION, "Orvanta");
    strings->Set(res::IDS_LCS_TITLE_LUMENS, "Lumens");
    strings->Set(res::IDS_LCS_TITLE_LAMP, "% lamp lumens");
    strings->Set(res::IDS_LCS_TITLE_LUMINAIRE, "% luminaire lumens");
    strings->Set(res::IDS_LCS_FORWARD, "Forward");
    strings->Set(res::IDS_LCS_BACK, "Back");
    strings->Set(res::IDS_PREVIEW_TOO_LARGE, "Too large for a preview (%1).");
    strings->Set(res::IDS_PREVIEW_FAILED, "Cannot read: %1");
    strings->Set(res::IDS_PREVIEW_SEVERAL, "Several files.");
    // The sheets draw many texts: those of the English pack.
    std::string error;
    if (!strings->Parse(ReadFileBytes(ORVANTA_SHEET_STRINGS), &error))
        std::cerr << "sheet strings: " << error << "\n";
    SetStringTable(strings);
    return RUN_ALL_TESTS();
}
