#pragma once

#include "document/OpenDocument.h"
#include "document/ScenarioFolder.h"
#include "ui/FileChooser.h"

namespace ScenarioFolder {

/// Asks the teacher for the scenarios folder and remembers the answer.
void choose(QWidget *opener, Preferences &preferences, const FileChooser::Callback &done);

/// Calls back with the scenarios folder: at once when there is one, otherwise after asking for it.
void require(QWidget *opener, Preferences &preferences, const FileChooser::Callback &done);

}

/// File dialogs for scenarios. They call back only when a file is chosen.
namespace ScenarioChoosers {

using Chosen = std::function<void(const QString &path)>;

/// For a file in any format that can be read.
void open(QWidget *opener, const Preferences &preferences, const Chosen &chosen);

/// Reads the chosen file as it stands, hidden keys included.
void importFile(QWidget *opener, const std::function<void(const Scenario &)> &imported,
                const std::function<void(const QString &message)> &failed);

/// For the JSON file in which to save a document.
void saveAs(QWidget *opener, OpenDocument &document, const Preferences &preferences, const Chosen &chosen);

}
