#pragma once

#include "core/Binding.h"
#include "model/Activity.h"

#include <QWidget>

/// The competencies of an activity as a wrapping row of tags, each with a button that removes it.
/// It hides itself while there is none.
class CompetencyTags : public QWidget
{
public:
    CompetencyTags(const Binding<Activity> &activity, QWidget *parent);

private:
    void showTags(const JSONArray &competencies);
    [[nodiscard]] QWidget *makeTag(const JSONValue &competency);

    Binding<JSONArray> m_competencies;
};
