/*
 * Turns the command line into a LaunchOptions value in independent passes over the same arguments:
 * exact matches for the switches, a prefix search for the pane, and a filter for the files.
 * Nothing is reported as an error; what no pass recognizes is dropped.
 */
#include "app/LaunchOptions.h"

#include <QFileInfo>
#include <QMap>
#include <QUrl>

namespace {

/// The first "--pane=" decides, even when it names no pane.
std::optional<StudioPane> requestedPane(const QStringList &arguments)
{
    const QString prefix = "--pane=";
    const QMap<QString, std::optional<StudioPane>> panes{{"board", StudioPane::Board},
                                                         {"settings", StudioPane::Settings},
                                                         {"analysis", StudioPane::Analysis},
                                                         {"chronology", StudioPane::Chronology}};
    for (const QString &argument : arguments) {
        // "--pane=board" gives Board. "--pane=other" is not in the map, whose default is an empty
        // optional, and returning it here keeps a later "--pane=" from being considered.
        if (argument.startsWith(prefix))
            return panes.value(argument.sliced(prefix.size()));
    }
    return std::nullopt;
}

/// File managers name a file by its path or by its URL.
QStringList namedFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (argument.startsWith("file://"))
            files.append(QUrl(argument).toLocalFile());
        else if (!argument.isEmpty() && !argument.startsWith('-'))
            files.append(QFileInfo(argument).absoluteFilePath());
    }
    return files;
}

}

LaunchOptions LaunchOptions::parse(const QStringList &arguments)
{
    return {.forcedDark = arguments.contains("--dark"),
            .pane = requestedPane(arguments),
            .showAssistant = arguments.contains("--assistant"),
            .showModels = arguments.contains("--models"),
            .showExport = arguments.contains("--export"),
            .collaborationDemo = arguments.contains("--collaboration-demo"),
            .files = namedFiles(arguments)};
}
