/*
 * Drives the text and number fields with key presses, mouse clicks and the clipboard, and checks
 * what reaches the value each one is bound to. A test puts its value in a Store, hands the store's
 * binding to a field and shows the field in a window. Typing comes back to the store through the
 * binding's write function, while a change made from outside reaches the field through the changed
 * signal. The store counts writes, which separates a field that merely shows a value from one that
 * writes it back. The tests on long texts also look into the document, where one long line is cut
 * into several blocks.
 */
#include "support/Drive.h"
#include "support/Testing.h"
#include "ui/LongTextLayout.h"
#include "ui/NumberField.h"
#include "ui/PlainTextEdit.h"
#include "ui/StudioField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

/// A value that counts its writes, and can refuse them as a read-only document does.
template <typename T>
struct Store : ChangeNotifier
{
    explicit Store(T initial)
        : value(std::move(initial))
    {
    }

    // Both functions capture this store, and the store is also the notifier, so it must stay alive
    // and in place while a field uses the binding. Tests declare it before the window, which is
    // therefore destroyed first and takes the field with it.
    Binding<T> binding()
    {
        const auto write = [this](const T &newValue) {
            // Counted before the refusal is looked at, so a refused write counts too. A refused
            // write emits nothing: the field gets no signal telling it to go back.
            ++writes;
            if (!refuses)
                changeTo(newValue);
        };
        return {[this] { return value; }, write, this};
    }

    // Emits even when the new value equals the old one. Tests also call it directly as the outside
    // change, which leaves the count of writes alone.
    void changeTo(const T &newValue)
    {
        value = newValue;
        emit changed();
    }

    T value;
    int writes = 0;
    bool refuses = false;
};

struct Form : QWidget
{
    explicit Form(QWidget *field)
    {
        auto *column = new QVBoxLayout(this);
        // The layout makes the field a child of this form, so the form deletes it and tests keep
        // only a plain pointer.
        column->addWidget(field);
        column->addStretch();
        resize(260, 500);
        // The window is made active before the field takes the focus, since keys go to the focus
        // widget of the active window.
        Drive::activate(this);
        field->setFocus();
    }
};

}

TEST(StudioField, KeepsNoBreakSpacesWhenTypingAndCopying)
{
    Store<QString> text("Durée\u00A0: 5\u202Fmin");
    const Form form(new StudioField("Titre", text.binding()));
    Drive::press(Qt::Key_End);
    // The line feed typed last must not end up in the value, because this field holds a single
    // line.
    Drive::type("\u00A0!\n");
    // QTextDocument::toPlainText() turns U+00A0 into an ordinary space, so a value read that way
    // would fail here.
    EXPECT_EQ(text.value, "Durée\u00A0: 5\u202Fmin\u00A0!");

    Drive::press(Qt::CTRL | Qt::Key_A);
    Drive::press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), text.value);
}

TEST(StudioField, ShowsAnOutsideChangeWithoutWritingOrLosingTheCaret)
{
    Store<QString> text("un\r\ndeux");
    auto *field = new StudioField("Texte", text.binding(), StudioField::Lines::Multiple);
    const Form form(field);
    // The field counts "\r\n" as one character: u, n, line feed, d, e make 5, so the caret stands
    // between "de" and "ux". Five characters put in front move it to 10, still between the same
    // letters.
    field->select({5, 0});
    text.changeTo("zéro un\r\ndeux");
    EXPECT_EQ(text.writes, 0);

    Drive::type("-");
    // The stored "\r\n" stays as it was until the first real edit, which writes the text with
    // plain line feeds.
    EXPECT_EQ(text.value, "zéro un\nde-ux");
}

TEST(StudioField, GoesBackWhenTheWriteIsRefusedAndLeavesUndoToTheWindow)
{
    Store<QString> text("Plan");
    text.refuses = true;
    auto *field = new StudioField("Titre", text.binding());
    Form form(field);
    int undone = 0;
    // The shortcut belongs to the window. It fires only if the field leaves Ctrl+Z unhandled
    // instead of using it for an undo of its own.
    new QShortcut(QKeySequence::Undo, &form, [&] { ++undone; });

    Drive::type("x");
    Drive::press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(field->text(), "Plan");
    EXPECT_EQ(undone, 1);
}

