#pragma once

#include <QWidget>

class ConnectionModel;
class StudioButton;

/// The button that connects a service. While the model is busy, its progress and "Annuler" stand in its place.
class ConnectionRow : public QWidget
{
    Q_OBJECT

public:
    ConnectionRow(ConnectionModel &model, const QString &progressText, Qt::Alignment buttonSide,
                  QWidget *parent = nullptr);

    [[nodiscard]] StudioButton *button() const { return m_button; }

private:
    void showBusy(bool busy);

    StudioButton *m_button;
    StudioButton *m_cancel;
    QWidget *m_progress;
};
