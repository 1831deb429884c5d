/*
 * Drives a collapsed text field and the editor sheet it opens with clicks, keys and accessibility
 * calls. A test binds a field to the fixture's `text`, changes that binding or operates the
 * widgets, then reads the binding, the accessible interface, the labels or the painted pixels.
 * Formulas are painted some time after the text changes, so pixel checks poll until the expected
 * width appears. Where a test opens several sheets, Escape closes one before the next is opened.
 */
#include "FieldWindow.h"
#include "Pixels.h"
#include "ui/markdown/MarkdownPreview.h"
#include "ui/markdown/MathPreview.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using ExpandableTextTest = FieldWindow;

// Keeps the claim in a plain string, so a test can read what the sheet claimed and overwrite it as
// if somebody else had taken over. The labels carry the field's identifier, which lets a test find
// them by their text.
struct OneCoEditor : Presence
{
    QString editingField() const override { return editing; }
    void setEditingField(const QString &field) override { editing = field; }
    QWidget *makeFieldMark(const QString &field) override { return new QLabel("mark " + field); }
    QWidget *makeFieldBanner(const QString &field) override { return new QLabel("banner " + field); }
    void outline(QWidget *, const QString &, int) override {}

    QString editing;
};

}

TEST_F(ExpandableTextTest, OpensByClickButtonKeyboardAndAssistiveTool)
{
    text.set("[un lien](https://example.org)");
    ExpandableText *field = showField();
    QList<bool> changes;
    QObject::connect(field, &ExpandableText::expandedChanged, [&](bool expanded) { changes.append(expanded); });
    auto *block = Drive::find<QAbstractButton>(field, "Consignes");

    const std::function<void()> ways[] = {
        [&] { Drive::click(Drive::find<MarkdownPreview>(field), QPoint(10, 8)); },
        [&] { Drive::click(field, "Agrandir et modifier : Consignes"); },
        [&] { Drive::press(Qt::Key_Space); },
        [&] {
            // Runs the press action directly, with no pointer or key event behind it.
            QAccessible::queryAccessibleInterface(block)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        },
    };
    for (const auto &open : ways) {
        // Emptied for each way, so the final comparison sees one opening and one closing and would
        // catch a signal sent twice.
        changes.clear();
        // Space goes to whatever has the focus, so the window has to be active again after the
        // previous sheet has closed.
        Drive::activate(&window);
        open();
        (void)Drive::window<MarkdownEditorSheet>();
        EXPECT_TRUE(field->isExpanded());
        Drive::press(Qt::Key_Escape);
        EXPECT_EQ(changes, (QList{true, false}));
    }
}

TEST_F(ExpandableTextTest, FollowsItsTextInHeightAndInWhatIsReadOut)
{
    // White space alone counts as empty: the value read out is "Vide", not the three characters.
    text.set(" \n ");
    ExpandableText *field = showField();
    const QAccessibleInterface *block =
        QAccessible::queryAccessibleInterface(Drive::find<QAbstractButton>(field, "Consignes"));
    EXPECT_EQ(block->text(QAccessible::Name), "Consignes");
    EXPECT_EQ(block->text(QAccessible::Value), "Vide");
    const int emptyHeight = field->height();

    // 8 characters repeated 200 times make 1600, enough to wrap over several lines. The value read
    // out is the Markdown source, asterisks included.
    text.set(QString("**mot** ").repeated(200));
    EXPECT_EQ(block->text(QAccessible::Value), text.get());
    EXPECT_TRUE(Drive::waitUntil([&] { return field->height() > emptyHeight + 60; }));
    // 300 pixels is far narrower than the 1100-pixel window, so the same text has to wrap into
    // more lines.
    EXPECT_GT(field->heightForWidth(300), field->height());
    auto *preview = Drive::find<MarkdownPreview>(field);
    EXPECT_EQ(preview->height(), preview->heightForWidth(preview->width()));

    text.set({});
    // The empty string must give exactly the height that white space gave above.
    EXPECT_TRUE(Drive::waitUntil([&] { return field->height() == emptyHeight; }));
}