TEST(StudioField, TypingAfterTabReplacesATitleButNotALongText)
{
    Store<QString> title("Sans titre");
    Store<QString> notes("Notes");
    auto *titleField = new StudioField("Titre", title.binding());
    Form form(new StudioField("Notes", notes.binding(), StudioField::Lines::Multiple));
    form.layout()->addWidget(titleField);
    // The form is already on the screen, so the field added late is shown explicitly before Tab
    // has to reach it.
    titleField->show();

    // Tab leaves the multiline field instead of typing a tab character, and arriving in the title
    // selects all of it, so "Plan" replaces "Sans titre".
    Drive::press(Qt::Key_Tab);
    Drive::type("Plan");
    EXPECT_EQ(title.value, "Plan");

    // With the title selected, the next Tab goes round to the notes. Their caret is still at the
    // start, so the dash is put before "Notes", and the title has to drop its selection on losing
    // the focus.
    Drive::press(Qt::CTRL | Qt::Key_A);
    Drive::press(Qt::Key_Tab);
    Drive::type("-");
    EXPECT_EQ(notes.value, "-Notes");
    EXPECT_EQ(titleField->selection().length, 0);
}

TEST(StudioField, GrowsWithItsTextUpToItsLimit)
{
    Store<QString> text("Un");
    auto *field = new StudioField("Titre", text.binding(), StudioField::Lines::Wrapping, StudioField::Look::Plain);
    field->setLineRange(1, 4);
    const Form form(field);
    const int oneLine = field->height();

    // Adds 45 characters to "Un", enough for a second line at this width but not for a third.
    Drive::type(QString("un mot de plus ").repeated(3));
    // An exact double holds only if nothing but the lines adds to the height. The next check makes
    // sure the document fits its viewport, with nothing left to scroll.
    EXPECT_EQ(field->height(), 2 * oneLine);
    EXPECT_EQ(field->document()->size().height(), field->viewport()->height());
    text.changeTo(QString("encore ").repeated(100));
    // 700 characters need far more than four lines, so the height must stop at the upper limit. It
    // is waited for because the field may take its new height after the change has returned.
    EXPECT_TRUE(Drive::waitUntil([&] { return field->height() == 4 * oneLine; }));
}

TEST(StudioField, ATitleTooLongForItsLineEndsInAnEllipsisUnlessItIsEdited)
{
    const QString title = "Le passé composé avec être et avoir";
    Store<QString> text(title);
    auto *field = new StudioField("Titre", text.binding(), StudioField::Lines::Single, StudioField::Look::Plain);
    Form form(field);
    form.resize(160, 500);
    Drive::settle();
    // The expected text is worked out from the field's own font and viewport width, so both are
    // read only once the narrower form has settled.
    const QString elided = QFontMetricsF(field->font()).elidedText(title, Qt::ElideRight, field->viewport()->width());
    ASSERT_TRUE(elided.endsWith("…"));
    // The same line, short enough to be drawn by the editor itself.
    Store<QString> shortened(elided);
    auto *reference =
        new StudioField("Titre", shortened.binding(), StudioField::Lines::Single, StudioField::Look::Plain);
    form.layout()->addWidget(reference);
    // Settles first, so that pending layout and painting are done before the picture is taken. The
    // viewport is grabbed rather than the value read, because the ellipsis exists only in what is
    // drawn.
    const auto picture = [](StudioField *shown) {
        Drive::settle();
        return shown->viewport()->grab().toImage();
    };

    EXPECT_NE(picture(field), picture(reference)) << "while it has the keyboard, the title is all there";
    // Moves the caret to the end of the title, so that on losing the focus the field has to show
    // the beginning again and not the part last edited.
    Drive::press(Qt::Key_End);
    field->clearFocus();
    EXPECT_EQ(picture(field), picture(reference));
    // The ellipsis must stay out of the text and out of the store, even though it is what the user
    // sees.
    EXPECT_EQ(field->text(), title);
    EXPECT_EQ(text.writes, 0);
}

