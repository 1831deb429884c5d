#pragma once

#include "platform/Browser.h"

#include <QWidget>

class HelpCenter;
class RichWebView;

/// The help: a list of pages beside the page that the help centre holds. Links between pages stay here,
/// others go to the browser.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    /// How one page links to another: `aide:plateau#colonnes`.
    static constexpr auto linkScheme = "aide";

    HelpWindow(HelpCenter &center, Browser::Opener browser, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *makeTopicList();
    [[nodiscard]] bool follow(const QUrl &link);
    void showSelection();

    HelpCenter &m_center;
    Browser::Opener m_browser;
    RichWebView *m_page;
};
