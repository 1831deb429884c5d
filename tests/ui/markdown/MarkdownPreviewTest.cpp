/*
 * Checks how Markdown previews draw prose and formulas, mostly by measuring coloured bars on the
 * screen. In Picture mode previews get images from one shared typesetter; in Live mode a preview
 * with formulas holds a web view of its own. Some tests go below the previews, giving jobs to the
 * shared typesetter or to a `TypesettingView` they make, after starting the engine. Rendering
 * takes place in another process, so results are awaited, not read at once. The rest covers limits
 * on very long texts, recovery after the renderer dies, and reuse of a page whose text changed.
 */
#include "ui/markdown/MarkdownPreview.h"

#include "Pixels.h"
#include "support/Drive.h"
#include "support/Testing.h"
#include "ui/ReadingArea.h"
#include "ui/StudioStyle.h"
#include "ui/Theme.h"
#include "ui/markdown/FormulaTypesetter.h"
#include "ui/markdown/TypesettingView.h"
#include "ui/markdown/WebEngine.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <csignal>

namespace {

using Formulas = MarkdownPreview::Formulas;

// Stacks previews in a column that ends in a stretch, so that they keep their natural height, and
// counts the pictures the shared typesetter makes for anyone. The window is the connection's
// context object, so counting ends when the window goes.
class MarkdownPreviewTest : public testing::Test
{
protected:
    MarkdownPreviewTest()
    {
        column->addStretch();
        window.resize(400, 600);
        QObject::connect(&FormulaTypesetter::shared(), &FormulaTypesetter::pictureMade, &window,
                         [this] { ++picturesMade; });
    }

    MarkdownPreview *show(const QString &text, Formulas formulas = Formulas::Picture)
    {
        auto *preview = new MarkdownPreview(20, "Rien", formulas);
        preview->setText(text);
        // Goes in before the stretch, which stays last.
        column->insertWidget(column->count() - 1, preview);
        Drive::activate(&window);
        return preview;
    }

    // Being typeset is not enough: the height must also have settled to the one for this width, or
    // a measurement could catch the layout halfway.
    static void awaitTypeset(const MarkdownPreview *preview)
    {
        Drive::await("formulas", [&] {
            return preview->isTypeset() && preview->height() == preview->heightForWidth(preview->width());
        });
    }

    // Looks through the whole application, since the shared typesetter's view is not a child of
    // any preview.
    static QList<QWebEngineView *> webViews()
    {
        QList<QWebEngineView *> views;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *view = qobject_cast<QWebEngineView *>(widget))
                views.append(view);
        }
        return views;
    }

    QWidget window;
    QVBoxLayout *column = new QVBoxLayout(&window);
    int picturesMade = 0;
};

/// A solid bar, whose size in pixels can be read off the screen: at this font size an "em" is 24.2 pixels.
QString bar(const QString &color, int width, int height)
{
    // For example, bar("red", 4, 1) is about 97 pixels wide and 24 high.
    return QString(R"($\color{%1}\rule{%2em}{%3em}$)").arg(color).arg(width).arg(height);
}

}

TEST_F(MarkdownPreviewTest, DrawsProseWithoutTheWebEngine)
{
    // The shared view lives as long as the process, so an earlier test may have left one; only the
    // difference counts.
    const qsizetype viewsBefore = webViews().size();
    // Asks for Live formulas, the mode that holds a web view, so that prose is shown not to create
    // one even there.
    const auto look = [&](const QString &text) { return show(text, Formulas::Live)->grab().toImage(); };
    // A list is numbered in sequence from 1, whatever numbers the source gives.
    EXPECT_EQ(look("3. a\n7. b"), look("1. a\n2. b"));
    EXPECT_NE(look("**gras**"), look("gras"));
    EXPECT_EQ(look(" \n"), look(""));
    // A lone dollar opens no formula: it is drawn as text, not as the placeholder for an empty
    // preview.
    EXPECT_NE(look("5 $"), look(""));
    EXPECT_EQ(webViews().size(), viewsBefore);
}

