/*
 * Exercises the learning outcomes of a scenario, stored as a list under "sliders", both in the
 * parameters pane and in the editor window it opens. The tests click and type as a user would,
 * change the same list from outside while an edit is in progress, then compare the stored JSON. An
 * edit must land in its own outcome wherever that has moved, and leave the other entries as they
 * were.
 */
#include "core/Uuid.h"
#include "insights/BloomEditor.h"
#include "insights/PaneTest.h"
#include "insights/ParametersView.h"
#include "support/ScratchFolder.h"
#include "ui/StudioField.h"

namespace {

constexpr auto statement = "L’élève sera capable de…";

// Opens the parameters pane on a given list of outcomes. The list is stored before the pane is
// built, and by way of `document`, so it does not count as a write of the pane.
class Outcomes : public PaneTest
{
protected:
    void open(const char *outcomes)
    {
        setMeta("sliders", json(outcomes));
        show(new ParametersView(scenario, context));
    }

    [[nodiscard]] BloomEditor *openEditor(const QString &button) const
    {
        Drive::click(pane.get(), button);
        return Drive::window<BloomEditor>();
    }

    // Types into the text sheet that the editor opens for the statement. Escape keeps the text.
    // The sheet must be gone before the editor is activated again, otherwise the next keys could
    // reach the wrong window.
    static void writeStatement(BloomEditor *editor, const QString &text)
    {
        Drive::click(editor, statement);
        const QPointer sheet = Drive::find<Sheet>(editor);
        Drive::activate(sheet);
        Drive::type(text);
        Drive::press(Qt::Key_Escape);
        Drive::await("the text editor to close", [&] { return sheet.isNull(); });
        Drive::activate(editor);
    }
};

}

TEST_F(Outcomes, AnOutcomeIsWrittenOnceItHasAVerbAndAStatement)
{
    FieldAIPurpose purpose{};
    // Records what the writing help is asked for, so the test can see which category and verb the
    // editor passes on.
    context.fieldHelp = [&](const QString &, const Binding<QString> &, const FieldAIPurpose &asked,
                            const EditorContext &) {
        purpose = asked;
        return new QWidget;
    };
    // A string where a list is expected reads as no outcomes, and the first save replaces it with
    // a proper list.
    open(R"("none")");
    EXPECT_TRUE(shows("Formulez un acquis observable à partir de la taxonomie de Bloom."));
    BloomEditor *editor = openEditor("Ajouter un acquis");
    const auto *save = Drive::find<QAbstractButton>(editor, "Enregistrer");

    Drive::click(editor, "Comparer");
    // Changing the category after picking a verb keeps the verb, as the recorded purpose shows.
    Drive::click(editor, "Évaluer");
    // A space alone is not a statement. It stays in the text all the same, so "Juger" typed after
    // it is saved as " Juger".
    writeStatement(editor, " ");
    EXPECT_EQ(purpose, (FieldAIPurpose{FieldAIPurpose::Kind::Outcome, "Évaluer", "Comparer"}));
    EXPECT_FALSE(save->isEnabled());
    writeStatement(editor, "Juger");
    Drive::replaceText(Drive::find<StudioField>(editor, "Verbe"), "");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(writes, 0);
    // The focus is still in the emptied verb field: the text fills it and Return saves, which
    // gives the single write.
    Drive::type(markup + QString("\n"));

    EXPECT_EQ(writes, 1);
    const JSONObject saved = meta("sliders").toArray().value(0).toObject();
    EXPECT_TRUE(Uuid::parse(saved["id"].toString()));
    EXPECT_EQ(
        saved.without({"id"}),
        JSONObject({{"category", "evaluer"}, {"categoryLabel", "Évaluer"}, {"verb", markup}, {"text", " Juger"}}));
    EXPECT_TRUE(Drive::find<QAbstractButton>(pane.get(), markup));
    EXPECT_EQ(Drive::visibleWindow<BloomEditor>(), nullptr);
}

