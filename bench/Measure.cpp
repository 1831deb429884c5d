#include "Measure.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace {

/// Keeps the fastest round, the one least disturbed by the rest of the machine.
struct FastestRound : benchmark::BenchmarkReporter
{
    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                milliseconds = std::min(milliseconds, run.GetAdjustedRealTime());
        }
    }

    double milliseconds = INFINITY;
};

void printRow(const QString &name, const QString &figure)
{
    std::puts(qUtf8Printable(name.leftJustified(64) + figure));
    std::fflush(stdout);
}

}

double Measure::milliseconds(const QString &name, const std::function<void()> &work)
{
    const auto loop = [&work](benchmark::State &state) {
        while (state.KeepRunning())
            work();
    };
    benchmark::RegisterBenchmark("work", loop)
        ->MinTime(0.1)
        ->Repetitions(5)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    FastestRound fastest;
    benchmark::RunSpecifiedBenchmarks(&fastest, "work");
    benchmark::ClearRegisteredBenchmarks();
    printTime(name, fastest.milliseconds);
    return fastest.milliseconds;
}

void Measure::printTime(const QString &name, double milliseconds)
{
    printRow("  " + name, QString("%1 ms").arg(milliseconds, 10, 'f', 3));
}

double Measure::peakMegabytes(const std::function<void()> &work)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return status == 0 ? double(usage.ru_maxrss) / 1024 : NAN;
}

void Measure::print(const QString &name, double figure, const QString &unit)
{
    printRow("  " + name, QString("%1 %2").arg(QString::number(figure, 'f', 2).rightJustified(10), unit));
}

void Measure::printBeside(const QString &name, double figure, double expected, const QString &unit)
{
    printRow(name, QString("%1 %2 (expected: %3)")
                       .arg(QString::number(figure, 'f', 2).rightJustified(10), unit, QString::number(expected)));
}

void Measure::report(const QString &name, double figure, double limit, const QString &unit)
{
    printRow(name, QString("%1 %2 (at most %3: %4)")
                       .arg(QString::number(figure, 'f', 2).rightJustified(10), unit, QString::number(limit),
                            figure <= limit ? "ok" : "OVER"));
}

QStringList Measure::descendants(const QString &process)
{
    QStringList found;
    const QDir threads("/proc/" + process + "/task");
    for (const QString &thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(threads.filePath(thread + "/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QString &child : QString(children.readAll()).split(' ', Qt::SkipEmptyParts))
            found << child << descendants(child);
    }
    return found;
}
