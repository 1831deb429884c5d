/*
 * Checks that windows and sheets open, and stay, entirely inside the part of the screen left free
 * for them, and that a splitter's columns stay inside the splitter. Window sizes are mostly
 * derived from the screen the tests run on, so content is too large on any of them. Frame geometry
 * is compared rather than the widget's own, so that title bars and borders count as well. Windows
 * are shown before they are measured, since their frames are known only then.
 */
#include "ui/ScreenRoom.h"

#include "support/Drive.h"
#include "support/Testing.h"
#include "ui/Sheet.h"
#include "ui/StudioSplitter.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QRect screenRoom()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

/// Content that cannot be made smaller than this, with a button after it.
void fillWith(QWidget *window, QSize minimum, QLayout::SizeConstraint constraint = QLayout::SetDefaultConstraint)
{
    auto *column = new QVBoxLayout(window);
    // With SetFixedSize the window always takes the size its content asks for; the default only
    // keeps it from getting smaller than its content.
    column->setSizeConstraint(constraint);
    auto *block = new QWidget;
    block->setMinimumSize(minimum);
    column->addWidget(block);
    column->addWidget(new QPushButton("Fin"), 0, Qt::AlignRight);
}

/// Whole on the screen, with the button at the end of its content in view once scrolled to.
void expectWhole(QWidget *window)
{
    Drive::await("the window", [window] { return window->isVisible() && window->frameGeometry().height() > 0; });
    EXPECT_TRUE(screenRoom().contains(window->frameGeometry()))
        << window->frameGeometry().bottom() << " " << window->frameGeometry().right();
    auto *end = window->findChild<QPushButton *>();
    // Content that fits has no scroll area, and its button must then be in view without scrolling.
    if (auto *area = window->findChild<QScrollArea *>())
        area->ensureWidgetVisible(end);
    Drive::settle();
    // The visible region takes clipping by parent widgets into account, while the rectangle below
    // shows that the button is not cut off by the window's edge. Either check alone would let one
    // of these cases through.
    EXPECT_FALSE(end->visibleRegion().isEmpty());
    const QRect place(end->mapTo(window, QPoint()), end->size());
    EXPECT_TRUE(window->rect().contains(place)) << place.top() << " of " << window->height();
}

class Dialog : public Sheet
{
public:
    Dialog(QWidget *opener, QSize minimum)
        : Sheet("Feuille", opener)
    {
        fillWith(this, minimum, QLayout::SetFixedSize);
    }
};

}

TEST(ScreenRoom, ANewWindowOpensInTheMiddleOfTheScreenAndWhole)
{
    // The second size is twice the screen each way, so the window must be made smaller as well as
    // moved.
    for (const QSize size : {QSize(540, 668), screenRoom().size() * 2}) {
        QWidget window;
        window.resize(size);
        ScreenRoom::placeInMiddle(&window);
        Drive::activate(&window);
        EXPECT_TRUE(screenRoom().contains(window.frameGeometry())) << window.frameGeometry().bottom();
        // The offsets across and down are added together, which leaves 40 pixels in all for frames
        // and rounding.
        EXPECT_LE((window.frameGeometry().center() - screenRoom().center()).manhattanLength(), 40);
    }
}

TEST(ScreenRoom, ASecondWindowOfTheSameKindDoesNotHideTheFirst)
{
    QWidget first;
    QWidget second;
    // The first window is already on the screen when the second, of the same size, is placed.
    // Plain centring would give both the same corner.
    for (QWidget *window : {&first, &second}) {
        window->resize(500, 400);
        ScreenRoom::placeInMiddle(window);
        Drive::activate(window);
    }
    EXPECT_NE(first.geometry().topLeft(), second.geometry().topLeft());
    EXPECT_TRUE(screenRoom().contains(second.frameGeometry()));
}