TEST_F(MarkdownPreviewTest, TypesetsInTheColoursOfItsWindow)
{
    for (const Formulas formulas : {Formulas::Picture, Formulas::Live}) {
        MarkdownPreview *preview = show(R"($\rule{4em}{2em}$)", formulas);
        for (const Theme::Scheme scheme : {Theme::Scheme::Dark, Theme::Scheme::Light}) {
            // Set on the window, not on the preview, which has to notice the inherited change and
            // typeset again.
            window.setPalette(Theme::palette(scheme));
            EXPECT_TRUE(Drive::waitUntil([&] {
                // The rule names no colour and so takes the window's text colour: 4 em × 24.2 is
                // about 97, and 2 em about 48.
                const QSize size = areaIn(preview, StudioStyle::primary(window.palette())).size();
                return qAbs(size.width() - 97) <= 1 && qAbs(size.height() - 48) <= 1;
            }));
            EXPECT_EQ(areaIn(preview, StudioStyle::canvas(window.palette())), preview->rect());
        }
        // Going back to prose must drop the typeset state at once, hence no waiting.
        preview->setText("prose");
        EXPECT_FALSE(preview->isTypeset());
    }
}

TEST_F(MarkdownPreviewTest, GivesEachPreviewItsOwnPictureFromOneView)
{
    QList<MarkdownPreview *> previews;
    // Six widths, then two of them again: eight previews with six different texts.
    for (const int width : {1, 2, 3, 4, 5, 6, 1, 2})
        previews.append(show(bar("red", width, 1)));
    // Deleted with its request perhaps still pending; the answer must neither reach the dead
    // preview nor go to another one.
    delete show(bar("red", 7, 1));
    for (qsizetype index = 0; index < previews.size(); ++index) {
        awaitTypeset(previews[index]);
        // The index gives the width back: index 7 gives 7 % 6 + 1 = 2 em, or 48.4 pixels.
        EXPECT_NEAR(areaIn(previews[index], Qt::red).width(), 24.2 * (index % 6 + 1), 1.5);
    }
    // Six distinct texts plus, at most, the deleted one; the repeated widths must reuse a picture.
    EXPECT_LE(picturesMade, 7);
    EXPECT_EQ(webViews().size(), 1);
}

TEST_F(MarkdownPreviewTest, PicturesALargeTextWholeAtAnyDensity)
{
    for (const double ratio : {1.0, 2.0}) {
        QImage picture;
        const TypesettingJob job{bar("red", 40, 30), 1000, 20, {{"dark", false}}, ratio};
        FormulaTypesetter::shared().request(job, &window, [&](const QImage &made) { picture = made; });
        Drive::await("a picture", [&] { return !picture.isNull(); });
        EXPECT_EQ(picture.width(), 1000 * ratio);
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        // Pixels of 32 bits leave no padding at the end of a row, so the whole image can be
        // counted as one array.
        const auto *pixels = reinterpret_cast<const QRgb *>(picture.constBits());
        const double red = std::count(pixels, pixels + picture.width() * picture.height(), qRgb(255, 0, 0));
        // 40 em × 24.2 is 968 and 30 em is 726. At ratio 2 the area counts four times, 2,811,072
        // pixels. The half percent of tolerance covers blended edges, which are not pure red.
        EXPECT_NEAR(red / (968 * 726 * ratio * ratio), 1, 0.005);
    }
}

