#pragma once

#include "core/ChangeNotifier.h"

#include <QCoroTask>

#include <stop_token>

/// What the models behind the connection buttons share: one operation at a time, and a line that tells how it went.
class ConnectionModel : public ChangeNotifier
{
    Q_OBJECT

public:
    ~ConnectionModel() override;

    [[nodiscard]] bool busy() const { return m_busy; }

    /// Empty when there is nothing to say.
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] bool failure() const { return m_failure; }

    /// Gives up the running operation without a word.
    void cancel();

protected:
    /// It is told to stop when it is cancelled, when another starts and when the model is destroyed. So after
    /// each wait it checks its token before it touches anything. A `UserError` becomes the message.
    using Operation = std::function<QCoro::Task<>(std::stop_token)>;

    void perform(Operation operation);
    void setMessage(const QString &message);

private:
    QCoro::Task<> run(Operation operation, std::stop_token stop);

    std::stop_source m_current;
    QString m_message;
    bool m_busy = false;
    bool m_failure = false;
};
