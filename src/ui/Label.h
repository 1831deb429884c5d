#pragma once

#include "ui/StudioStyle.h"

#include <QLabel>

/// A text shown as it stands, never as HTML, with a symbol before it if wanted.
/// It keeps to one line and ends in "…" when it lacks room, unless `setWordWrap` is on.
class Label : public QLabel
{
    Q_OBJECT

public:
    explicit Label(const QString &text, TextStyle style = TextStyle::Body, Ink ink = Ink::Primary,
                   QWidget *parent = nullptr);
    Label(const QString &text, const QFont &font, Ink ink = Ink::Primary, QWidget *parent = nullptr);

    void setInk(Ink ink);
    void setIcon(const QString &key);
    void setElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }

    /// Tells assistive tools that the label is the title of what follows.
    void markAsHeading();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QString singleLine() const;

    Ink m_ink;
    QString m_icon;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};

/// The heading of a pane or of one of its sections.
class SectionTitle : public Label
{
public:
    explicit SectionTitle(const QString &text, QWidget *parent = nullptr)
        : Label(text, StudioStyle::font(TextStyle::Title2, QFont::DemiBold), Ink::Primary, parent)
    {
    }
};

/// The name of a control, shown above it.
class FieldLabel : public Label
{
public:
    explicit FieldLabel(const QString &text, QWidget *parent = nullptr)
        : Label(text, StudioStyle::font(TextStyle::Subheadline, QFont::Medium), Ink::Secondary, parent)
    {
    }
};
