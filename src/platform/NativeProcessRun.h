#pragma once

#include "platform/ChildProcess.h"

#include <QCoroTask>

#include <chrono>
#include <stop_token>

struct NativeProcessResult
{
    /// Never zero for a tool that a signal ended.
    int status = 0;
    QByteArray output;
};

/// One run of a command-line tool, from its input to its output.
namespace NativeProcessRun {

/// Any exit status is a result. A tool that cannot start, overruns its time or writes too much is a `UserError`.
/// Whatever the outcome, the tool has ended and its folder is gone.
[[nodiscard]] QCoro::Task<NativeProcessResult> run(ToolCommand command, QByteArray input,
                                                   std::chrono::milliseconds timeout, std::stop_token stop = {});

}
