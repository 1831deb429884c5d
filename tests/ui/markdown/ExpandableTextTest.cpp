#include "FieldWindow.h"
#include "ui/markdown/MarkdownPreview.h"

#include <QAccessible>
#include <QLabel>

namespace {

using ExpandableTextTest = FieldWindow;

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
            QAccessible::queryAccessibleInterface(block)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        },
    };
    for (const auto &open : ways) {
        changes.clear();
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
    text.set(" \n ");
    ExpandableText *field = showField();
    const QAccessibleInterface *block =
        QAccessible::queryAccessibleInterface(Drive::find<QAbstractButton>(field, "Consignes"));
    EXPECT_EQ(block->text(QAccessible::Name), "Consignes");
    EXPECT_EQ(block->text(QAccessible::Value), "Vide");
    const int emptyHeight = field->height();

    text.set(QString("**mot** ").repeated(200));
    EXPECT_EQ(block->text(QAccessible::Value), text.get());
    EXPECT_TRUE(Drive::waitUntil([&] { return field->height() > emptyHeight + 60; }));
    EXPECT_GT(field->heightForWidth(300), field->height());
    auto *preview = Drive::find<MarkdownPreview>(field);
    EXPECT_EQ(preview->height(), preview->heightForWidth(preview->width()));

    text.set({});
    EXPECT_TRUE(Drive::waitUntil([&] { return field->height() == emptyHeight; }));
}

TEST_F(ExpandableTextTest, StaysLegibleButShutInADisabledContainer)
{
    text.set("## Titre\n- **un** point\n> cité");
    ExpandableText *field = showField();
    auto *block = Drive::find<QAbstractButton>(field, "Consignes");
    const QImage enabled = block->grab().toImage();
    field->setEnabled(false);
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
    presence.editing = "another";
    Drive::press(Qt::Key_Escape);
    EXPECT_EQ(presence.editing, "another");

    MarkdownEditorSheet *sheet = openSheet();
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
    EXPECT_FALSE(Drive::labels(openSheet()).contains("help Consignes"));
    Drive::press(Qt::Key_Escape);

    field->setAIPurpose(purpose);
    MarkdownEditorSheet *sheet = openSheet();
    EXPECT_TRUE(Drive::labels(sheet).contains("help Consignes"));
    Drive::click(sheet, "Aide");
    EXPECT_EQ(anchor, "mise-en-forme");
}
