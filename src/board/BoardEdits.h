#pragma once

#include "model/Scenario.h"

/// What the teacher does to moments and activities, from cards, grid rows and menus alike.
/// Items are named by id; an edit of one that is gone, or a move out of its list, changes nothing.
namespace BoardEdits {

/// Appends "Moment 4" after three moments, and returns its id.
QString addMoment(Scenario &scenario);
void duplicateMoment(Scenario &scenario, const QString &id);
void moveMoment(Scenario &scenario, const QString &id, int offset);
void removeMoment(Scenario &scenario, const QString &id);

void addActivity(Scenario &scenario, const QString &momentID);
void duplicateActivity(Scenario &scenario, const QString &id);
void moveActivity(Scenario &scenario, const QString &id, int offset);
void removeActivity(Scenario &scenario, const QString &id);

}
