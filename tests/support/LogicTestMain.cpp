#include "platform/Wakeup.h"
#include "support/ScratchFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const ScratchFolder home;
    home.becomeHome();
    testing::InitGoogleTest(&argc, argv);
    const QCoreApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
    // What the last test cancelled still has to unwind.
    resumeScheduledCoroutines();
    return status;
}
