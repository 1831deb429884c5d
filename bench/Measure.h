#pragma once

#include <QStringList>

#include <functional>

/// Times and sizes differ from one machine to the next, so each figure is printed beside its limit, and
/// times as ratios within one run.
namespace Measure {

/// Prints and returns the milliseconds that one call takes, at best over a few rounds.
double milliseconds(const QString &name, const std::function<void()> &work);

/// Prints a time that was measured some other way.
void printTime(const QString &name, double milliseconds);

/// The most memory that `work` ever takes, in megabytes, measured in a process of its own.
[[nodiscard]] double peakMegabytes(const std::function<void()> &work);

/// The processes that `process` (a number, or "self") started, and theirs, as the kernel lists them.
[[nodiscard]] QStringList descendants(const QString &process);

/// Prints a figure that only a ratio, printed after it, judges.
void print(const QString &name, double figure, const QString &unit);

/// Prints a figure beside the one that it should be, for those that no ratio tells.
void printBeside(const QString &name, double figure, double expected, const QString &unit);

/// Prints a figure and whether it is within its limit.
void report(const QString &name, double figure, double limit, const QString &unit = "×");

}
