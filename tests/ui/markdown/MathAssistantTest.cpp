/*
 * Tests the formula assistant that opens over the editor: a key or the toolbar opens it, it edits
 * the selected formula or a new one, and it writes the result back into the text. Its tests build
 * on the field fixture and compare the bound text after inserting or dismissing. The window closes
 * and the keyboard returns to the text with some delay, so tests that go on using the text wait
 * for that first.
 */
#include "ui/markdown/MathAssistant.h"

#include "FieldWindow.h"
#include "ui/markdown/MarkdownPreview.h"

#include <QShortcut>
#include <QWindow>

namespace {

constexpr QKeyCombination formulaKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_M;

class MathAssistantTest : public FieldWindow
{
protected:
    // Sends the keys to whatever has the focus, so the text must have it beforehand.
    static MathAssistant *ask()
    {
        Drive::press(formulaKeys);
        return Drive::window<MathAssistant>();
    }

    // A closed assistant is not enough: keys pressed before the view has the focus again would not
    // reach the text.
    static void awaitReturnTo(MarkdownTextView *view)
    {
        Drive::await("the text to have the keyboard",
                     [&] { return !Drive::visibleWindow<MathAssistant>() && view->hasFocus(); });
    }
};

}

TEST_F(MathAssistantTest, ItsKeysWinOverAShortcutOnlyInsideTheText)
{
    MarkdownTextView *view = edit("Soit ");
    int elsewhere = 0;
    // The same keys on the whole sheet. While the text has the focus the view must take them
    // first, so the count stays at 0.
    new QShortcut(formulaKeys, view->window(), [&] { ++elsewhere; });

    MathAssistant *assistant = ask();
    // Return on a blank formula inserts nothing, and the assistant stays open for the typing that
    // follows.
    Drive::type(" \n");
    EXPECT_FALSE(Drive::find(assistant, "Insérer")->isEnabled());
    // The space typed earlier and the one after "x^2" are trimmed, giving "$x^2$".
    Drive::type("x^2 \n");
    awaitReturnTo(view);
    Drive::type(".");
    EXPECT_EQ(text.get(), "Soit $x^2$.");
    EXPECT_EQ(elsewhere, 0);

    // Takes the focus out of the text, so the same keys now reach the window's shortcut.
    Drive::press(Qt::Key_Tab);
    Drive::press(formulaKeys);
    EXPECT_EQ(elsewhere, 1);
}

TEST_F(MathAssistantTest, StartsFromTheSelectionAndAppendsTemplates)
{
    MarkdownTextView *view = edit("$$a$$");
    Drive::press(Qt::CTRL | Qt::Key_A);
    Drive::click(view->window(), "Formule mathématique");
    auto *assistant = Drive::window<MathAssistant>();
    EXPECT_TRUE(Drive::find<QAbstractButton>(assistant, "Centrée")->isChecked());

    const QPoint corner = assistant->pos();
    // Moves the caret to the start, yet the templates must still go after the "a".
    Drive::press(Qt::Key_Home);
    Drive::click(assistant, "Fraction");
    // One space typed by hand; the next template must not add a second one.
    Drive::type(" ");
    Drive::click(assistant, "Grec");
    Drive::click(assistant, "omega");
    auto *preview = Drive::find<MarkdownPreview>(assistant);
    EXPECT_EQ(preview->text(), "$$\na \\frac{a}{b} \\omega\n$$");
    EXPECT_TRUE(Drive::waitUntil([&] { return preview->isTypeset(); }));
    EXPECT_EQ(assistant->windowHandle()->position(), corner) << "It grows downwards, and stays under its key.";

    // Going inline drops the line breaks and the double dollars, and the result replaces the whole
    // selection, old dollars included.
    Drive::click(assistant, "Dans le texte");
    Drive::click(assistant, "Insérer");
    EXPECT_EQ(text.get(), "$a \\frac{a}{b} \\omega$");
}

TEST_F(MathAssistantTest, TabFollowsTheOrderOnScreen)
{
    edit({});
    ask();
    Drive::type("x");
    QStringList stops;
    for (int count = 0; count < 15; ++count) {
        Drive::press(Qt::Key_Tab);
        stops.append(QApplication::focusWidget()->accessibleName());
    }
    // The sixth and seventh stops, counted from the formula's own field.
    EXPECT_EQ(stops.mid(5, 2), (QStringList{"Structures", "Fraction"}));
    // The order has come round: "Insérer" is followed by "Dans le texte", at the top again.
    EXPECT_EQ(stops.last(4), (QStringList{"Valeur absolue", "Annuler", "Insérer", "Dans le texte"}));
}

TEST_F(MathAssistantTest, ClosesWithoutChangeAndStartsAfresh)
{
    MarkdownTextView *view = edit("abc");
    // The last way activates the window behind: losing activation must dismiss the assistant as
    // Escape does.
    const std::function<void(MathAssistant *)> ways[] = {
        [](MathAssistant *) { Drive::press(Qt::Key_Escape); },
        [](MathAssistant *assistant) { Drive::click(assistant, "Annuler"); },
        [&](MathAssistant *) { Drive::activate(view->window()); },
    };
    for (const auto &dismiss : ways) {
        MathAssistant *assistant = ask();
        // Empty in each round, although the round before had typed an "x".
        EXPECT_EQ(Drive::find<PlainTextEdit>(assistant, "LaTeX")->text(), "");
        Drive::type("x");
        dismiss(assistant);
        awaitReturnTo(view);
        EXPECT_EQ(text.get(), "abc");
    }
}

TEST_F(MathAssistantTest, ReplacesTheSameFormulaAfterTheTextHasChanged)
{
    // Changes before, just ahead of, and after the formula, then the removal of what preceded it.
    // The formula moves from position 5 to 14, 10, 5 and 0.
    const std::pair<QString, QString> changes[] = {
        {"D’abord. Soit $x$ réel", "D’abord. Soit $x+1$ réel"},
        {"Soit donc $x$ réel", "Soit donc $x+1$ réel"},
        {"Soit $x$, un réel", "Soit $x+1$, un réel"},
        {"$x$ réel", "$x+1$ réel"},
    };
    MarkdownTextView *view = edit({});
    for (const auto &[changed, expected] : changes) {
        text.set("Soit $x$ réel");
        // Start 5 and length 3 cover "$x$" in "Soit $x$ réel".
        view->select({5, 3});
        ask();
        // Changed behind the open assistant, so the position it started from may no longer be the
        // formula's.
        text.set(changed);
        Drive::type("+1\n");
        awaitReturnTo(view);
        EXPECT_EQ(text.get(), expected);
    }
}
