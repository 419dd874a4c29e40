// The main of the app layers' test programs: the links from the lower layers up are set as the
// app's start-up sets them, so that parts a test builds by hand behave as they do in the app.
#include <gtest/gtest.h>

#include "shell/AppServices.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    krvo::RegisterAppServices();
    return RUN_ALL_TESTS();
}
