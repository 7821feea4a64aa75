#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The test servers listen on 127.0.0.1: no proxy of the machine's may
    // stand between them and the client.
    setenv("no_proxy", "*", 1);
    setenv("NO_PROXY", "*", 1);
    return RUN_ALL_TESTS();
}
