#pragma once

#include <QMainWindow>

struct AppContext;

/// The settings form as a window of its own.
class SettingsWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SettingsWindow(const AppContext &context);
};