TEST_F(MarkdownPreviewTest, PicturesTheRowsAskedForAsFarAsAGapBetweenLines)
{
    QString bars;
    for (int line = 0; line < 60; ++line)
        bars += bar("red", 2, 3) + "\n\n";
    TypesettingJob job{bars, 300, 20, {{"dark", false}}, 1};
    // Asks for the top 100 rows of a text whose bars alone, at about 73 pixels each, take over
    // 4300.
    job.rows = QRect(0, 0, 300, 100);
    // The view is made here and not by the shared typesetter, so the engine has to be started by
    // hand first.
    WebEngine::start();
    TypesettingView view;
    QImage picture;
    QObject::connect(&view, &TypesettingView::finished,
                     [&](const TypesettingJob &, const QImage &made) { picture = made; });
    view.typeset(job);
    Drive::await("a picture", [&] { return !picture.isNull(); });

    // The heights of the bars, down the picture.
    QList<int> heights{0};
    for (int y = 0; y < picture.height(); ++y) {
        // The const overload of scanLine() avoids detaching, and so copying, the image.
        const auto *pixel = reinterpret_cast<const QRgb *>(std::as_const(picture).scanLine(y));
        const bool red = std::any_of(pixel, pixel + picture.width(),
                                     [](QRgb colour) { return qAlpha(colour) > 128 && qRed(colour) > 128; });
        if (red)
            ++heights.last();
        else if (heights.last() > 0)
            heights.append(0);
    }
    heights.removeAll(0);
    // The rows asked for hold two bars, and the engine's tile goes on below them; none is cut where it ends.
    EXPECT_GT(heights.size(), 4);
    // Fewer than 60 shows that the picture stopped early and does not hold the whole text.
    EXPECT_LT(heights.size(), 60);
    // A bar cut by the picture's end would be shorter than the first one.
    for (const int height : heights)
        EXPECT_NEAR(height, heights.first(), 1) << heights.size();
}

TEST_F(MarkdownPreviewTest, LeavesTheOpenMenuAndTheFocusAloneWhenTheTypesetterStarts)
{
    auto *menuBar = new QMenuBar(&window);
    column->setMenuBar(menuBar);
    QMenu *menu = menuBar->addMenu("Édition");
    menu->addAction("Copier");
    auto *field = new QLineEdit(&window);
    column->insertWidget(0, field);
    Drive::activate(&window);
    Drive::click(field);
    Drive::type("a");

    // The typesetter starts the engine and makes such a view for the first formula, and a new view after a failure.
    WebEngine::start();
    for (int attempt = 0; attempt < 5; ++attempt) {
        Drive::click(menuBar, menuBar->actionGeometry(menu->menuAction()).center());
        // The menu has to be open before the view is made, since the point is that making it does
        // not close the menu.
        Drive::await("the menu", [&] { return QApplication::activePopupWidget() == menu; });
        TypesettingView view;
        QImage picture;
        QObject::connect(&view, &TypesettingView::finished,
                         [&](const TypesettingJob &, const QImage &made) { picture = made; });
        view.typeset({"$x^2$", 200, 20, {{"dark", false}}, 1});
        Drive::await("a picture", [&] { return !picture.isNull(); });
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Closed so that the next round's click opens the menu instead of shutting it.
        menu->close();
    }
    // Typed without a new click: it reaches the field only if the focus never left it.
    Drive::type("b");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(MarkdownPreviewTest, TypesetsOnlyTheWidthThatAResizeEndsAt)
{
    // Strips the inline dollars so that the rule can stand in a displayed formula, which is
    // centred. Its position then depends on the width.
    MarkdownPreview *preview = show("$$\n" + bar("red", 2, 1).remove('$') + "\n$$");
    awaitTypeset(preview);
    // Forgets the first picture, so that the limit below concerns the resize alone.
    picturesMade = 0;
    for (int width = 401; width <= 700; ++width) {
        preview->setFixedWidth(width);
        // Lets the preview handle each of the 300 widths, as during a drag, instead of seeing the
        // last one alone.
        QCoreApplication::processEvents();
    }
    // The final width is 700, so a centred bar has its middle at 350.
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(areaIn(preview, Qt::red).center().x() - 350) <= 1; }));
    EXPECT_LE(picturesMade, 5);
}

