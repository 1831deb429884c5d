#pragma once

#include <QWidget>

#include <functional>

/// The start screen: the ways to begin a scenario, beside a picture.
class WelcomeView : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> create;
        std::function<void()> models;
        std::function<void()> open;
        std::function<void()> createWithAI;
        std::function<void()> account; ///< Without it, its row is left out.
    };

    explicit WelcomeView(const Actions &actions, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void welcomeKeyboard();

    QWidget *m_first = nullptr;
    bool m_welcomed = false;
};
