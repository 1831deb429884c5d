/*
 * Walks the folder section through three states, each checked by its labels and visible buttons:
 * no folder chosen, an existing folder, and a stored path that leads nowhere. Preferences live in
 * a scratch file, and the section must follow them however they change.
 */
#include "document/views/ScenarioFolderSection.h"

#include "document/ScenarioFolder.h"
#include "support/Drive.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

#include <QDir>

namespace {

QStringList buttons(const QWidget &section)
{
    QStringList titles;
    for (const auto *button : section.findChildren<QAbstractButton *>()) {
        // findChildren also returns hidden buttons, so the section has to be on screen before this
        // list means anything.
        if (button->isVisible())
            titles.append(button->text());
    }
    return titles;
}

}

TEST(ScenarioFolderSection, ShowsAndChangesTheFolder)
{
    const ScratchFolder settings;
    Preferences preferences(settings.path("preferences.conf"));
    ScenarioFolderSection section(preferences);
    Drive::activate(&section);
    EXPECT_TRUE(Drive::labels(&section).contains("Non choisi"));
    EXPECT_EQ(buttons(section), QStringList{"Choisir…"});

    QDir::home().mkdir("Cours");
    Drive::click(&section, "Choisir…");
    Drive::chooseFile(QDir::home().filePath("Cours"));
    EXPECT_EQ(ScenarioFolder::current(preferences), QDir::home().filePath("Cours"));
    EXPECT_TRUE(Drive::labels(&section).contains("~/Cours"));
    EXPECT_EQ(buttons(section), (QStringList{"Afficher dans le gestionnaire de fichiers", "Modifier…"}));

    // Changed without a click: the label must still follow, and a folder that does not exist loses
    // the button that would show it.
    preferences.setValue(ScenarioFolder::preferenceKey, "/dossier/disparu");
    EXPECT_TRUE(Drive::labels(&section).contains("/dossier/disparu"));
    EXPECT_EQ(buttons(section), QStringList{"Modifier…"});
}
