#pragma once

#include "site/account/views/SiteLibraryView.h"

#include <QPointer>
#include <QWidget>

class Alert;
class Label;
class QStackedLayout;
class SiteAccountMenu;
class SiteAccountModel;

/// The account window's content: an invitation to sign in while no account is known here, else the account and
/// its scenarios; a bar at the bottom while the keyring is in trouble, and an alert for each account message.
/// In a build without a site, it says so and offers nothing.
class SiteAccountView : public QWidget
{
    Q_OBJECT

public:
    /// The browser shows the profile page on the site.
    SiteAccountView(SiteAccountModel &model, Browser::Opener browser, SiteLibraryDocuments documents,
                    QWidget *parent = nullptr);

    /// The account that the window shows.
    [[nodiscard]] const SiteAccountModel &model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void showMessage();

    SiteAccountModel &m_model;
    QStackedLayout *m_pages;
    QWidget *m_noSite;
    QWidget *m_invitation;
    QWidget *m_library;
    SiteAccountMenu *m_menu;
    QWidget *m_banner;
    Label *m_bannerText;
    QPointer<Alert> m_alert;
    std::optional<QString> m_shown; ///< What the alert says, as the model gave it.
};
