/*
 * Tests the form that edits a scenario's general parameters. Values are typed or chosen as a user
 * would, then compared with the stored metadata, and the count of writes shows whether the form
 * wrote when it should not. Changes from outside go through `document` and are not counted, so
 * they can be mixed with typing. The other tests cover odd stored values, the read-only state and
 * the two page layouts.
 */
#include "insights/ParametersView.h"

#include "insights/PaneTest.h"
#include "ui/ChoicePicker.h"
#include "ui/NumberField.h"
#include "ui/Sheet.h"
#include "ui/StudioField.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>

namespace {

class Parameters : public PaneTest
{
protected:
    void open() { show(new ParametersView(scenario, context)); }

    [[nodiscard]] StudioField *field(const QString &name) const { return Drive::find<StudioField>(pane.get(), name); }
    [[nodiscard]] NumberField *number(const QString &name) const { return Drive::find<NumberField>(pane.get(), name); }
    [[nodiscard]] ChoicePicker *picker(const QString &name) const
    {
        return Drive::find<ChoicePicker>(pane.get(), name);
    }

    // The menu exists only once the picker has been clicked. A disabled picker would open none, so
    // "Niveau" can be chosen only after a school system.
    void choose(const QString &name, const QString &item) const
    {
        Drive::click(picker(name));
        Drive::chooseMenuItem(item);
    }
};

}

TEST_F(Parameters, EveryFieldWritesItsOwnKey)
{
    document.set({});
    open();
    EXPECT_FALSE(picker("Niveau")->isEnabled());
    Drive::replaceText(field("Titre du scénario"), markup);
    // Comparing the whole metadata shows that opening the form stored no default values.
    EXPECT_EQ(document.get().meta(), JSONObject({{"name", markup}}));
    EXPECT_EQ(field("Titre du scénario")->text(), markup);

    // Each number is brought within its limits: -3 becomes 0, 250000 becomes 100000 and a day of 0
    // hours becomes 1. The decimal comma in "1,5" is read as 1.5.
    Drive::replaceText(number("Jours prévus"), "-3");
    Drive::replaceText(number("Heures prévues"), "1,5");
    Drive::replaceText(number("Minutes prévues"), "250000");
    Drive::replaceText(number("Heures par jour"), "0\n");
    choose("Mode", "Distanciel");
    choose("Système / classification", "France");
    choose("Niveau", "CM2");
    // Each field receives the first three letters of its own name, so a field bound to the wrong
    // key would show in the result.
    for (const QString name : {"Taille du groupe", "Concepteur(s)", "Enseignant(s)"})
        Drive::replaceText(field(name), name.left(3));
    for (const QString name :
         {"Description", "Commande institutionnelle", "Objectifs de la formation", "Matériel enseignant"}) {
        Drive::click(pane.get(), name);
        const QPointer editor = Drive::window<Sheet>();
        Drive::type(name.left(3));
        Drive::press(Qt::Key_Escape);
        // The sheet has to be gone and the pane active again before the next name is clicked.
        Drive::await("the editor to close", [&] { return editor.isNull(); });
        Drive::activate(pane.get());
    }
    EXPECT_EQ(JSONValue(document.get().meta().without({"name"})), json(R"({
        "learningDays": 0, "learningHours": 1.5, "learningMinutes": 100000, "dayHours": 1,
        "modeDelivery": "online", "schoolSystem": "france", "schoolLevel": "fr-cm2",
        "sizeClass": "Tai", "designers": "Con", "trainers": "Ens",
        "description": "Des", "command": "Com", "personas": "Obj", "teacherMaterials": "Mat"})"));
}

TEST_F(Parameters, ChoosingASystemClearsTheLevelInTheSameWrite)
{
    open();
    choose("Système / classification", "France");
    // Both keys change in one write, so that no one sees the new system with a level of the old
    // one.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(meta("schoolLevel"), "");
    EXPECT_EQ(picker("Niveau")->shownText(), "À définir");
}

