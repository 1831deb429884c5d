#pragma once

#include "core/Binding.h"
#include "platform/Browser.h"

#include <QCoroTask>
#include <QPointer>
#include <QVersionNumber>

#include <stop_token>

class QWidget;

/// Tells the teacher whether a newer version exists, and offers its download page. It never downloads
/// or runs anything itself.
///
/// The feed is a JSON object served over HTTPS: {"version": "1.2.0", "page": "https://…"}.
class AppUpdater
{
public:
    /// The feed of this build (the CMake setting TREVALUNE_UPDATE_FEED); empty when it has none.
    [[nodiscard]] static QUrl builtInFeed();

    explicit AppUpdater(QUrl feed = builtInFeed(), Browser::Opener browser = Browser::open);
    Q_DISABLE_COPY_MOVE(AppUpdater)
    ~AppUpdater();

    /// False without a feed, and while a check is under way.
    [[nodiscard]] const Binding<bool> &canCheckForUpdates() const { return m_canCheck; }

    /// The outcome is shown over this window, if it is still there.
    QCoro::Task<> checkForUpdates(QPointer<QWidget> window);

private:
    void offer(const QVersionNumber &version, const QUrl &page, QWidget *window) const;

    QUrl m_feed;
    Browser::Opener m_browser;
    Binding<bool> m_canCheck;
    std::stop_source m_lifetime;
};
