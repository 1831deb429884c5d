#pragma once

#include "app/AppContext.h"

#include <QPointer>
#include <QTimer>

class Alert;
class QWidget;

/// What an editor window does about its file: adopting it, naming it after the title, saving and closing.
/// Every failure goes to the window's message alert.
class DocumentFlows : public QObject
{
    Q_OBJECT

public:
    DocumentFlows(OpenDocument &document, const AppContext &app, QWidget *window);

    [[nodiscard]] OpenDocument &document() const { return m_document; }

    /// The window has one message alert: a new message takes the place of the last.
    void showMessage(const QString &message);

    /// Makes an untitled or non-JSON document a new file of the scenarios folder, whose window replaces this one.
    void adoptIntoFolder();

    void save();
    void saveAs(const std::function<void()> &saved = {});

    /// The two ways out when the file is no longer the one that we wrote.
    void overwrite();
    void reload();

    /// Saves, asks about whatever would still be lost, closes the document, and only then calls back.
    void close(const std::function<void()> &closed = {});

private:
    void renameFileAfterTitle();
    void askBeforeClosing(const std::function<void()> &finish);
    void reportingFailure(const std::function<void()> &action);

    OpenDocument &m_document;
    const AppContext &m_app;
    QWidget *m_window;
    QPointer<Alert> m_message;
    bool m_adopted = false;
    QString m_fileTitle; ///< The title after which the file is named.
    QTimer m_renameTimer;
};
