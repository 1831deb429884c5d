/*
 * Tests the editor sheet by typing and clicking in it, then comparing the bound text with the
 * exact Markdown expected. Most tests begin with `edit`, which opens the sheet with the caret
 * after the text, so they can type at once. The others cover stored layouts, tooltips, the live
 * preview's focus and spelling marks; the marks and the preview settle later and are awaited. Key
 * matching is checked on `MarkdownCommand` alone, with no window.
 */
#include "FieldWindow.h"
#include "ui/markdown/MarkdownCommand.h"
#include "ui/markdown/MarkdownPreview.h"
#include "ui/markdown/MarkdownToolbar.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using MarkdownEditorTest = FieldWindow;

// The text under the view's extra selections, in the view's own order, which is how the spelling
// test reads what is underlined.
QStringList markedWords(const MarkdownTextView *view)
{
    QStringList words;
    for (const QTextEdit::ExtraSelection &mark : view->extraSelections())
        words.append(mark.cursor.selectedText());
    return words;
}

}

TEST_F(MarkdownEditorTest, OpensAfterTheTextAndKeepsNoBreakSpaces)
{
    // Qt's toPlainText() turns U+00A0 into an ordinary space, so text read back that way would
    // fail the comparison below. The typed quotes and dashes must stay as typed too.
    MarkdownTextView *view = edit("Durée\u00A0:\u202F");
    Drive::type("\"5\" --");
    EXPECT_EQ(text.get(), "Durée\u00A0:\u202F\"5\" --");
    EXPECT_EQ(Drive::find<MarkdownPreview>(view->window())->text(), text.get());
}

TEST_F(MarkdownEditorTest, OpensOnALongTextAndThenGoesAfterIt)
{
    showField();
    // The longer one is given to the editor in pieces.
    for (const int repeats : {4'000, 60'000}) {
        // One section is 44 characters, so the two rounds use 176,000 and 2,640,000 characters.
        const QString lesson = QString("## Partie\n\nUn paragraphe avec du **gras**.\n\n").repeated(repeats);
        text.set(lesson);
        // Its preview reaches far below the window: the field's own button opens the sheet.
        Drive::click(&window, "Agrandir et modifier : Consignes");
        auto *sheet = Drive::window<MarkdownEditorSheet>();
        auto *view = Drive::find<MarkdownTextView>(sheet);
        // Typing waits until the filling has ended and the caret has reached the end; before that,
        // the "x" could land in the middle.
        EXPECT_TRUE(Drive::waitUntil([&] { return view->textCursor().atEnd() && !view->isFilling(); })) << repeats;
        Drive::type("x");
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, millions of
        // characters, on a failure.
        EXPECT_TRUE(text.get() == lesson + 'x') << repeats;
        // The sheet may be deleted or merely hidden as it closes; the guarded pointer allows the
        // wait to accept either.
        const QPointer<MarkdownEditorSheet> closing = sheet;
        Drive::press(Qt::Key_Escape);
        EXPECT_TRUE(Drive::waitUntil([&] { return !closing || !closing->isVisible(); })) << repeats;
    }
}

