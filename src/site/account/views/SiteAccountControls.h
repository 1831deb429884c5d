#pragma once

#include "platform/Browser.h"
#include "ui/StudioButton.h"

#include <QWidget>

class Label;
class SiteAccountModel;
class Spinner;

/// The account site of the model, as the account window names it.
namespace SiteAccountSite {

/// The site's host name, as the teacher reads it.
[[nodiscard]] QString host(const SiteAccountModel &model);

/// The teacher's profile page on the site.
[[nodiscard]] QUrl profilePage(const SiteAccountModel &model);

/// "Reconnecter mon compte" once a user is known here, else "Se connecter à Trevalune".
[[nodiscard]] QString connectTitle(const SiteAccountModel &model);

}

/// Signs in or reconnects; while the browser step runs, says so and offers to call it off.
class SiteConnectionButton : public QWidget
{
    Q_OBJECT

public:
    explicit SiteConnectionButton(SiteAccountModel &model, StudioButton::Size size = StudioButton::Size::Regular,
                                  QWidget *parent = nullptr);

private:
    void refresh();

    SiteAccountModel &m_model;
    Spinner *m_spinner;
    Label *m_progress;
    StudioButton *m_cancel;
    StudioButton *m_connect;
};

/// The menu "Compte": the profile page on the site, then signing in or out.
class SiteAccountMenu : public StudioButton
{
    Q_OBJECT

public:
    SiteAccountMenu(SiteAccountModel &model, Browser::Opener browser, QWidget *parent = nullptr);

    /// While the library downloads and opens a site design, signing in or out waits.
    void setLocked(bool locked);

private:
    void showMenu();

    SiteAccountModel &m_model;
    Browser::Opener m_browser;
    bool m_locked = false;
};

/// The small coloured tile of a symbol that starts a row of the library.
class SiteRowGlyph : public QWidget
{
public:
    SiteRowGlyph(QString symbol, QColor tint, QWidget *parent = nullptr);

    void setSymbol(const QString &symbol);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QColor m_tint;
};
