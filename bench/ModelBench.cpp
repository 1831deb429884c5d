#include "Measure.h"
#include "core/JSON.h"
#include "model/ScenarioMerge.h"
#include "model/TextMerge.h"
#include "support/SampleScenarios.h"

#include <nlohmann/json.hpp>

#include <random>

namespace {

constexpr int sizes[] = {20, 200, 2000};

void reading()
{
    for (const int size : sizes) {
        const QByteArray bytes = JSON::pretty(SampleScenarios::generated(size).fields);
        const double bare = Measure::milliseconds(QString("bare parse, %1 activities").arg(size), [&] {
            const auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end());
        });
        const double ours = Measure::milliseconds(QString("read and validate, %1 activities").arg(size),
                                                  [&] { (void)Scenario::decode(bytes, Validation::Lenient); });
        Measure::report(QString("read and validate / bare parse, %1 activities").arg(size), ours / bare, 3);
    }
}

/// `prepare` is given a scenario and returns the work to time.
void scaling(const QString &name, const auto &prepare)
{
    double smaller = 0;
    for (const int size : sizes) {
        const QString title = QString("%1, %2 activities").arg(name).arg(size);
        const double time = Measure::milliseconds(title, prepare(SampleScenarios::generated(size)));
        if (smaller > 0)
            Measure::report(title + " / a tenth as many", time / smaller, 15);
        smaller = time;
    }
}

/// One long line of short words, the hardest case for the merge.
QString prose(qsizetype length, unsigned seed)
{
    std::mt19937 random(seed);
    QString text;
    while (text.size() < length)
        text += QString::number(random() % 40'000, 36) + ' ';
    return text;
}

void textMerge(const QString &name, const QString &base, const QString &local, const QString &remote)
{
    const auto merge = [&] { (void)TextMerge::merge(base, local, remote); };
    const double megabytes = Measure::peakMegabytes(merge);
    Measure::milliseconds(name, merge);
    Measure::report(name + ", memory", megabytes, 200, "MB");
}

}

int main()
{
    const QString base = prose(100'000, 1);
    textMerge("text merge, 100 KB with a few edits", base, QString(base).insert(90'000, " un ").insert(500, " deux "),
              QString(base).remove(70'000, 40).insert(30'000, " trois "));
    textMerge("text merge, unrelated 20 KB texts", prose(20'000, 1), prose(20'000, 2), prose(20'000, 3));

    reading();
    scaling("write", [](const Scenario &scenario) { return [=] { (void)JSON::pretty(scenario.fields); }; });
    scaling("merge of two edits", [](const Scenario &base) {
        const Scenario local = SampleScenarios::withActivityValue(base, "a1", "notes", "ici");
        const Scenario remote = SampleScenarios::withActivityValue(base, "a12", "duration", 3);
        return [=] { (void)ScenarioMerge::merge(base, local, remote); };
    });
}
