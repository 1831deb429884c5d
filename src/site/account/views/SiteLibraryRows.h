#pragma once

#include "site/sync/SiteSyncStatus.h"

#include <QWidget>

class FA;
class IconButton;
class Label;
class SiteAccountModel;
class SiteConnectionButton;
class SiteRowGlyph;
class Spinner;
class StudioButton;

/// Who the account is, and whether the session is live: the head of the library.
class SiteLibraryAccountRow : public QWidget
{
    Q_OBJECT

public:
    explicit SiteLibraryAccountRow(SiteAccountModel &model, QWidget *parent = nullptr);

private:
    void refresh();

    SiteAccountModel &m_model;
    class Avatar;
    Avatar *m_avatar;
    Label *m_name;
    Label *m_email;
    Label *m_offline;
    QWidget *m_connected;
    SiteConnectionButton *m_connection;
};

/// What the row of a scenario kept on this computer shows, as the library works it out.
struct SiteLocalRowState
{
    QString title;
    SiteSyncStatus status = SiteSyncStatus::Pending;
    /// Who shares it, for a design that anyone else may reach.
    std::optional<QString> sharing;
    /// Someone else's design: leaving it, not deleting it.
    bool sharedWithMe = false;
    bool syncing = false;
    bool canSynchronize = false;
    bool canRemove = false;
    bool canRemoveFromMenu = false;

    bool operator==(const SiteLocalRowState &) const = default;
};

/// A scenario kept on this computer: its name and status, what it needs next, opening and removing.
/// A double click opens it; its context menu opens or removes it.
class SiteLocalRow : public QWidget
{
    Q_OBJECT

public:
    explicit SiteLocalRow(QWidget *parent = nullptr);

    void setState(const SiteLocalRowState &state);

signals:
    void openRequested();
    void synchronizeRequested();
    void examineRequested();
    void keepCopyRequested();
    void removeRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    SiteLocalRowState m_state;
    Label *m_title;
    FA *m_statusSymbol = nullptr;
    QWidget *m_statusLine;
    Label *m_status;
    QWidget *m_sharingPart;
    Label *m_sharing;
    Spinner *m_spinner;
    StudioButton *m_examine;
    StudioButton *m_keepCopy;
    IconButton *m_synchronize;
    IconButton *m_remove;
};

/// What the row of a design on the site shows, as the library works it out.
struct SiteRemoteRowState
{
    QString title;
    QString caption;
    bool sharedWithMe = false;
    /// This design is being downloaded and opened.
    bool opening = false;
    bool canOpen = false;
    bool canRemove = false;

    bool operator==(const SiteRemoteRowState &) const = default;
};

/// A design of the site that is not on this computer yet: a double click or its button downloads and opens it.
class SiteRemoteRow : public QWidget
{
    Q_OBJECT

public:
    explicit SiteRemoteRow(QWidget *parent = nullptr);

    void setState(const SiteRemoteRowState &state);

signals:
    void openRequested();
    void removeRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    SiteRemoteRowState m_state;
    SiteRowGlyph *m_glyph;
    Label *m_title;
    Label *m_caption;
    Spinner *m_spinner;
    IconButton *m_open;
    IconButton *m_remove;
};
