// An application that runs the tool named by its argument, and quits when its own input ends.

#include "platform/NativeProcessRun.h"

#include <QSocketNotifier>

#include <unistd.h>

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &QCoreApplication::quit);
    const ToolCommand command{"Outil", argv[1], {}, QProcessEnvironment::systemEnvironment()};
    const auto run = NativeProcessRun::run(command, {}, std::chrono::hours(1));
    return QCoreApplication::exec();
}
