#include "platform/Wakeup.h"
#include "support/ScratchFolder.h"
#include "ui/Platform.h"
#include "ui/Theme.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const ScratchFolder home;
    home.becomeHome();
    testing::InitGoogleTest(&argc, argv);
    // The tests drive Qt's own file dialogs, whichever the desktop would offer.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const auto application = Platform::makeApplication(argc, argv);
    Theme::install();
    const int status = RUN_ALL_TESTS();
    // What the last test cancelled still has to unwind.
    resumeScheduledCoroutines();
    return status;
}
