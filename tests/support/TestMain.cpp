// The main of every GoogleTest binary: the backends first, then the tests.
#include "tests/support/Backends.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    installTestBackends();
    return RUN_ALL_TESTS();
}
