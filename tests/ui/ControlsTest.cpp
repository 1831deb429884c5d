/*
 * Tests the interface's controls as a user meets them: real widgets are shown, driven with clicks
 * and keys, and judged by their pixels, their texts and the values they are bound to. Other tests
 * check the drawings, the wording and the icon against the bundle and the sources themselves. Each
 * test builds its own widgets, but the icon theme belongs to the whole program, so the test that
 * changes it also puts it back.
 */
#include "core/Bundle.h"
#include "support/Drive.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "ui/Alert.h"
#include "ui/ChoiceChips.h"
#include "ui/ChoicePicker.h"
#include "ui/ClampedText.h"
#include "ui/FileChooser.h"
#include "ui/FlowLayout.h"
#include "ui/Icons.h"
#include "ui/Platform.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioStyle.h"
#include "ui/Switch.h"
#include "ui/Theme.h"
#include "ui/TypeStrip.h"

#include <QDirIterator>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QImage blankImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage holds arbitrary pixels; without the fill, two images could not be compared.
    image.fill(Qt::transparent);
    return image;
}

QImage symbol(const QString &key)
{
    QImage image = blankImage();
    QPainter painter(&image);
    Icons::paint(painter, image.rect(), key, 24, Qt::black);
    return image;
}

}

TEST(Icons, EveryKeyAndEveryChoiceHasADrawingAndTheRestAreCircles)
{
    const JSONObject symbols = JSON::parse(Bundle::module().contents("symbols.json")).toObject();
    for (const JSONMember &entry : symbols)
        EXPECT_FALSE(symbol(entry.key) == blankImage()) << qPrintable(entry.key);
    // The choices are looked up in the table because a missing one would still draw something: an
    // unknown key gets the picture of "undefined", as the last check shows.
    for (const ChoiceField &field : Pedagogy::fields()) {
        for (const Choice &choice : field.choices)
            EXPECT_TRUE(symbols.contains(choice.id)) << qPrintable(choice.id);
    }
    EXPECT_TRUE(symbol("inconnu") == symbol("undefined"));
}

TEST(Platform, WordsTextsForThisDesktop)
{
    EXPECT_EQ(Platform::wording("Sur ce Mac"), "Sur cet ordinateur");
    EXPECT_EQ(Platform::wording("Retrouver ses scénarios sur Mac"), "Retrouver ses scénarios sur cet ordinateur");
    EXPECT_EQ(Platform::wording("Le scénario a changé sur le Mac et sur le site."),
              "Le scénario a changé sur cet ordinateur et sur le site.");
    EXPECT_EQ(Platform::wording("Version du Mac"), "Version de cet ordinateur");
    // The machine moves behind the adjective here, so replacing the word "Mac" where it stands
    // would not pass.
    EXPECT_EQ(Platform::wording("Votre version devient une copie Mac indépendante, en attente de synchronisation."),
              "Votre version devient une copie indépendante sur cet ordinateur, en attente de synchronisation.");
    EXPECT_EQ(Platform::wording("Afficher dans le Finder"), "Afficher dans le gestionnaire de fichiers");
    // The modifiers change their order as well as their names: "⇧⌘M" has Shift first, "Ctrl+Maj+M"
    // has it second.
    EXPECT_EQ(Platform::wording("liste (⌘1), modèle (⇧⌘M), IA (⌥⌘I)"),
              "liste (Ctrl+1), modèle (Ctrl+Maj+M), IA (Ctrl+Alt+I)");
}

/// The wording knows every form in which our texts name the machine, so that shown they all name it one way.
TEST(Platform, NoTextOfOursNamesTheMacOnceWorded)
{
    // Stored in the scenarios, never shown through the wording.
    const QStringList stored{" — copie Mac"};
    // Matches a string literal within one line and captures it without its quotes. A backslash
    // takes the next character with it, so an escaped quote does not end the literal.
    static const QRegularExpression literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    // Only the whole word counts: "Macro" is no match.
    static const QRegularExpression mac(R"(\bMac\b)");
    QStringList named;
    QStringList left;
    for (QDirIterator files(SOURCES, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        // The wording's own table names the Mac on purpose.
        if (file.fileName().endsWith("ui/Platform.cpp"))
            continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QRegularExpressionMatch &match : literal.globalMatch(QString::fromUtf8(file.readAll()))) {
            const QString text = match.captured(1);
            if (!text.contains(mac) || stored.contains(text))
                continue;
            named.append(text);
            if (Platform::wording(text).contains(mac))
                left.append(text);
        }
    }
    // Without this, a wrong folder or a pattern that matches nothing would leave `left` empty and
    // let the test pass.
    EXPECT_GT(named.size(), 20) << "the texts were not found";
    EXPECT_EQ(left, QStringList());
}