TEST_F(MarkdownEditorTest, KeysAndToolbarApplyEachCommandAsOneUndoStep)
{
    const std::tuple<QString, QKeyCombination, QString> commands[] = {
        {"Gras", Qt::CTRL | Qt::Key_B, "**mot**"},
        {"Italique", Qt::CTRL | Qt::Key_I, "*mot*"},
        {"Titre", Qt::CTRL | Qt::SHIFT | Qt::Key_H, "## mot"},
        {"Liste à puces", Qt::CTRL | Qt::SHIFT | Qt::Key_L, "- mot"},
        {"Liste numérotée", Qt::CTRL | Qt::SHIFT | Qt::Key_7, "1. mot"},
        {"Citation", Qt::CTRL | Qt::SHIFT | Qt::Key_Q, "> mot"},
        {"Lien", Qt::CTRL | Qt::Key_K, "[mot](https://)"},
    };
    MarkdownTextView *view = edit("mot");
    for (const auto &[title, keys, expected] : commands) {
        for (const bool byKey : {true, false}) {
            // Selects the word again, since the previous round's undo decides where the selection
            // is left.
            Drive::press(Qt::CTRL | Qt::Key_A);
            byKey ? Drive::press(keys) : Drive::click(view->window(), title);
            EXPECT_EQ(text.get(), expected);
            // A single undo must bring back "mot", which is also the starting text of the next
            // round. After a toolbar click it works only if the text has the keyboard again.
            Drive::press(Qt::CTRL | Qt::Key_Z);
            EXPECT_EQ(text.get(), "mot");
        }
    }

    Drive::press(Qt::CTRL | Qt::Key_End);
    // With nothing selected, the command writes an empty pair of markers and leaves the caret
    // between them, so "x" gives "mot**x**".
    Drive::press(Qt::CTRL | Qt::Key_B);
    Drive::type("x");
    EXPECT_EQ(text.get(), "mot**x**");
}

TEST_F(MarkdownEditorTest, EachKeyTellsItsCommandAndShortcut)
{
    // "Maj" is the French name of the Shift key, so the tips must not show Qt's English key names.
    const std::pair<QString, QString> tips[] = {
        {"Gras", "Gras (Ctrl+B)"},
        {"Italique", "Italique (Ctrl+I)"},
        {"Titre", "Titre (Ctrl+Maj+H)"},
        {"Liste à puces", "Liste à puces (Ctrl+Maj+L)"},
        {"Liste numérotée", "Liste numérotée (Ctrl+Maj+7)"},
        {"Citation", "Citation (Ctrl+Maj+Q)"},
        {"Lien", "Lien (Ctrl+K)"},
        {"Formule mathématique", "Formule mathématique (Ctrl+Maj+M)"},
    };
    QWidget *sheet = edit({})->window();
    for (const auto &[title, tip] : tips) {
        QWidget *key = Drive::find(sheet, title);
        EXPECT_EQ(Drive::toolTip(key, key->rect().center()), tip);
    }
}