TEST_F(Parameters, ViewingUnknownValuesWritesNothing)
{
    document.update([](Scenario &whole) {
        // None of these values is one the form would store itself. They must be shown as well as
        // possible and left alone.
        whole.setMeta(json(R"({"name": 2024, "modeDelivery": "<b>x</b> & y", "schoolSystem": "lune", "schoolLevel": 3,
            "learningDays": "deux", "learningHours": 1e9, "dayHours": 0.123456789, "sizeClass": "a\r\nb",
            "description": [], "sliders": [7, {"verb": 1}]})")
                          .toObject());
    });
    open();
    EXPECT_EQ(field("Titre du scénario")->text(), "2024");
    EXPECT_EQ(number("Jours prévus")->text(), "0");
    EXPECT_EQ(picker("Mode")->shownText(), markup);
    EXPECT_EQ(picker("Niveau")->shownText(), "3");
    // The lesson lasts 230 minutes. The stored day of 0.12 hours counts as 1 hour, so 230 = 3 × 60
    // + 50 gives 3 days and 50 minutes.
    EXPECT_TRUE(shows("3 j  0 h  50 min"));
    EXPECT_TRUE(tabStops(30).contains("Matériel enseignant"));

    Drive::click(picker("Mode"));
    const QAction *first = Drive::find<QMenu>(pane.get())->actions().first();
    // Menus take a single "&" as the mark of a shortcut, so it is doubled to be displayed. The
    // unknown value heads the menu, checked.
    EXPECT_EQ(first->text(), "<b>x</b> && y");
    EXPECT_TRUE(first->isChecked());
    // Closes the form before counting, since a field that stores its text on leaving would write
    // only now.
    pane.reset();
    EXPECT_EQ(writes, 0);
}

TEST_F(Parameters, TypingKeepsItsCaretAndFocusUnderAnOutsideChange)
{
    open();
    Drive::replaceText(field("Concepteur(s)"), "Cale");
    // Two steps left put the caret between "Ca" and "le". The text inserted in front must push it
    // along, so that "mil" completes "Camille".
    Drive::press(Qt::Key_Left);
    Drive::press(Qt::Key_Left);
    setMeta("designers", "Idriss, Cale");
    // An unrelated change and a narrower page may both rearrange the form; neither may take the
    // focus from the field being typed in.
    setMeta("sliders", JSONArray());
    pane->resize(700, 600);
    Drive::type("mil");
    EXPECT_EQ(meta("designers"), "Idriss, Camille");
}

TEST_F(Parameters, NothingCanBeEditedWhileReadOnly)
{
    open();
    // Set after the form is shown, so widgets that already exist must react to it, and again when
    // it is lifted below.
    context.readOnly.set(true);
    Drive::replaceText(field("Titre du scénario"), "x");
    Drive::replaceText(number("Jours prévus"), "3\n");
    for (const QString name : {"Mode", "Description", "Expliquer", "Retirer l’acquis", "Ajouter un acquis"})
        Drive::click(pane.get(), name);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(Drive::visibleWindow<Sheet>(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    context.readOnly.set(false);
    choose("Mode", "Présentiel");
    EXPECT_EQ(meta("modeDelivery"), "onsite");
}

TEST_F(Parameters, DetailsStandBesideTheTextsOnlyOnAWidePage)
{
    open();
    const auto isBesideAt = [&](int width) {
        pane->resize(width, 840);
        (void)Drive::labels(pane.get());
        return picker("Mode")->mapTo(pane.get(), QPoint()).x() > width / 2;
    };
    // The layout changes at exactly 976 pixels, so both sides of the limit are checked.
    EXPECT_TRUE(isBesideAt(976));
    EXPECT_FALSE(isBesideAt(975));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Drive::find<QLabel>(pane.get(), "Contexte"))->role(),
              QAccessible::Heading);
}
