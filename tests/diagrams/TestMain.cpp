#include <gtest/gtest.h>

#include "model/Registration.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RegisterSerialClasses();
    return RUN_ALL_TESTS();
}
