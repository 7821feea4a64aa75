#include <gtest/gtest.h>

#include "model/Registration.h"
#include "platform/StringTable.h"
#include "tests/core/TestUtil.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RegisterSerialClasses();
    // Messages read as the English pack gives them.
    SetStringTable(PackSourceStrings("ENG"));
    return RUN_ALL_TESTS();
}