TEST(StudioField, AnEmptyFieldWhoseLabelLacksRoomShowsItOnOneLineEndingInAnEllipsis)
{
    const QString label = "Nouveau scénario de la séance";
    Store<QString> empty("");
    auto *field = new StudioField(label, empty.binding(), StudioField::Lines::Single, StudioField::Look::Plain);
    Form form(field);
    form.resize(160, 500);
    Drive::settle();
    // Without the focus there is no caret in the picture, which would otherwise differ from that
    // of the reference.
    field->clearFocus();
    const QString elided = QFontMetricsF(field->font()).elidedText(label, Qt::ElideRight, field->viewport()->width());
    ASSERT_TRUE(elided.endsWith("…"));
    // The same label, short enough to be drawn by the editor itself.
    Store<QString> alsoEmpty("");
    auto *reference =
        new StudioField(elided, alsoEmpty.binding(), StudioField::Lines::Single, StudioField::Look::Plain);
    form.layout()->addWidget(reference);
    Drive::settle();

    EXPECT_EQ(field->viewport()->grab().toImage(), reference->viewport()->grab().toImage())
        << "the label is wrapped, and only its first words show";
}

// The value starts at 0.5, below the minimum of 1, to show that limits apply to what is typed and
// not to what was already stored.
TEST(NumberField, WritesOnceWithinItsLimitsAndOnlyWhatWasTyped)
{
    const struct
    {
        QString typed;
        double stored;
        // "0" is raised to 1, and "250 000", read with its space, is lowered to 100,000. "nan" and
        // the empty text are no numbers: they write nothing and the field shows 0,5 again.
        int writes;
    } cases[] = {{"12,5", 12.5, 1}, {"0", 1, 1}, {"250 000", 100'000, 1}, {"nan", 0.5, 0}, {"", 0.5, 0}};
    for (const auto &[typed, stored, writes] : cases) {
        SCOPED_TRACE(typed.toStdString());
        Store<double> minutes(0.5);
        auto *field = new NumberField("Minutes", minutes.binding(), 1, 100'000);
        const Form form(field);
        // Return with nothing typed must not write, even though 0.5 lies outside the limits.
        Drive::press(Qt::Key_Return);
        Drive::replaceText(field, typed);
        EXPECT_EQ(minutes.writes, 0);

        // Return writes the value, and losing the focus straight after must not write it a second
        // time.
        Drive::press(Qt::Key_Return);
        field->clearFocus();
        EXPECT_EQ(minutes.value, stored);
        EXPECT_EQ(minutes.writes, writes);
        // QString::number() keeps six significant digits, just enough for 100000 to come out
        // without an exponent.
        EXPECT_EQ(field->text(), QString::number(stored).replace('.', ','));
    }
}

TEST(PlainTextEdit, HoldsAVeryLongLineInBlocksAndWritesItBackAsTyped)
{
    // One line of 40,003 characters. With the short lines around it, 9 to 13 blocks means roughly
    // 3,000 to 4,500 characters in each.
    const QString line = QString("mot ").repeated(10'000) + "fin";
    Store<QString> text("Début\n" + line + "\nSuite");
    auto *field = new PlainTextEdit("Consignes", text.binding());
    const Form form(field);
    EXPECT_GT(field->document()->blockCount(), 8);
    EXPECT_LT(field->document()->blockCount(), 14);
    EXPECT_EQ(field->text(), text.value);
    // The document's own undo is off while a text is held in such blocks, and comes back below
    // once the text is short.
    EXPECT_FALSE(field->isUndoRedoEnabled());

    // Across a break between blocks: the space that it stands for is deleted, and copied.
    const int secondBlock = field->document()->findBlockByNumber(2).position();
    // A break takes one position, like the space it stands for, so positions in the document and
    // in the value agree. The six characters are "ot", the break and "mot".
    field->select({secondBlock - 3, 6});
    field->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ot mot");
    field->select({secondBlock, 0});
    Drive::press(Qt::Key_Backspace);
    Drive::press(Qt::Key_Return);
    Drive::type("x");
    QString expected = "Début\n" + line + "\nSuite";
    // Backspace took out the space just before the block, and Return and "x" went in at the same
    // place.
    expected.replace(secondBlock - 1, 1, "\nx");
    EXPECT_EQ(text.value, expected);
    EXPECT_EQ(field->text(), expected);

    text.changeTo("court");
    EXPECT_EQ(field->document()->blockCount(), 1);
    EXPECT_TRUE(field->isUndoRedoEnabled());
}

TEST(PlainTextEdit, KeepsWhatIsTypedOverABreakBetweenBlocks)
{
    // Blocks may be cut at ordinary spaces, and the no-break ones must come through copying
    // unchanged.
    const QString line = QString("mot\u00a0un ").repeated(4'000) + "fin";
    Store<QString> text(line);
    auto *field = new PlainTextEdit("Consignes", text.binding());
    const Form form(field);
    ASSERT_FALSE(field->isUndoRedoEnabled());
    const int secondBlock = field->document()->findBlockByNumber(1).position();

    field->selectAll();
    field->copy();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two texts of 28,003 characters.
    EXPECT_TRUE(QGuiApplication::clipboard()->text() == line);

    QString expected = line;
    // The space between the blocks, selected and replaced by a line break or by pasted lines.
    field->select({secondBlock - 1, 1});
    Drive::press(Qt::Key_Return);
    // One character replaces one, so neither the length nor the positions tell the edit apart: the
    // field must know that this break is now a line feed and no longer a space.
    expected[secondBlock - 1] = '\n';
    EXPECT_TRUE(text.value == expected);
    field->select({secondBlock - 1, 1});
    QGuiApplication::clipboard()->setText("a\nb");
    field->paste();
    expected.replace(secondBlock - 1, 1, "a\nb");
    EXPECT_TRUE(text.value == expected);
    EXPECT_TRUE(field->text() == expected);
}

TEST(PlainTextEdit, HoldsTheLinesOfALongTextInFewBlocksAndWritesThemBackAsTyped)
{
    QStringList lines;
    for (int line = 0; line < 3'000; ++line)
        lines.append(QString("ligne %1").arg(line));
    Store<QString> text(lines.join('\n'));
    auto *field = new PlainTextEdit("Consignes", text.binding());
    const Form form(field);
    EXPECT_LT(field->document()->blockCount(), 20);
    // Searches the stored value anew at each call, so the positions follow the edits made before
    // it.
    const auto lineStart = [&](int line) { return text.value.indexOf(QString("ligne %1\n").arg(line)); };

    // End goes to the end of the line, not of the block; Return, Shift+Return, and Backspace over a line feed.
    field->select({lineStart(10), 0});
    Drive::press(Qt::Key_End);
    Drive::type("!");
    lines[10] += '!';
    // Five characters in, the caret is between "ligne" and " 20". Return and Shift+Return each put
    // in a line feed, which gives "ligne", an empty line and " 20".
    field->select({lineStart(20) + 5, 0});
    Drive::press(Qt::Key_Return);
    Drive::press(Qt::ShiftModifier | Qt::Key_Return);
    lines[20] = "ligne\n\n 20";
    field->select({lineStart(21), 0});
    Drive::press(Qt::Key_Backspace);
    lines[20] += lines.takeAt(21);
    EXPECT_TRUE(text.value == lines.join('\n')) << text.value.mid(lineStart(10), 200).toStdString();
    EXPECT_TRUE(field->text() == text.value);

    const qsizetype line10 = lineStart(10);
    // Three clicks select a line, and not the block of lines that holds it.
    const QPoint point(20, field->viewport()->height() / 3);
    QTest::mouseDClick(field->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, point);
    // The line feeds on both sides must lie just outside the selection, and none inside it.
    const TextRange selected = field->selection();
    EXPECT_EQ(text.value[selected.start - 1], '\n');
    EXPECT_EQ(text.value[selected.end()], '\n');
    EXPECT_TRUE(text.value.mid(selected.start, selected.length).startsWith("ligne "));
    EXPECT_FALSE(text.value.mid(selected.start, selected.length).contains('\n'));

    field->select({line10, 20});
    field->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.value.mid(line10, 20));
    const QString typed = text.value;
    Drive::press(QKeySequence(QKeySequence::Undo)[0]);
    EXPECT_FALSE(text.value == typed);
    Drive::press(QKeySequence(QKeySequence::Redo)[0]);
    EXPECT_TRUE(text.value == typed);
}

TEST(PlainTextEdit, MovesByWordsAcrossABreakBetweenBlocksAsAcrossAnySpace)
{
    // Two spaces at the first break, so that the move also skips the space left at the start of a block.
    const QString line = 'a' + QString("mot ").repeated(1'000) + ' ' + QString("mot ").repeated(3'000) + "fin";
    // The letter, 1,000 words of four characters and the extra space put the two spaces at 4000
    // and 4001.
    Store<QString> text(line);
    auto *field = new PlainTextEdit("Consignes", text.binding());
    const Form form(field);
    // A block starts right after its break, so this is the position of the break itself. The
    // assertion makes sure it is the first of the two spaces, as the positions below rely on that.
    const int cut = field->document()->findBlockByNumber(1).position() - 1;
    ASSERT_EQ(line.mid(cut - 3, 5), "mot  ");

    // From three words before the break to three after it, and back, each move a word.
    const int before = cut - 11;
    // A word and its space make 4, and the move over the break makes 5 for the second space. With
    // the break at 4000, the caret goes from 3989 to 3993, 3997, 4002, 4006 and 4010.
    const QList<int> forward = {before + 4, before + 8, before + 13, before + 17, before + 21};
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        bool selects;
    } kinds[] = {{Qt::ControlModifier, false}, {Qt::ControlModifier | Qt::ShiftModifier, true}};
    for (const auto &[modifiers, selects] : kinds) {
        field->select({before, 0});
        for (const int expected : forward) {
            Drive::press(modifiers | Qt::Key_Right);
            EXPECT_EQ(field->textCursor().position(), expected) << selects;
            // With Shift the anchor stays where the moves began; without it the anchor follows the
            // caret, so nothing is selected.
            EXPECT_EQ(field->textCursor().anchor(), selects ? before : expected);
        }
        for (const int expected : {before + 17, before + 13, before + 8, before + 4, before}) {
            Drive::press(modifiers | Qt::Key_Left);
            EXPECT_EQ(field->textCursor().position(), expected) << selects;
            EXPECT_EQ(field->textCursor().anchor(), selects ? before : expected);
        }
    }

    // Typed at a word's start, as a teacher who counts the moves expects.
    field->select({before, 0});
    for (int move = 0; move < 3; ++move)
        Drive::press(Qt::ControlModifier | Qt::Key_Right);
    Drive::type("X");
    EXPECT_TRUE(text.value == QString(line).insert(before + 13, 'X'));
}

TEST(PlainTextEdit, TakesEachTextAsTheDocumentHoldsIt)
{
    // What the document turns into line breaks, in a short text and in a long one.
    const QString longLine = QString("mot ").repeated(3'000);
    for (const char16_t odd : {u'\r', u'\u2028', u'\u2029', u'\ufdd0', u'\ufdd1', u'\u00a0'}) {
        for (const QString &before : {QString("un"), longLine}) {
            // The stored text keeps the odd character until the dash is typed; that write then
            // gives the text as the document holds it, with a line feed in its place. A no-break
            // space is the exception and must survive.
            Store<QString> text(before + QChar(odd) + "deux");
            auto *field = new PlainTextEdit("Consignes", text.binding());
            const Form form(field);
            field->moveCursor(QTextCursor::End);
            Drive::type("-");
            const QString held = odd == u'\u00a0' ? QString(QChar(odd)) : QString("\n");
            EXPECT_TRUE(text.value == before + held + "deux-") << int(odd) << " after " << before.size();
        }
    }
}

TEST(PlainTextEdit, KeepsWhatIsInSightInPlaceWhileTheRestOfALongTextIsLaidOut)
{
    // Lines of many lengths, so that the heights foretold from the first ones are wrong.
    QStringList lines;
    for (int line = 0; line < 6'000; ++line)
        lines.append(QString("mot%1 ").arg(line).repeated(1 + line * line % 29));
    Store<QString> text(lines.join('\n'));
    auto *field = new PlainTextEdit("Consignes", text.binding());
    const Form form(field);
    const auto *layout = qobject_cast<const LongTextLayout *>(field->document()->documentLayout());
    ASSERT_TRUE(layout);

    field->moveCursor(QTextCursor::End);
    const QRect caret = field->cursorRect();
    // The comparison below proves something only if part of the text is still waiting for its
    // layout when the caret's place is noted.
    ASSERT_FALSE(layout->isWhole());
    EXPECT_TRUE(field->viewport()->rect().contains(caret));
    EXPECT_TRUE(Drive::waitUntil([&] { return layout->isWhole(); }));
    // Lines above the caret get their real heights in the meantime, so the scroll position has to
    // be corrected by the same amount for the caret to stay put.
    EXPECT_EQ(field->cursorRect(), caret);
    EXPECT_EQ(field->verticalScrollBar()->maximum(),
              qCeil(layout->documentSize().height()) - field->viewport()->height());

    Drive::type("!");
    EXPECT_TRUE(text.value == lines.join('\n') + '!');
}

TEST(PlainTextEdit, FillsWithAVeryLongTextInPiecesThatAKeyCompletesFirst)
{
    QStringList lines;
    for (int line = 0; line < 250'000; ++line)
        lines.append(QString("ligne %1").arg(line));
    const QString original = lines.join('\n');
    ASSERT_GT(original.size(), 2'500'000);
    struct Case
    {
        const char *name;
        bool waits;
    };
    for (const auto &[name, waits] : {Case{"a key at once", false}, Case{"once filled", true}}) {
        Store<QString> text(original);
        auto *field = new PlainTextEdit("Consignes", text.binding());
        QWidget window;
        (new QVBoxLayout(&window))->addWidget(field);
        window.resize(260, 500);
        // The window is shown without waiting for anything, so the checks below find the filling
        // still under way.
        window.show();
        ASSERT_TRUE(field->isFilling()) << name;
        ASSERT_LT(field->document()->characterCount(), original.size() / 2) << name;
        if (waits) {
            EXPECT_TRUE(Drive::waitUntil([&] { return !field->isFilling(); })) << name;
        }

        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        EXPECT_FALSE(field->isFilling()) << name;
        // One more than the text, because QTextDocument counts the paragraph separator that ends
        // its last block.
        EXPECT_EQ(field->document()->characterCount(), original.size() + 1) << name;
        QTest::keyClicks(field, "!");
        EXPECT_TRUE(text.value == original + '!') << name;
        // The pieces are not steps of the document's own undo.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        // The first undo takes back the "!". The second must find nothing left to undo; were the
        // pieces steps, it would remove one of them.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(text.value == original) << name;
        field->selectAll();
        field->copy();
        EXPECT_TRUE(QGuiApplication::clipboard()->text() == original) << name;
    }
}

TEST(PlainTextEdit, ShowsAnOutsideChangeToAVeryLongLineWithoutWritingOrMovingTheCaret)
{
    const QString line = QString("mot ").repeated(4'000) + "fin";
    Store<QString> text(line);
    auto *field = new PlainTextEdit("Consignes", text.binding());
    const Form form(field);
    ASSERT_FALSE(field->isUndoRedoEnabled());
    const qsizetype caret = field->document()->findBlockByNumber(2).position() + 2;
    field->select({caret, 0});
    const int scrolled = field->verticalScrollBar()->value();

    // Before the caret, after it, and over the break between the blocks around it, and each taken back as an undo
    // would.
    struct Change
    {
        QString value;
        qsizetype caret;
    };
    // The caret is two characters into its block, so three back is the space that the break before
    // the block stands for.
    const QString joined = QString(line).remove(caret - 3, 1);
    // "Début " puts six characters before the caret, and losing the space takes one away, hence +6
    // and +5. Text added at the end moves nothing.
    const Change changes[] = {
        {"Début " + line, caret + 6},   {"Début " + joined, caret + 5}, {"Début " + joined + " et la suite", caret + 5},
        {"Début " + joined, caret + 5}, {"Début " + line, caret + 6},   {line, caret},
    };
    for (const auto &[value, expectedCaret] : changes) {
        text.changeTo(value);
        EXPECT_EQ(text.writes, 0);
        EXPECT_TRUE(field->text() == value);
        EXPECT_EQ(field->selection().start, expectedCaret) << value.size();
        EXPECT_EQ(field->verticalScrollBar()->value(), scrolled);
    }
    Drive::type("-");
    QString expected = line;
    EXPECT_TRUE(text.value == expected.insert(caret, '-'));
    EXPECT_EQ(text.writes, 1);
}
