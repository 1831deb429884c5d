/*
 * Keeps the current help selection and announces each new one.
 */
#include "discovery/HelpCenter.h"

HelpCenter &HelpCenter::shared()
{
    static HelpCenter center;
    return center;
}

void HelpCenter::select(HelpTopic topic, const std::optional<QString> &anchor)
{
    m_topic = topic;
    m_anchor = anchor.value_or(HelpTopics::slug(topic));
    // Emitted once both fields agree, and even when the same place is selected again.
    emit changed();
}