TEST(ScreenRoom, ContentLargerThanTheScreenScrollsAndOtherContentIsLeftAlone)
{
    QWidget ordinary;
    fillWith(&ordinary, {400, 300});
    // This minimum is larger than the content needs, so a placement that worked it out again would
    // be noticed.
    ordinary.setMinimumSize(500, 400);
    ScreenRoom::placeInMiddle(&ordinary);
    EXPECT_EQ(ordinary.findChild<QScrollArea *>(), nullptr);
    EXPECT_EQ(ordinary.minimumSize(), QSize(500, 400));

    // The first content is too tall only, at one and a half screens; the second is too large by
    // 200 both ways.
    for (const QSize minimum : {QSize(300, screenRoom().height() * 3 / 2), screenRoom().size() + QSize(200, 200)}) {
        QWidget window;
        fillWith(&window, minimum);
        // A widget cannot be resized below its own minimum, so this one has to give way too before
        // the window can fit.
        window.setMinimumSize(minimum);
        ScreenRoom::placeInMiddle(&window);
        Drive::activate(&window);
        expectWhole(&window);
    }
}

TEST(ScreenRoom, ASheetOpensWholeOverAWindowAtTheEdgeOfTheScreen)
{
    QWidget window;
    window.resize(400, 300);
    Drive::activate(&window);
    // Half of 400 by 300 is 200 by 150, so the middle of the window falls on the corner of the
    // free area. A sheet centred there without correction would be mostly off the screen.
    window.move(screenRoom().bottomRight() - QPoint(200, 150));
    for (const QSize minimum : {QSize(300, 200), QSize(500, screenRoom().height() + 100)}) {
        auto *sheet = new Dialog(&window, minimum);
        sheet->open();
        expectWhole(sheet);
        ScreenRoom::placeAround(sheet, window.frameGeometry().center());
        EXPECT_TRUE(screenRoom().contains(sheet->frameGeometry()));
        sheet->close();
    }
}

TEST(ScreenRoom, ASheetThatGrowsStaysWholeOnTheScreen)
{
    QWidget window;
    window.resize(400, 300);
    Drive::activate(&window);
    // Leaves 350 pixels below the window's top, too few for the grown sheet on a screen of
    // ordinary height, so the sheet must move up as it grows.
    window.move(screenRoom().center().x(), screenRoom().bottom() - 350);
    Drive::await("the window low on the screen", [&] { return window.y() > screenRoom().center().y(); });
    auto *sheet = new Dialog(&window, {300, 200});
    sheet->open();
    expectWhole(sheet);
    // Item 0 is the block that fillWith adds before the button. Raising its minimum resizes the
    // sheet, whose layout keeps it at the size of its content.
    sheet->layout()->itemAt(0)->widget()->setMinimumHeight(screenRoom().height() * 2 / 3);
    Drive::await("the sheet grown", [sheet] { return sheet->height() > screenRoom().height() * 2 / 3; });
    // The window manager tells of the move that keeps it whole some time after the resize.
    EXPECT_TRUE(Drive::waitUntil([sheet] { return screenRoom().contains(sheet->frameGeometry()); }))
        << sheet->frameGeometry().bottom();
    sheet->close();
}

TEST(StudioSplitter, TheMainColumnGivesWayWhereTheSideColumnsLeaveItTooLittle)
{
    auto *main = new QWidget;
    main->setMinimumWidth(400);
    StudioSplitter splitter;
    splitter.addSideColumn(new QWidget, {.minimum = 210, .ideal = 250, .maximum = 340});
    splitter.addMainColumn(main);
    splitter.addSideColumn(new QWidget, {.minimum = 320, .ideal = 370, .maximum = 520});
    splitter.resize(1200, 400);
    Drive::activate(&splitter);

    // The minimums add up to 210 + 400 + 320 = 930. At 700 the side columns keep their 530 and the
    // main one gets at most 170, below its own minimum; at 1200 there is room for all three.
    for (const int width : {700, 1200}) {
        splitter.resize(width, 400);
        Drive::settle();
        for (int index = 0; index < splitter.count(); ++index)
            EXPECT_TRUE(splitter.rect().contains(splitter.widget(index)->geometry())) << width << " " << index;
        EXPECT_EQ(splitter.widget(0)->width() >= 210 && splitter.widget(2)->width() >= 320, true) << width;
    }
    // The loop ends at 1200, so this checks that the main column gets its minimum back after
    // having been squeezed.
    EXPECT_GE(main->width(), 400);
}