TEST(MarkdownCommand, MatchesTheSevenKeyByItsPlaceAndNoOtherModifiers)
{
    // Builds a bare key event; the scan code tells which physical key was pressed, whatever
    // character the layout gives it.
    const auto matching = [](Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0) {
        return MarkdownCommand::matching(QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0));
    };
    // With Shift held, a layout may report the 7 key as "&". The event never says Key_7, yet the
    // numbered list must be found.
    EXPECT_EQ(matching(Qt::Key_Ampersand, Qt::ControlModifier | Qt::ShiftModifier, 16), MarkdownAction::OrderedList);
    // One modifier too many, then another, then one too few: Ctrl+Q is not Ctrl+Shift+Q.
    EXPECT_FALSE(matching(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_FALSE(matching(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(matching(Qt::Key_Q, Qt::ControlModifier));
}

TEST_F(MarkdownEditorTest, ReturnContinuesAndEndsAListButShiftReturnDoesNot)
{
    edit("9. a");
    // Return after "9. a" writes "10. " before the "b". The next Return starts an item 11, and a
    // further one on that empty item removes its marker, so "- c" begins on a clean line.
    Drive::type("\nb\n\n- c");
    // Shift+Return breaks the line without a marker, so "d" is no list item, and neither is the
    // "e" after an ordinary Return.
    Drive::press(Qt::SHIFT | Qt::Key_Return);
    Drive::type("d\ne");
    EXPECT_EQ(text.get(), "9. a\n10. b\n- c\nd\ne");
}

TEST_F(MarkdownEditorTest, RefusesEditsOnceTheWindowIsReadOnly)
{
    edit("- a");
    // Set while the sheet is open: typing, list continuation and commands must all stop at once.
    context.readOnly.set(true);
    Drive::type("b\n");
    Drive::press(Qt::CTRL | Qt::Key_B);
    EXPECT_EQ(text.get(), "- a");
}

TEST_F(MarkdownEditorTest, RemembersItsLayout)
{
    text.set("abc");
    // A layout name that is not recognised shows all three parts, and stays stored as it is until
    // a layout is chosen.
    preferences.setValue("markdownEditorLayout", "unknown");
    MarkdownEditorSheet *sheet = openSheet();
    const auto shown = [&] {
        return std::tuple(sheet->findChild<MarkdownToolbar *>()->isVisible(),
                          sheet->findChild<MarkdownTextView *>()->isVisible(),
                          sheet->findChild<MarkdownPreview *>()->isVisible());
    };
    EXPECT_EQ(shown(), std::tuple(true, true, true));
    EXPECT_EQ(preferences.value("markdownEditorLayout"), "unknown");

    Drive::click(sheet, "Aperçu");
    // Return adds no line while only the preview is shown: the text ends as "abcde", with no break
    // after "abc".
    Drive::press(Qt::Key_Return);
    sheet = openSheet();
    EXPECT_EQ(shown(), std::tuple(false, false, true));

    Drive::click(sheet, "Écrire");
    EXPECT_EQ(shown(), std::tuple(true, true, false));
    EXPECT_EQ(preferences.value("markdownEditorLayout"), "write");
    // Typed straight after the layout button, without a click in the text, so choosing a layout
    // must hand the keyboard back.
    Drive::type("d");
    Drive::click(sheet, "Côte à côte");
    Drive::type("e");
    // The "d" was typed while the preview was hidden; it must have caught up once shown.
    EXPECT_EQ(sheet->findChild<MarkdownPreview *>()->text(), "abcde");
}

TEST_F(MarkdownEditorTest, ItsLivePreviewScrollsAndTakesNeitherClicksNorFocus)
{
    MarkdownTextView *view = edit({});
    text.set(QString("[$x$](https://example.org)\n\n").repeated(60));
    auto *preview = Drive::find<MarkdownPreview>(view->window());
    auto *pane = Drive::find<QScrollArea>(view->window(), "Aperçu");
    Drive::await("formulas", [&] { return preview->isTypeset() && pane->verticalScrollBar()->maximum() > 1000; });
    EXPECT_TRUE(view->hasFocus());
    // childAt() passes over widgets that are transparent to the mouse. Getting the preview itself
    // at a point near its top left means that no web view on top of it would take the click.
    EXPECT_EQ(pane->childAt(18, 24), preview);
    // The stop that scrolls the preview shows its ring around the pane.
    QWidget *ground = pane->parentWidget();
    // Samples one pixel near the left edge, at mid-height, where the ring is drawn.
    const auto edge = [ground] { return ground->grab().toImage().pixelColor(1, ground->height() / 2); };
    const QColor unfocused = edge();
    Drive::press(Qt::Key_Tab);
    EXPECT_TRUE(pane->hasFocus());
    EXPECT_NE(edge(), unfocused);
    // The next stop is "Terminé": none of the 60 links in the preview takes the focus on the way.
    Drive::press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "Terminé");
}

TEST_F(MarkdownEditorTest, UnderlinesFaultsAndOffersCorrections)
{
    // "zzq" is no word either, but it is code and must never be marked.
    MarkdownTextView *view = edit("élèvve `zzq`");
    Drive::type(" fote encorr");
    // The last word is still being typed.
    EXPECT_TRUE(Drive::waitUntil([&] { return markedWords(view) == QStringList{"élèvve", "fote"}; }));

    Drive::click(view->viewport(), QPoint(20, 12), Qt::RightButton);
    Drive::chooseMenuItem("élève");
    EXPECT_EQ(text.get(), "élève `zzq` fote encorr");
    // Once the correction is made, "encorr" no longer counts as being typed and is marked as well.
    EXPECT_TRUE(Drive::waitUntil([&] { return markedWords(view) == QStringList{"fote", "encorr"}; }));
}
