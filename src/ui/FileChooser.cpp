/*
 * Builds each dialog in makeDialog, lets the public function set its mode, filter and labels, and
 * shows it with present. The dialogs are window modal and delete themselves on closing, so the
 * result arrives later, through finished or accepted. The opener is the context of those
 * connections, which is what drops the callback once it is destroyed.
 */
#include "ui/FileChooser.h"

#include "ui/Label.h"
#include "ui/ScreenRoom.h"

#include <QFileDialog>
#include <QLayout>
#include <QStandardPaths>

namespace {

QFileDialog *makeDialog(QWidget *opener, const QString &title, const QString &folder, FileChooser::Callback done)
{
    // The parent is the whole window, not the opener, and present reads it back to find the
    // middle.
    auto *dialog = new QFileDialog(opener->window(), title, folder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(760, 500);
    ScreenRoom::fit(dialog);
    // The columns of the detailed view follow the language of the system, not ours.
    dialog->setViewMode(QFileDialog::List);
    QObject::connect(dialog, &QDialog::finished, opener, [dialog, done = std::move(done)](int result) {
        // Cancelling and an empty selection both become nullopt, so done is called either way.
        const QStringList paths = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        done(paths.isEmpty() ? std::nullopt : std::optional(paths.first()));
    });
    return dialog;
}

/// Opens the chooser over the middle of its window, whole on the screen, as a sheet opens.
void present(QFileDialog *dialog)
{
    dialog->open();
    ScreenRoom::placeAround(dialog, dialog->parentWidget()->frameGeometry().center());
}

QString nameFilter(const FileChooser::FileType &type)
{
    // The name "Images" with the extensions png and jpg gives "Images (*.png *.jpg)".
    return type.name + " (*." + type.extensions.join(" *.") + ')';
}

}

QString FileChooser::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation may name a folder that does not exist, hence the look at the disk.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void FileChooser::open(QWidget *opener, const QString &title, const FileType &type, const QString &folder,
                       Callback done)
{
    QFileDialog *dialog = makeDialog(opener, title, folder, std::move(done));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(nameFilter(type));
    present(dialog);
}

void FileChooser::openSeveral(QWidget *opener, const QString &title, const FileType &type, const QString &folder,
                              const std::function<void(const QStringList &paths)> &chosen)
{
    // The shared callback carries a single path, so it gets an empty function here and the whole
    // list is taken from accepted.
    QFileDialog *dialog = makeDialog(opener, title, folder, [](const std::optional<QString> &) {});
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(nameFilter(type));
    QObject::connect(dialog, &QDialog::accepted, opener, [dialog, chosen] { chosen(dialog->selectedFiles()); });
    present(dialog);
}

void FileChooser::save(QWidget *opener, const QString &title, const FileType &type, const QString &proposedPath,
                       Callback done)
{
    // Splits the proposal: "/a/b.txt" opens the folder "/a" with "b.txt" filled in.
    const QFileInfo proposed(proposedPath);
    QFileDialog *dialog = makeDialog(opener, title, proposed.path(), std::move(done));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(nameFilter(type));
    // The type needs at least one extension here, since first() may not be called on an empty
    // list.
    dialog->setDefaultSuffix(type.extensions.first());
    dialog->selectFile(proposed.fileName());
    present(dialog);
}

void FileChooser::chooseFolder(QWidget *opener, const FolderRequest &request, Callback done)
{
    QFileDialog *dialog = makeDialog(opener, request.title, request.start, std::move(done));
    dialog->setOptions(QFileDialog::ShowDirsOnly);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setLabelText(QFileDialog::Accept, request.button);
    // Only Qt's own dialog has a place for the message that says why a folder is asked for; the desktop's shows the
    // title alone.
    if (QLayout *layout = dialog->layout()) {
        auto *message = new Label(request.message, TextStyle::Headline);
        message->setContentsMargins(12, 14, 12, 2);
        // A layout keeps its menu bar above its contents, so the message lands on top without a
        // change to the dialog's own grid.
        layout->setMenuBar(message);
    }
    present(dialog);
}
