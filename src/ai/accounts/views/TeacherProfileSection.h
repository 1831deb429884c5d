#pragma once

#include "ui/FormSection.h"

class AISettingsStore;

/// Where the teacher writes, once for all requests, what and whom they teach.
class TeacherProfileSection : public FormSection
{
    Q_OBJECT

public:
    explicit TeacherProfileSection(AISettingsStore &settings, QWidget *parent = nullptr);
};