TEST_F(MarkdownPreviewTest, ShowsTheSourceWhenTheEngineDiesAndThenRecovers)
{
    for (const Formulas formulas : {Formulas::Picture, Formulas::Live}) {
        MarkdownPreview *preview = show(bar("red", 9, 1), formulas);
        awaitTypeset(preview);
        // A Live preview owns its view, whereas a Picture preview depends on the shared one, which
        // is not among its children.
        const QWebEngineView *view =
            formulas == Formulas::Live ? preview->findChild<QWebEngineView *>() : webViews()[0];
        const auto renderer = pid_t(view->page()->renderProcessPid());
        // Must stop the test here: kill() with 0 would signal the test's whole process group, and
        // with -1 nearly every process of the user.
        ASSERT_GT(renderer, 0);
        // Freezes the renderer so that it cannot finish the next text before it is killed.
        kill(renderer, SIGSTOP);
        preview->setText(bar("red", 10, 1));
        // The cast is null for a view of another kind, which has no job to wait for.
        if (const auto *shared = qobject_cast<const TypesettingView *>(view))
            Drive::await("a job", [&] { return shared->job().has_value(); });
        // SIGKILL also ends a stopped process, so no SIGCONT is needed.
        kill(renderer, SIGKILL);
        EXPECT_TRUE(Drive::waitUntil([&] { return !preview->isTypeset(); }));
        // Neither the old 9 em bar nor a 10 em one may remain: the source is drawn in the text
        // colour instead.
        EXPECT_TRUE(Drive::waitUntil([&] { return areaIn(preview, Qt::red).isEmpty(); }));
        EXPECT_GT(areaIn(preview, StudioStyle::primary(window.palette())).width(), 150);

        preview->setText(bar("red", 11, 1));
        // 11 em × 24.2 is 266 pixels, whereas the 10 em bar of the failed text would be 242 and
        // not pass.
        EXPECT_TRUE(Drive::waitUntil([&] { return areaIn(preview, Qt::red).width() > 260; }));
    }
}

TEST_F(MarkdownPreviewTest, FollowsALongTextInAWebViewThatCoversOnlyWhatIsInSight)
{
    QString text;
    // 160 paragraphs, every second one with a formula, so the preview is far taller than the
    // 300-pixel area.
    for (int section = 0; section < 80; ++section)
        text += QString("Partie %1, où $x_{%1}$ compte.\n\nUn texte ordinaire qui la suit.\n\n").arg(section);
    auto *preview = new MarkdownPreview(20, "Rien", Formulas::Live);
    preview->setText(text + bar("red", 4, 1));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(preview);
    column->addStretch();
    ReadingArea area(12);
    area.setWidget(content);
    area.resize(400, 300);
    Drive::activate(&area);
    awaitTypeset(preview);
    const auto *view = preview->findChild<QWebEngineView *>();
    EXPECT_GT(preview->height(), 10 * area.viewport()->height());
    // The web view stays within three viewports and has to be moved as the text scrolls.
    EXPECT_LE(view->height(), 3 * area.viewport()->height());

    // Scrolled to the end, the last formula is typeset there; then only the last section changes.
    const auto barWidth = [&] { return areaIn(area.viewport(), Qt::red).width(); };
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(barWidth() - 97) <= 2; })) << barWidth();
    // The scroll position is left alone: the bar at the end must grow from 4 em, 97 pixels, to 8
    // em, 194, in place.
    preview->setText(text + bar("red", 8, 1));
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(barWidth() - 194) <= 2; })) << barWidth();
    area.verticalScrollBar()->setValue(0);
    // Scrolling back must bring the web view to the top of the preview again.
    EXPECT_TRUE(Drive::waitUntil([&] { return barWidth() == 0 && view->geometry().top() == 0; }));
}

