/*
 * Exercises bindings and the preferences store through what an outsider can observe: the values
 * that observers record, the writes that an owner is offered, and the text that reaches the disk.
 * Contexts and bindings are held by unique_ptr where a test must end their life midway.
 */
#include "core/Binding.h"

#include "core/Preferences.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QFile>
#include <QPoint>

TEST(Binding, AnObserverSeesOnlyChangesOfItsOwnPartWhileItsContextLives)
{
    const auto point = Binding<QPoint>::holding({1, 2});
    const Binding<int> x = point.part(&QPoint::x, &QPoint::setX);
    auto context = std::make_unique<QObject>();
    QList<int> shown;
    x.observe(context.get(), [&](int value) { shown.append(value); });

    // Only y moves here, from 2 to 7, so nothing is appended; the leading 1 in the expected list
    // is what x already held when it was observed.
    point.set({1, 7});
    x.set(3);
    x.set(3);
    context.reset();
    x.set(4);

    EXPECT_EQ(shown, (QList{1, 3}));
    EXPECT_EQ(point.get(), QPoint(4, 7));
}

TEST(Binding, AnUpdateIsOneWriteWhichTheOwnerMayRefuse)
{
    ChangeNotifier owner;
    QList<QPoint> offered;
    // The getter is constant and the setter only records, so this owner refuses each write: one
    // point, (5, 2 + 4), is offered and the value read stays (1, 2).
    const Binding<QPoint> point([] { return QPoint(1, 2); }, [&](QPoint value) { offered.append(value); }, &owner);

    point.update([](QPoint &value) {
        value.setX(5);
        value.ry() += 4;
    });

    EXPECT_EQ(offered, QList{QPoint(5, 6)});
    EXPECT_EQ(point.get(), QPoint(1, 2));
}

TEST(Binding, AnObserverMayDestroyTheBindingThatIsWriting)
{
    auto binding = std::make_unique<Binding<QString>>(Binding<QString>::holding("ouvert"));
    auto context = std::make_unique<QObject>();
    QString last;
    binding->observe(context.get(), [&](const QString &value) {
        if (value == "fermé") {
            binding.reset();
            context.reset();
        }
        // Runs after the binding and the context are gone, so `value` and this closure must both
        // outlive them until the call returns.
        last = value;
    });

    binding->set("fermé");

    EXPECT_EQ(last, "fermé");
}

TEST(Binding, ObserversEndOnTheValueThatOneOfThemWrote)
{
    const auto number = Binding<int>::holding(0);
    const QObject context;
    int last = -1;
    // Writes from within the notification: 99 becomes 10, and writing 10 again changes nothing,
    // which ends the recursion. The second observer must not finish on the outdated 99.
    number.observe(&context, [&](int value) { number.set(std::min(value, 10)); });
    number.observe(&context, [&](int value) { last = value; });

    number.set(99);

    EXPECT_EQ(last, 10);
}

TEST(Preferences, ReachTheDiskAtOnceAndAnnounceOnlyRealChanges)
{
    const ScratchFolder folder;
    Preferences preferences(folder.path("new/settings.conf"));
    int changes = 0;
    QObject::connect(&preferences, &Preferences::changed, [&] { ++changes; });
    const QString text = "@Élèves, \"6e\" ; a=b\n";

    preferences.text("trevalune.folder").set(text);
    preferences.setValue("trevalune.folder", text);

    EXPECT_EQ(changes, 1);
    // QSettings shares what it holds for one path within a process, so only a copy shows the disk.
    ASSERT_TRUE(QFile::copy(folder.path("new/settings.conf"), folder.path("copy.conf")));
    EXPECT_EQ(Preferences(folder.path("copy.conf")).value("trevalune.folder").toString(), text);
}
