#pragma once

#include "ui/StudioStyle.h"

#include <QWidget>

class Label;

/// What came of an action, in words that can be selected and copied. It hides itself while it has none.
class StatusMessage : public QWidget
{
    Q_OBJECT

public:
    enum class Tone { Information, Failure };

    explicit StatusMessage(QWidget *parent = nullptr);

    void setMessage(const QString &text, Tone tone);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QColor color() const;
    void tint();

    Label *m_text;
    Tone m_tone = Tone::Information;
};