TEST_F(MarkdownPreviewTest, LaysOutAVeryLongTextOnlyAsFarAsAPreviewHolds)
{
    // 4 characters × 2,500,000 make 10 million.
    const QString words = QString("mot ").repeated(2'500'000);
    MarkdownPreview *whole = show(words.first(4000));
    MarkdownPreview *cut = show(words);
    const int width = cut->width();
    // Both previews are compared line by line, which means nothing unless they wrap at the same
    // width.
    ASSERT_EQ(whole->width(), width);

    const int height = cut->heightForWidth(width);
    EXPECT_GT(height, tallestPreview);
    // The cut falls after a line, not at an exact pixel, hence a margin of 100.
    EXPECT_LT(height, tallestPreview + 100);
    // The same first lines as a text that is shown whole, and then "…" alone on the last line.
    const QRect top(0, 0, width, whole->heightForWidth(width) - 40);
    EXPECT_EQ(cut->grab(top).toImage(), whole->grab(top).toImage());
    cut->resize(width, height);
    // Finds the rightmost inked column in the 20 rows above `bottom`. The strip's top right pixel
    // serves as the background, and -1 means a blank strip.
    const auto inkIn = [&](int bottom) {
        const QImage strip = cut->grab(QRect(0, bottom - 20, width, 20)).toImage();
        int right = -1;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                if (strip.pixel(x, y) != strip.pixel(width - 1, 0))
                    right = std::max(right, x);
            }
        }
        return right;
    };
    EXPECT_LT(inkIn(height), 20);
    // 30 rows higher, the line of words must still run past the middle.
    EXPECT_GT(inkIn(height - 30), width / 2);
}

TEST_F(MarkdownPreviewTest, TypesetsOnlyTheBeginningOfAVeryLongText)
{
    // 18 characters × 550,000 make 9.9 million, of which the job below may hold fewer than
    // 200,000.
    show(QString("*a* **b** `c` $f$ ").repeated(550'000));
    Drive::await("a job", [&] { return !webViews().isEmpty(); });
    const auto *view = qobject_cast<const TypesettingView *>(webViews()[0]);
    Drive::await("a job", [&] { return view->job().has_value(); });
    EXPECT_LT(view->job()->text.size(), 200'000);
    EXPECT_TRUE(view->job()->text.endsWith("\n\n…"));
}

TEST_F(MarkdownPreviewTest, TypesetsAChangedTextExactlyAsAFreshOne)
{
    const auto pictureOf = [](TypesettingView &view, const QString &text) {
        QImage picture;
        // Its end disconnects the lambda, so a later picture from the same view cannot be written
        // to a variable that is gone.
        QObject context;
        QObject::connect(&view, &TypesettingView::finished, &context,
                         [&](const TypesettingJob &, const QImage &made) { picture = made; });
        view.typeset({text, 300, 20, {{"dark", false}}, 1});
        Drive::await("a picture", [&] { return !picture.isNull(); });
        return picture;
    };
    QString sections;
    for (int section = 0; section < 30; ++section)
        sections += QString("Partie %1, où $x_{%1}^2$ compte.\n\n").arg(section);
    // 480 em × 24.2 is about 11,600 pixels, which pushes the sections far down until the change
    // removes the bar.
    const QString tall = bar("red", 2, 480) + "\n\n";
    const std::pair<QString, QString> changes[] = {
        // What lay below the picture comes up into it, and is typeset there.
        {tall + sections, sections},
        {sections, "Un mot.\n\n" + sections},
        {sections, QString(sections).replace("Partie 12,", "Partie $y$ douze,")},
        {sections + bar("red", 2, 1), sections},
    };
    WebEngine::start();
    // `changed` goes straight from one text to the next and may reuse its page, while `fresh` is
    // sent through an unrelated text first. Equal pictures show that the reuse leaves no trace.
    TypesettingView fresh;
    TypesettingView changed;
    for (const auto &[before, after] : changes) {
        (void)pictureOf(changed, before);
        // Another text in between leaves nothing in common with the page's last.
        (void)pictureOf(fresh, "Autre chose.");
        EXPECT_EQ(pictureOf(changed, after), pictureOf(fresh, after)) << after.first(40).toStdString();
    }
}
