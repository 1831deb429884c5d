#include "Measure.h"
#include "site/sync/SiteSyncWorkspace.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"

#include <QCoreApplication>

namespace {

/// The milliseconds that staging one edit takes in a store of `count` records of the sample lesson.
double staging(int count)
{
    const ScratchFolder folder;
    SiteSyncWorkspace workspace(SiteSyncAccount{"bench", "bench"}, SiteSyncAPI{},
                                SiteSyncDisk(folder.path("SiteSync")));
    const Scenario lesson = SampleScenarios::lesson();
    SyncDocumentIdentity identity;
    for (int index = 0; index < count; ++index)
        identity = workspace.addLocal(lesson);
    int edit = 0;
    return Measure::milliseconds(QString("stage an edit, %1 records").arg(count), [&] {
        const Scenario before = workspace.record(identity.id)->local;
        workspace.stage(
            identity, SampleScenarios::withActivityValue(before, "a1", "description", QString::number(++edit)), before);
    });
}

}

int main(int argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const double few = staging(2);
    Measure::report("stage an edit, 200 / 2 records", staging(200) / few, 3);
}
