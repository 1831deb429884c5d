#pragma once

#include "discovery/HelpTopic.h"

#include <QObject>

/// Where the help stands: the page and the place on it that the help window shows.
class HelpCenter : public QObject
{
    Q_OBJECT

public:
    /// The application's one help centre, made on first use.
    [[nodiscard]] static HelpCenter &shared();

    [[nodiscard]] HelpTopic topic() const { return m_topic; }
    [[nodiscard]] QString anchor() const { return m_anchor; }

    /// Without an anchor, the top of the topic's page.
    void select(HelpTopic topic, const std::optional<QString> &anchor = std::nullopt);

signals:
    void changed();

private:
    HelpTopic m_topic = HelpTopic::Start;
    QString m_anchor = HelpTopics::slug(HelpTopic::Start);
};
