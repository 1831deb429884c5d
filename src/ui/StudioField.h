#pragma once

#include "ui/Fade.h"
#include "ui/PlainTextEdit.h"

/// A text field that is as tall as its text. Undo belongs to the document, not to the field.
class StudioField : public PlainTextEdit
{
    Q_OBJECT

public:
    enum class Lines {
        Single, ///< One line that scrolls sideways while it is edited, and otherwise ends in "…" when it lacks room.
        Wrapping, ///< Grows with its text, but Return adds no line: a title.
        Multiple, ///< From two lines to twenty.
    };
    enum class Look {
        Filled, ///< Padded, on a rounded fill, with a ring while it has the focus.
        Plain,  ///< The text alone.
    };

    StudioField(const QString &label, const Binding<QString> &text, Lines lines = Lines::Single,
                Look look = Look::Filled, QWidget *parent = nullptr);

    /// Beyond the maximum the text scrolls.
    void setLineRange(int minimum, int maximum);

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    [[nodiscard]] int lineCount(int textWidth) const;
    [[nodiscard]] int heightOfLines(int count) const;
    void paintFill();
    [[nodiscard]] QString shownLine() const;
    [[nodiscard]] bool isCut() const;

    Lines m_lines;
    Look m_look;
    int m_minimumLines = 1;
    int m_maximumLines = 1;
    Fade m_focusRing;
};