TEST_F(ExpandableTextTest, BehindItsSheetRemakesOnlyWhatIsInSightAndAllOfItAsItCloses)
{
    // A red bar in sight, a blue one far below, of `width` em, under `lines` more lines.
    const auto lesson = [](int width, int lines = 0) {
        // arg() fills the lowest-numbered marker left, so the colour has to be given before the
        // width.
        const QString bar(R"($\color{%1}\rule{%2em}{1em}$)");
        return QString("Une ligne de plus.\n\n").repeated(lines) + bar.arg("red").arg(width) + "\n\n"
               + QString("Un paragraphe ordinaire.\n\n").repeated(150) + bar.arg("blue").arg(width);
    };
    text.set(lesson(4));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(new ExpandableText("Consignes", text, context));
    column->addStretch();
    auto *area = new QScrollArea;
    // Lets the content grow with the field; the scroll range then follows the height of the text.
    area->setWidgetResizable(true);
    area->setWidget(content);
    (new QVBoxLayout(&window))->addWidget(area);
    window.resize(1100, 720);
    Drive::activate(&window);
    // Scrolls as a side effect, so a reading also decides which rows are in sight afterwards.
    const auto widthAt = [&](int scroll, const QColor &color) {
        area->verticalScrollBar()->setValue(scroll);
        return areaIn(area->viewport(), color).width();
    };
    const auto redAtTop = [&] { return widthAt(0, Qt::red); };
    const auto blueAtEnd = [&] { return widthAt(area->verticalScrollBar()->maximum(), Qt::blue); };
    // At this font size an em of a formula is 15.7 pixels.
    Drive::await("the bars", [&] { return qAbs(redAtTop() - 63) <= 2 && qAbs(blueAtEnd() - 63) <= 2; });
    auto *picture = content->findChild<MathPreview *>();
    // Half a viewport from the top of the picture: rows that are in sight when scrolled to the
    // top.
    const QRect inSight(0, 0, picture->width(), area->viewport()->height() / 2);

    // The wait above ended at the bottom. The red bar must be in sight before the sheet opens,
    // since what is in sight decides what is made again.
    widthAt(0, Qt::red);
    (void)openSheet();
    text.set(lesson(8));
    // 8 em × 15.7 is 125.6, hence 126.
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(redAtTop() - 126) <= 2; })) << redAtTop();
    // Taken while the sheet is still open, from the partial picture, to be compared with the whole
    // one after closing.
    const QImage seen = picture->grab(inSight).toImage();
    // Out of sight, nothing was made again, and what was made of the last text is not shown in its stead.
    EXPECT_EQ(blueAtEnd(), 0);

    // Closes from the top, so that the blue bar's appearance proves the rows out of sight were
    // made as well.
    widthAt(0, Qt::red);
    Drive::press(Qt::Key_Escape);
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(blueAtEnd() - 126) <= 2; })) << blueAtEnd();
    widthAt(0, Qt::red);
    // The rows in sight were made as exactly as the whole.
    EXPECT_EQ(picture->grab(inSight).toImage(), seen);

    // Lines added above move all that follows. Scrolled to at once, before the whole is made again, the rows far
    // below show nothing made of the last text.
    (void)openSheet();
    // 12 em × 15.7 is 188.4, within 2 of the 189 expected below.
    text.set(lesson(12, 3));
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(redAtTop() - 189) <= 2; })) << redAtTop();
    Drive::press(Qt::Key_Escape);
    // Read once, so the check and its message speak of the same moment.
    const int blue = blueAtEnd();
    // Timing decides between blank rows and the new bar, and both are right. A width near 126
    // would be the previous text's picture, shown at the wrong place.
    EXPECT_TRUE(blue == 0 || qAbs(blue - 189) <= 2) << blue;
    EXPECT_TRUE(Drive::waitUntil([&] { return qAbs(blueAtEnd() - 189) <= 2; })) << blueAtEnd();
}

TEST_F(ExpandableTextTest, StaysLegibleButShutInADisabledContainer)
{
    text.set("## Titre\n- **un** point\n> cité");
    ExpandableText *field = showField();
    auto *block = Drive::find<QAbstractButton>(field, "Consignes");
    const QImage enabled = block->grab().toImage();
    field->setEnabled(false);
    // Pixel equality: disabling must not grey the text, which people still need to read.
    EXPECT_EQ(block->grab().toImage(), enabled);
    Drive::click(block);
    EXPECT_FALSE(field->isExpanded());
}

TEST_F(ExpandableTextTest, ItsEditorOutlivesItAndReleasesOnlyItsOwnClaim)
{
    OneCoEditor presence;
    context.presence = &presence;
    ExpandableText *field = showField({}, "activity:a:notes");
    EXPECT_TRUE(Drive::labels(field).contains("mark activity:a:notes"));

    EXPECT_TRUE(Drive::labels(openSheet()).contains("banner activity:a:notes"));
    EXPECT_EQ(presence.editing, "activity:a:notes");
    // Stands for a claim that moved elsewhere while the sheet was open; closing the sheet must
    // leave it alone.
    presence.editing = "another";
    Drive::press(Qt::Key_Escape);
    EXPECT_EQ(presence.editing, "another");

    MarkdownEditorSheet *sheet = openSheet();
    // The sheet stays open without its field. Typing must still reach the binding, and closing
    // must still release the claim, which is the sheet's own this time.
    delete field;
    Drive::type("suite");
    Drive::click(sheet, "Terminé");
    EXPECT_EQ(text.get(), "suite");
    EXPECT_EQ(presence.editing, "");
}

TEST_F(ExpandableTextTest, ItsEditorOffersFieldHelpAndTheHelpPage)
{
    const FieldAIPurpose purpose{FieldAIPurpose::Kind::Instructions};
    QString anchor;
    context.showHelp = [&](const QString &asked) { anchor = asked; };
    context.fieldHelp = [&](const QString &label, const auto &, const FieldAIPurpose &given, const auto &) {
        EXPECT_EQ(given, purpose);
        return new QLabel("help " + label);
    };
    ExpandableText *field = showField();
    // The context can already make the help widget, but the field has no purpose yet, so none is
    // offered.
    EXPECT_FALSE(Drive::labels(openSheet()).contains("help Consignes"));
    Drive::press(Qt::Key_Escape);

    // Set on the existing field, and in force for the next sheet that it opens.
    field->setAIPurpose(purpose);
    MarkdownEditorSheet *sheet = openSheet();
    EXPECT_TRUE(Drive::labels(sheet).contains("help Consignes"));
    Drive::click(sheet, "Aide");
    EXPECT_EQ(anchor, "mise-en-forme");
}