TEST_F(Outcomes, AnOpenEditorFollowsItsOutcomeThroughAMerge)
{
    // The category is unknown to the taxonomy. Saving keeps it and stores an empty label instead
    // of replacing it.
    open(R"([{"id": "a", "verb": "Citer", "text": "A", "category": "rêver"}])");
    BloomEditor *editor = openEditor("Citer");
    Drive::replaceText(Drive::find<StudioField>(editor, "Verbe"), "Oser");
    // The outcome moves to second place, gains a key and loses its text while the editor is open.
    // Saving finds it by id, keeps "extra" and puts back every field the editor holds.
    setMeta("sliders", json(R"([{"id": "b"}, {"id": "a", "extra": 1}])"));
    Drive::click(editor, "Enregistrer");
    EXPECT_EQ(meta("sliders"), json(R"([{"id": "b"},
        {"id": "a", "extra": 1, "verb": "Oser", "text": "A", "category": "rêver", "categoryLabel": ""}])"));

    editor = openEditor("Oser");
    const JSONValue edited = meta("sliders").toArray().last();
    // With the outcome gone from the list, saving adds it again at the end instead of overwriting
    // a neighbour.
    setMeta("sliders", json(R"([{"id": "b"}, {"id": "c"}])"));
    Drive::click(editor, "Enregistrer");
    EXPECT_EQ(meta("sliders"), JSONArray({json(R"({"id": "b"})"), json(R"({"id": "c"})"), edited}));
}

TEST_F(Outcomes, TypingStaysInItsOutcomeWhileOthersComeAndGo)
{
    open(R"([{"id": "a", "verb": "Citer"}])");
    Drive::replaceText(Drive::find<StudioField>(pane.get(), statement), "ac");
    // Puts the caret between "a" and "c". The outcome then moves from index 0 to 1, and the "b"
    // typed next shows that its field kept both focus and caret.
    Drive::press(Qt::Key_Left);
    setMeta("sliders", json(R"([7, {"id": "a", "verb": "Citer", "text": "ac"}, {"verb": "Oser"}])"));
    Drive::type("b");
    EXPECT_EQ(meta("sliders"), json(R"([7, {"id": "a", "verb": "Citer", "text": "abc"}, {"verb": "Oser"}])"));
    // The entry 7 is not an outcome: it gets no tab stop, yet stays in the stored list.
    EXPECT_EQ(tabStops(6), QStringList({"Retirer l’acquis", "Oser", statement, "Retirer l’acquis", "Ajouter un acquis",
                                        "Jours prévus"}));

    // Every outcome has a button of this name, so the search is limited to the row that holds
    // "Citer".
    Drive::click(Drive::find<QAbstractButton>(Drive::find(pane.get(), "Citer")->parentWidget(), "Retirer l’acquis"));
    EXPECT_EQ(meta("sliders"), json(R"([7, {"verb": "Oser"}])"));
}

TEST_F(Outcomes, TheEditorCanBeLeftWhenTheTaxonomyIsMissing)
{
    // An empty folder serves as the bundle, so there is no taxonomy to load.
    const ScratchFolder empty;
    open("[]");
    const QList<std::function<void(QWidget *)>> exits{[](QWidget *editor) { Drive::click(editor, "Annuler"); },
                                                      [](QWidget *) { Drive::press(Qt::Key_Escape); }};
    for (const auto &leave : exits) {
        // The guarded pointer turns null once the editor is deleted, which is what the wait below
        // relies on.
        const QPointer editor = new BloomEditor({}, {}, context, pane.get(), BloomCategory::load(Bundle(empty.path())));
        editor->open();
        EXPECT_EQ(Drive::labels(Drive::window<BloomEditor>()),
                  QStringList({"Acquis d’apprentissage", "Impossible de charger la taxonomie de Bloom."}));
        leave(editor);
        EXPECT_TRUE(Drive::waitUntil([&] { return editor.isNull(); }));
    }
}