TEST(Platform, TheIconIsTheBundlesOrElseTheOneThatTheDesktopShowsForTheProgram)
{
    // An icon can exist and still draw nothing, so a pixmap is asked of it.
    const auto drawn = [](const QIcon &icon) { return !icon.pixmap(QSize(48, 48)).isNull(); };
    EXPECT_TRUE(drawn(Platform::appIcon()));

    // A desktop that knows the program's icon, as its package installs it.
    const ScratchFolder themes;
    themes.write("hicolor/index.theme",
                 "[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n[scalable/apps]\nSize=48\nType=Scalable\n"
                 "MinSize=16\nMaxSize=512\n");
    themes.write("hicolor/scalable/apps/trevalune.svg", Bundle::module().contents("AppIcon.svg"));
    // These settings hold for the whole program and are restored at the end. The checks in between
    // are EXPECT, not ASSERT, so that a failure does not skip the restoring.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("hicolor");

    const ScratchFolder bundle;
    // First the bundle has no icon, then one that is cut off and cannot be drawn. In both cases
    // the theme's must be used.
    for (const QByteArray &shipped : {QByteArray(), QByteArray("<svg")}) {
        if (!shipped.isEmpty())
            bundle.write("AppIcon.svg", shipped);
        const QIcon icon = Platform::appIcon(Bundle(bundle.path()));
        // An icon taken from the theme carries its name, which tells where it came from.
        EXPECT_EQ(icon.name(), "trevalune") << shipped.toStdString();
        EXPECT_TRUE(drawn(icon)) << shipped.toStdString();
    }

    // The scratch theme is out of reach now and the bundle still holds the broken drawing, so no
    // source is left and the icon must be null.
    QIcon::setThemeSearchPaths({});
    EXPECT_TRUE(Platform::appIcon(Bundle(bundle.path())).isNull());
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

TEST(FlowLayout, WrapsOnlyWhatDoesNotFit)
{
    QWidget parent;
    auto *flow = new FlowLayout(8, &parent);
    for (int count = 0; count < 3; ++count) {
        auto *item = new QWidget;
        item->setFixedSize(40, 20);
        flow->addWidget(item);
    }
    parent.show();
    // Three items of 40 and two gaps of 8 need exactly 136, so one row of 20 is enough.
    EXPECT_EQ(flow->heightForWidth(136), 20);
    // With no width, each item still gets a row of its own: 3 × 20 and two gaps of 8 make 76.
    EXPECT_EQ(flow->heightForWidth(0), 76);
    // Two items take 88 of the 100 and the third would need 136, so it starts the second row, at
    // 20 + 8.
    flow->setGeometry({0, 0, 100, 100});
    EXPECT_EQ(flow->itemAt(1)->geometry().topLeft(), QPoint(48, 0));
    EXPECT_EQ(flow->itemAt(2)->geometry().topLeft(), QPoint(0, 28));
}

TEST(TypeStrip, SharesItsWidthByDuration)
{
    TypeStrip strip(8);
    strip.resize(200, 8);
    strip.setActivities(
        recordsOf<Activity>(json(R"([{"type":"read","duration":30},{"duration":0},{"type":"produce"}])")));
    const QImage image = strip.grab().toImage();
    // The first activity must reach past 71 % of the 200 pixels and the last must have begun by 79
    // %. This leaves at most the 15 pixels from 143 to 157 for the one that lasts 0.
    EXPECT_EQ(image.pixelColor(142, 4), StudioStyle::color("read"));
    EXPECT_EQ(image.pixelColor(158, 4), StudioStyle::color("produce"));
}

TEST(Choosers, ShowTheirBindingAndWriteOnlyWhenUsed)
{
    // No choice has this id, so the picker has to show the id itself and must not replace it by a
    // valid one.
    const auto selection = Binding<QString>::holding("inconnu");
    // The setter ignores what is written, so the switch can only follow `selection`.
    const auto isGrid = selection.part([](const QString &id) { return id == "grid"; }, [](QString &, bool) {});
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *picker = new ChoicePicker("Disposition", {{"list", "Liste"}, {"grid", "Lignes & colonnes"}}, selection);
    column->addWidget(picker);
    column->addWidget(new SegmentedControl("Vue", {{"list", {"Liste"}}, {"grid", {"Grille"}}}, selection));
    column->addWidget(new Switch("Refusé", isGrid));
    Drive::activate(&window);
    EXPECT_EQ(picker->shownText(), "inconnu");

    Drive::click(picker);
    // Qt menus read a single "&" as the mark of a shortcut key, so the label's own one is doubled
    // in the menu.
    Drive::chooseMenuItem("Lignes && colonnes");
    EXPECT_EQ(selection.get(), "grid");
    EXPECT_TRUE(Drive::find<QAbstractButton>(&window, "Grille")->isChecked());

    // The click asks for "off", but the binding still says "grid": the switch must show the
    // binding, not the click.
    Drive::click(&window, "Refusé");
    EXPECT_TRUE(Drive::find<Switch>(&window)->isChecked());
    Drive::click(&window, "Liste");
    EXPECT_EQ(picker->shownText(), "Liste");
    EXPECT_FALSE(Drive::find<QAbstractButton>(&window, "Grille")->isChecked());
}

TEST(Choosers, OpenedFromTheKeyboardStartOnTheCurrentChoice)
{
    const auto selection = Binding<QString>::holding("b");
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(new ChoicePicker("Lettre", {{"a", "A"}, {"b", "B"}, {"c", "C"}}, selection));
    Drive::activate(&window);
    Drive::press(Qt::Key_Tab);
    Drive::press(Qt::Key_Space);
    // Keys sent before the menu is open would not reach it.
    Drive::await("the menu", [] { return QApplication::activePopupWidget() != nullptr; });
    // One step down from "b" gives "c". A menu that opened with nothing or with "a" selected would
    // end on another letter.
    Drive::press(Qt::Key_Down);
    Drive::press(Qt::Key_Return);
    EXPECT_EQ(selection.get(), "c");
}

TEST(Choosers, ShowTheFocusOnTheSelectedChipToo)
{
    const auto selection = Binding<QString>::holding("a");
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addWidget(new ChoiceChips("Lettre", {{"a", "Toutes"}, {"b", "B"}}, selection));
    Drive::activate(&window);
    auto *selected = Drive::find<QAbstractButton>(&window, "Toutes");
    // Just inside the edge, where the ring is drawn, against the fill beside it.
    const auto contrast = [selected] {
        const QImage face = selected->grab().toImage();
        const int middle = face.height() / 2;
        return face.pixelColor(2, middle).lightness() - face.pixelColor(7, middle).lightness();
    };
    // The chip's edge may differ from its fill even without the focus, so only the increase is
    // judged.
    const int unfocused = contrast();
    Drive::press(Qt::Key_Tab);
    Drive::press(Qt::SHIFT | Qt::Key_Backtab);
    // Without the focus on this chip, the comparison below would say nothing about the ring.
    ASSERT_TRUE(selected->hasFocus());
    EXPECT_GT(contrast() - unfocused, 60);
}

TEST(Alert, RunsItsActionOnlyWhenChosenAndIsAsDarkAsItsWindow)
{
    QWidget window;
    Theme::forceDark(&window);
    Drive::activate(&window);
    int deletions = 0;
    // Each call opens a new alert and returns it.
    const auto ask = [&] {
        Alert::confirm(&window, "Supprimer ?", {}, "Supprimer", StudioButton::Look::Destructive, [&] { ++deletions; });
        return Drive::window<Alert>();
    };

    EXPECT_TRUE(StudioStyle::isDark(ask()->palette()));
    // Neither key may delete: Return must not choose the destructive button, and Escape only
    // dismisses.
    Drive::press(Qt::Key_Return);
    Drive::press(Qt::Key_Escape);
    EXPECT_EQ(deletions, 0);
    Drive::click(ask(), "Supprimer");
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(Drive::visibleWindow<Alert>(), nullptr);
}

TEST(Theme, ShowsTooltipsLiterally)
{
    QWidget window;
    // Qt takes a tooltip that looks like HTML for rich text and would show a bold "x" without its
    // tags.
    window.setToolTip("<b>x</b> & y");
    Drive::activate(&window);
    EXPECT_EQ(Drive::toolTip(&window, {5, 5}), "<b>x</b> & y");
}

TEST(FileChooser, AddsTheExtensionToTheChosenName)
{
    const ScratchFolder folder;
    QWidget window;
    Drive::activate(&window);
    std::optional<QString> chosen;
    FileChooser::save(&window, "Exporter", {"JSON", {"json"}}, folder.path("Plan.json"),
                      [&](const std::optional<QString> &path) { chosen = path; });
    // The name is typed without an extension, so ".json" can only come from the chooser's file
    // type.
    Drive::chooseFile(folder.path("Séance"));
    EXPECT_EQ(chosen, folder.path("Séance.json"));
}

TEST(ClampedText, EndsAVeryLongTextLikeAShortOneThatItsLinesCannotHold)
{
    // The first 2,000 characters are 500 short lines; the 10,000,000 after them form a single
    // line.
    const QString words = QString("mot\n").repeated(500) + QString("mot ").repeated(2'500'000);
    const auto picture = [](const QString &text, int lines) {
        const ClampedText clamped(text, StudioStyle::font(13), 200, lines);
        QImage image(220, 120, QImage::Format_ARGB32);
        // The picture is compared whole, so the ground must be the same in both.
        image.fill(Qt::white);
        QPainter painter(&image);
        clamped.paint(painter, {0, 0}, Qt::black);
        return std::pair(clamped.height(), image);
    };
    // 0 starts among the short lines, 2000 exactly at the beginning of the endless one.
    for (const qsizetype start : {0, 2000}) {
        for (const int lines : {1, 3}) {
            const auto whole = picture(words.mid(start), lines);
            EXPECT_EQ(whole, picture(words.mid(start, 3000), lines));
            EXPECT_EQ(whole.first, lines * QFontMetrics(StudioStyle::font(13)).height());
        }
    }
}
