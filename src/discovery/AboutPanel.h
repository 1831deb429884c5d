#pragma once

#include "platform/Browser.h"

#include <QWidget>

/// À propos de Trevalune: the name, the version and the credits, with their links.
class AboutPanel : public QWidget
{
    Q_OBJECT

public:
    struct Links
    {
        Browser::Opener browser;
        std::function<void()> showLicenses;
    };

    AboutPanel(const QString &version, const Links &links, QWidget *parent = nullptr);

    /// The link that opens the licence window rather than a page.
    static constexpr auto licensesLink = "licences";
};
